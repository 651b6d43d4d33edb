#include "features/conversations/data/conversation_model.h"

#include <QDateTime>
#include <QJsonArray>

#include "models/tn_json.h"
#include "foundation/tn_show_time.h"
#include "ui/tn_markdown.h"

namespace {
QList<ChatBot> botList(const QJsonObject &map, const char *name)
{
    QList<ChatBot> out;
    const QJsonValue value = map.value(QLatin1String(name));
    if (!value.isArray())
        return out;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isObject())
            continue;
        if (auto bot = ChatBot::fromJson(item.toObject()))
            out.append(*bot);
    }
    return out;
}
}

std::optional<ChatBot> ChatBot::fromJson(const QJsonObject &map)
{
    ChatBot bot;
    auto id = TNJsonUtil::scalarTextForm(map.value(QStringLiteral("Bot_ID")));
    if (!id)
        id = TNJsonUtil::scalarTextForm(map.value(QStringLiteral("Multi_ID")));
    const auto history = TNJsonUtil::scalarTextForm(map.value(QStringLiteral("History")));
    if (!id || !history)
        return std::nullopt;
    bot.id = *id;
    bot.history = *history;
    bot.multiID = TNJsonUtil::scalarTextForm(map.value(QStringLiteral("Multi_ID")));
    bot.dateLast = TNJsonUtil::scalarTextForm(map.value(QStringLiteral("Date_Last"))).value_or(QString());
    bot.name = TNJsonUtil::scalarTextForm(map.value(QStringLiteral("Name")));
    bot.avator = TNJsonUtil::scalarTextForm(map.value(QStringLiteral("Avator")));
    return bot;
}

ChatList ChatList::fromJson(const QJsonObject &map)
{
    ChatList list;
    list.chatOfficial = botList(map, "Chat_Official");
    list.chatCustom = botList(map, "Chat_Custom");
    list.sceneOfficial = botList(map, "Scene_Official");
    list.sceneCustom = botList(map, "Scene_Custom");
    return list;
}

std::optional<ChatListData> ChatListData::fromJson(const QJsonObject &map)
{
    const QJsonValue list = map.value(QStringLiteral("list"));
    if (!list.isObject())
        return std::nullopt;
    return ChatListData{ChatList::fromJson(list.toObject())};
}

std::optional<PinnedAiLists> PinnedAiLists::readAnswer(const QJsonObject &answer)
{
    if (!answer.value(QStringLiteral("list")).isObject())
        return std::nullopt;
    return fromAnswer(answer);
}

PinnedAiLists PinnedAiLists::fromAnswer(const QJsonObject &answer)
{
    PinnedAiLists pins;
    const QJsonValue list = answer.value(QStringLiteral("list"));
    if (!list.isObject())
        return pins;
    const QJsonObject map = list.toObject();
    // Read in a fixed order; the first member that is not a list of IDs ends the reading.
    const std::pair<const char *, QStringList *> order[] = {
        {"Chat_Official", &pins.chatOfficial},
        {"Chat_Custom", &pins.chatCustom},
        {"Scene_Official", &pins.sceneOfficial},
        {"Scene_Custom", &pins.sceneCustom},
    };
    for (const auto &[name, target] : order) {
        const QJsonValue value = map.value(QLatin1String(name));
        if (value.isUndefined() || value.isNull())
            continue;
        if (!value.isArray())
            return pins;
        QStringList ids;
        for (const QJsonValue &id : value.toArray()) {
            const auto text = TNJsonUtil::scalarTextForm(id);
            if (!text)
                return pins;
            ids.append(*text);
        }
        *target = ids;
    }
    return pins;
}

ConversationListModel::ConversationListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ConversationListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ConversationListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const ConversationData &row = m_rows.at(index.row());
    switch (role) {
    case ShowNameRole: return row.showName;
    case AvatarRole: return row.avatar;
    // AI replies are Markdown: the one-line preview shows their text without the markup.
    case LastMsgRole: return row.type == QLatin1String("user") ? row.lastMsg : TNMarkdown::toPlainText(row.lastMsg).simplified();
    case LastMsgTimeRole: return row.lastMsgTime;
    case TimeTextRole: return TNshowTime::formatRelativeTime(row.lastMsgTime);
    case BotIDRole: return row.botID;
    case TypeRole: return row.type;
    case IsUnreadRole: return row.isUnread;
    case IsPinnedRole: return row.isPinned;
    case GroupIDRole: return row.groupID;
    default: return {};
    }
}

QHash<int, QByteArray> ConversationListModel::roleNames() const
{
    return {
        {ShowNameRole, "showName"}, {AvatarRole, "avatar"}, {LastMsgRole, "lastMsg"},
        {LastMsgTimeRole, "lastMsgTime"}, {TimeTextRole, "timeText"}, {BotIDRole, "botID"},
        {TypeRole, "type"}, {IsUnreadRole, "isUnread"}, {IsPinnedRole, "isPinned"},
        {GroupIDRole, "groupID"},
    };
}

void ConversationListModel::setRows(const QList<ConversationData> &rows)
{
    const int before = count();
    beginResetModel();
    m_rows = rows;
    endResetModel();
    if (before != count())
        emit countChanged();
}

void ConversationListModel::refresh()
{
    const int n = count();
    beginResetModel();
    endResetModel();
    if (n != count())
        emit countChanged();
}

ConversationFilterModel::ConversationFilterModel(Tab tab, ConversationListModel *source, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_tab(tab)
    , m_source(source)
{
    setSourceModel(source);
    connect(this, &QAbstractItemModel::modelReset, this, &ConversationFilterModel::countChanged);
    connect(this, &QAbstractItemModel::rowsInserted, this, &ConversationFilterModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ConversationFilterModel::countChanged);
}

bool ConversationFilterModel::accepts(Tab tab, const ConversationData &row)
{
    if (tab == RoleChat)
        return row.type != QLatin1String("user");
    return row.type == QLatin1String("user") || !row.groupID.trimmed().isEmpty();
}

bool ConversationFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (sourceRow < 0 || sourceRow >= m_source->rows().size())
        return false;
    return accepts(m_tab, m_source->rows().at(sourceRow));
}
