/*
 * Holds what the chat page shows about one AI chat: a fixed identity, the storyline with its
 * experience points, display switches and, for a scene, the characters and those that reply. QML
 * binds to the properties and calls the invokable methods, while the plain setters for roles, user
 * id and record id can be reached from C++ alone. Several properties have no signal of their own
 * and share a neighbour's, so whoever emits that signal speaks for all of them.
 */
#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "features/aichat/common/aichat_record.h"
#include "features/aichat/common/aichat_rules.h"
#include "models/character_id.h"
#include "foundation/tn_clock.h"
#include "services/session/database_service.h"

// The identity of the open AI chat and the state that follows its storyline.
class TnChat2BotViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the chat page")
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QString avatar READ avatar CONSTANT)
    Q_PROPERTY(QString showName READ showName CONSTANT)
    Q_PROPERTY(bool isOfficial READ isOfficial CONSTANT)
    Q_PROPERTY(int kindCode READ kindCode CONSTANT)
    Q_PROPERTY(QString storyLineDesc READ storyLineDesc NOTIFY storyLineDescChanged)
    Q_PROPERTY(QString storyLineIndex READ storyLineIndex WRITE setStoryLineIndex NOTIFY storyLineIndexChanged)
    Q_PROPERTY(QString storyLineName READ storyLineName NOTIFY storyLineNameChanged)
    Q_PROPERTY(double officialExp READ officialExp NOTIFY officialExpChanged)
    Q_PROPERTY(int expLevel READ expLevel NOTIFY officialExpChanged)
    Q_PROPERTY(double expProgress READ expProgress NOTIFY officialExpChanged)
    Q_PROPERTY(QString expNextThreshold READ expNextThreshold NOTIFY officialExpChanged)
    Q_PROPERTY(bool hideBackground READ hideBackground NOTIFY hideBackgroundChanged)
    Q_PROPERTY(bool customBackgroundPreset READ customBackgroundPreset NOTIFY customBackgroundPresetChanged)
    Q_PROPERTY(bool enterToSend READ enterToSend NOTIFY enterToSendChanged)
    Q_PROPERTY(bool continueBtnOpen READ continueBtnOpen NOTIFY continueBtnOpenChanged)
    Q_PROPERTY(bool timeShow READ timeShow NOTIFY timeShowChanged)
    Q_PROPERTY(bool bubbleBlur READ bubbleBlur NOTIFY timeShowChanged)
    Q_PROPERTY(int titlePage READ titlePage NOTIFY titlePageChanged)
    Q_PROPERTY(bool titleCycling READ titleCycling NOTIFY titlePageChanged)
    Q_PROPERTY(QVariantList sceneRoles READ sceneRolesVariant NOTIFY sceneRolesChanged)
    Q_PROPERTY(QVariantList replyRoles READ replyRolesVariant NOTIFY replyRolesChanged)
