/*
 * Decodes the saved AI chats of an answer into typed records, all or nothing: the answer reads
 * each save, the save reads each chat line, and a member that does not fit fails the levels above
 * it too. TNJsonReader gathers the failure while members are read, and tnFinish turns the reader's
 * state into a record or none. The variant forms carry the results on as maps; HistoryLog can also
 * be rebuilt from its map.
 */
#include "models/archive_records.h"

#include <QRegularExpression>

namespace {
// A whole number, or text holding only a decimal whole number; anything else fails the read.
qint64 wholeOrDecimalText(TNJsonReader &r, const char *key)
{
    const TNJson &v = r.value(key);
    if (TNJsonUtil::isInteger(v))
        return v.is_number_unsigned() ? qint64(v.get<std::uint64_t>()) : v.get<qint64>();
    if (v.is_string()) {
        const QString text = TNJsonUtil::fromStd(v.get<std::string>());
        // toLongLong alone would also take text with leading blanks, such as " 12"; the pattern
        // refuses it. A number too large for a qint64 matches the pattern but leaves ok false.
        static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+$"));
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        if (ok && decimal.match(text).hasMatch())
            return n;
    }
    r.fail(QLatin1String(key) + QStringLiteral(": not a whole number"));
    return 0;
}

// Returns the value even when it is not a list, so test r.ok() before looping; a loop over a bare
// text or number would run once with that value itself.
const TNJson &requiredList(TNJsonReader &r, const char *key)
{
    const TNJson &v = r.value(key);
    if (!v.is_array())
        r.fail(QLatin1String(key) + QStringLiteral(": not a list"));
    return v;
}
}

std::optional<HistoryLog> HistoryLog::fromJson(const TNJson &json, QString *error)
{
    if (!json.is_object()) {
        tnSetError(error, QStringLiteral("history line: not an object"));
        return std::nullopt;
    }
    TNJsonReader r(json);
    HistoryLog h;
    h.role = r.requiredText("role");
    h.type = wholeOrDecimalText(r, "type");
    h.msgID = r.requiredText("MsgID");
    h.content = r.requiredText("content");
    h.timestamp = wholeOrDecimalText(r, "timestamp");
    return tnFinish(r, std::move(h), error);
}

QVariantMap HistoryLog::toVariant() const
{
    return QVariantMap{{QStringLiteral("role"), role},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("MsgID"), msgID},
                       {QStringLiteral("content"), content},
                       {QStringLiteral("timestamp"), timestamp}};
}

// Reports no failure, unlike fromJson: a missing text becomes empty, and a missing or unfit number
// becomes 0.
HistoryLog HistoryLog::fromVariant(const QVariantMap &map)
{
    HistoryLog h;
    h.role = map.value(QStringLiteral("role")).toString();
    h.type = TNJsonUtil::wholeNumber(map.value(QStringLiteral("type"))).value_or(0);
    h.msgID = map.value(QStringLiteral("MsgID")).toString();
    h.content = map.value(QStringLiteral("content")).toString();
    h.timestamp = TNJsonUtil::wholeNumber(map.value(QStringLiteral("timestamp"))).value_or(0);
    return h;
}

std::optional<ArchiveItem> ArchiveItem::fromJson(const TNJson &json, QString *error)
{
    if (!json.is_object()) {
        tnSetError(error, QStringLiteral("save: not an object"));
        return std::nullopt;
    }
    TNJsonReader r(json);
    ArchiveItem a;
    a.id = r.requiredText("ID");
    a.index = r.requiredText("Index");
    a.note = r.requiredText("Note");
    a.dateLast = r.requiredText("Date_Last");
    a.name = r.requiredText("Name");
    const TNJson &lines = requiredList(r, "History_Log");
    if (r.ok()) {
        for (const TNJson &line : lines) {
            QString why;
            const auto h = HistoryLog::fromJson(line, &why);
            if (!h) {
                // Each level puts its key before the inner reason, giving "History_Log: history
                // line: not an object" for a line that is a bare number.
                r.fail(QStringLiteral("History_Log: ") + why);
                break;
            }
            a.historyLog.append(*h);
        }
    }
    return tnFinish(r, std::move(a), error);
}

QVariantList ArchiveItem::historyVariant() const
{
    QVariantList out;
    for (const HistoryLog &h : historyLog)
        out.append(h.toVariant());
    return out;
}

// The keys differ from the answer's ("dateLast", not "Date_Last"), and the chat lines are left
// out; historyVariant gives those.
QVariantMap ArchiveItem::toVariant() const
{
    return QVariantMap{{QStringLiteral("id"), id},
                       {QStringLiteral("index"), index},
                       {QStringLiteral("note"), note},
                       {QStringLiteral("dateLast"), dateLast},
                       {QStringLiteral("name"), name}};
}

std::optional<TNV2ArchiveResponse> TNV2ArchiveResponse::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    TNV2ArchiveResponse a;
    // The code must be a whole number, but its value is not judged here; a caller has to look at
    // it.
    a.code = r.requiredInteger("code");
    const TNJson &items = requiredList(r, "list");
    if (r.ok()) {
        for (const TNJson &item : items) {
            QString why;
            const auto save = ArchiveItem::fromJson(item, &why);
            if (!save) {
                r.fail(QStringLiteral("list: ") + why);
                break;
            }
            a.list.append(*save);
        }
    }
    return tnFinish(r, std::move(a), error);
}
