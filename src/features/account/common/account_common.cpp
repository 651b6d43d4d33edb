/*
 * Implements the field rules, toasts and policy links shared by the account pages, and the
 * countdown of the code button. CodeCountdown is driven by its timer: start() sets count and
 * title, each timeout runs tick(), and changed() tells listeners to read both again.
 */
#include "features/account/common/account_common.h"

#include <QRegularExpression>
#include <QUrl>

#include "foundation/language.h"
#include "models/app_constants.h"
#include "ui/tn_url_launcher.h"
#include "services/link/ui_port.h"
#include "network/app_config.h"

bool AccountForms::isValidEmail(const QString &address)
{
    static const QRegularExpression rule(QStringLiteral(
        "^[A-Za-z0-9_%+-]+(\\.[A-Za-z0-9_%+-]+)*@([A-Za-z0-9-]+\\.)+[A-Za-z]{2,}$"));
    // In the local part "a.b" passes but "a..b" fails, since each dot must be followed by a
    // permitted character.
    return address.size() <= emailMaxLength && rule.match(address).hasMatch();
}

bool AccountForms::isValidEmailPrefix(const QString &localPart)
{
    static const QRegularExpression rule(QStringLiteral("^[a-zA-Z0-9._%+-]+$"));
    return rule.match(localPart).hasMatch();
}

void AccountForms::toastKey(const QString &key)
{
    UiPort::instance()->toast(LanguageConfig::translate(key));
}

void AccountForms::errorTip(const QString &text)
{
    UiPort::instance()->requestErrorTip([] { UiPort::instance()->closeLoading(); }, text);
}

QStringList AccountForms::genderNames()
{
    QStringList names;
    for (const TNGenderType type : TNGender::values())
        names.append(LanguageConfig::translate(TNGender::labelKey(type)));
    return names;
}

void AccountForms::openPolicyPage(const QString &path)
{
    const QString address = AppConfig::instance().makerSite() + path;
    // Another scheme than https is never handed to the launcher; it ends in the same toast as a
    // failed launch.
    if (QUrl(address).scheme() != QLatin1String("https") || !TNUrlLauncher::launch(address))
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("can_not_link_to")) + address);
}

CodeCountdown::CodeCountdown(QObject *parent)
    : QObject(parent)
    , m_title(LanguageConfig::translate(QStringLiteral("send_verification_code")))
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CodeCountdown::tick);
}

void CodeCountdown::start()
{
    m_countdown = 60;
    m_title = QStringLiteral("60 s");
    m_timer.stop();
    m_timer.start();
    emit changed();
}

void CodeCountdown::cancel()
{
    // Count and title stay as they were, and no signal is sent.
    m_timer.stop();
}

void CodeCountdown::tick()
{
    // Tick 60 brings the count to 0 and shows "0 s"; the next timeout finds 0, stops the timer and
    // offers the resend title.
    if (m_countdown > 0) {
        --m_countdown;
        m_title = QString::number(m_countdown) + QStringLiteral(" s");
    } else {
        m_timer.stop();
        m_title = LanguageConfig::translate(QStringLiteral("re_send"));
    }
    emit changed();
}
