/*
 * Turns JSON text into order-keeping values and moves them to and from Qt's JSON and variant
 * types, plain text and record fields. Text passes a depth check before it reaches the parser,
 * because the conversions recurse once per level. The reader wraps one object: its reads share one
 * lookup, which gives a static null for a missing key, and their failures share one error slot
 * that keeps the first. Whole numbers that fit a signed 64-bit integer travel as integers, not
 * through a double.
 */
#include "foundation/tn_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <cmath>
#include <QJsonObject>

namespace {
// Static because TNJsonReader::value() returns a reference to it for a missing key.
const TNJson &nullJson()
{
    static const TNJson n;
    return n;
}
} // namespace

namespace {
// Whether arrays and objects nest deeper than the limit, counting brackets outside strings. The
// text need not be valid JSON: the parser still judges it afterwards.
bool nestsTooDeep(const QByteArray &text, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // In "a\"[" the backslash shields the inner quote, so the string goes on and the
            // bracket in it is not counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
} // namespace

std::optional<TNJson> TNJsonUtil::parse(const QByteArray &utf8)
{
    if (nestsTooDeep(utf8, kMaxDepth))
        return std::nullopt;
    // The last argument turns exceptions off: text that is not JSON comes back as a discarded
    // value, tested next.
    TNJson j = TNJson::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

std::optional<TNJson> TNJsonUtil::parse(const QString &text)
{
    return parse(text.toUtf8());
}

QString TNJsonUtil::fromStd(const std::string &s)
{
    // An empty text stays a (non-null) empty text; a null QString means "absent" in records.
    if (s.empty())
        return QStringLiteral("");
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A null and an empty QString both become an empty string here; tnText() is the one that keeps
// them apart.
std::string TNJsonUtil::toStd(const QString &s)
{
    return s.toStdString();
}

QString TNJsonUtil::toText(const TNJson &value)
{
    // The replace handler puts a substitute character where a string holds invalid UTF-8; the
    // default handler would throw.
    return fromStd(value.dump(-1, ' ', false, TNJson::error_handler_t::replace));
}

bool TNJsonUtil::isInteger(const TNJson &value)
{
    // The parser stores non-negative whole numbers as unsigned, so these need a range check:
    // 9223372036854775807 passes, 9223372036854775808 does not. Signed ones fit by their type, and
    // 200.0 is a float and so refused.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max());
    return value.is_number_integer();
}

namespace {
// Whole numbers that a double holds exactly print without a fraction; others shortest.
QString numberText(double d)
{
    // The bound lies just under 2^53 (9007199254740992), up to which a double holds each whole
    // number exactly; it also keeps the cast to qint64 in range.
    if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}
} // namespace

QString TNJsonUtil::textForm(const TNJson &value)
{
    // Strings and floats cannot go through toText(): it would put quotes around a text and write
    // 25.0 as "25.0" instead of "25".
    if (value.is_string())
        return fromStd(value.get<std::string>());
    if (value.is_number_float())
        return numberText(value.get<double>());
    return toText(value);
}

QString TNJsonUtil::textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // The variant shows whether Qt holds the number as an integer. Reading that one directly
        // keeps all digits: 9007199254740993 taken as a double would end in 2.
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong)
            return QString::number(v.toLongLong());
        return numberText(value.toDouble());
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("null");
}

std::optional<QString> TNJsonUtil::textFormOrAbsent(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return textForm(value);
}

std::optional<QString> TNJsonUtil::scalarTextForm(const QJsonValue &value)
{
    if (value.isArray() || value.isObject())
        return std::nullopt;
    return textFormOrAbsent(value);
}

std::optional<qint64> TNJsonUtil::wholeNumber(const QString &text)
{
    bool ok = false;
    // The whole text must be a decimal integer, so "25.0" and an empty text give none.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<qint64> TNJsonUtil::wholeNumber(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return wholeNumber(value.toString());
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return wholeNumber(QJsonValue::fromVariant(value));
}

std::optional<qint64> TNJsonUtil::wholeNumber(const QJsonValue &value)
{
    if (value.isDouble()) {
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong)
            return v.toLongLong();
        const double d = value.toDouble();
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e15)
            return qint64(d);
        return std::nullopt;
    }
    if (value.isString())
        return wholeNumber(value.toString());
    return std::nullopt;
}

QJsonValue TNJsonUtil::toQJson(const TNJson &value)
{
    switch (value.type()) {
    case TNJson::value_t::null:
        return QJsonValue::Null;
    case TNJson::value_t::boolean:
        return value.get<bool>();
    case TNJson::value_t::number_integer:
        return qint64(value.get<std::int64_t>());
    case TNJson::value_t::number_unsigned:
        // Above the signed range only a double is left to carry the value, at the cost of its low
        // digits.
        if (isInteger(value))
            return qint64(value.get<std::uint64_t>());
        return double(value.get<std::uint64_t>());
    case TNJson::value_t::number_float:
        return value.get<double>();
    case TNJson::value_t::string:
        return fromStd(value.get<std::string>());
    case TNJson::value_t::array: {
        QJsonArray a;
        for (const auto &e : value)
            a.append(toQJson(e));
        return a;
    }
    case TNJson::value_t::object: {
        QJsonObject o;
        for (auto it = value.begin(); it != value.end(); ++it)
            o.insert(fromStd(it.key()), toQJson(it.value()));
        return o;
    }
    default:
        return QJsonValue::Undefined;
    }
}

