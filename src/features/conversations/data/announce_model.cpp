/*
 * Reads the service's system and reward notices into one NoticeItem type, merges them by date and
 * offers them to QML as a list model. The two fromJson parsers share listOf and fill itmestramp
 * through NoticeRules::timestampOf, which the sorting and the date display rely on. Which notices
 * are read is not kept in the items: a set of readKey texts is passed to the rules and lent to the
 * model.
 */
#include "features/conversations/data/announce_model.h"

#include <QDateTime>
#include <QJsonArray>
#include <algorithm>

#include "foundation/tn_show_time.h"
#include "foundation/tn_json.h"
#include "ui/tn_markdown.h"

namespace {
// Text form of a member: numbers by their decimal text, an absent member as "null".
QString textOf(const QJsonValue &value)
{
    return TNJsonUtil::scalarTextForm(value).value_or(QStringLiteral("null"));
}

// Unlike textOf, a missing or null member stays absent here and does not turn into the text
// "null".
std::optional<QString> optionalText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return textOf(value);
}

std::optional<QList<NoticeItem>> listOf(const QJsonObject &map, NoticeItem (*parse)(const QJsonObject &))
{
    const QJsonValue code = map.value(QStringLiteral("code"));
    const QJsonValue list = map.value(QStringLiteral("list"));
    // The code only has to be a whole number; its value is not judged here.
    if (!code.isDouble() || !TNJsonUtil::wholeNumber(code) || !list.isArray())
        return std::nullopt;
    QList<NoticeItem> items;
    for (const QJsonValue &v : list.toArray()) {
        // One entry that is not an object rejects the whole answer, so callers get either the full
        // list or none. An empty array gives an empty list.
        if (!v.isObject())
            return std::nullopt;
        items.append(parse(v.toObject()));
    }
    return items;
}
}

// The prefix keeps the two kinds apart when their IDs match: ID 7 gives "system:7" or "reward:7".
QString NoticeItem::readKey() const
{
    return (kind == System ? QStringLiteral("system:") : QStringLiteral("reward:")) + ID;
}

QJsonObject NoticeItem::toJson() const
{
    // An absent text is written as JSON null, which optionalText reads back as absent. The kind is
    // not written, so the reader must pick the matching fromJson.
    auto opt = [](const std::optional<QString> &v) { return v ? QJsonValue(*v) : QJsonValue(); };
    if (kind == Reward)
        return {{QStringLiteral("ID"), ID}, {QStringLiteral("User_ID"), User_ID}, {QStringLiteral("Sponsor_ID"), Sponsor_ID},
                {QStringLiteral("Amount"), Amount}, {QStringLiteral("Message"), opt(Message)},
                {QStringLiteral("Date_Create"), opt(Date_Create)}};
    return {{QStringLiteral("ID"), ID}, {QStringLiteral("Pop"), Pop}, {QStringLiteral("Title"), Title},
            {QStringLiteral("Content"), opt(Content)}, {QStringLiteral("Date_Create"), opt(Date_Create)}};
}

NoticeItem SystemNoticeItem::fromJson(const QJsonObject &map)
{
    NoticeItem item;
    item.kind = NoticeItem::System;
    item.ID = textOf(map.value(QStringLiteral("ID")));
    item.Pop = textOf(map.value(QStringLiteral("Pop")));
    item.Title = textOf(map.value(QStringLiteral("Title")));
    item.Content = optionalText(map.value(QStringLiteral("Content")));
    item.Date_Create = optionalText(map.value(QStringLiteral("Date_Create")));
    item.itmestramp = NoticeRules::timestampOf(item.Date_Create);
    return item;
}

NoticeItem RewardNoticeItem::fromJson(const QJsonObject &map)
{
    NoticeItem item;
    item.kind = NoticeItem::Reward;
    item.ID = textOf(map.value(QStringLiteral("ID")));
    item.User_ID = textOf(map.value(QStringLiteral("User_ID")));
    item.Sponsor_ID = textOf(map.value(QStringLiteral("Sponsor_ID")));
    item.Amount = textOf(map.value(QStringLiteral("Amount")));
    item.Message = optionalText(map.value(QStringLiteral("Message")));
    item.Date_Create = optionalText(map.value(QStringLiteral("Date_Create")));
    item.itmestramp = NoticeRules::timestampOf(item.Date_Create);
    return item;
}

