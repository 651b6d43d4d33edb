/*
 * Checks for a newer client version and turns the service's answer into an optional notice, a
 * mandatory one or none. An answer is decoded, its version is stored, and the decision follows
 * from comparing integer codes. Completion is signalled whether or not the check succeeded. If
 * another dialog blocks a mandatory notice, the controller keeps it and tries again when that
 * dialog closes, while a blocked optional notice is dropped.
 */
#include "services/tn_update_util.h"

#include <QJsonValue>

#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "framework/registry.h"
#include "network/dio_util.h"
#include "ui/tn_dialog.h"

namespace {
// A function-local static is built on first use, so it is ready whenever setPoster is called. An
// empty function means the requests go through DioUtil.
AppUpdateController::Poster &poster()
{
    static AppUpdateController::Poster fn;
    return fn;
}
} // namespace

std::optional<TNVersionModel> TNVersionModel::fromJson(const QJsonObject &json)
{
    TNVersionModel model;
    const std::pair<const char *, std::optional<QString> TNVersionModel::*> fields[] = {
        {"version", &TNVersionModel::version}, {"update", &TNVersionModel::update},
        {"content", &TNVersionModel::content}, {"url", &TNVersionModel::url},
        {"publish", &TNVersionModel::publish},
    };
    for (const auto &[key, member] : fields) {
        const QJsonValue value = json.value(QLatin1String(key));
        // An absent or null member is left unset, so an empty object still decodes to a model. A
        // number, as in {"version": 20200}, fails the whole answer.
        if (value.isUndefined() || value.isNull())
            continue;
        if (!value.isString())
            return std::nullopt;
        model.*member = value.toString();
    }
    return model;
}

std::optional<qint64> TNVersionUtil::parseCode(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    // Eighteen digits are at most 999999999999999999, which fits a signed 64-bit integer, so the
    // conversion below can't overflow.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (const QChar c : t) {
        // Signs, dots and digits of other scripts are refused: " 20107 " gives 20107, but "2.1.7"
        // and "+5" give none.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return t.toLongLong();
}

TNVersionUtil::Notice TNVersionUtil::decide(qint64 localCode, const TNVersionModel &model)
{
    const auto blank = [](const std::optional<QString> &s) { return !s || s->trimmed().isEmpty(); };
    if (blank(model.version) || blank(model.url) || localCode <= 0)
        return Notice::None;
    const std::optional<qint64> newest = parseCode(model.version);
    if (!newest)
        return Notice::None;
    // Without a plain "update" code the service has not said whether updating is a must: no notice.
    const std::optional<qint64> mandatory = parseCode(model.update);
    if (!mandatory)
        return Notice::None;
    // This comes before the mandatory test, so a client that is up to date gets no notice even if
    // the update code is higher than its own.
    if (localCode >= *newest)
        return Notice::None;
    // With local code 20107 and version 20200, an update code of 20150 gives Mandatory, while
    // 20107 gives Optional because the comparison is strict.
    return localCode < *mandatory ? Notice::Mandatory : Notice::Optional;
}

AppUpdateController::AppUpdateController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

AppUpdateController *AppUpdateController::instance()
{
    Registry &registry = Registry::instance();
    if (!registry.isRegistered<AppUpdateController>()) {
        // The owner is 0 only while the controller is put in the registry; the caller's owner is
        // restored so that later registrations are not affected.
        const quint64 owner = registry.currentOwner();
        registry.setCurrentOwner(0);
        registry.put(new AppUpdateController());
        registry.setCurrentOwner(owner);
    }
    return registry.find<AppUpdateController>();
}

void AppUpdateController::setPoster(Poster fn)
{
    poster() = std::move(fn);
}

void AppUpdateController::getVersionInfo()
{
    // A local version that can't be parsed becomes 0, for which decide gives no notice.
    const qint64 localCode = TNVersionUtil::parseCode(TNVersionUtil::localVersion).value_or(0);
    const QJsonObject request{
        {QStringLiteral("type"), QStringLiteral("get_Version")},
        {QStringLiteral("language"), LanguageUtil::languageCode()},
    };
    auto answered = [this, localCode](bool ok, const QJsonObject &data) {
        if (ok) {
            const std::optional<TNVersionModel> model = TNVersionModel::fromJson(data);
            if (model) {
                // The version is stored before the decision, so it is kept even when no notice
                // follows. A blank one stores the local version instead, and any other text is
                // stored as received, without trimming.
                const bool hasVersion = model->version && !model->version->trimmed().isEmpty();
                SharedPreferencesTool::putString(TNVersionUtil::newestVersionKey,
                                                 hasVersion ? *model->version : TNVersionUtil::localVersion);
                _checkUpdate(localCode, *model);
            }
        }
        emit checkFinished();
    };
    if (poster()) {
        poster()(request, this, answered);
        return;
    }
    DioUtil::instance()->post(request.toVariantMap(), this, [answered](const TNRespones<> &r) {
        answered(r.isSuccess, r.json.value_or(QJsonObject()));
    });
}

void AppUpdateController::_checkUpdate(qint64 localCode, const TNVersionModel &model)
{
    const TNVersionUtil::Notice notice = TNVersionUtil::decide(localCode, model);
    if (notice == TNVersionUtil::Notice::None)
        return;
    showNotice(model, notice == TNVersionUtil::Notice::Mandatory);
}

void AppUpdateController::showNotice(const TNVersionModel &model, bool mandatory)
{
    const QVariantMap properties{
        {QStringLiteral("content"), model.content.value_or(QString())},
        {QStringLiteral("url"), model.url.value_or(QString())},
        {QStringLiteral("mandatory"), mandatory},
    };
    // The notice stays above pages opened later: it belongs to no page.
    if (TNDialog::defaultDialogWithout(!mandatory, QStringLiteral("qrc:/Talvenor/ui/TNInstallNewVersion.qml"),
                                       properties, true))
        return;
    if (!mandatory)
        return;
    // Another dialog is open: a mandatory notice waits for it to close instead of being lost.
    m_pending = std::make_pair(model, mandatory);
    // One connection is enough: a later mandatory notice has just replaced the pending one, and
    // the existing connection will show the replacement.
    if (m_waitConnection)
        return;
    m_waitConnection = connect(TNDialog::instance(), &TNDialog::isShowingChanged, this, [this] {
        if (TNDialog::instance()->isShowing() || !m_pending)
            return;
        // The pending notice and the connection are cleared before showNotice runs. Opening the
        // dialog may emit this signal again, and if showing fails once more, showNotice must be
        // free to store the notice and connect anew.
        const auto pending = *m_pending;
        m_pending.reset();
        disconnect(m_waitConnection);
        m_waitConnection = {};
        showNotice(pending.first, pending.second);
    });
}
