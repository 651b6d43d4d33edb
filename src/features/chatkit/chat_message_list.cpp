/*
 * Serves a chat's records to the view as rows, newest first, each computed on first use and cached
 * until something it shows changes. Side indexes lead from message IDs, senders and quoted IDs to
 * records and from a record to its row, so a new ID, role or quoted original refreshes only the
 * rows concerned. Every insertion or removal must keep the list and these indexes in step before
 * the model signals its end. Quoted messages that are not loaded are queued, handed out once by
 * takeQuotesToLookUp() and answered through setQuoted().
 */
#include "features/chatkit/chat_message_list.h"

#include <QJsonDocument>
#include <QMetaProperty>

#include "foundation/language.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_show_time.h"

using namespace ChatCellRules;

ChatMessageList::ChatMessageList(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ChatMessageList::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, being a row itself, has no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

namespace {
// Each role's name: the property of ChatRow data() reads for it, and "row" the whole ChatRow.
const QHash<int, QByteArray> &roles()
{
    static const QHash<int, QByteArray> names{
        {ChatMessageList::MsgIdRole, "msgID"}, {ChatMessageList::CellKindRole, "cellKind"},
        {ChatMessageList::NoticeTextRole, "noticeText"}, {ChatMessageList::ItemTypeRole, "itemType"},
        {ChatMessageList::IsSelfRole, "isSelf"}, {ChatMessageList::AvatarRole, "avatar"},
        {ChatMessageList::NickNameRole, "nickName"}, {ChatMessageList::SenderRole, "sender"},
        {ChatMessageList::TimeTextRole, "timeText"}, {ChatMessageList::ShowTimeLineRole, "showTimeLine"},
        {ChatMessageList::TextRole, "text"}, {ChatMessageList::FoldsRole, "folds"}, {ChatMessageList::OpenRole, "open"},
        {ChatMessageList::IsMarkdownRole, "isMarkdown"}, {ChatMessageList::MediaSourceRole, "mediaSource"},
        {ChatMessageList::MediaWidthRole, "mediaWidth"}, {ChatMessageList::MediaHeightRole, "mediaHeight"},
        {ChatMessageList::HasQuoteRole, "hasQuote"}, {ChatMessageList::QuoteNameRole, "quoteName"},
        {ChatMessageList::QuoteTimeRole, "quoteTime"}, {ChatMessageList::QuotePreviewRole, "quotePreview"},
        {ChatMessageList::QuoteMsgIdRole, "quoteMsgID"}, {ChatMessageList::ShowHeaderRole, "showHeader"},
        {ChatMessageList::UserTypeRole, "userType"}, {ChatMessageList::IdentityRole, "identity"},
        {ChatMessageList::LevelRole, "level"}, {ChatMessageList::FailedRole, "failed"},
        {ChatMessageList::SendingRole, "sending"}, {ChatMessageList::RowRole, "row"}};
    return names;
}
} // namespace

QHash<int, QByteArray> ChatMessageList::roleNames() const
{
    // Views see only these two roles by name; the other role numbers still work when passed to
    // data().
    static const QHash<int, QByteArray> named{{RowRole, "row"}, {TextRole, "text"}};
    return named;
}

namespace {
// ChatRow's properties, each under the role of its name: the roles read the row kept for the cell.
const QHash<int, QMetaProperty> &roleProperties()
{
    static const QHash<int, QMetaProperty> properties = [] {
        QHash<int, QMetaProperty> out;
        const QMetaObject &meta = ChatRow::staticMetaObject;
        for (auto it = roles().begin(); it != roles().end(); ++it) {
            const int index = meta.indexOfProperty(it.value().constData());
            // A role whose name is no property of ChatRow is left out, and data() answers it with
            // an invalid QVariant. The whole-row role is handled there before this table is
            // consulted.
            if (index >= 0)
                out.insert(it.key(), meta.property(index));
        }
        return out;
    }();
    return properties;
}

// The same properties with their names, for the row's map.
const QList<std::pair<QString, QMetaProperty>> &namedProperties()
{
    static const QList<std::pair<QString, QMetaProperty>> named = [] {
        QList<std::pair<QString, QMetaProperty>> out;
        for (const QMetaProperty &property : roleProperties())
            out.append({QString::fromLatin1(property.name()), property});
        return out;
    }();
    return named;
}

} // namespace

QVariant ChatMessageList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    if (role == RowRole)
        return QVariant::fromValue(cached(index.row()));
    const auto property = roleProperties().constFind(role);
    if (property == roleProperties().constEnd())
        return {};
    const ChatRow &row = cached(index.row());
    return property->readOnGadget(&row);
}

