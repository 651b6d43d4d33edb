/*
 * Serves the chat's messages to the view, newest at row 0, and works out per-row details such as
 * the time line and the regenerate row from neighbouring rows and the chat's context. Rendered
 * HTML is cached in a second list that runs parallel to the messages, so every insert, removal or
 * reset must change both. Because a row's look depends on its neighbours, each edit also refreshes
 * the rows around it.
 */
#include "features/aichat/common/aichat_message_list.h"
#include "foundation/tn_show_time.h"
#include "ui/tn_markdown.h"

#include <QDateTime>
#include <algorithm>

#include "features/aichat/common/aichat_rules.h"

AiChatMessageList::AiChatMessageList(QObject *parent) : QAbstractListModel(parent) {}

int AiChatMessageList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant AiChatMessageList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const int row = index.row();
    const AiChatRecord &m = m_items.at(row);
    // An AI message does not count as the user's own even if it carries the user's id as sender.
    const bool mine = m.sender == m_userId && !m.isAIMessage;
    switch (role) {
    case MsgIdRole: return m.msgID;
    case ContentRole: return m.content;
    case HtmlRole: return mine ? QString() : renderedHtml(row);
    case AvatarRole: return m.avatar;
    case NickNameRole: return m.nickName;
    case SenderRole: return m.sender;
    case TimeRole: return m.time;
    // Only a row that shows its time line needs the text; formatting it for every row costs each
    // cell of a long chat a date conversion.
    case TimeTextRole:
        // Record times are in seconds and the formatter gets milliseconds: 1700000000 becomes
        // 1700000000000.
        return AiChatRules::showTimeLine(m_items, row) ? TNshowTime::formatMessageTime(m.time * 1000) : QString();
    case StatusRole: return m.status;
    case IsAiRole: return m.isAIMessage;
    case IsMineRole: return mine;
    case TypeDetailRole: return m.typeDetail;
    case HasAlternativeRole: return m.hasAlternative;
    case RegeneratingRole: return m.regenerating;
    case MsgTypeRole: return m.msgType;
    case ShowTimeLineRole: return AiChatRules::showTimeLine(m_items, row);
    case ShowAiNoticeRole: return AiChatRules::showAiNotice(m_items, row);
    case ShowRegenerateRole: return AiChatRules::showRegenerateRow(m_items, row, m_chatType, m_userId);
    case MenuItemsRole: return AiChatRules::menuItems(m, m_chatType);
    case SendFailedRole: return m.sendFailed;
    // The user's own rows stop at the first test, so they are not rendered just to look for
    // pictures.
    case HasPicturesRole: return !mine && hasPictures(row);
    }
    return {};
}

namespace {
// A reply's bubble is dark in every palette: its links take a light colour that reads on it (the
// renderer's default blue does not).
TNMarkdown::TNMarkdownStyle replyStyle()
{
    TNMarkdown::TNMarkdownStyle style;
    style.link = QColor(0x89, 0xF7, 0xFE);
    return style;
}
}

// Renders a row the first time it is asked for and keeps the result. The returned reference points
// into the cache, so it must not be held across a change to the list.
const QString &AiChatMessageList::renderedHtml(int row) const
{
    Rendered &r = m_rendered[row];
    const QString &content = m_items.at(row).content;
    // Comparing the source text lets replaceAt() leave the cache alone: changed content is
    // rendered again, while a change of status or avatar is not. The ready flag covers an empty
    // message, whose text already equals the source of a fresh entry.
    if (!r.ready || r.source != content) {
        QStringList pictures;
        r.html = TNMarkdown::toHtml(TNMarkdown::keepLineBreaks(TNMarkdown::repairAiText(content)), {}, &pictures, replyStyle());
        r.source = content;
        r.pictures = !pictures.isEmpty();
        r.ready = true;
    }
    return r.html;
}

bool AiChatMessageList::hasPictures(int row) const
{
    // Called for its side effect: rendering is what finds out whether the text holds pictures.
    renderedHtml(row);
    return m_rendered.at(row).pictures;
}

