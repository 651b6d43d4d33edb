#include "services/open_ai_chat.h"

namespace {
OpenAiChat::Finder &finder()
{
    static OpenAiChat::Finder f;
    return f;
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