QVariantMap ChatMessageList::rowData(int row) const
{
    if (!at(row))
        return {};
    const ChatRow &values = cached(row);
    QVariantMap map;
    for (const auto &[name, property] : namedProperties())
        map.insert(name, property.readOnGadget(&values));
    return map;
}

// Rows are keyed by record and not by number, so insertions above do not make them stale. Changes
// to the record, its older neighbour, its quoted message or its sender's badges do, and need
// changed(). The returned reference points into the cache, so use it before the cache changes
// again.
const ChatRow &ChatMessageList::cached(int row) const
{
    static const ChatRow none;
    const TNV2MessagModelPtr record = at(row);
    if (!record)
        return none;
    auto it = m_cache.constFind(record.get());
    if (it != m_cache.constEnd())
        return *it;
    return *m_cache.insert(record.get(), computeRow(row));
}

void ChatMessageList::forget(int row)
{
    if (const TNV2MessagModelPtr record = at(row))
        m_cache.remove(record.get());
}

ChatRow ChatMessageList::computeRow(int row) const
{
    const TNV2MessagModelPtr record = at(row);
    if (!record)
        return {};
    const TNV2MessagModel &r = *record;
    const bool community = m_kind != Kind::c2c;
    // Every value not set below keeps ChatRow's default, so cells never read an undefined one.
    ChatRow m;
    m.msgID = r.msgID.value_or(QString());
    const CellKind kind = cellKind(r);
    // Indexed by the value of CellKind, so the names must stay in the order of that enum.
    static const char *kinds[] = {"separator", "notice", "tips", "message"};
    m.cellKind = QString::fromLatin1(kinds[int(kind)]);
    // Tested ahead of the other kinds, so this marker on a record without an ID wins over any
    // status or item type.
    if (!r.msgID && r.content.value_or(QString()) == QLatin1String("ai_generateContent_tip")) {
        m.cellKind = QStringLiteral("serviceTip");
        return m;
    }
    if (kind == CellKind::separator) {
        m.noticeText = LanguageConfig::translate(QStringLiteral("aboveHistorical"));
        return m;
    }
    if (kind == CellKind::notice) {
        m.noticeText = revokedNotice(r, m_selfID);
        return m;
    }
    if (kind == CellKind::groupTips) {
        m.noticeText = groupTipsText(r.content.value_or(QString()), r.replyMsg.value_or(QString()));
        return m;
    }
    // An empty own ID matches nobody; otherwise records without a sender would count as the user's
    // own.
    const bool isSelf = !m_selfID.isEmpty() && r.sender.value_or(QString()) == m_selfID;
    const qint64 time = r.time.value_or(0);
    m.itemType = r.itemType;
    m.isSelf = isSelf;
    m.avatar = r.avatar.value_or(QString());
    m.nickName = r.nickName.value_or(QString());
    m.sender = r.sender.value_or(QString());
    m.timeText = TNshowTime::formatMessageTime(time);
    // The older neighbour sits at row + 1, as the newest row is 0. Only one-to-one chats look at
    // it; elsewhere previous stays empty and no time line shows. Messages 20 minutes apart give
    // 1200000 ms, above the 900000 limit, so the newer one gets a line.
    std::optional<qint64> previous;
    if (m_kind == Kind::c2c && row + 1 < m_items.size() && m_items.at(row + 1))
        previous = m_items.at(row + 1)->time.value_or(0);
    m.showTimeLine = showsTimeLine(previous, time);
    m.failed = r.status == V2TIM_MSG_STATUS_SEND_FAIL;
    m.sending = r.status == V2TIM_MSG_STATUS_SENDING;

    // Text, shown whole or folded.
    const QString text = r.content.value_or(QString());
    const bool isMarkdown = r.itemType == 2 && r.replyMsg.value_or(QString()) == QLatin1String("MarkDownData");
    m.isMarkdown = isMarkdown;
    // Markdown is shown whole, since a cut at a character count could split its markup, and the
    // content of pictures and videos is not folded as text.
    const bool textFolds = !isMarkdown && r.itemType != 3 && r.itemType != 5 && folds(text, m_neverFold);
    m.folds = textFolds;
    m.open = r.openText;
    m.text = textFolds && !r.openText ? firstGraphemes(text) : text;

    // Pictures and videos: other people's media only through the picture rule.
    if (r.itemType == 3 || r.itemType == 5) {
        QString source;
        if (r.itemType == 3) {
            source = r.safeMediaAddress(m_selfID);
        } else {
            // A video's cover goes through the same rule as pictures: a copy is dressed as a
            // picture with the content as its address, which leaves the shared record untouched.
            // Content starting with '[' is not taken as an address and gives no source.
            TNV2MessagModel cover = r;
            cover.itemType = 3;
            cover.mediaUrl = r.content;
            source = text.startsWith(QLatin1Char('[')) ? QString() : cover.safeMediaAddress(m_selfID);
        }
        m.mediaSource = source;
        const QSizeF box = mediaBox(r.imageWidth, r.imageHeight);
        m.mediaWidth = box.width();
        m.mediaHeight = box.height();
    }

    // A reply names the quoted message; the box shows that message as the service holds it.
    bool hasQuote = false;
    if (r.itemType == 2 && !isMarkdown) {
        // The index already holds the quoted ID, which saves parsing the JSON again; a record not
        // indexed is parsed here.
        const auto indexed = m_indexed.constFind(record.get());
        const QString quoted = indexed != m_indexed.constEnd() ? indexed->quoted : quotedID(r);
        if (!quoted.isEmpty()) {
            hasQuote = true;
            m.quoteMsgID = quoted;
            const TNV2MessagModelPtr original = quotedOriginal(quoted);
            // A quoted message that is revoked or deleted, or not known yet, gives the unavailable
            // text. The statuses are those cellKind() turns into notices, so its old content does
            // not live on in replies.
            if (original && original->status != 4 && original->status != 6) {
                m.quoteName = original->nickName.value_or(QString());
                m.quoteTime = TNshowTime::formatMessageTime(original->time.value_or(0));
                QString preview = original->content.value_or(QString());
                if (original->itemType == 3)
                    preview = QLatin1Char('[') + LanguageConfig::translate(QStringLiteral("image_content")) + QLatin1Char(']');
                else if (original->itemType == 5)
                    preview = QLatin1Char('[') + LanguageConfig::translate(QStringLiteral("video_content")) + QLatin1Char(']');
                m.quotePreview = preview;
            } else {
                m.quotePreview = LanguageConfig::translate(QStringLiteral("original_message_unavailable"));
            }
        }
    }
    m.hasQuote = hasQuote;

    // The name header of group and topic chats.
    m.showHeader = community;
    if (community) {
        const QString sender = r.sender.value_or(QString());
        // A sender not reported through setMember() yields a default entry; the row is computed
        // again once the entry arrives.
        const ChatMemberInfo member = m_members.value(sender);
        const Badges b = badges(member.role, member.identity, isSelf ? m_selfLevel : std::nullopt);
        m.userType = int(b.type);
        m.identity = b.identity;
        m.level = b.level;
    }

    return m;
}

