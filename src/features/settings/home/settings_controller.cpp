/*
 * Fills the settings home from the preferences, the disk, the service and messaging, and carries
 * out the actions of its rows. Theme and cache size are read directly on start, while the policy,
 * language and online status arrive later in callbacks, so their rows hold earlier values until
 * then. Pages opened from here report back through a result callback that refreshes the row
 * concerned. Settings changed here are saved before the shown or running value follows, and risky
 * actions ask first.
 */
#include "features/settings/home/settings_controller.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

#include "features/settings/common/settings_rules.h"
#include "foundation/shared_preferences.h"
#include "foundation/shared_prefs.h"
#include "foundation/theme.h"
#include "foundation/tn_cache_util.h"
#include "foundation/language.h"
#include "foundation/tn_show_time.h"
#include "foundation/tntodo.h"
#include "framework/navigator.h"
#include "models/chat_records.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"
#include "ui/tn_bottom_sheet.h"

SettingsController::SettingsController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void SettingsController::onInit()
{
    TNBaseGetXController::onInit();
    getCurrentThemeConfig();
    getTypeIndex();
    _getCurrentL();
    _calculateCacheSize();
    getSelfIMStatus();
}

QString SettingsController::cacheText() const
{
    return TNAppUtil::stringFromBytes(m_cacheSize);
}

QString SettingsController::addFriendKey() const
{
    return SettingsRules::addFriendPolicyKey(m_addFriendType);
}

// A failed answer leaves the policy and addFriendLoaded as they were, so after a failed first
// request toSetAddFrindType asks again.
void SettingsController::getTypeIndex()
{
    ServiceLink::instance()->selfImProfile(this, [this](const TNImResult<V2TimUserFullInfo> &r) {
        if (r.ok() && r.data) {
            // The type is set before the flag, so whoever reacts to addFriendLoaded already finds
            // the real policy and not the initial 0.
            setAddFriendType(r.data->allowType);
            setAddFriendLoaded(true);
        }
    });
}

// The name changes only when the service's language matches a preset; a failed request or another
// language keeps the name shown.
void SettingsController::_getCurrentL()
{
    ServiceLink::instance()->post<TNModeData>(TNCommand::session(QStringLiteral("get_User_AI_Setting")), this,
                                              [this](const TNRespones<TNModeData> &r) {
        if (!r.isSuccess || !r.data)
            return;
        if (const auto name = SettingsRules::presetShowName(r.data->Language))
            setCurrentLanguageName(*name);
    }, {}, [](const TNJson &j) { return TNModeData::fromInfoOf(j); });
}

void SettingsController::_calculateCacheSize()
{
    setCacheSize(TNAppUtil::calculateCacheSize());
}

void SettingsController::getSelfIMStatus()
{
    const auto &profile = Userservice::instance()->userProfileModel();
    const QString self = profile ? profile->ID : QString();
    ServiceLink::instance()->userStatus({self}, this, [this](const TNImResult<QList<V2TimUserStatus>> &r) {
        // Set before the result is checked, so a failed query or an answer without entries shows 0
        // and not an older status.
        setOnlineStatusIndex(0);
        if (!r.ok())
            return;
        for (const V2TimUserStatus &s : r.data.value_or(QList<V2TimUserStatus>()))
            setOnlineStatusIndex(SettingsRules::onlineStatusIndex(s.customStatus));
    });
}

// The steps run in order: the service accepts the status, it is kept in the preferences, then the
// row changes. A failure at either of the first two shows a toast and leaves the row alone.
void SettingsController::setSelfIMStatus(const QString &status)
{
    // status is captured by value because the callback can run after the caller's string is gone.
    ServiceLink::instance()->setSelfCustomStatus(status, this, [this, status](const TNImResult<> &r) {
        if (!r.ok()) {
            UiPort::instance()->toast(r.userText());
            return;
        }
        if (!SharedPreferencesTool::putString(QStringLiteral("userOnlineStatusKey"), status)) {
            UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("save_failed")));
            return;
        }
        setOnlineStatusIndex(SettingsRules::onlineStatusIndex(status));
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("settings_saved")));
    });
}

void SettingsController::getCurrentThemeConfig()
{
    // This stores a translation key such as "sky_blue", not translated text.
    setCurrentThemeName(SettingsRules::themeNameKey(TNAppTools::getThemeType(), TNAppTools::getThemeDataType()));
}

// The new name is taken from the page's result, a map with "language", without asking the service
// again. Leaving the page without a result changes nothing.
void SettingsController::toSettingReplyLanguge()
{
    Navigator::instance()->toNamed(QStringLiteral("/setting-reply-language"), QVariantMap(), [this](const QVariant &result) {
        if (!result.isValid() || result.isNull())
            return;
        if (const auto name = SettingsRules::presetShowName(result.toMap().value(QStringLiteral("language")).toString()))
            setCurrentLanguageName(*name);
    }, this);
}

void SettingsController::toSettingTheme()
{
    // The result is ignored and the stored theme read again, so the row is right however the page
    // was left.
    Navigator::instance()->toNamed(QStringLiteral("/theme-setting"), QVariantMap(),
                                   [this](const QVariant &) { getCurrentThemeConfig(); }, this);
}

