/*
 * Turns service answers into conversation and pin lists, and keeps the rows shown on the
 * conversations page in a list model with one filtered tab model per kind of view on top of it.
 * The list model holds the rows; a tab holds only ascending row numbers into it and fetches the
 * data through them. Changes to the list go out as Qt's paired begin and end signals, and the tab
 * answers the first of a pair by opening its own change and the second by closing it. The tab's
 * numbers are therefore right only while the list announces its changes in that order.
 */
#include "features/conversations/data/conversation_model.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <algorithm>
#include <vector>

#include "foundation/tn_json.h"
#include "foundation/tn_show_time.h"
#include "ui/tn_markdown.h"

namespace {
// An entry that is not an object, or that ChatBot::fromJson refuses, is left out and the rest are
// kept, so the result can be shorter than the array. A missing member or one of another type gives
// an empty list.
QList<ChatBot> botList(const QJsonObject &map, const char *name)
{
    QList<ChatBot> out;
    const QJsonValue value = map.value(QLatin1String(name));
    if (!value.isArray())
        return out;
    const QJsonArray items = value.toArray();
    out.reserve(items.size());
    for (const QJsonValue &item : items) {
        if (!item.isObject())
            continue;
        if (auto bot = ChatBot::fromJson(item.toObject()))
            out.append(std::move(*bot));
    }
    return out;
}
}

// Only the history and an ID are required. The ID is Bot_ID, or Multi_ID when Bot_ID gives no
// text, so an answer with just Multi_ID "7" gets id "7" and multiID "7". A missing date becomes an
// empty string, while a missing name or avator stays unset so a caller can tell it from an empty
// one.
std::optional<ChatBot> ChatBot::fromJson(const QJsonObject &map)
{
    ChatBot bot;
    auto history = TNJsonUtil::scalarTextForm(map.value(QLatin1StringView("History")));
    if (!history)
        return std::nullopt;
    bot.multiID = TNJsonUtil::scalarTextForm(map.value(QLatin1StringView("Multi_ID")));
    auto id = TNJsonUtil::scalarTextForm(map.value(QLatin1StringView("Bot_ID")));
    if (!id)
        id = bot.multiID;
    if (!id)
        return std::nullopt;
    bot.id = std::move(*id);
    bot.history = std::move(*history);
    bot.dateLast = TNJsonUtil::scalarTextForm(map.value(QLatin1StringView("Date_Last"))).value_or(QString());
    bot.name = TNJsonUtil::scalarTextForm(map.value(QLatin1StringView("Name")));
    bot.avator = TNJsonUtil::scalarTextForm(map.value(QLatin1StringView("Avator")));
    return bot;
}

// The four members are read independently: a faulty one leaves its own list empty and does not
// touch the others, unlike the reading of pins below.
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

// Lets a caller tell an unusable answer from one that says nothing is pinned; fromAnswer gives
// four empty lists for both.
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
        // An absent or null member counts as an empty list, not as a fault, so the reading goes on
        // with the next name.
        if (value.isUndefined() || value.isNull())
            continue;
        if (!value.isArray())
            return pins;
        // The IDs are collected apart and stored only once the whole array is read, so a list is
        // never half filled. With Chat_Official ["1","2"] and Chat_Custom ["3", null], where null
        // has no text form, chatOfficial keeps both IDs and the other three lists stay empty.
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
    // The upper bound also guards against an index a view kept from before rows were removed.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const ConversationData &row = m_rows.at(index.row());
    switch (role) {
    case ShowNameRole: return row.showName;
    case AvatarRole: return row.avatar;
    // AI replies are Markdown: the one-line preview shows their text without the markup.
    case LastMsgRole: return row.type == QLatin1String("user") ? row.lastMsg : TNMarkdown::toPlainText(row.lastMsg).simplified();
    case LastMsgTimeRole: return row.lastMsgTime;
    // Worked out at each read and not stored, so the text shown changes only when a view asks
    // again.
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

// applyAsChanges leaves m_rows untouched when it returns false, so the reset can start from the
// old rows. It does not report the count itself; that is done once here, after either way.
void ConversationListModel::setRows(QList<ConversationData> rows)
{
    const int before = count();
    if (!applyAsChanges(rows)) {
        beginResetModel();
        m_rows.swap(rows);
        endResetModel();
    }
    if (before != count())
        emit countChanged();
}

namespace {
using RowKey = std::pair<QString, QString>;
// The type comes with the ID because a user and a character may share a number; the ID alone would
// match the wrong row.
RowKey keyOf(const ConversationData &row)
{
    return {row.type, row.botID};
}

// For each entry of `sequence`, whether it belongs to one longest ascending run through it (in
// O(n log n)); the entries outside it are the fewest that must move.
std::vector<bool> longestAscending(const std::vector<int> &sequence)
{
    // For {2, 0, 1}: value 2 starts a run, 0 replaces it as the smallest tail of length 1, and 1
    // extends that run to length 2. Following `previous` back from the last tail marks positions 1
    // and 2, so only the value 2 has to move.
    std::vector<int> tails;   // positions of the smallest tail of each run length
    std::vector<int> previous(sequence.size(), -1);
    for (int i = 0; i < int(sequence.size()); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), sequence[size_t(i)],
                                         [&](int position, int value) { return sequence[size_t(position)] < value; });
        if (at != tails.begin())
            previous[size_t(i)] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> kept(sequence.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[size_t(i)])
        kept[size_t(i)] = true;
    return kept;
}
}