QVariantList ChatMessageList::menuItems(int row) const
{
    const TNV2MessagModelPtr record = at(row);
    // Notices, separators and group tips have no menu.
    if (!record || cellKind(*record) != CellKind::message)
        return {};
    const TNV2MessagModel &r = *record;
    const bool isSelf = !m_selfID.isEmpty() && r.sender.value_or(QString()) == m_selfID;
    // The age is taken at each call and not from the cached row, so a menu opened 121 seconds
    // after sending no longer offers the user to retract, unless they are a manager.
    const bool expired = isExpired(TNClock::nowMs(), r.time.value_or(0));
    QVariantList menu;
    for (int code : ChatCellRules::menuItems(isSelf, expired, m_manager, r.itemType, m_kind != Kind::c2c)) {
        if (code == menuRetract && (r.msgID.value_or(QString()).isEmpty() || r.status != V2TIM_MSG_STATUS_SEND_SUCC))
            continue; // nothing to retract before the message went out
        menu.append(QVariantMap{{QStringLiteral("code"), code},
                                {QStringLiteral("label"), LanguageConfig::translate(menuLabelKey(code))}});
    }
    return menu;
}

void ChatMessageList::setContext(Kind kind, const QString &selfID, bool neverFold)
{
    m_kind = kind;
    m_selfID = selfID;
    m_neverFold = neverFold;
    // All three values feed computeRow(), so no cached row can be kept.
    refreshAll();
}

