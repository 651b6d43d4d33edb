#pragma once

// What the tests of chat pages share: a media source with chosen files, starting a page as one
// person, the route arguments of a group or topic chat, and finding a message by its text.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "features/chatkit/chat_message_list.h"
#include "services/tn_message_manager.h"

namespace ChatPages {

// Hands out the pictures, video and cover a test has put in place instead of opening a picker.
class PictureSource : public TNMessageMediaSource
{
public:
    QStringList pictures;
    std::optional<QString> video;
    std::optional<QString> thumbnail;
    void pickImages(bool, int, std::function<void(QStringList)> done) override { done(pictures); }
    void pickVideo(bool, std::function<void(std::optional<QString>)> done) override { done(video); }
    void makeThumbnail(const QString &, int, int, std::function<void(std::optional<QString>)> done) override { done(thumbnail); }
    void videoDuration(const QString &, std::function<void(std::optional<double>)> done) override { done(3.0); }
};

// Starts a chat page with its route's arguments, speaking as `me` (a test person of the
// messaging side: its own service and manager).
template <class Page, class Person>
void start(Page &page, Person &me, const QVariantMap &arguments)
{
    page.setArguments(arguments);
    page.setMessaging(me.service.get(), me.manager.get());
    page.start();
}

// The route arguments of a chat of many people: the group (a community's ID for a topic, empty for
// a group of people), the chat's own ID and name; `more` adds or replaces members.
inline QVariantMap groupChatArguments(const QString &groupID, const QString &topicID, const QString &name,
                                      const QVariantMap &more = {})
{
    QVariantMap config{{"groupID", groupID}, {"topicID", topicID}, {"topicName", name}, {"faceUrl", ""}, {"isAllMute", false}};
    for (auto it = more.begin(); it != more.end(); ++it)
        config.insert(it.key(), it.value());
    return QVariantMap{{"community_chat_config", config}};
}

// The row of the message whose text is `text`, or -1.
inline int rowWithText(const ChatMessageList &list, const QString &text)
{
    for (int row = 0; row < list.count(); ++row) {
        if (list.at(row)->content.value_or(QString()) == text)
            return row;
    }
    return -1;
}

} // namespace ChatPages