std::optional<QList<NoticeItem>> SystemNoticeTotalModel::fromJson(const QJsonObject &map)
{
    return listOf(map, &SystemNoticeItem::fromJson);
}

std::optional<QList<NoticeItem>> RewardNoticeTotalModel::fromJson(const QJsonObject &map)
{
    return listOf(map, &RewardNoticeItem::fromJson);
}

namespace NoticeRules {
// Gives milliseconds since 1970, so "1970-01-01T00:00:01Z" becomes 1000. A date without a zone is
// taken as local time.
qint64 timestampOf(const std::optional<QString> &date)
{
    if (!date || date->trimmed().isEmpty())
        return 0;
    QDateTime parsed = QDateTime::fromString(date->trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(date->trimmed(), Qt::ISODate);
    if (!parsed.isValid()) // a date in another form sorts with the undated ones
        return 0;
    return parsed.toMSecsSinceEpoch();
}

QList<NoticeItem> merge(const QList<NoticeItem> &system, const QList<NoticeItem> &reward)
{
    QList<NoticeItem> all = system + reward;
    // Newest first. The sort is stable and system notices were put in first, so at equal times
    // they stay ahead of rewards, and undated ones, at 0, come after those dated later than 1970.
    std::stable_sort(all.begin(), all.end(), [](const NoticeItem &a, const NoticeItem &b) { return a.itmestramp > b.itmestramp; });
    return all;
}

bool hasUnread(const QList<NoticeItem> &merged, const QSet<QString> &read)
{
    return std::any_of(merged.cbegin(), merged.cend(), [&](const NoticeItem &n) { return !read.contains(n.readKey()); });
}

QList<NoticeItem> popups(const QList<NoticeItem> &system, const QSet<QString> &read)
{
    QList<NoticeItem> out;
    // Pop went through textOf, so the number 1 and the text "1" both match. The order of the input
    // is kept.
    for (const NoticeItem &n : system)
        if (n.Pop == QLatin1String("1") && !read.contains(n.readKey()))
            out.append(n);
    return out;
}
}

NoticeListModel::NoticeListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int NoticeListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent must report no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NoticeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const NoticeItem &n = m_rows.at(index.row());
    switch (role) {
    case KindRole: return n.kind == NoticeItem::System ? QStringLiteral("system") : QStringLiteral("reward");
    case NoticeIdRole: return n.ID;
    case TitleRole: return n.Title;
    case ContentRole: return TNMarkdown::toPlainText(n.Content.value_or(QString()));
    // A readable date is shown as the chat times are; another form as it came.
    case DateRole: return n.itmestramp > 0 ? TNshowTime::formatMessageTime(n.itmestramp) : n.Date_Create.value_or(QString());
    case SponsorRole: return n.Sponsor_ID;
    case AmountRole: return n.Amount;
    case MessageRole: return n.Message.value_or(QString());
    // Without a read set every notice counts as unread.
    case IsReadRole: return m_read && m_read->contains(n.readKey());
    default: return {};
    }
}

QHash<int, QByteArray> NoticeListModel::roleNames() const
{
    return {{KindRole, "kind"}, {NoticeIdRole, "noticeId"}, {TitleRole, "title"}, {ContentRole, "content"},
            {DateRole, "date"}, {SponsorRole, "sponsorId"}, {AmountRole, "amount"}, {MessageRole, "message"},
            {IsReadRole, "isRead"}};
}

// The read set is kept as a pointer and not copied, so it must outlive its use by this model.
void NoticeListModel::setRows(const QList<NoticeItem> &rows, const QSet<QString> *read)
{
    // The old count is taken before the rows are replaced, so countChanged goes out only when the
    // number of rows differs.
    const int before = count();
    beginResetModel();
    m_rows = rows;
    m_read = read;
    endResetModel();
    if (before != count())
        emit countChanged();
}

// Call this after changing the set passed to setRows, because the model cannot notice the change
// itself. Only the read role is announced, and an empty list is skipped as it has no first or last
// index.
void NoticeListModel::refreshRead()
{
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {IsReadRole});
}