void ChatMessageList::setManager(bool manager)
{
    if (manager == m_manager)
        return;
    m_manager = manager;
    refreshAll();
}

int ChatMessageList::indexOf(const QString &msgID) const
{
    if (msgID.isEmpty())
        return -1;
    // Several records can carry one ID, and the lowest row, the newest of them, is returned
    // whatever order the hash yields.
    int best = -1;
    for (auto it = m_byID.constFind(msgID); it != m_byID.constEnd() && it.key() == msgID; ++it) {
        const int row = rowOf(it.value());
        // An ID changed in place and not refreshed yet is no longer the row's.
        if (row >= 0 && (best < 0 || row < best) && it.value()->msgID.value_or(QString()) == msgID)
            best = row;
    }
    return best;
}

int ChatMessageList::indexOf(const TNV2MessagModelPtr &record) const
{
    return rowOf(record.get());
}

int ChatMessageList::rowOf(Key record) const
{
    const auto it = m_indexed.constFind(record);
    if (it == m_indexed.constEnd())
        return -1;
    // Stamps grow down the list and m_front is the stamp of row 0. After two prepends to an empty
    // list m_front is -2: the newer record has stamp -2 and row 0, the older one -1 and row 1. The
    // pointer test refuses a stamp that does not match the list.
    const qint64 row = it->stamp - m_front;
    return row >= 0 && row < m_items.size() && m_items.at(row).get() == record ? int(row) : -1;
}

// Stores the keys as they are now, so untrack() can find the same entries again even if the record
// has been edited since. Callers must have checked that the record is not indexed yet.
void ChatMessageList::track(const TNV2MessagModelPtr &record, qint64 stamp)
{
    Indexed entry;
    entry.stamp = stamp;
    entry.msgID = record->msgID.value_or(QString());
    entry.sender = record->sender.value_or(QString());
    entry.quoted = quotedID(*record);
    const Key key = record.get();
    if (!entry.msgID.isEmpty())
        m_byID.insert(entry.msgID, key);
    m_bySender[entry.sender].insert(key);
    if (!entry.quoted.isEmpty()) {
        m_repliesTo[entry.quoted].insert(key);
        // The queue may hold repeats or messages that are already loaded; takeQuotesToLookUp()
        // sorts those out.
        if (!m_quotesAsked.contains(entry.quoted))
            m_quotesToAsk.append(entry.quoted);
    }
    m_indexed.insert(key, entry);
}

