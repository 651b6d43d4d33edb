#pragma once

#include <QString>

// The text a long-text page starts with: a text longer than the limit in UTF-8 bytes is cut at
// the last whole character within the limit, never inside one (an emoji or a character of
// several bytes is dropped whole).
struct UniversalText {
    QString text;
    int byteCount = 0;
    static UniversalText initial(const QString &text, int limitBytes);
};
