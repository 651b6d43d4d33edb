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
};

using Finder = std::function<std::optional<Chat>()>;
void install(Finder finder);
std::optional<Chat> find();

} // namespace OpenAiChat
