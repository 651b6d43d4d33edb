#pragma once

#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "models/app_constants.h"
#include "models/bot_records.h"
#include "models/discovery_records.h"
#include "network/tn_respones.h"
#include "services/link/ui_port.h"

// The settings of one chat: a character, a scene, or a chat with a person ("chatType" "user").
// Shows the other side's card and the rows that fit the chat and the user, and runs each row:
// other pages, publishing, clearing and deleting at the service, the chat's own background
// picture, and the messaging side's settings of a chat with a person.
class ChatSettingController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString nick READ nick CONSTANT)
    Q_PROPERTY(QString chatType READ chatType CONSTANT)
    Q_PROPERTY(bool isOfficial READ isOfficial CONSTANT)
    Q_PROPERTY(bool isUserChat READ isUserChat CONSTANT)
    Q_PROPERTY(QString avatar READ avatar NOTIFY avatarChanged)
    Q_PROPERTY(bool isPublic READ isPublic NOTIFY isPublicChanged)
    Q_PROPERTY(bool isAuthor READ isAuthor NOTIFY isAuthorChanged)
    Q_PROPERTY(bool isNotDisturb READ isNotDisturb NOTIFY isNotDisturbChanged)
    Q_PROPERTY(QString replyLanguage READ replyLanguage NOTIFY replyLanguageChanged)
    Q_PROPERTY(bool isBackgroundPostprocessing READ isBackgroundPostprocessing NOTIFY isBackgroundPostprocessingChanged)
    Q_PROPERTY(QStringList rows READ rows NOTIFY rowsChanged)

    TN_PROPERTY(QString, avatar, setAvatar, QString())
    TN_PROPERTY(bool, isPublic, setIsPublic, false)
    TN_PROPERTY(bool, isAuthor, setIsAuthor, false)
    TN_PROPERTY(bool, isNotDisturb, setIsNotDisturb, false)
    TN_PROPERTY(QString, replyLanguage, setReplyLanguage,
                TNAppConfig::replyLanguageList().value(0).toMap().value(QStringLiteral("showname")).toString())
    TN_PROPERTY(bool, isBackgroundPostprocessing, setIsBackgroundPostprocessing, false)

public:
    static inline const QString publishedAtKey = QStringLiteral("openRoleDuration");
    static QString postprocessingKey(const QString &id);

    explicit ChatSettingController(QObject *parent = nullptr);

    QString id() const { return m_id; }
    QString nick() const { return m_nick; }
    QString chatType() const { return m_chatType; }
    bool isOfficial() const { return m_isOfficial; }
    bool isUserChat() const { return m_chatType == QLatin1String("user"); }
    QStringList rows() const;
    // The kind code of the storyline and history commands.
    int kindCode() const;

    // A tap on a row by its key (the rows' keys of `rows`).
    Q_INVOKABLE void rowTapped(const QString &key);

    Q_INVOKABLE void toBotInfoPage();
    Q_INVOKABLE void toUserInfoPage();
    Q_INVOKABLE void toReplySetting();
    Q_INVOKABLE void toEditProfile();
    Q_INVOKABLE void toEditStoryLine();
    Q_INVOKABLE void clearBotMessageHistory();
    Q_INVOKABLE void deleteBot();
    Q_INVOKABLE void repot();

    // Publishing: the rules sheet, then its confirm (the sheet stays open unless it ends).
    Q_INVOKABLE void publicChar();
    Q_INVOKABLE void confirmPublish(int sheetId);

    // The chat's own background picture.
    Q_INVOKABLE void pickAndSaveBotImage();
    Q_INVOKABLE void clearBotImage();
    Q_INVOKABLE void changeCustomBackgroundPresetStatus();

    // A chat with a person.
    Q_INVOKABLE void setMsgOpt();
    Q_INVOKABLE void clearMessageHistory();
    Q_INVOKABLE void blockUser();
    Q_INVOKABLE void deletUser();

signals:
    void avatarChanged();
    void isPublicChanged();
    void isAuthorChanged();
    void isNotDisturbChanged();
    void replyLanguageChanged();
    void isBackgroundPostprocessingChanged();
    void rowsChanged();
    // A picture was stored (its path) or the chat's picture was removed ("").
    void pictureChanged(const QString &path);

protected:
    void onInit() override;

private:
    // The step of every row that asks before it acts: the dialog (`title` over `question`, text
    // keys, with "cancel" and "ack") closes on "cancel". On "ack", a row that acts at once
    // (`CloseFirst`) has the dialog closed, then runs `request`; a row that waits on the service
    // (`KeepOpenUntilDone`) keeps it open and runs one `request` at a time (another "ack" meanwhile
    // does nothing), and `request` calls `finish` once the service answers: the row is free again,
    // and on success the dialog closes.
    enum class ConfirmStep { CloseFirst, KeepOpenUntilDone };
    using Finish = std::function<void(bool succeeded)>;
    void confirmThenRequest(const QString &title, const QString &question, ConfirmStep step,
                            std::function<void(const Finish &finish)> request);
    // A waiting row's request that ends on the root page: a failure shows its error (the dialog
    // stays), a success closes the loading overlay and the dialog and goes back to the root.
    static void finishAtRoot(const TNRespones<> &r, const UiPort::Closer &close, const Finish &finish);
    static QString operationFailed(int code);

    void getBotDetail();
    void getBotLanguage();
    void getMsgOpt();
    void publishNow(int sheetId);
    void blockUserAuthor();
    QString signedInUserId() const;

    QString m_id;
    QString m_nick;
    QString m_chatType;
    bool m_isOfficial = false;
    bool m_isFromCharacterPage = false;
    std::optional<TNBotDetailInfo> m_botDetailInfo;
    std::optional<TNSceneItem> m_sceneInfo;
    bool m_busy = false;
    bool m_picking = false;
};
