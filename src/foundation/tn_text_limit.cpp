#include "foundation/tn_text_limit.h"

int TNTextLimit::utf8Length(const QString &text)
{
    return int(text.toUtf8().size());
}

QString TNTextLimit::formatEditUpdate(const QString &oldText, const QString &newText, int maxBytes)
{
    if (maxBytes < 0)
        return newText;
    const int newBytes = utf8Length(newText);
    // A text already over the limit (set by the program, not typed) may still be shortened.
    if (newBytes > maxBytes && newBytes >= utf8Length(oldText))
        return oldText;
    return newText;
}

QString TNTextLimit::appendWithinLimit(const QString &text, const QString &addition, int maxBytes)
{
    return formatEditUpdate(text, text + addition, maxBytes);
}

QString TNTextLimit::withoutTrailingBreaks(const QString &text)
{
    // The blank run at the end goes only when it holds a line break; trailing spaces of a line
    // stay as they were typed.
    qsizetype end = text.size();
    bool sawBreak = false;
    while (end > 0 && text.at(end - 1).isSpace()) {
        const QChar c = text.at(end - 1);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029))
            sawBreak = true;
        --end;
    }
    return sawBreak ? text.left(end) : text;
}

QString TNAppTools::truncateStringToMaxBytes(const QString &text, int maxBytes)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return text;
    qsizetype i = qMax(0, maxBytes);
    // Step back over continuation bytes (10xxxxxx) so the cut falls between characters.
    while (i > 0 && (uchar(bytes.at(i)) & 0xC0) == 0x80)
        --i;
    return QString::fromUtf8(bytes.constData(), i);
}

bool NotEmptyUtil::strNotEmpty(const std::optional<QString> &text)
{
    return text.has_value() && !text->trimmed().isEmpty();
}

bool NotEmptyUtil::listNotEmpty(const std::optional<QVariantList> &list)
{
    return list.has_value() && !list->isEmpty();
}

ByteLengthLimitingTextInputFormatter::ByteLengthLimitingTextInputFormatter(QObject *parent)
    : QObject(parent)
{
}

void ByteLengthLimitingTextInputFormatter::setMaxBytes(int maxBytes)
{
    if (m_maxBytes == maxBytes)
        return;
    m_maxBytes = maxBytes;
    emit maxBytesChanged();
}

QString ByteLengthLimitingTextInputFormatter::formatEditUpdate(const QString &oldText, const QString &newText) const
{
    return TNTextLimit::formatEditUpdate(oldText, newText, m_maxBytes);
}

bool ByteLengthLimitingTextInputFormatter::accepts(const QString &text) const
{
    return m_maxBytes < 0 || TNTextLimit::utf8Length(text) <= m_maxBytes;
}

QString ByteLengthLimitingTextInputFormatter::appendWithinLimit(const QString &text, const QString &addition) const
{
    return TNTextLimit::appendWithinLimit(text, addition, m_maxBytes);
}