TNJson TNJsonUtil::fromQJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong)
            return std::int64_t(v.toLongLong());
        return value.toDouble();
    }
    case QJsonValue::String:
        return toStd(value.toString());
    case QJsonValue::Array: {
        // Started as an array so that an empty one stays [] and does not become null.
        TNJson a = TNJson::array();
        for (const QJsonValue &e : value.toArray())
            a.push_back(fromQJson(e));
        return a;
    }
    case QJsonValue::Object: {
        TNJson o = TNJson::object();
        // Held in a variable because begin() and end() must come from the same object; each
        // toObject() call returns a new one.
        const QJsonObject obj = value.toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it)
            o[toStd(it.key())] = fromQJson(it.value());
        return o;
    }
    default:
        return nullptr;
    }
}

TNJson TNJsonUtil::fromVariant(const QVariant &value)
{
    return fromQJson(QJsonValue::fromVariant(value));
}

QVariant TNJsonUtil::toVariant(const TNJson &value)
{
    return toQJson(value).toVariant();
}

TNJsonReader::TNJsonReader(const TNJson &object)
    : m_object(&object)
{
    // Reads on anything but an object go to a static empty one, so they find no keys and return
    // defaults while the error is already set.
    if (!object.is_object()) {
        static const TNJson empty = TNJson::object();
        m_error = QStringLiteral("not a JSON object");
        m_object = &empty;
    }
}

// ok() tests for an empty message, so an empty reason would leave the reader looking successful.
void TNJsonReader::fail(const QString &why)
{
    if (m_error.isEmpty())
        m_error = why;
}

void TNJsonReader::typeError(const char *key, const char *expected)
{
    fail(QStringLiteral("\"%1\" must be %2").arg(QLatin1String(key), QLatin1String(expected)));
}

// The reference points into the caller's object or to the static null, so it must not outlive that
// object. find() is used because operator[] on a const value requires the key to exist.
const TNJson &TNJsonReader::value(const char *key) const
{
    const auto it = m_object->find(key);
    return it == m_object->end() ? nullJson() : *it;
}

// True also for a key whose value is null, which value() cannot tell from a missing one.
bool TNJsonReader::has(const char *key) const
{
    return m_object->contains(key);
}

std::optional<QString> TNJsonReader::textOrAbsent(const char *key)
{
    const TNJson &v = value(key);
    if (v.is_null())
        return std::nullopt;
    if (!v.is_string()) {
        typeError(key, "text");
        return std::nullopt;
    }
    return TNJsonUtil::fromStd(v.get<std::string>());
}

// A wrong type returns the fallback too, but leaves an error behind.
QString TNJsonReader::text(const char *key, const QString &fallback)
{
    return textOrAbsent(key).value_or(fallback);
}

QString TNJsonReader::requiredText(const char *key)
{
    const TNJson &v = value(key);
    if (!v.is_string()) {
        typeError(key, "text");
        return {};
    }
    return TNJsonUtil::fromStd(v.get<std::string>());
}

qint64 TNJsonReader::integer(const char *key, qint64 fallback)
{
    const auto v = integerOrAbsent(key);
    return v ? *v : fallback;
}

std::optional<qint64> TNJsonReader::integerOrAbsent(const char *key)
{
    const TNJson &v = value(key);
    if (v.is_null())
        return std::nullopt;
    if (!TNJsonUtil::isInteger(v)) {
        typeError(key, "a whole number");
        return std::nullopt;
    }
    // isInteger() has already ruled out unsigned values too large for this cast.
    return v.is_number_unsigned() ? qint64(v.get<std::uint64_t>()) : qint64(v.get<std::int64_t>());
}

qint64 TNJsonReader::requiredInteger(const char *key)
{
    const TNJson &v = value(key);
    // Tested here because integer() takes null as absent and would return 0 without an error;
    // other wrong types fail inside it.
    if (v.is_null()) {
        typeError(key, "a whole number");
        return 0;
    }
    return integer(key, 0);
}

// Records no error whatever the type: an array comes back as its compact JSON text.
QString TNJsonReader::textForm(const char *key, const QString &nullText)
{
    const TNJson &v = value(key);
    if (v.is_null())
        return nullText;
    return TNJsonUtil::textForm(v);
}

QVariant TNJsonReader::variant(const char *key) const
{
    const TNJson &v = value(key);
    return v.is_null() ? QVariant() : TNJsonUtil::toVariant(v);
}

TNJson tnText(const QString &text)
{
    // Tests for null, not empty: an empty text is a real value and is written as "".
    if (text.isNull())
        return nullptr;
    return text.toStdString();
}
