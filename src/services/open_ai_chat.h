#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The AI chat page that is open (at most one), as the pages opened above it see it: its storyline,
// its newest lines, and the switch to another storyline. The app installs the finder that knows
// the chat page; without one, or while no chat page is open, find() gives none.
namespace OpenAiChat {

struct Line {
    QString content;
    QString sender; // the sender's user ID
};

struct Chat {
    // The storyline index the chat shows.
    std::function<QString()> storyLineIndex;
    // Up to n lines, the newest first.
    std::function<QList<Line>(int n)> newestLines;
    // Shows another storyline: sets the chat's index, then reloads its storyline and its history
    // (both at once, neither waited for).
    std::function<void(const QString &index)> showStoryline;
    // The service now names another storyline for this chat: reloads the storyline at once and
    // the history half a second later.
    std::function<void()> storylineSwitched;
    // The switch that draws an official character over the chat's own picture.
    std::function<void(bool on)> setCustomBackgroundPreset;
};

// The chat's own background picture of one chat was stored or removed: tells the chat page (and
// anything else that shows it). Does nothing until the app installs the announcer.
using PictureAnnouncer = std::function<void(const QString &chatType, const QString &botID)>;
void installPictureAnnouncer(PictureAnnouncer announcer);
void announcePictureChanged(const QString &chatType, const QString &botID);

using Finder = std::function<std::optional<Chat>()>;
void install(Finder finder);
std::optional<Chat> find();

} // namespace OpenAiChat
