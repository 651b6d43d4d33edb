// Markdown of AI replies: the repairs, the kept line breaks and the rendering into rich text with
// the picture rule, as the chat page does it.
#include "fuzz_support.h"

#include "ui/tn_markdown.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto bytes = FuzzSupport::input(data, size, 64 * 1024, true);
    if (!bytes)
        return 0;
    const QString text = QString::fromUtf8(*bytes);
    const QString repaired = TNMarkdown::keepLineBreaks(TNMarkdown::repairAiText(text));
    QStringList pictures;
    (void)TNMarkdown::toHtml(repaired, {{QStringLiteral("https://p.example/a.png"), QStringLiteral("/nonexistent/a")}},
                             &pictures);
    (void)TNMarkdown::toPlainText(text);
    // What the text engine left to the event loop runs now, as it would in the program: its font
    // cache is trimmed by a timer, and without the loop it only grows with every new input.
    QCoreApplication::processEvents();
    return 0;
}
