#pragma once

// Mutes one member of a community for a preset or a custom time, shows how long the member stays
// muted, and lifts the mute. The page changes only once the service has taken a change.

#include <QVariantList>

#include "features/communities/community_admin_common/community_admin.h"
#include "framework/tn_property.h"

class CommunityMutePageController : public CommunityAdminController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString userId READ userId CONSTANT)
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(bool isMuting READ isMuting NOTIFY isMutingChanged)
    Q_PROPERTY(qint64 remainingSeconds READ remainingSeconds NOTIFY remainingSecondsChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY remainingSecondsChanged)
    Q_PROPERTY(int selectedOptionIndex READ selectedOptionIndex NOTIFY selectedOptionIndexChanged)
    Q_PROPERTY(QStringList optionLabels READ optionLabels CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    TN_PROPERTY(bool, isMuting, setIsMuting, false)
    TN_PROPERTY(qint64, remainingSeconds, setRemainingSeconds, 0)
    TN_PROPERTY(int, selectedOptionIndex, setSelectedOptionIndex, 999)
    TN_PROPERTY(bool, saving, setSaving, false)
public:
    static constexpr int noOption = 999;
    explicit CommunityMutePageController(QObject *parent = nullptr);

    QString userId() const { return m_userId; }
    QString groupId() const { return m_groupId; }
    QString remainingText() const;
    // "10分钟", "1小时", "12小时", "1天" in the user's language.
    static QStringList optionLabels();

    Q_INVOKABLE void selectedOptionClick(int index);
    // The wheel picker's choice; a total of 0 sends nothing.
    Q_INVOKABLE void chooseCustomTime(int years, int days, int hours, int minutes);
    Q_INVOKABLE void unmute();
    void setCustomMuteTime(qint64 seconds, int optionIndex);

signals:
    void isMutingChanged();
    void remainingSecondsChanged();
    void selectedOptionIndexChanged();
    void savingChanged();

protected:
    void onInit() override;

private:
    void getMemberSettingsInfo();
    QString m_userId;
    QString m_groupId;
};

// The mute-all options page: its layout only; the mute of all members is the management panel's
// switch.
class CommunityMuteAllPageController : public CommunityAdminController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(bool isAllMuted READ isAllMuted NOTIFY isAllMutedChanged)
    Q_PROPERTY(QStringList optionLabels READ optionLabels CONSTANT)
    TN_PROPERTY(bool, isAllMuted, setIsAllMuted, false)
public:
    explicit CommunityMuteAllPageController(QObject *parent = nullptr);
    QString groupId() const { return m_groupId; }
    QStringList optionLabels() const { return CommunityMutePageController::optionLabels(); }

signals:
    void isAllMutedChanged();

protected:
    void onInit() override;
    void onReady() override;

private:
    QString m_groupId;
};
