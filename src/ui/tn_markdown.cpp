/*
 * Turns Markdown or a sender's HTML into the rich text a label shows, and Markdown into plain
 * text. TNMarkdownDocument drives it: the setters here call render() on a change, which repairs
 * the source if it is an AI reply, converts it with toHtml and receives the addresses of the
 * pictures to fetch. Each address is requested once, and a picture that arrives is noted in
 * m_loaded and starts another render(), which then finds the local file. The converters edit a
 * temporary QTextDocument by position, so picture edits that change its length run from the end
 * backwards.
 */
#include "ui/tn_markdown.h"

#include <QImageReader>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>

#include "network/tn_picture_policy.h"
#include "ui/tn_image_util.h"
#include "ui/tn_image_fetch.h"

using TNMarkdown::TNMarkdownStyle;

namespace {
// The pattern alone would also accept a plain "---" rule, so a "|" is demanded as well:
// "|---|:-:|" passes, "---" does not.
bool isDelimiterRow(const QString &line)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*\|?\s*:?-+:?\s*(\|\s*:?-+:?\s*)*\|?\s*$)"));
    return line.contains(QLatin1Char('-')) && line.contains(QLatin1Char('|')) && re.match(line).hasMatch();
}

bool isFence(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1String("```")) || t.startsWith(QLatin1String("~~~"));
}

// Which lines belong to a table: a line that starts with "|", and the header, delimiter and body
// rows around a delimiter row.
QList<bool> tableLines(const QStringList &lines)
{
    QList<bool> table(lines.size(), false);
    // The body rows after a delimiter row run up to the first empty line or line without "|".
    // Rows already walked for an earlier delimiter row are not walked again, so the whole pass
    // stays linear however many delimiter rows follow each other.
    qsizetype bodyEnd = 0;
    // With a header at 0, a delimiter at 1, rows at 2 and 3 and an empty line at 4, the walk marks
    // 0 to 3 and leaves bodyEnd at 4.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().startsWith(QLatin1Char('|')))
            table[i] = true;
        if (isDelimiterRow(lines.at(i))) {
            table[i] = true;
            if (i > 0 && lines.at(i - 1).contains(QLatin1Char('|')))
                table[i - 1] = true;
            qsizetype j = std::max(i + 1, bodyEnd);
            for (; j < lines.size() && !lines.at(j).trimmed().isEmpty() && lines.at(j).contains(QLatin1Char('|')); ++j)
                table[j] = true;
            bodyEnd = j;
        }
    }
    return table;
}
} // namespace

QString TNMarkdown::repairAiText(const QString &text)
{
    // Joins a link whose address slipped below an empty line: "[name]", an empty line and
    // "(address)" become one link again. A single line break between them is left alone.
    static const QRegularExpression splitLink(QStringLiteral("\\]\\n{2,}\\("));
    QString repaired = text;
    repaired.replace(splitLink, QStringLiteral("]("));

    const QStringList lines = repaired.split(QLatin1Char('\n'));
    const QList<bool> table = tableLines(lines);
    QStringList out;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        const bool lineInTable = table.at(i);
        // Outside tables a trailing "|" means the line goes on: "a |" followed by "b" gives "a
        // |b". The index moves along, so an absorbed line is not output twice. An absorbed empty
        // line leaves the bar at the end, so the line after it is taken as well. A table row next
        // in line stops the joining.
        while (!lineInTable && line.endsWith(QLatin1Char('|')) && i + 1 < lines.size() && !table.at(i + 1)) {
            ++i;
            line += lines.at(i);
        }
        out.append(line);
    }
    return out.join(QLatin1Char('\n'));
}