void ChatMessageList::untrack(Key record)
{
    const auto it = m_indexed.constFind(record);
    if (it == m_indexed.constEnd())
        return;
    // Copied before the erase, because the entry's keys are still needed to clear the other
    // indexes.
    const Indexed entry = *it;
    m_indexed.erase(it);
    if (!entry.msgID.isEmpty()) {
        m_byID.remove(entry.msgID, record);
        // Replies still quoting it show it again as looked up.
        if (m_repliesTo.contains(entry.msgID) && !m_quotesAsked.contains(entry.msgID))
            m_quotesToAsk.append(entry.msgID);
    }
    auto sender = m_bySender.find(entry.sender);
    if (sender != m_bySender.end()) {
        // Emptied sets are erased, as takeQuotesToLookUp() reads the mere presence of a key in
        // m_repliesTo as a reply still quoting it.
        sender->remove(record);
        if (sender->isEmpty())
            m_bySender.erase(sender);
    }
    if (!entry.quoted.isEmpty()) {
        auto replies = m_repliesTo.find(entry.quoted);
        if (replies != m_repliesTo.end()) {
            replies->remove(record);
            if (replies->isEmpty())
                m_repliesTo.erase(replies);
        }
    }
}

// Moves only the message ID to its new key; sender and quoted ID stay as track() stored them.
// Until this runs, indexOf() does not find the record under its new ID.
void ChatMessageList::reindexID(Key record)
{
    const auto it = m_indexed.find(record);
    if (it == m_indexed.end())
        return;
    const QString now = record->msgID.value_or(QString());
    if (now == it->msgID)
        return;
    if (!it->msgID.isEmpty())
        m_byID.remove(it->msgID, record);
    it->msgID = now;
    if (!now.isEmpty())
        m_byID.insert(now, record);
}

// Needed after a change in the middle of the list, where stamps no longer run without gaps. It
// walks the whole list, which prepend() and append() avoid by extending the stamps at either end.
void ChatMessageList::renumber()
{
    m_front = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        const auto it = m_indexed.find(m_items.at(i).get());
        if (it != m_indexed.end())
            it->stamp = i;
    }
}

void ChatMessageList::changed(int row)
{
    // The cached row must go before the signal, since a view may read the data again while the
    // signal is being handled.
    forget(row);
    emit dataChanged(index(row), index(row));
}

void ChatMessageList::prepend(const TNV2MessagModelPtr &record)
{
    // A message can come both live and in a history page loading at the same time.
    if (!record || m_indexed.contains(record.get()) || indexOf(record->msgID.value_or(QString())) >= 0)
        return;
    beginInsertRows({}, 0, 0);
    m_items.prepend(record);
    // Lowering m_front moves every older record down one row without touching its stamp.
    track(record, --m_front);
    endInsertRows();
    // Replies already in the list may quote this message and can now show it from its own row.
    refreshQuotesOf({record->msgID.value_or(QString())});
    // The row below may now show a time line.
    if (m_items.size() > 1)
        changed(1);
    emit countChanged();
}

void ChatMessageList::append(const QList<TNV2MessagModelPtr> &records)
{
    QList<TNV2MessagModelPtr> kept;
    kept.reserve(records.size());
    QSet<QString> ids;
    ids.reserve(records.size());
    QSet<Key> unnamed; // records without an ID yet, each taken once
    for (const auto &r : records) {
        if (!r || m_indexed.contains(r.get()))
            continue;
        const QString id = r->msgID.value_or(QString());
        // With an ID, a record is a duplicate if the ID occurs earlier in this batch or in the
        // list; without one, only the same object is.
        if (id.isEmpty() ? unnamed.contains(r.get()) : ids.contains(id) || indexOf(id) >= 0)
            continue;
        if (id.isEmpty())
            unnamed.insert(r.get());
        else
            ids.insert(id);
        kept.append(r);
    }
    if (kept.isEmpty())
        return;
    const int first = int(m_items.size());
    m_indexed.reserve(m_indexed.size() + kept.size());
    m_byID.reserve(m_byID.size() + kept.size());
    beginInsertRows({}, first, first + int(kept.size()) - 1);
    m_items.append(kept);
    // Continues the stamps after the last row: with m_front at -2 and 5 rows holding -2 to 2, the
    // first new record gets 3.
    for (int i = 0; i < kept.size(); ++i)
        track(kept.at(i), m_front + first + i);
    endInsertRows();
    refreshQuotesOf(ids);
    // The row that was last had no older neighbour; now it has one and may need a time line.
    if (first > 0)
        changed(first - 1);
    emit countChanged();
}