void SettingsController::toSetAddFrindType()
{
    if (!m_addFriendLoaded) {
        // Without the policy in force there is nothing sound to offer: ask again instead.
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("error_occurred_please_retry")));
        getTypeIndex();
        return;
    }
    Navigator::instance()->toNamed(QStringLiteral("/setting-add-firend"),
                                   QVariantMap{{QStringLiteral("currentType"), m_addFriendType}},
                                   [this](const QVariant &result) {
        // A page left without a result keeps the policy shown.
        bool ok = false;
        // toInt gives 0 for something that is not a number, and 0 is also a possible type; ok
        // tells the two apart. A result of 2 sets the policy to 2, the text "abc" changes nothing.
        const int value = result.toInt(&ok);
        if (result.isValid() && !result.isNull() && ok)
            setAddFriendType(value);
    }, this);
}

void SettingsController::open(const QString &route, const QVariantMap &arguments)
{
    UiPort::instance()->openRoute(route, arguments);
}

void SettingsController::clearCacheTip()
{
    // With nothing in the cache there is nothing to confirm, so no dialog opens.
    if (m_cacheSize <= 0)
        return;
    UiPort::instance()->confirm({LanguageConfig::translate(QStringLiteral("warning")), LanguageConfig::translate(QStringLiteral("clearCacheTip")),
                                 LanguageConfig::translate(QStringLiteral("cancel")), LanguageConfig::translate(QStringLiteral("ack")), false},
                                [this](bool confirmed, UiPort::Closer close) {
        // The question is closed before clearCache puts up its loading display, so the two do not
        // overlap.
        close();
        if (confirmed)
            clearCache();
    });
}

void SettingsController::clearCache()
{
    UiPort::Closer closeLoading = UiPort::instance()->showLoading();
    const bool cleared = TNAppUtil::clearCache();
    // bounded(500) gives 0 to 499, so the wait is 500 to 999 ms. The cache has been cleared by
    // then; the wait just keeps the loading display visible long enough to be noticed.
    const int wait = 500 + int(QRandomGenerator::global()->bounded(500));
    QTimer::singleShot(wait, this, [this, closeLoading, cleared] {
        // Measured again after a failure too, since part of the cache may be gone.
        _calculateCacheSize();
        closeLoading();
        UiPort::instance()->toast(LanguageConfig::translate(cleared ? QStringLiteral("clearSuccessful") : QStringLiteral("save_failed")));
    });
}

// Switching off happens at once, while switching on first shows the epilepsy warning and needs a
// yes.
void SettingsController::toggleEasterEgg()
{
    if (TNTODO::instance()->easterEggSwitch()) {
        SharedPrefs::saveEasterEggState(false);
        TNTODO::instance()->setEasterEggSwitch(false);
        return;
    }
    UiPort::instance()->confirm({LanguageConfig::translate(QStringLiteral("warning")), LanguageConfig::translate(QStringLiteral("epilepsyWarning")),
                                 LanguageConfig::translate(QStringLiteral("cancel")), LanguageConfig::translate(QStringLiteral("ack")), true},
                                [](bool confirmed, UiPort::Closer close) {
        close();
        if (!confirmed)
            return;
        // The running switch follows only a successful save, so the effect is not on now and off
        // again after a restart.
        if (SharedPrefs::saveEasterEggState(true))
            TNTODO::instance()->setEasterEggSwitch(true);
        else
            UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("save_failed")));
    });
}

void SettingsController::toggleBubbleBlur()
{
    // The new value is worked out once and used for both the save and the running switch, which
    // keeps the two equal.
    const bool next = !TNTODO::instance()->bubbleBlur();
    if (!SharedPrefs::saveBubbleBlur(next)) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("save_failed")));
        return;
    }
    TNTODO::instance()->setBubbleBlur(next);
}

void SettingsController::showImStatusSheet()
{
    const int sheet = TNbottomsheet::showBottomSheet(QStringLiteral("qrc:/Talvenor/Settings/home/OnlineStatusSheet.qml"));
    // The sheet's actions can outlive this controller; QPointer turns null when it is destroyed,
    // and a choice made later then does nothing.
    QPointer<SettingsController> self(this);
    // Builds an action for one status and binds the text by value, so both sheet entries share the
    // same code.
    auto choose = [self](const QString &status) {
        return [self, status] {
            if (self)
                self->setSelfIMStatus(status);
        };
    };
    TNbottomsheet::setActions(sheet, {{QStringLiteral("online"), choose(QStringLiteral("im_status_online"))},
                                      {QStringLiteral("cloaking"), choose(QStringLiteral("im_status_cloaking"))}});
}

void SettingsController::logOutTip()
{
    UiPort::instance()->confirm({LanguageConfig::translate(QStringLiteral("log_out_title")), LanguageConfig::translate(QStringLiteral("log_out_question")),
                                 LanguageConfig::translate(QStringLiteral("cancel")), LanguageConfig::translate(QStringLiteral("ack")), false},
                                [this](bool confirmed, UiPort::Closer close) {
        close();
        if (confirmed)
            logOut();
    });
}

void SettingsController::logOut()
{
    ServiceLink::instance()->logOut();
}
