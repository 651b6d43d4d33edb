#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// Length rules measured in UTF-8 bytes, the unit of nearly every length limit of the forms.
namespace TNTextLimit {
int utf8Length(const QString &text);
// The text a field keeps after an edit: the new text when its UTF-8 form has at most maxBytes
// bytes, otherwise the old text unchanged (the edit is dropped whole, nothing is cut to fit).
// An edit that shortens a text already over the limit is kept. A maxBytes below 0 means no limit.
QString formatEditUpdate(const QString &oldText, const QString &newText, int maxBytes);
// Appends `addition` (an emoji, say) when the result stays within maxBytes; else keeps `text`.
QString appendWithinLimit(const QString &text, const QString &addition, int maxBytes);
// The text as a message goes out: without the line breaks (and the blanks between them) at its
// end, which a key that sends may have left behind.
QString withoutTrailingBreaks(const QString &text);
}

namespace TNAppTools {
// The longest prefix of at most maxBytes UTF-8 bytes that ends on a character boundary.
QString truncateStringToMaxBytes(const QString &text, int maxBytes = 500);
}

namespace NotEmptyUtil {
bool strNotEmpty(const std::optional<QString> &text);
bool listNotEmpty(const std::optional<QVariantList> &list);
}

// A new list of f(element, index) for every element, index counted from 0.
template <typename T, typename F>
auto mapWithIndex(const QList<T> &list, F f) -> QList<decltype(f(list.first(), 0))>
{
    QList<decltype(f(list.first(), 0))> out;
    out.reserve(list.size());
    for (int i = 0; i < list.size(); ++i)
        out.append(f(list.at(i), i));
    return out;
}

// The byte-limit rule for text fields; a field keeps what formatEditUpdate returns.
class ByteLengthLimitingTextInputFormatter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int maxBytes READ maxBytes WRITE setMaxBytes NOTIFY maxBytesChanged)
public:
    explicit ByteLengthLimitingTextInputFormatter(QObject *parent = nullptr);
    int maxBytes() const { return m_maxBytes; }
    void setMaxBytes(int maxBytes);
    Q_INVOKABLE QString formatEditUpdate(const QString &oldText, const QString &newText) const;
    Q_INVOKABLE bool accepts(const QString &text) const;
    Q_INVOKABLE QString appendWithinLimit(const QString &text, const QString &addition) const;
    Q_INVOKABLE int byteLength(const QString &text) const { return TNTextLimit::utf8Length(text); }

signals:
    void maxBytesChanged();

private:
    int m_maxBytes = -1;
};