void ChatMessageList::insertByTime(const TNV2MessagModelPtr &record)
{
    if (!record || m_indexed.contains(record.get()))
        return;
    const qint64 time = record->time.value_or(0);
    int row = 0;
    // Only strictly newer rows are passed, so a record goes above those of equal time: 20 put into
    // 30, 20, 10 lands at row 1.
    while (row < m_items.size() && m_items.at(row) && m_items.at(row)->time.value_or(0) > time)
        ++row;
    beginInsertRows({}, row, row);
    m_items.insert(row, record);
    // The stamp 0 is a placeholder that renumber() replaces before the insertion is announced as
    // done.
    track(record, 0);
    renumber();
    endInsertRows();
    refreshQuotesOf({record->msgID.value_or(QString())});
    // The rows beside it may now show their time lines differently.
    for (const int near : {row - 1, row + 1}) {
        if (near >= 0 && near < m_items.size())
            changed(near);
    }
    emit countChanged();
}

// The predicate can be asked twice about the record that ends a run, so it must give the same
// answer each time and leave the list alone.
void ChatMessageList::removeIf(const std::function<bool(const TNV2MessagModel &)> &drop)
{
    // Runs of neighbouring rows go together, newest last, so the rows above keep their numbers.
    bool removed = false;
    for (int i = int(m_items.size()) - 1; i >= 0;) {
        if (!m_items.at(i) || !drop(*m_items.at(i))) {
            --i;
            continue;
        }
        int first = i;
        while (first > 0 && m_items.at(first - 1) && drop(*m_items.at(first - 1)))
            --first;
        // With rows 1, 2 and 4 to drop, row 4 goes first and then 1 to 2 in one step.
        beginRemoveRows({}, first, i);
        for (int j = first; j <= i; ++j) {
            // The cache and the indexes are keyed by raw pointer, so their entries must go while
            // m_items still holds the record. A later record could otherwise be allocated at the
            // same address and be given the old row.
            m_cache.remove(m_items.at(j).get());
            untrack(m_items.at(j).get());
        }
        m_items.remove(first, i - first + 1);
        // Rows must resolve correctly again before views react to the end of the removal.
        renumber();
        endRemoveRows();
        removed = true;
        i = first - 1;
    }
    // Rows beside a gap have new neighbours and replies may have lost their original, so
    // everything is computed afresh, even when nothing was dropped.
    refreshAll();
    if (removed)
        emit countChanged();
}

void ChatMessageList::clear()
{
    beginResetModel();
    m_items.clear();
    m_cache.clear();
    m_quoted.clear();
    // Forgetting what was asked lets the same quoted IDs be looked up again for the next content.
    // Members, own level and context are kept.
    m_quotesAsked.clear();
    m_indexed.clear();
    m_byID.clear();
    m_bySender.clear();
    m_repliesTo.clear();
    m_quotesToAsk.clear();
    m_front = 0;
    endResetModel();
    emit countChanged();
}

void ChatMessageList::refreshRecord(const TNV2MessagModelPtr &record)
{
    if (!record)
        return;
    // Sending gives one's own message its ID.
    reindexID(record.get());
    const int row = indexOf(record);
    if (row >= 0)
        changed(row);
    // Quotes of it follow (a revoked message is no longer shown in them).
    if (record->msgID)
        refreshQuotesOf({*record->msgID});
}