// Works in two stages. The first plans: it matches rows by key, counts the steps and has all the
// exits that return false, before any signal is sent or row touched. The second carries the plan
// out, with `current` changed in step with m_rows so that it tells which target place each present
// row has.
bool ConversationListModel::applyAsChanges(const QList<ConversationData> &target)
{
    // A reload mostly brings the same rows back, a few of them changed or moved; passing that on
    // as small changes keeps the views' rows (and their pictures and scroll place) as they are.
    // Past a few dozen steps one reset is cheaper.
    constexpr int kMaxSteps = 32;
    if (m_rows.isEmpty() || target.isEmpty())
        return false;
    // The rows at both ends that are where they were need no look-up.
    auto sameRow = [](const ConversationData &a, const ConversationData &b) { return a.botID == b.botID && a.type == b.type; };
    const int rowsNow = int(m_rows.size());
    const int rowsThen = int(target.size());
    int head = 0;
    while (head < rowsNow && head < rowsThen && sameRow(m_rows.at(head), target.at(head)))
        ++head;
    int tail = 0;
    // Subtracting `head` keeps the two ends from overlapping, so no row is counted in both when
    // one list is a shortened form of the other.
    while (tail < rowsNow - head && tail < rowsThen - head
           && sameRow(m_rows.at(rowsNow - 1 - tail), target.at(rowsThen - 1 - tail)))
        ++tail;
    QHash<RowKey, int> targetAt;
    targetAt.reserve(rowsThen - head - tail);
    for (int i = head; i < rowsThen - tail; ++i)
        if (targetAt.contains(keyOf(target.at(i))))
            return false; // the same row twice: nothing to match it by
        else
            targetAt.insert(keyOf(target.at(i)), i);
    // Each current row's place in the target, -1 for a row that goes.
    std::vector<int> current;
    current.reserve(size_t(rowsNow));
    std::vector<bool> present(size_t(rowsThen), false);
    int steps = 0;
    for (int i = 0; i < rowsNow; ++i) {
        int at = -1;
        if (i < head)
            at = i;
        else if (i >= rowsNow - tail)
            at = rowsThen - (rowsNow - i);
        else
            at = targetAt.value(keyOf(m_rows.at(i)), -1);
        // Two current rows claim the same target row, so the keys cannot say which of them stays.
        if (at >= 0 && present[size_t(at)])
            return false;
        if (at >= 0)
            present[size_t(at)] = true;
        else if (current.empty() || current.back() >= 0)
            ++steps; // one removal per run of rows that go
        current.push_back(at);
    }
    std::vector<int> staying;
    for (int at : current)
        if (at >= 0)
            staying.push_back(at);
    // The places in `staying` are distinct, which the check above ensures. Rows on the longest
    // ascending run are already in the right order among themselves and serve as fixed points for
    // the others.
    const std::vector<bool> kept = longestAscending(staying);
    std::vector<bool> settled(size_t(target.size()), false);
    for (size_t i = 0; i < staying.size(); ++i)
        settled[size_t(staying[i])] = kept[i];
    // An unsettled place is either a new row or one to move, and costs one step each, on top of
    // the removal runs counted above. The limit must be checked here, as there is no way back once
    // the first signal is out.
    for (size_t t = 0; t < settled.size(); ++t)
        if (!settled[t] && ++steps > kMaxSteps)
            return false;

    // The rows that go, from the bottom so the places above stay valid.
    for (int end = int(current.size()); end > 0;) {
        if (current[size_t(end - 1)] >= 0) {
            --end;
            continue;
        }
        int first = end - 1;
        while (first > 0 && current[size_t(first - 1)] < 0)
            --first;
        // For `current` {0, -1, -1, 1} this removes rows 1 to 2 in one call. Afterwards `current`
        // has no -1 left, which the search for places below relies on.
        beginRemoveRows({}, first, end - 1);
        m_rows.remove(first, end - first);
        current.erase(current.begin() + first, current.begin() + end);
        endRemoveRows();
        end = first;
    }
    // The rows out of place and the new ones, in the target's order, each right after the row
    // that precedes it there (already in place by then).
    for (int t = 0; t < int(target.size()); ++t) {
        if (settled[size_t(t)])
            continue;
        int to = 0;
        // Place t - 1 is found for certain: it was either settled from the start or placed by an
        // earlier round of this loop.
        if (t > 0)
            to = int(std::find(current.begin(), current.end(), t - 1) - current.begin()) + 1;
        const auto found = std::find(current.begin(), current.end(), t);
        if (found == current.end()) {
            beginInsertRows({}, to, to);
            m_rows.insert(to, target.at(t));
            current.insert(current.begin() + to, t);
            endInsertRows();
            continue;
        }
        const int from = int(found - current.begin());
        // The row is already right after its predecessor. Qt's beginMoveRows refuses a move to
        // either of these two places, so it must not be called for them.
        if (from == to || from + 1 == to)
            continue;
        // Qt counts the destination with the moving row still in the list, QList::move without it.
        // With `current` {2, 0, 1}, row 0 must follow place 1, so `to` is 3 for the signal and
        // `dest` is 2 for the list.
        beginMoveRows({}, from, from, {}, to);
        const int dest = to > from ? to - 1 : to;
        m_rows.move(from, dest);
        current.erase(current.begin() + from);
        current.insert(current.begin() + dest, t);
        endMoveRows();
    }
    // Every row is in place now: pass on the ones whose content changed.
    for (int i = 0; i < m_rows.size(); ++i) {
        // Matching went by ID and type only, so a matched row may still carry a new message, time
        // or flag. Both lists have the same length and order by now.
        if (m_rows.at(i) == target.at(i))
            continue;
        m_rows[i] = target.at(i);
        const QModelIndex at = index(i);
        emit dataChanged(at, at);
    }
    return true;
}

