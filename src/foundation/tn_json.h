#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <nlohmann/json.hpp>
#include <optional>

// Answers of the service are read with an order-preserving, type-exact JSON value: members keep
// the order in which they arrive, and a whole number (200) is told apart from a real one (200.0)
// and from text ("200"). Records convert from it.
using TNJson = nlohmann::ordered_json;

namespace TNJsonUtil {
// Arrays and objects nested deeper than this make the text unreadable: the conversions below walk
// values recursively, and a small hostile answer could otherwise exhaust the stack.
constexpr int kMaxDepth = 256;
// Parses JSON text; none when it is not JSON or nests deeper than kMaxDepth. Never throws.
std::optional<TNJson> parse(const QString &text);
std::optional<TNJson> parse(const QByteArray &utf8);
QString toText(const TNJson &value);        // compact JSON text
QString fromStd(const std::string &s);
std::string toStd(const QString &s);
// Conversions to and from Qt's JSON and variant types (Qt's objects sort their members).
QJsonValue toQJson(const TNJson &value);
TNJson fromQJson(const QJsonValue &value);
TNJson fromVariant(const QVariant &value);
QVariant toVariant(const TNJson &value);
bool isInteger(const TNJson &value); // a whole number that fits a signed 64-bit integer
// The one text form of a JSON value, used wherever a member is read "as text": a text as it
// is; a whole number in decimal without a fraction ("25", also for 25.0); any other number in its
// shortest exact decimal form ("1.23456789"); "true"/"false"; null (and a missing member) "null";
// arrays and objects as their compact JSON text.
QString textForm(const TNJson &value);
QString textForm(const QJsonValue &value);
// The same, but none for a missing member or null.
std::optional<QString> textFormOrAbsent(const QJsonValue &value);
// The same for a member that must be a scalar: none also for arrays and objects.
std::optional<QString> scalarTextForm(const QJsonValue &value);
// A whole number: a JSON number without a fraction, or a text holding one (blanks around it and
// a sign allowed); none otherwise.
std::optional<qint64> wholeNumber(const QJsonValue &value);
std::optional<qint64> wholeNumber(const QString &text);
// The same for a value already turned into a variant (a JSON number arrives as a double).
std::optional<qint64> wholeNumber(const QVariant &value);
}

// Reads the members of one JSON object by the rules of the service's records. The first
// problem is remembered (key and what was wrong); later reads still return defaults, so a
// converter reads all members and then asks ok().
class TNJsonReader
{
public:
    explicit TNJsonReader(const TNJson &object);

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    void fail(const QString &why);
    const TNJson &object() const { return *m_object; }

    // The value under a key; a missing key reads as null.
    const TNJson &value(const char *key) const;
    bool has(const char *key) const;

    // Text, or none for a null or missing key; any other type fails.
    std::optional<QString> textOrAbsent(const char *key);
    // Text, with `fallback` for a null or missing key; any other type fails.
    QString text(const char *key, const QString &fallback);
    // Text, or a null QString for a null or missing key; any other type fails.
    QString textOrNullString(const char *key) { return text(key, QString()); }
    // Text that must be present.
    QString requiredText(const char *key);
    // A whole number, with `fallback` for a null or missing key; any other type fails.
    qint64 integer(const char *key, qint64 fallback);
    std::optional<qint64> integerOrAbsent(const char *key);
    qint64 requiredInteger(const char *key);
    // Any value, unchecked (null when missing).
    TNJson any(const char *key) const { return value(key); }
    // The text form of any scalar value; `nullText` for a null or missing key.
    QString textForm(const char *key, const QString &nullText);
    // Any value as a variant (numbers keep whole or real, texts stay texts); invalid when null.
    QVariant variant(const char *key) const;

private:
    void typeError(const char *key, const char *expected);
    const TNJson *m_object; // the caller's value, which outlives the reader
    QString m_error;
};

// A text member that may be absent: a null QString. Written back as JSON null.
TNJson tnText(const QString &text);

// Converters report why they failed through this optional out-parameter.
inline void tnSetError(QString *error, const QString &why)
{
    if (error)
        *error = why;
}

// A converter's last step: the record when every read went well, otherwise none, with the
// reader's first problem reported through `error`.
template <typename T>
std::optional<T> tnFinish(const TNJsonReader &r, T &&record, QString *error)
{
    if (!r.ok()) {
        tnSetError(error, r.error());
        return std::nullopt;
    }
    return std::move(record);
}

// Converts the member "info" of an answer into `into`; a missing "info", or one that is not an
// object, converts as an empty object. A failed conversion fails the reader.
template <typename T>
void tnReadInfo(TNJsonReader &r, T &into)
{
    const TNJson &info = r.value("info");
    static const TNJson empty = TNJson::object();
    QString why;
    if (auto converted = T::fromJson(info.is_object() ? info : empty, &why))
        into = std::move(*converted);
    else
        r.fail(QStringLiteral("info: ") + why);
}