public:
    // The four strings are the chat's whole identity and have no setters. Their properties are
    // declared CONSTANT, so QML reads them without listening for changes; another chat needs
    // another view model.
    TnChat2BotViewModel(const QString &id, const QString &type, const QString &avatar, const QString &showName,
                        QObject *parent = nullptr);

    QString id() const { return m_id; }
    QString type() const { return m_type; }
    QString avatar() const { return m_avatar; }
    QString showName() const { return m_showName; }
    bool isOfficial() const { return m_isOfficial; }
    // Worked out from type and id on every read instead of being stored. The CONSTANT property
    // holds because neither input has a setter.
    int kindCode() const { return CharacterId::kindCode(m_type, m_id); }
    QString chatKey() const { return AiChatRules::chatKey(m_type, m_id); }

    QString storyLineDesc() const { return m_storyLineDesc; }
    void setStoryLineDesc(const QString &v);
    QString storyLineIndex() const { return m_storyLineIndex; }
    // The only setter that a property exposes to QML, so the index can change from the page as
    // well as from C++.
    void setStoryLineIndex(const QString &v);
    QString storyLineName() const { return m_storyLineName; }
    void setStoryLineName(const QString &v);
    double officialExp() const { return m_officialExp; }
    void setOfficialExp(double v);
    // Level, progress and next threshold have no fields of their own. They share
    // officialExpChanged with the points, so one emission makes QML read all four again.
    int expLevel() const;
    double expProgress() const;
    QString expNextThreshold() const;
    bool hideBackground() const { return m_hideBackground; }
    bool customBackgroundPreset() const { return m_customBackgroundPreset; }
    void setCustomBackgroundPreset(bool v);
    // This switch and the three below have no field in this class. A binding reads them again when
    // their signal is emitted, so a change of the underlying setting has to be followed by that
    // signal.
    bool enterToSend() const;
    bool continueBtnOpen() const;
    bool timeShow() const;
    bool bubbleBlur() const;
    int titlePage() const { return m_titlePage; }
    // Reads the timer itself, so it cannot disagree with it. QML hears of it through
    // titlePageChanged, so starting or stopping the timer needs that signal even when the page
    // number stays the same.
    bool titleCycling() const { return m_cycleTimer.isActive(); }

    // Scene characters in reply order, and those that reply.
    QList<AiChatRules::SceneRole> sceneRoles() const { return m_sceneRoles; }
    QList<AiChatRules::SceneRole> replyRoles() const { return m_replyRoles; }
    void setSceneRoles(const QList<AiChatRules::SceneRole> &roles);
    void setReplyRoles(const QList<AiChatRules::SceneRole> &roles);
    QStringList replyIds() const;
    // QML sees the roles through these variant lists, while C++ callers get the typed lists above.
    QVariantList sceneRolesVariant() const;
    QVariantList replyRolesVariant() const;

    // The scene's storyline record: its id ("Multi_ID"), set once its characters are known.
    std::optional<QString> sceneInfoId() const { return m_sceneInfoId; }
    // Emits nothing, because the record id is not a property and no binding depends on it.
    void setSceneInfoId(const std::optional<QString> &id) { m_sceneInfoId = id; }
    std::optional<SLDetailInfoDataBaseModel> replyRecord() const { return m_replyRecord; }

    // Display switches.
    void getLocalConfigs();
    Q_INVOKABLE void toggleHideBackground();
    Q_INVOKABLE void continueBtnOpenSetting();
    Q_INVOKABLE void toggleEnterToSendSetting();

    // The storyline's activity and the title flip.
    void canculateIsActive(const QString &dateText, const QDateTime &now = QDateTime::fromMSecsSinceEpoch(TNClock::nowMs()));
    void showOrHideCycleText(bool active);
    void flipTitle();

    // Reply order of a scene storyline.
    void getSceneReplyListFromDatabase(const QList<AiChatRules::SceneRole> &roles, const QString &userId);
    // The reply-order sheet: a tap switches a character's reply on (last in line) or off; a drag
    // moves a row to a drop position. Both take effect at once and are stored by saveReplyIds().
    Q_INVOKABLE void toggleReplyRole(const QString &botId);
    Q_INVOKABLE void moveSceneRole(int from, int to);
    // A plain call gives a QML binding nothing to listen to. A binding that must follow taps also
    // has to read a notifying property such as replyRoles.
    Q_INVOKABLE bool isReplying(const QString &botId) const;
    // Reorders by the given ids (the reply-order sheet) and stores the order.
    Q_INVOKABLE void saveReplyIds();
    void setUserId(const QString &userId) { m_userId = userId; }

    // Builds the transcript of the messages (oldest first) and stores it; returns the record, none
    // when it could not be stored.
    std::optional<QJsonObject> exportChatHistory(const QList<AiChatRecord> &messages, const QString &userId,
                                                 const QString &userName);

    void onClose();

signals:
    void storyLineDescChanged();
    void storyLineIndexChanged();
    void storyLineNameChanged();
    void officialExpChanged();
    void hideBackgroundChanged();
    void customBackgroundPresetChanged();
    void enterToSendChanged();
    void continueBtnOpenChanged();
    void titlePageChanged();
    // Also the notify signal of bubbleBlur, so it has to be emitted when either of the two values
    // changes.
    void timeShowChanged();
    void sceneRolesChanged();
    void replyRolesChanged();

private:
    QString m_id, m_type, m_avatar, m_showName;
    bool m_isOfficial = false;
    QString m_storyLineDesc;
    // Kept as text, not as a number, and a chat starts at "1" until another index is set.
    QString m_storyLineIndex = QStringLiteral("1");
    QString m_storyLineName;
    double m_officialExp = 0;
    bool m_hideBackground = false;
    bool m_customBackgroundPreset = false;
    int m_titlePage = 0;
    // Held by value, so it is destroyed together with the view model and cannot tick after it.
    QTimer m_cycleTimer;
    QList<AiChatRules::SceneRole> m_sceneRoles;
    // Kept apart from the scene's roles, so a character can stop replying and still remain listed
    // in the scene.
    QList<AiChatRules::SceneRole> m_replyRoles;
    // Empty means that no storyline record has been set yet, which differs from a record with an
    // empty id.
    std::optional<QString> m_sceneInfoId;
    std::optional<SLDetailInfoDataBaseModel> m_replyRecord;
    QString m_userId;
};
