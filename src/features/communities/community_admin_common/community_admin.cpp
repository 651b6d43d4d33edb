/*
 * Gives the administration pages one way to reach the messaging client and a set of helpers for
 * topic data. service() decides which message service applies, and client(), groups() and
 * loginUser() all derive from it, so replacing the service redirects them together. The
 * CommunityAdmin functions keep no state: they convert topics to and from maps, check links,
 * compute mute lengths and sort deletion results.
 */
#include "features/communities/community_admin_common/community_admin.h"

#include <QUrl>

#include "foundation/language.h"
#include "framework/route_results.h"
#include "services/link/ui_port.h"
#include "services/message_service.h"

CommunityAdminController::CommunityAdminController(QObject *parent)
    : FrameworkController(parent)
{
}

namespace {
QPointer<TNMessageService> &fallbackService()
{
    // A QPointer clears itself when the service is destroyed, so service() then goes on to the
    // program's instance instead of using a dangling pointer.
    static QPointer<TNMessageService> service;
    return service;
}
}

void CommunityAdminController::setFallbackMessaging(TNMessageService *service)
{
    fallbackService() = service;
}

TNMessageService *CommunityAdminController::service() const
{
    // The page's own service wins, then the shared fallback, then the program's instance.
    if (m_service)
        return m_service.data();
    return fallbackService() ? fallbackService().data() : TNMessageService::instance();
}

V2TIMManager *CommunityAdminController::client() const
{
    TNMessageService *s = service();
    // A service that has no client yet is passed over in favour of the program's manager.
    return s && s->client() ? s->client() : TNMessageService::imManager();
}

V2TIMGroupManager *CommunityAdminController::groups() const
{
    return client()->getGroupManager();
}

QString CommunityAdminController::loginUser() const
{
    return client()->getLoginUser();
}

QString CommunityAdminController::textArgument(const char *key) const
{
    // Read as the contract takes it: an ID handed as a number is its digits.
    return RouteArguments::text(this, QLatin1String(key));
}

std::optional<V2TimTopicInfo> CommunityAdminController::topicArgument() const
{
    const QVariant topic = RouteArguments::value(this, QStringLiteral("topicInfo"));
    // Only a map counts as a topic. The invalid value that an "add topic" route passes ends here
    // as nullopt, which tells the page that it is creating one.
    if (topic.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return CommunityAdmin::topicFromMap(topic.toMap());
}

QString CommunityAdminController::tx(const char *key)
{
    return LanguageConfig::translate(QString::fromLatin1(key));
}

void CommunityAdminController::showRefusal(int code, const QString &desc)
{
    // A description of nothing but spaces counts as missing, so the toast shows the code's digits
    // rather than a blank.
    UiPort::instance()->toast(desc.trimmed().isEmpty() ? QString::number(code) : desc);
}

bool CommunityAdmin::isPictureLink(const QString &text)
{
    // Strict mode makes QUrl reject malformed text instead of repairing it. Text without a scheme,
    // such as "pic.png", fails the scheme test below.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

qint64 CommunityAdmin::customMuteSeconds(int years, int days, int hours, int minutes)
{
    // Each part is widened before it is multiplied, because 69 years is already 2,175,984,000
    // seconds, more than a 32-bit int holds. One day, 2 hours and 30 minutes give 86400 + 7200 +
    // 1800 = 95400.
    return qint64(years) * 31536000 + qint64(days) * 86400 + qint64(hours) * 3600 + qint64(minutes) * 60;
}

QList<int> CommunityAdmin::muteOptions()
{
    return {600, 3600, 43200, 86400};
}

QVariantMap CommunityAdmin::topicToMap(const V2TimTopicInfo &t)
{
    // Only these seven fields travel between pages. Others, such as changesAllMute, are lost on
    // the way and have their defaults after topicFromMap(). A field added here must be read there
    // too.
    return {{QStringLiteral("topicID"), t.topicID},
            {QStringLiteral("topicName"), t.topicName},
            {QStringLiteral("topicFaceUrl"), t.topicFaceUrl},
            {QStringLiteral("introduction"), t.introduction},
            {QStringLiteral("notification"), t.notification},
            {QStringLiteral("customString"), t.customString},
            {QStringLiteral("isAllMute"), t.isAllMute}};
}

V2TimTopicInfo CommunityAdmin::topicFromMap(const QVariantMap &m)
{
    V2TimTopicInfo t;
    auto text = [&](const char *key) {
        const QVariant v = m.value(QLatin1String(key));
        // A value of another type becomes empty text, so a numeric topicID is not turned into
        // digits here, unlike in textArgument().
        return v.typeId() == QMetaType::QString ? v.toString() : QString();
    };
    t.topicID = text("topicID");
    t.topicName = text("topicName");
    t.topicFaceUrl = text("topicFaceUrl");
    t.introduction = text("introduction");
    t.notification = text("notification");
    t.customString = text("customString");
    t.isAllMute = m.value(QStringLiteral("isAllMute")).toBool();
    return t;
}

CommunityAdmin::TopicDeletion CommunityAdmin::TopicDeletion::read(const QStringList &asked,
                                                                  const V2TimValueCallback<QList<V2TimTopicOperationResult>> &r)
{
    TopicDeletion out;
    // A reply without data reads as an empty result list, so with code 0 every requested ID is
    // then reported as failed. If nothing was asked, both lists stay empty and allDeleted() is
    // true.
    const QList<V2TimTopicOperationResult> results = r.data.value_or(QList<V2TimTopicOperationResult>());
    // Walking the requested IDs rather than the results puts each one in exactly one list, in the
    // order asked, and ignores results for topics nobody asked about.
    for (const QString &id : asked) {
        // An error of the whole call applies to every ID, whatever the single results say.
        if (r.code != 0) {
            out.failed.append({id, r.desc.isEmpty() ? QString::number(r.code) : r.desc});
            continue;
        }
        const auto it = std::find_if(results.cbegin(), results.cend(),
                                     [&](const V2TimTopicOperationResult &one) { return one.topicID == id; });
        // A topic the service did not mention counts as failed, with the not-found code as its
        // reason.
        if (it == results.cend())
            out.failed.append({id, QString::number(ImCode::notFound)});
        else if (it->errorCode != 0)
            out.failed.append({id, it->errorMessage.isEmpty() ? QString::number(it->errorCode) : it->errorMessage});
        else
            out.deleted.append(id);
    }
    return out;
}

void CommunityAdmin::deleteTopics(V2TIMGroupManager *groups, const QString &groupID, const QStringList &topicIDs,
                                  QObject *context, std::function<void(const TopicDeletion &)> done)
{
    // The IDs are copied into the callback, since the caller's list may be gone by the time the
    // reply arrives.
    groups->deleteTopicFromCommunity(groupID, topicIDs, [topicIDs, done = std::move(done)](
                                                            const V2TimValueCallback<QList<V2TimTopicOperationResult>> &r) {
        done(TopicDeletion::read(topicIDs, r));
    }, context);
}
