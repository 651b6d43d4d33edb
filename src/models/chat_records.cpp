/*
 * Moves chat data between JSON and plain records. Each fromJson here wraps its input in a
 * TNJsonReader, fills a local record and hands both to tnFinish, so a failed member does not end
 * the reading at once. Strictness differs by record: a broken history entry is dropped and
 * counted, a whole-number mode setting that cannot be read becomes empty, and an export record
 * fails when a required text is missing.
 */
#include "models/chat_records.h"

#include <QRegularExpression>

namespace {
TNJson optionalInt(const std::optional<qint64> &v)
{
    return v ? TNJson(*v) : TNJson(nullptr);
}
} // namespace

std::optional<ChatItem> ChatItem::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    ChatItem c;
    c.role = r.requiredText("role");
    // Absent and null both become empty text; another value keeps its kind, so a numeric ID leaves
    // toJson as a number again.
    c.ID = r.value("ID").is_null() ? QVariant(QStringLiteral("")) : r.variant("ID");
    c.type = r.integer("type", 0);
    c.msgID = r.text("MsgID", QStringLiteral(""));
    c.content = r.text("content", QStringLiteral(""));
    c.timestamp = r.integer("timestamp", 0);
    return tnFinish(r, std::move(c), error);
}

QString ChatItem::idText() const
{
    // fromJson stores empty text for an absent ID, so this catches items built in code whose ID
    // was never set.
    if (!ID.isValid() || ID.isNull())
        return QString();
    return TNJsonUtil::textForm(TNJsonUtil::fromVariant(ID));
}

TNJson ChatItem::toJson() const
{
    TNJson j = TNJson::object();
    j["role"] = tnText(role);
    j["type"] = type;
    j["MsgID"] = tnText(msgID);
    j["ID"] = TNJsonUtil::fromVariant(ID);
    j["content"] = tnText(content);
    j["timestamp"] = timestamp;
    return j;
}

std::optional<BotChatHistoryData> BotChatHistoryData::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    BotChatHistoryData d;
    d.code = r.requiredInteger("code");
    const TNJson &list = r.value("list");
    if (!list.is_array())
        r.fail(QStringLiteral("\"list\" must be an array"));
    else {
        for (const TNJson &e : list) {
            // No error text is asked for, because a failed entry just raises the count and the
            // loop goes on. With three entries of which the second lacks "role", list gets two and
            // dropped becomes 1.
            if (const auto item = ChatItem::fromJson(e))
                d.list.append(*item);
            else
                ++d.dropped;
        }
    }
    return tnFinish(r, std::move(d), error);
}

TNJson BotChatHistoryData::toJson() const
{
    TNJson j = TNJson::object();
    j["code"] = code;
    // Starting from an array keeps an empty history as [] rather than null. The dropped count is
    // not written.
    TNJson items = TNJson::array();
    for (const ChatItem &c : list)
        items.push_back(c.toJson());
    j["list"] = items;
    return j;
}

