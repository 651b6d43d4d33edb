#pragma once

// The settings page of a topic chat: the topic's name and the way to the topic's message search.

#include <QtQml/qqmlregistration.h>
#include <optional>

#include "features/chatkit/community_chat_state.h"
#include "framework/framework_controller.h"

class CommunityTopicChatSettingController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString topicName READ topicName NOTIFY configChanged)
public:
    explicit CommunityTopicChatSettingController(QObject *parent = nullptr);

    const std::optional<CommunityChatConfig> &config() const { return m_config; }
    // The topic's name; "null" when the page was opened without a configuration.
    QString topicName() const { return m_config ? m_config->topicName : QStringLiteral("null"); }

    Q_INVOKABLE void toSearchMessage();

signals:
    void configChanged();

protected:
    void onInit() override;

private:
    std::optional<CommunityChatConfig> m_config;
};