// Two spaces at the end of a line are Markdown's hard break. They are added only between two lines
// of running text: for "a", "b", an empty line and "c", only "a" gets them, since the empty line
// already starts a new paragraph.
QString TNMarkdown::keepLineBreaks(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    const QList<bool> table = tableLines(lines);
    bool inFence = false;
    for (int i = 0; i < lines.size(); ++i) {
        if (isFence(lines.at(i))) {
            // The fence line itself and everything up to the next fence stay untouched, as added
            // spaces would become part of the code.
            inFence = !inFence;
            continue;
        }
        if (inFence || table.at(i) || lines.at(i).trimmed().isEmpty() || i + 1 >= lines.size())
            continue;
        const QString &next = lines.at(i + 1);
        if (next.trimmed().isEmpty() || table.at(i + 1) || isFence(next))
            continue;
        lines[i] += QStringLiteral("  ");
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {
// Gives text runs a weight and colours chosen by their kind, merging so that properties not set
// here, such as italics or a link's address, survive. An invalid colour in the style leaves the
// document's own in place.
void applyStyle(QTextDocument &doc, const TNMarkdownStyle &style)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat blockFormat = block.blockFormat();
        const bool heading = blockFormat.headingLevel() > 0;
        const bool quote = blockFormat.hasProperty(QTextFormat::BlockQuoteLevel)
                           && blockFormat.intProperty(QTextFormat::BlockQuoteLevel) > 0;
        const bool codeBlock = blockFormat.hasProperty(QTextFormat::BlockCodeFence)
                               || blockFormat.hasProperty(QTextFormat::BlockCodeLanguage);
        if (quote && style.quoteBackground.isValid()) {
            QTextCursor cursor(block);
            QTextBlockFormat f;
            f.setBackground(style.quoteBackground);
            f.setLeftMargin(30);
            cursor.mergeBlockFormat(f);
        }
        struct Range {
            int position;
            int length;
            QTextCharFormat format;
        };
        // The runs are copied first because merging a format can split or join fragments, which
        // would upset an iterator still walking the block.
        QList<Range> ranges;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                ranges.append({fragment.position(), fragment.length(), fragment.charFormat()});
        }
        for (const Range &range : std::as_const(ranges)) {
            if (range.format.isAnchor() && style.link.isValid()) {
                QTextCharFormat f;
                f.setForeground(style.link);
                QTextCursor cursor(&doc);
                cursor.setPosition(range.position);
                cursor.setPosition(range.position + range.length, QTextCursor::KeepAnchor);
                cursor.mergeCharFormat(f);
                continue;
            }
            if (range.format.isImageFormat() || range.format.isAnchor())
                continue;
            QTextCharFormat f;
            // The first matching kind wins, in the order code, heading, bold, italic, plain: a
            // bold word in a heading gets weight 700 and not 800, and bold italics get 800 while
            // staying slanted.
            const bool code = codeBlock || range.format.fontFixedPitch();
            const bool bold = range.format.fontWeight() >= QFont::DemiBold;
            const bool italic = range.format.fontItalic();
            if (code) {
                f.setFontFamilies({QStringLiteral("Menlo"), QStringLiteral("monospace")});
                if (style.code.isValid())
                    f.setForeground(style.code);
                if (style.codeBackground.isValid())
                    f.setBackground(style.codeBackground);
            } else if (heading) {
                f.setFontWeight(700);
                if (style.strong.isValid())
                    f.setForeground(style.strong);
            } else if (bold) {
                f.setFontWeight(800);
                if (style.strong.isValid())
                    f.setForeground(style.strong);
            } else if (italic) {
                f.setFontWeight(200);
                if (style.text.isValid())
                    f.setForeground(style.text);
            } else {
                f.setFontWeight(400);
                if (style.text.isValid())
                    f.setForeground(style.text);
            }
            QTextCursor cursor(&doc);
            cursor.setPosition(range.position);
            cursor.setPosition(range.position + range.length, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(f);
        }
    }
}
} // namespace