std::optional<qint64> TNModeData::_parseIntOrNull(const TNJson &value)
{
    if (TNJsonUtil::isInteger(value))
        return value.is_number_unsigned() ? qint64(value.get<std::uint64_t>()) : value.get<qint64>();
    if (value.is_string()) {
        bool ok = false;
        // Blanks around the digits are accepted, so " 3 " gives 3, while "3.5" and "" fail the
        // conversion and end as none.
        const qint64 v = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

std::optional<double> TNModeData::_parseDoubleOrNull(const TNJson &value, bool *badText)
{
    if (badText)
        *badText = false;
    if (value.is_number_float())
        return value.get<double>();
    if (value.is_number())
        return double(value.is_number_unsigned() ? double(value.get<std::uint64_t>()) : double(value.get<qint64>()));
    if (value.is_string()) {
        bool ok = false;
        const double v = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (ok)
            return v;
        // The flag separates unreadable text, which fromJson refuses, from null or another kind,
        // which it takes as no temperature.
        if (badText)
            *badText = true;
    }
    return std::nullopt;
}

std::optional<TNModeData> TNModeData::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    TNModeData m;
    m.Mode = _parseIntOrNull(r.value("Mode"));
    m.Model = _parseIntOrNull(r.value("Model"));
    m.Novel = _parseIntOrNull(r.value("Novel"));
    m.Length = _parseIntOrNull(r.value("Length"));
    m.Summary = _parseIntOrNull(r.value("Summary"));
    m.Language = r.value("Language").is_null() ? QString() : r.textForm("Language", QString());
    bool badText = false;
    m.Temperature = _parseDoubleOrNull(r.value("Temperature"), &badText);
    if (badText)
        r.fail(QStringLiteral("\"Temperature\" must hold a number"));
    const TNJson &models = r.value("Model_List");
    if (models.is_array())
        m.Model_List = TNJsonUtil::toVariant(models).toList();
    else if (!models.is_null())
        r.fail(QStringLiteral("\"Model_List\" must be a list"));
    return tnFinish(r, std::move(m), error);
}

std::optional<TNModeData> TNModeData::fromInfoOf(const TNJson &answer, QString *error)
{
    // Stands in for a missing or null "info", or for an answer that is not an object, so that
    // fromJson yields a record with no settings.
    static const TNJson empty = TNJson::object();
    const TNJson *info = &empty;
    if (answer.is_object()) {
        const auto it = answer.find("info");
        if (it != answer.end() && !it->is_null())
            info = &*it;
    }
    return fromJson(*info, error);
}

std::optional<QString> TNModeData::selectedModelName() const
{
    if (!Model || !Model_List)
        return std::nullopt;
    // Comparing as text lets a model match whether the list holds its ID as 3 or "3".
    const QString selected = QString::number(*Model);
    for (const QVariant &entry : *Model_List) {
        const QVariantMap e = entry.toMap();
        if (!e.contains(QStringLiteral("ID")) || TNJsonUtil::textForm(TNJsonUtil::fromVariant(e.value(QStringLiteral("ID")))) != selected)
            continue;
        const QVariant name = e.value(QStringLiteral("Info")).toMap().value(QStringLiteral("shortname"));
        // The first match ends the search even without a usable short name; the result is then a
        // null string, which a caller can tell from none.
        return name.typeId() == QMetaType::QString ? name.toString() : QString();
    }
    return std::nullopt;
}

TNJson TNModeData::toJson() const
{
    TNJson j = TNJson::object();
    j["Mode"] = optionalInt(Mode);
    j["Model"] = optionalInt(Model);
    j["Novel"] = optionalInt(Novel);
    j["Length"] = optionalInt(Length);
    j["Summary"] = optionalInt(Summary);
    j["Language"] = tnText(Language);
    j["Temperature"] = Temperature ? TNJson(*Temperature) : TNJson(nullptr);
    j["Model_List"] = Model_List ? TNJsonUtil::fromVariant(*Model_List) : TNJson(nullptr);
    return j;
}

std::optional<ChatHistoryExportModel> ChatHistoryExportModel::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    ChatHistoryExportModel m;
    m.id = r.requiredText("id");
    m.chatType = r.requiredText("chatType");
    m.name = r.requiredText("name");
    m.storyID = r.textOrNullString("storyID");
    m.storyLineTitle = r.textOrNullString("storyLineTitle");
    const QString time = r.requiredText("time");
    m.time = QDateTime::fromString(time, Qt::ISODateWithMs);
    if (!m.time.isValid()) {
        // Up to six fractional digits and a space for the "T" are ISO-8601 too.
        static const QRegularExpression fraction(QStringLiteral("^(.{19}\\.\\d{3})\\d{1,3}(.*)$"));
        QString t = time;
        // Rewrites the text for a second try: a blank at position 10 becomes "T", then the pattern
        // keeps 19 characters, the point and three digits, drops up to three more digits and keeps
        // the rest. A time part "10:20:30.123456Z" ends as "10:20:30.123Z".
        if (t.size() > 10 && t.at(10) == QLatin1Char(' '))
            t[10] = QLatin1Char('T');
        const auto match = fraction.match(t);
        if (match.hasMatch())
            t = match.captured(1) + match.captured(2);
        m.time = QDateTime::fromString(t, Qt::ISODateWithMs);
    }
    // Tied to r.ok() so that an absent "time", already a failure, does not also get the format
    // message.
    if (r.ok() && !m.time.isValid())
        r.fail(QStringLiteral("\"time\" must be an ISO-8601 date-time"));
    m.content = r.requiredText("content");
    m.modelID = r.requiredText("modelID");
    return tnFinish(r, std::move(m), error);
}

TNJson ChatHistoryExportModel::toJson() const
{
    TNJson j = TNJson::object();
    j["id"] = tnText(id);
    j["chatType"] = tnText(chatType);
    j["name"] = tnText(name);
    j["storyID"] = tnText(storyID);
    j["storyLineTitle"] = tnText(storyLineTitle);
    j["time"] = time.toString(Qt::ISODateWithMs).toStdString();
    j["content"] = tnText(content);
    j["modelID"] = tnText(modelID);
    return j;
}