// Edits made through mutableRows() send no signal of their own. The reset makes the views read
// again and the tabs rebuild their row numbers.
void ConversationListModel::refresh()
{
    const int n = count();
    beginResetModel();
    endResetModel();
    if (n != count())
        emit countChanged();
}

// The new content is announced at the old place first and the move comes after, so a tab has
// already taken the row in or dropped it when the move arrives. An index out of range changes
// nothing and gives -1.
int ConversationListModel::updateRow(int index, const ConversationData &row, RowOrder before)
{
    if (index < 0 || index >= m_rows.size())
        return -1;
    if (!(m_rows.at(index) == row)) {
        m_rows[index] = row;
        const QModelIndex at = this->index(index);
        emit dataChanged(at, at);
    }
    // Its place among the other rows (sorted): after those listed above it and after the equal
    // ones that were above it, as a stable sort would leave it. The other rows are seen without
    // it: position j stands for row j below `index` and row j + 1 from there on.
    const int others = int(m_rows.size()) - 1;
    int lo = 0;
    int hi = others;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        // With times 30, 20, 10, newest first, and row 2 changed to 25, the others are 30 and 20:
        // 20 is not above, 30 is, so `lo` ends at 1 and the row moves from 2 to 1.
        const int source = mid < index ? mid : mid + 1;
        const ConversationData &other = m_rows.at(source);
        const bool above = before(other, row) || (!before(row, other) && source < index);
        if (above)
            lo = mid + 1;
        else
            hi = mid;
    }
    const int to = lo;
    if (to == index)
        return index;
    // `to` is counted without the moving row, as QList::move expects; Qt's signal counts with it,
    // hence one more for a move down.
    beginMoveRows({}, index, index, {}, to > index ? to + 1 : to);
    m_rows.move(index, to);
    endMoveRows();
    return to;
}

