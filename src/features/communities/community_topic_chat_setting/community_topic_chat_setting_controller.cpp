/*
 * Keeps the chat configuration handed over by the route and, on request, opens the message search
 * for that topic.
 */
#include "features/communities/community_topic_chat_setting/community_topic_chat_setting_controller.h"

#include "framework/route_results.h"
#include "services/link/ui_port.h"

CommunityTopicChatSettingController::CommunityTopicChatSettingController(QObject *parent)
    : FrameworkController(parent)
{
}

void CommunityTopicChatSettingController::onInit()
{
    FrameworkController::onInit();
    const QVariant value = RouteArguments::value(this, QStringLiteral("community_chat_config"));
    // An empty map counts as no configuration, so m_config is reset and topicName falls back to
    // its placeholder text.
    if (value.canConvert<QVariantMap>() && !value.toMap().isEmpty())
        m_config = CommunityChatConfig::fromVariant(value);
    else
        m_config.reset();
    emit configChanged();
}

void CommunityTopicChatSettingController::toSearchMessage()
{
    QVariantMap args;
    if (m_config)
        args.insert(QStringLiteral("groupID"), m_config->topicID);
    UiPort::instance()->openRoute(QStringLiteral("/community-search-message"), args);
}