void ChatMessageList::refreshAll()
{
    // Dropping the whole cache and sending one signal for the full range replaces a call of
    // changed() for each row.
    m_cache.clear();
    for (const TNV2MessagModelPtr &r : std::as_const(m_items))
        reindexID(r.get());
    if (!m_items.isEmpty())
        emit dataChanged(index(0), index(int(m_items.size()) - 1));
}

QString ChatMessageList::quotedID(const TNV2MessagModel &reply)
{
    // The same field carries either the markdown marker or the quote's JSON, so markdown is ruled
    // out before parsing.
    if (reply.itemType != 2 || reply.replyMsg.value_or(QString()) == QLatin1String("MarkDownData"))
        return QString();
    const QJsonDocument doc = QJsonDocument::fromJson(reply.replyMsg.value_or(QString()).toUtf8());
    if (!doc.isObject())
        return QString();
    const QJsonValue id = doc.object().value(QStringLiteral("msgID"));
    // An ID that is not a string counts as no quote.
    return id.isString() ? id.toString().trimmed() : QString();
}

TNV2MessagModelPtr ChatMessageList::quotedOriginal(const QString &msgID) const
{
    if (msgID.isEmpty())
        return nullptr;
    // A loaded row is preferred to the looked-up copy, so changes to that row reach its quotes.
    const int row = indexOf(msgID);
    if (row >= 0)
        return at(row);
    return m_quoted.value(msgID);
}

void ChatMessageList::setQuoted(const QString &msgID, const TNV2MessagModelPtr &original)
{
    if (msgID.isEmpty())
        return;
    // A null original is noted as asked as well, so a failed lookup is not repeated and the
    // replies keep the unavailable text.
    m_quotesAsked.insert(msgID);
    if (original)
        m_quoted.insert(msgID, original);
    else
        m_quoted.remove(msgID);
    refreshQuotesOf({msgID});
}

QStringList ChatMessageList::takeQuotesToLookUp()
{
    QStringList ids;
    QSet<QString> taken;
    for (const QString &id : std::as_const(m_quotesToAsk)) {
        // Only what a reply in the list still quotes, and is neither loaded nor asked.
        if (taken.contains(id) || m_quotesAsked.contains(id) || !m_repliesTo.contains(id) || indexOf(id) >= 0)
            continue;
        taken.insert(id);
        ids.append(id);
    }
    m_quotesToAsk.clear();
    // Marked when handed out and not when answered, so a second call during a pending lookup does
    // not return the same IDs.
    for (const QString &id : std::as_const(ids))
        m_quotesAsked.insert(id);
    return ids;
}

void ChatMessageList::refreshQuotesOf(const QSet<QString> &ids)
{
    for (const QString &id : ids) {
        const auto replies = m_repliesTo.constFind(id);
        if (id.isEmpty() || replies == m_repliesTo.constEnd())
            continue;
        for (const Key reply : *replies) {
            // The reply's row is worked out at this point because the index holds records, whose
            // rows shift as messages arrive.
            const int row = rowOf(reply);
            if (row >= 0)
                changed(row);
        }
    }
}

void ChatMessageList::setSelfLevel(std::optional<int> level)
{
    if (level == m_selfLevel)
        return;
    m_selfLevel = level;
    // Records without a sender are indexed under the empty string, so an empty own ID must not be
    // looked up there.
    if (m_selfID.isEmpty())
        return;
    // value() gives a copy of the set, empty when the user has no messages here.
    for (const Key record : m_bySender.value(m_selfID)) {
        const int row = rowOf(record);
        if (row >= 0)
            changed(row);
    }
}

void ChatMessageList::setMember(const QString &userID, const ChatMemberInfo &info)
{
    const auto known = m_members.constFind(userID);
    if (known != m_members.constEnd() && *known == info)
        return;
    // Stored before the rows are refreshed, so they are computed with the new badges, and stored
    // even for a user without rows, whose later messages then find it.
    m_members.insert(userID, info);
    for (const Key record : m_bySender.value(userID)) {
        const int row = rowOf(record);
        if (row >= 0)
            changed(row);
    }
}
