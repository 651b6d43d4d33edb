/*
 * Holds two process-wide callbacks, one that finds the open chat and one that announces a changed
 * picture, and forwards calls to them; until one is installed, its call gives none or does
 * nothing.
 */
#include "services/open_ai_chat.h"

namespace {
OpenAiChat::Finder &finder()
{
    static OpenAiChat::Finder f;
    return f;
}
OpenAiChat::PictureAnnouncer &announcer()
{
    static OpenAiChat::PictureAnnouncer a;
    return a;
}
}

void OpenAiChat::install(Finder f)
{
    finder() = std::move(f);
}

std::optional<OpenAiChat::Chat> OpenAiChat::find()
{
    if (!finder())
        return std::nullopt;
    return finder()();
}

void OpenAiChat::installPictureAnnouncer(PictureAnnouncer a)
{
    announcer() = std::move(a);
}

void OpenAiChat::announcePictureChanged(const QString &chatType, const QString &botID)
{
    if (announcer())
        announcer()(chatType, botID);
}