// The service's pictures are replaced by their files from loaded, keyed by the address as the
// parsed text gives it. One without a file yet is left out of the HTML, but its address is still
// added to pictures, so the caller can fetch it and convert again. pictures may be null.
QString TNMarkdown::toHtml(const QString &markdown, const QHash<QString, QString> &loaded, QStringList *pictures,
                           const TNMarkdownStyle &style)
{
    QTextDocument doc;
    // A document made only to be written out: nothing is ever undone in it, so no edit is kept.
    doc.setUndoRedoEnabled(false);
    // Reading and every change below as one edit: outside one, each text the reader inserts and
    // each cursor move lays its block out (text shaping included) only to keep the cursor's x,
    // which nothing here reads.
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    doc.setMarkdown(markdown, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub
                                                              | QTextDocument::MarkdownNoHTML));
    struct Picture {
        int position;
        int length;
        QString name;
    };
    QList<Picture> found;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                found.append({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat().name()});
        }
    }
    // From the end, so earlier positions stay valid.
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        QTextCursor cursor(&doc);
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        const QUrl url(it->name);
        const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                           && !url.host().isEmpty();
        // Only the service's own hosts: a picture elsewhere would tell its host who read the
        // text, and when. It shows as a link the reader may tap instead.
        const bool service = TNPicturePolicy::isServicePicture(url);
        // An address that is neither the service's nor https with a host gets no link: local stays
        // empty for it below and the picture vanishes.
        if (!service && https) {
            QTextCharFormat link;
            link.setAnchor(true);
            link.setAnchorHref(url.toString(QUrl::FullyEncoded));
            link.setFontUnderline(true);
            cursor.removeSelectedText();
            // The label leaves out user info, query and fragment, while the link's target set
            // above keeps query and fragment.
            cursor.insertText(QStringLiteral("\U0001F5BC ") + url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery
                                                                               | QUrl::RemoveFragment),
                              link);
            continue;
        }
        // The walk runs backwards, so prepending restores reading order; a repeated address counts
        // at its last place, and a, b, a yields b, a.
        if (service && pictures && !pictures->contains(it->name))
            pictures->prepend(it->name);
        const QString local = service ? loaded.value(it->name) : QString();
        if (local.isEmpty()) {
            cursor.removeSelectedText();
            continue;
        }
        QTextImageFormat format;
        format.setName(QUrl::fromLocalFile(local).toString());
        const QSize size = QImageReader(local).size();
        // With a limit of 400, a 1000 by 500 picture is set to 400 by 200. Narrower pictures, a
        // limit of 0 and files whose size can't be read get no explicit size.
        if (style.maxImageWidth > 0 && size.isValid() && size.width() > style.maxImageWidth) {
            format.setWidth(style.maxImageWidth);
            format.setHeight(style.maxImageWidth * size.height() / size.width());
        }
        cursor.insertImage(format);
    }
    // Runs after the pictures are settled so that the links put in for pictures elsewhere get the
    // link colour too.
    applyStyle(doc, style);
    edit.endEditBlock();
    // The document's default font would be written into the body's style and fix the size.
    QString html = doc.toHtml();
    // Cuts family and size out of the body's style and keeps what surrounds them: from a family, a
    // 9pt size and a weight of 400, only the weight remains.
    static const QRegularExpression bodyFont(QStringLiteral("(<body style=\"[^\"]*?)\\s*font-family:[^;]*;\\s*font-size:[^;]*;"));
    html.replace(bodyFont, QStringLiteral("\\1"));
    return html;
}

QString TNMarkdown::toPlainText(const QString &markdown)
{
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    doc.setMarkdown(markdown, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub
                                                              | QTextDocument::MarkdownNoHTML));
    edit.endEditBlock();
    // Pictures become nothing rather than the object replacement character.
    QString text = doc.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    return text.trimmed();
}

namespace {
// A document that loads nothing a text names: no file, no resource, no address.
class UnloadingDocument : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};
} // namespace