QHash<int, QByteArray> AiChatMessageList::roleNames() const
{
    return {
        {MsgIdRole, "msgID"},
        {ContentRole, "content"},
        {HtmlRole, "html"},
        {AvatarRole, "avatar"},
        {NickNameRole, "nickName"},
        {SenderRole, "sender"},
        {TimeRole, "time"},
        {TimeTextRole, "timeText"},
        {StatusRole, "status"},
        {IsAiRole, "isAIMessage"},
        {IsMineRole, "isMine"},
        {TypeDetailRole, "typeDetail"},
        {HasAlternativeRole, "hasAlternative"},
        {RegeneratingRole, "regenerating"},
        {MsgTypeRole, "msgType"},
        {ShowTimeLineRole, "showTimeLine"},
        {ShowAiNoticeRole, "showAiNotice"},
        {ShowRegenerateRole, "showRegenerate"},
        {MenuItemsRole, "menuItems"},
        {SendFailedRole, "sendFailed"},
        {HasPicturesRole, "hasPictures"},
    };
}

// Searches from the newest row, so with duplicate ids the newest one is found; -1 means none.
int AiChatMessageList::indexOf(const QString &msgID) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).msgID == msgID)
            return i;
    return -1;
}

void AiChatMessageList::setContext(const QString &chatType, const QString &userId)
{
    m_chatType = chatType;
    m_userId = userId;
    // Ownership, menus and the regenerate row depend on these two values, so every row may look
    // different now.
    refreshAll();
}

void AiChatMessageList::clear()
{
    if (m_items.isEmpty())
        return;
    beginResetModel();
    m_items.clear();
    m_rendered.clear();
    endResetModel();
    emit countChanged();
}

void AiChatMessageList::setHistory(const QList<AiChatRecord> &newestFirst)
{
    // Has to be compared before the list is replaced, since afterwards both sizes are equal.
    const bool countChanges = newestFirst.size() != m_items.size();
    beginResetModel();
    m_items = newestFirst;
    m_rendered = QList<Rendered>(m_items.size());
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void AiChatMessageList::prepend(const AiChatRecord &record)
{
    beginInsertRows({}, 0, 0);
    m_items.prepend(record);
    // Both lists must be in step before endInsertRows(), because the view may read the new row
    // from then on.
    m_rendered.prepend(Rendered());
    endInsertRows();
    // The row below the new one loses its regenerate row.
    refreshAround(1);
    emit countChanged();
}

void AiChatMessageList::replaceAt(int row, const AiChatRecord &record)
{
    if (row < 0 || row >= m_items.size())
        return;
    // The row count stays the same, so a refresh is enough and countChanged is not emitted.
    m_items[row] = record;
    refreshAround(row);
}

void AiChatMessageList::removeAt(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    beginRemoveRows({}, row, row);
    m_items.removeAt(row);
    m_rendered.removeAt(row);
    endRemoveRows();
    // The row above takes the removed row's place below it; the oldest may be a new one.
    refreshAround(std::min(row, int(m_items.size()) - 1));
    emit countChanged();
}

int AiChatMessageList::removeAll(const QString &msgID)
{
    int removed = 0;
    // Goes from the end so that a removal does not shift rows still to be checked: with matches at
    // 1 and 3, removing 3 leaves 1 in place.
    for (int i = int(m_items.size()) - 1; i >= 0; --i) {
        if (m_items.at(i).msgID == msgID) {
            removeAt(i);
            ++removed;
        }
    }
    return removed;
}

void AiChatMessageList::refreshAround(int row)
{
    // A row's time line reads the row below it (older); the notice reads whether it is the
    // oldest; the regenerate row is the newest row's alone.
    const int last = int(m_items.size()) - 1;
    if (last < 0)
        return;
    // With ten rows and row 4 changed, rows 0, 3, 4 and 9 are refreshed. After a prepend to an
    // empty list, row 1 does not exist and only row 0 remains.
    QList<int> rows{0, last};
    if (row >= 0 && row <= last)
        rows << row;
    if (row - 1 >= 0 && row - 1 <= last)
        rows << row - 1;
    std::sort(rows.begin(), rows.end());
    // In a short list the same row can be picked several times; sorting first lets unique() drop
    // the repeats, so each row is announced once.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int r : std::as_const(rows))
        emit dataChanged(index(r), index(r));
}

void AiChatMessageList::refreshAll()
{
    // An empty list has no valid first or last index to announce.
    if (!m_items.isEmpty())
        emit dataChanged(index(0), index(int(m_items.size()) - 1));
}