int ConversationListModel::insertSorted(const ConversationData &row, RowOrder before)
{
    // The search is by halves and needs the rows sorted by `before` already; in an unsorted list
    // the row would land at an arbitrary place.
    const auto at = std::upper_bound(m_rows.cbegin(), m_rows.cend(), row, before);
    const int index = int(at - m_rows.cbegin());
    beginInsertRows({}, index, index);
    m_rows.insert(index, row);
    endInsertRows();
    emit countChanged();
    return index;
}

// `drop` can be asked twice about the row just above a removed run, so it must answer the same for
// the same row. The count is reported once, after the last run.
void ConversationListModel::removeRowsWhere(const std::function<bool(const ConversationData &)> &drop)
{
    const int before = count();
    // From the bottom, so the indices of the runs still to remove stay valid.
    int end = int(m_rows.size());
    while (end > 0) {
        if (!drop(m_rows.at(end - 1))) {
            --end;
            continue;
        }
        int first = end - 1;
        while (first > 0 && drop(m_rows.at(first - 1)))
            --first;
        beginRemoveRows({}, first, end - 1);
        m_rows.remove(first, end - first);
        endRemoveRows();
        end = first;
    }
    if (before != count())
        emit countChanged();
}

// `source` is kept as a plain pointer and read at each data() call, so it must outlive this model.
// The handlers come in pairs, and the order of the list's signals decides when the numbers are
// updated.
ConversationFilterModel::ConversationFilterModel(Tab tab, ConversationListModel *source, QObject *parent)
    : QAbstractListModel(parent)
    , m_tab(tab)
    , m_source(source)
{
    rebuild();
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        const int before = count();
        rebuild();
        endResetModel();
        if (before != count())
            emit countChanged();
    });
    connect(source, &QAbstractItemModel::dataChanged, this, &ConversationFilterModel::sourceDataChanged);
    connect(source, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { sourceRowsInserted(first, last); });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { sourceRowsAboutToBeRemoved(first, last); });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { sourceRowsRemoved(); });
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this](const QModelIndex &, int first, int last, const QModelIndex &, int destination) {
                sourceRowsAboutToBeMoved(first, last, destination);
            });
    connect(source, &QAbstractItemModel::rowsMoved, this, [this] { sourceRowsMoved(); });
}

// The tabs are not exclusive: a row of type "bot" with a group ID is accepted by both, while one
// whose group ID is blank appears only under RoleChat.
bool ConversationFilterModel::accepts(Tab tab, const ConversationData &row)
{
    if (tab == RoleChat)
        return row.type != QLatin1String("user");
    return row.type == QLatin1String("user") || !row.groupID.trimmed().isEmpty();
}

int ConversationFilterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

// The role numbers are passed to the list unchanged, which is why roleNames() must be the list's
// own.
QVariant ConversationFilterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    return m_source->data(m_source->index(m_rows.at(index.row())), role);
}

QHash<int, QByteArray> ConversationFilterModel::roleNames() const
{
    return m_source->roleNames();
}

bool ConversationFilterModel::accepted(int sourceRow) const
{
    return sourceRow >= 0 && sourceRow < m_source->rows().size() && accepts(m_tab, m_source->rows().at(sourceRow));
}

// With m_rows {1, 4, 6}, row 4 gives 1, row 5 gives 2 and row 9 gives 3, the end. A caller that
// needs to know whether the row is really shown must compare the entry at that place.
int ConversationFilterModel::placeOf(int sourceRow) const
{
    return int(std::lower_bound(m_rows.cbegin(), m_rows.cend(), sourceRow) - m_rows.cbegin());
}

// Sends no signals, so once views are attached it must run inside a change that is already
// announced, or when the tab's order stays the same.
void ConversationFilterModel::rebuild()
{
    m_rows.clear();
    const auto &rows = m_source->rows();
    for (int i = 0; i < rows.size(); ++i)
        if (accepts(m_tab, rows.at(i)))
            m_rows.append(i);
}

void ConversationFilterModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                                const QList<int> &roles)
{
    for (int source = topLeft.row(); source <= bottomRight.row(); ++source) {
        // Looked up anew for each row, since an insert or removal in an earlier round shifts the
        // places after it. A new group ID or type can move a row into or out of the tab; a row
        // that neither was nor is in it needs nothing.
        const int at = placeOf(source);
        const bool shown = at < m_rows.size() && m_rows.at(at) == source;
        const bool belongs = accepted(source);
        if (shown && belongs) {
            emit dataChanged(index(at), index(at), roles);
        } else if (shown) {
            beginRemoveRows({}, at, at);
            m_rows.removeAt(at);
            endRemoveRows();
            emit countChanged();
        } else if (belongs) {
            beginInsertRows({}, at, at);
            m_rows.insert(at, source);
            endInsertRows();
            emit countChanged();
        }
    }
}

void ConversationFilterModel::sourceRowsInserted(int first, int last)
{
    const int inserted = last - first + 1;
    const int at = placeOf(first);
    // The numbers shift even when no new row belongs here, or later entries would point at the
    // wrong rows. With m_rows {1, 4} and two accepted rows inserted at 2, this gives {1, 6}, and
    // the rows added below make it {1, 2, 3, 6}.
    for (int i = at; i < m_rows.size(); ++i)
        m_rows[i] += inserted;
    QList<int> added;
    for (int source = first; source <= last; ++source)
        if (accepted(source))
            added.append(source);
    if (added.isEmpty())
        return;
    beginInsertRows({}, at, at + int(added.size()) - 1);
    m_rows.insert(at, added.size(), 0);
    std::copy(added.cbegin(), added.cend(), m_rows.begin() + at);
    endInsertRows();
    emit countChanged();
}

// The range is worked out before the list changes, while the row numbers still match, and kept for
// sourceRowsRemoved(). `to` is one past the last place, so an equal `from` and `to` mean that this
// tab loses nothing.
void ConversationFilterModel::sourceRowsAboutToBeRemoved(int first, int last)
{
    // The tab's rows among them are adjacent: the mapping ascends.
    m_removal = Removal{placeOf(first), placeOf(last + 1), last - first + 1};
    if (m_removal.to > m_removal.from)
        beginRemoveRows({}, m_removal.from, m_removal.to - 1);
}

void ConversationFilterModel::sourceRowsRemoved()
{
    const Removal r = m_removal;
    m_removal = {};
    // With m_rows {1, 2, 5} and the list's rows 2 to 3 gone, the range is places 1 to 2 and the
    // count 2: entry 2 is dropped and 5 becomes 3. The count is that of the list's rows, not of
    // the tab's.
    m_rows.remove(r.from, r.to - r.from);
    for (int i = r.from; i < m_rows.size(); ++i)
        m_rows[i] -= r.count;
    if (r.to > r.from) {
        endRemoveRows();
        emit countChanged();
    }
}

void ConversationFilterModel::sourceRowsAboutToBeMoved(int first, int last, int destination)
{
    // The list moves one row at a time; a larger move resets the tab.
    m_moving = Move::None;
    if (first != last) {
        m_moving = Move::Reset;
        beginResetModel();
        return;
    }
    const int from = placeOf(first);
    if (from >= m_rows.size() || m_rows.at(from) != first)
        return; // not in this tab: its rows keep their order, only their numbers change
    // The list's destination is a row number before the move, and placeOf turns it into the same
    // kind of place here. With m_rows {0, 2, 3}, moving row 0 before row 3 gives 2, a real move;
    // before row 2 it gives 1, and the tab's order stays as it is.
    const int to = placeOf(destination);
    if (to == from || to == from + 1)
        return;
    m_moving = Move::Row;
    beginMoveRows({}, from, from, {}, to);
}

void ConversationFilterModel::sourceRowsMoved()
{
    // The numbers of the rows between both places shift by one; counting again is cheap.
    rebuild();
    const Move moving = m_moving;
    m_moving = Move::None;
    // The end call must match the begin call chosen before the move; with None, nothing was opened
    // and nothing may be closed.
    if (moving == Move::Row)
        endMoveRows();
    else if (moving == Move::Reset)
        endResetModel();
}