// Reads the sender's HTML and writes it back with its text, block alignment and simple character
// formatting such as bold, italics and colour. Runs are measured first and changed afterwards: new
// formats go on while the positions still hold, and the pictures are removed after that.
QString TNMarkdown::htmlLabel(const QString &html)
{
    UnloadingDocument doc;
    doc.setUndoRedoEnabled(false);
    doc.setHtml(html);
    // Pictures go; every other piece keeps its text and loses links, fonts and sizes.
    QList<QPair<int, int>> pictures;
    QList<QPair<QPair<int, int>, QTextCharFormat>> formats;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            if (fragment.charFormat().isImageFormat()) {
                pictures.append({fragment.position(), fragment.length()});
                continue;
            }
            QTextCharFormat format = fragment.charFormat();
            for (int property : {int(QTextFormat::AnchorHref), int(QTextFormat::AnchorName), int(QTextFormat::IsAnchor),
                                 int(QTextFormat::FontFamily), int(QTextFormat::FontFamilies),
                                 int(QTextFormat::FontStyleHint), int(QTextFormat::FontPointSize),
                                 int(QTextFormat::FontPixelSize), int(QTextFormat::FontSizeAdjustment),
                                 int(QTextFormat::FontLetterSpacing), int(QTextFormat::FontWordSpacing),
                                 int(QTextFormat::FontStretch), int(QTextFormat::TextToolTip),
                                 int(QTextFormat::TextVerticalAlignment)})
                format.clearProperty(property);
            formats.append({{fragment.position(), fragment.length()}, format});
        }
    }
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    for (const auto &[range, format] : std::as_const(formats)) {
        QTextCursor cursor(&doc);
        cursor.setPosition(range.first);
        cursor.setPosition(range.first + range.second, QTextCursor::KeepAnchor);
        // Replaces the run's format instead of merging, because a merge can only add or overwrite
        // properties and would leave the cleared ones in place.
        cursor.setCharFormat(format);
    }
    // Backwards, since each removal shifts the text behind it.
    for (auto it = pictures.crbegin(); it != pictures.crend(); ++it) {
        QTextCursor cursor(&doc);
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    // Blocks keep their alignment only: no margins, indents or line heights from the sender.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format;
        format.setAlignment(block.blockFormat().alignment());
        QTextCursor(block).setBlockFormat(format);
    }
    edit.endEditBlock();
    QString out = doc.toHtml();
    static const QRegularExpression bodyFont(QStringLiteral("(<body style=\"[^\"]*?)\\s*font-family:[^;]*;\\s*font-size:[^;]*;"));
    out.replace(bodyFont, QStringLiteral("\\1"));
    return out;
}

TNMarkdownDocument::TNMarkdownDocument(QObject *parent)
    : QObject(parent)
{
}

void TNMarkdownDocument::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    // This goes out before render(), so a handler that reads the HTML at this point still gets the
    // previous one.
    emit textChanged();
    render();
}

void TNMarkdownDocument::setAiReply(bool aiReply)
{
    if (m_aiReply == aiReply)
        return;
    m_aiReply = aiReply;
    emit textChanged();
    render();
}

void TNMarkdownDocument::setHtmlLabel(bool htmlLabel)
{
    if (m_htmlLabel == htmlLabel)
        return;
    m_htmlLabel = htmlLabel;
    emit textChanged();
    render();
}

void TNMarkdownDocument::render()
{
    // HTML labels take a short way: no AI repair, no style colours and no picture requests.
    if (m_htmlLabel) {
        m_html = TNMarkdown::htmlLabel(m_text);
        emit htmlChanged();
        return;
    }
    // Repair comes first: keepLineBreaks would put spaces after a trailing "|", and repairAiText
    // would then no longer see the line as unfinished.
    const QString source = m_aiReply ? TNMarkdown::keepLineBreaks(TNMarkdown::repairAiText(m_text)) : m_text;
    QStringList pictures;
    const TNMarkdownStyle style{m_textColor, m_strongColor, m_codeColor, m_codeBackground, m_quoteBackground,
                                m_maxImageWidth, m_linkColor};
    m_html = TNMarkdown::toHtml(source, m_loaded, &pictures, style);
    emit htmlChanged();
    for (const QString &address : std::as_const(pictures)) {
        if (m_requested.contains(address))
            continue;
        // Marked before the fetch starts, so a render() that runs while it is pending does not ask
        // again. A failed address stays marked too, and its picture stays left out.
        m_requested.insert(address);
        TNImageFetcher::instance()->fetch(QUrl(address), TNImageUtils::cacheKey(address), this,
                                          [this, address](const TNImageFetcher::Result &result) {
                                              if (!result.ok || result.localPath.isEmpty())
                                                  return;
                                              // The key must be the address string toHtml
                                              // reported, as that is what it looks up in loaded.
                                              m_loaded.insert(address, result.localPath);
                                              render();
                                          });
    }
}
