#pragma once

// What the administration pages of a community share: the messaging client they speak through
// (the program's own, or a test's), the reading of route arguments, the check of a picture link,
// the topic record as it travels between pages, and the reading of a topic deletion's results.

#include <QPointer>
#include <optional>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "framework/framework_controller.h"
#include "platform/im/im_manager.h"

#include "services/message_service.h"

class CommunityAdminController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the community administration pages")
public:
    explicit CommunityAdminController(QObject *parent = nullptr);

    // The message service (and its client) the page speaks through; the program's when unset.
    void setMessaging(TNMessageService *service) { m_service = service; }
    // The service of pages that were given none (tests sign a second person in on their own
    // service and open the pages by route); null: the program's.
    static void setFallbackMessaging(TNMessageService *service);
    TNMessageService *service() const;
    V2TIMManager *client() const;
    V2TIMGroupManager *groups() const;
    // The signed-in user of that client.
    QString loginUser() const;

protected:
    // A text argument of the route; "" when absent.
    QString textArgument(const char *key) const;
    // The topic a topic page was opened on ("topicInfo"); none when it adds a new topic.
    std::optional<V2TimTopicInfo> topicArgument() const;
    // The interface text of a translation key.
    static QString tx(const char *key);
    // Shows a refusal of the service: its description, else its code.
    static void showRefusal(int code, const QString &desc);

private:
    QPointer<TNMessageService> m_service;
};

namespace CommunityAdmin {
// A community picture link: an absolute http or https address with a host.
bool isPictureLink(const QString &text);
// The seconds of a custom mute (a year is 365 days).
qint64 customMuteSeconds(int years, int days, int hours, int minutes);
// The preset mute lengths in seconds: 10 minutes, 1 hour, 12 hours, 1 day.
QList<int> muteOptions();

// A topic record as the pages hand it to each other and to QML.
QVariantMap topicToMap(const V2TimTopicInfo &topic);
V2TimTopicInfo topicFromMap(const QVariantMap &map);
// The marker a topic page hands back for a deleted topic.
inline const QString deletedMarker = QStringLiteral("Deleted");

// What a deletion of topics did, read from the service's result for each topic: a topic counts
// as deleted only when its own result says so.
struct TopicDeletion {
    QStringList deleted;
    QList<QPair<QString, QString>> failed; // topic ID, reason
    static TopicDeletion read(const QStringList &asked, const V2TimValueCallback<QList<V2TimTopicOperationResult>> &r);
    bool allDeleted() const { return failed.isEmpty(); }
};
// Deletes these topics of a community and reports the outcome of each.
void deleteTopics(V2TIMGroupManager *groups, const QString &groupID, const QStringList &topicIDs, QObject *context,
                  std::function<void(const TopicDeletion &)> done);
}
