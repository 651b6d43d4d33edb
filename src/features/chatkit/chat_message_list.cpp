#include "features/chatkit/chat_message_list.h"

#include <QJsonDocument>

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
    return parent.isValid() ? 0 : int(m_items.size());
}

namespace {
// The roles and, for each, the key of the row's map that holds its value: built once.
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
        {ChatMessageList::SendingRole, "sending"}};
    return names;
}

const QHash<int, QString> &roleKeys()
{
    static const QHash<int, QString> keys = [] {
        QHash<int, QString> out;
        for (auto it = roles().begin(); it != roles().end(); ++it)
            out.insert(it.key(), QString::fromLatin1(it.value()));
        return out;
    }();
    return keys;
}
}

QHash<int, QByteArray> ChatMessageList::roleNames() const
{
    return roles();
}

QVariant ChatMessageList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const auto key = roleKeys().constFind(role);
    if (key == roleKeys().constEnd())
        return {};
    return rowData(index.row()).value(*key);
}

QVariantMap ChatMessageList::rowData(int row) const
{
    const TNV2MessagModelPtr record = at(row);
    if (!record)
        return {};
    auto it = m_cache.constFind(record.get());
    if (it != m_cache.constEnd())
        return *it;
    const QVariantMap computed = computeRow(row);
    m_cache.insert(record.get(), computed);
    return computed;
}

void ChatMessageList::forget(int row)
{
    if (const TNV2MessagModelPtr record = at(row))
        m_cache.remove(record.get());
}

QVariantMap ChatMessageList::computeRow(int row) const
{
    const TNV2MessagModelPtr record = at(row);
    if (!record)
        return {};
    const TNV2MessagModel &r = *record;
    const bool community = m_kind != Kind::c2c;
    // Every role has a value, so cells never read an undefined one.
    static const QVariantMap defaults{
        {QStringLiteral("noticeText"), QString()}, {QStringLiteral("itemType"), 0}, {QStringLiteral("isSelf"), false},
        {QStringLiteral("avatar"), QString()}, {QStringLiteral("nickName"), QString()}, {QStringLiteral("sender"), QString()},
        {QStringLiteral("timeText"), QString()}, {QStringLiteral("showTimeLine"), false}, {QStringLiteral("text"), QString()},
        {QStringLiteral("folds"), false}, {QStringLiteral("open"), false}, {QStringLiteral("isMarkdown"), false},
        {QStringLiteral("mediaSource"), QString()}, {QStringLiteral("mediaWidth"), 0.0}, {QStringLiteral("mediaHeight"), 0.0},
        {QStringLiteral("hasQuote"), false}, {QStringLiteral("quoteName"), QString()}, {QStringLiteral("quoteTime"), QString()},
        {QStringLiteral("quotePreview"), QString()}, {QStringLiteral("quoteMsgID"), QString()}, {QStringLiteral("showHeader"), false},
        {QStringLiteral("userType"), 0}, {QStringLiteral("identity"), QString()}, {QStringLiteral("level"), QString()},
        {QStringLiteral("failed"), false}, {QStringLiteral("sending"), false},
    };
    QVariantMap m = defaults;
    m.insert(QStringLiteral("msgID"), r.msgID.value_or(QString()));
    const CellKind kind = cellKind(r);
    static const char *kinds[] = {"separator", "notice", "tips", "message"};
    m.insert(QStringLiteral("cellKind"), QString::fromLatin1(kinds[int(kind)]));
    if (!r.msgID && r.content.value_or(QString()) == QLatin1String("ai_generateContent_tip")) {
        m.insert(QStringLiteral("cellKind"), QStringLiteral("serviceTip"));
        return m;
    }
    if (kind == CellKind::separator) {
        m.insert(QStringLiteral("noticeText"), LanguageConfig::translate(QStringLiteral("aboveHistorical")));
        return m;
    }
    if (kind == CellKind::notice) {
        m.insert(QStringLiteral("noticeText"), revokedNotice(r, m_selfID));
        return m;
    }
    if (kind == CellKind::groupTips) {
        m.insert(QStringLiteral("noticeText"), groupTipsText(r.content.value_or(QString()), r.replyMsg.value_or(QString())));
        return m;
    }
    const bool isSelf = !m_selfID.isEmpty() && r.sender.value_or(QString()) == m_selfID;
    const qint64 time = r.time.value_or(0);
    m.insert(QStringLiteral("itemType"), r.itemType);
    m.insert(QStringLiteral("isSelf"), isSelf);
    m.insert(QStringLiteral("avatar"), r.avatar.value_or(QString()));
    m.insert(QStringLiteral("nickName"), r.nickName.value_or(QString()));
    m.insert(QStringLiteral("sender"), r.sender.value_or(QString()));
    m.insert(QStringLiteral("timeText"), TNshowTime::formatMessageTime(time));
    std::optional<qint64> previous;
    if (m_kind == Kind::c2c && row + 1 < m_items.size() && m_items.at(row + 1))
        previous = m_items.at(row + 1)->time.value_or(0);
    m.insert(QStringLiteral("showTimeLine"), showsTimeLine(previous, time));
    m.insert(QStringLiteral("failed"), r.status == V2TIM_MSG_STATUS_SEND_FAIL);
    m.insert(QStringLiteral("sending"), r.status == V2TIM_MSG_STATUS_SENDING);

    // Text, shown whole or folded.
    const QString text = r.content.value_or(QString());
    const bool isMarkdown = r.itemType == 2 && r.replyMsg.value_or(QString()) == QLatin1String("MarkDownData");
    m.insert(QStringLiteral("isMarkdown"), isMarkdown);
    const bool textFolds = !isMarkdown && r.itemType != 3 && r.itemType != 5 && folds(text, m_neverFold);
    m.insert(QStringLiteral("folds"), textFolds);
    m.insert(QStringLiteral("open"), r.openText);
    m.insert(QStringLiteral("text"), textFolds && !r.openText ? firstGraphemes(text) : text);

    // Pictures and videos: other people's media only through the picture rule.
    if (r.itemType == 3 || r.itemType == 5) {
        QString source;
        if (r.itemType == 3) {
            source = r.safeMediaAddress(m_selfID);
        } else {
            TNV2MessagModel cover = r;
            cover.itemType = 3;
            cover.mediaUrl = r.content;
            source = text.startsWith(QLatin1Char('[')) ? QString() : cover.safeMediaAddress(m_selfID);
        }
        m.insert(QStringLiteral("mediaSource"), source);
        const QSizeF box = mediaBox(r.imageWidth, r.imageHeight);
        m.insert(QStringLiteral("mediaWidth"), box.width());
        m.insert(QStringLiteral("mediaHeight"), box.height());
    }

    // A reply names the quoted message; the box shows that message as the service holds it.
    bool hasQuote = false;
    if (r.itemType == 2 && !isMarkdown) {
        const QString quoted = quotedID(r);
        if (!quoted.isEmpty()) {
            hasQuote = true;
            m.insert(QStringLiteral("quoteMsgID"), quoted);
            const TNV2MessagModelPtr original = quotedOriginal(quoted);
            if (original && original->status != 4 && original->status != 6) {
                m.insert(QStringLiteral("quoteName"), original->nickName.value_or(QString()));
                m.insert(QStringLiteral("quoteTime"), TNshowTime::formatMessageTime(original->time.value_or(0)));
                QString preview = original->content.value_or(QString());
                if (original->itemType == 3)
                    preview = QLatin1Char('[') + LanguageConfig::translate(QStringLiteral("image_content")) + QLatin1Char(']');
                else if (original->itemType == 5)
                    preview = QLatin1Char('[') + LanguageConfig::translate(QStringLiteral("video_content")) + QLatin1Char(']');
                m.insert(QStringLiteral("quotePreview"), preview);
            } else {
                m.insert(QStringLiteral("quotePreview"), LanguageConfig::translate(QStringLiteral("original_message_unavailable")));
            }
        }
    }
    m.insert(QStringLiteral("hasQuote"), hasQuote);

    // The name header of group and topic chats.
    m.insert(QStringLiteral("showHeader"), community);
    if (community) {
        const QString sender = r.sender.value_or(QString());
        const ChatMemberInfo member = m_members.value(sender);
        const Badges b = badges(member.role, member.identity, isSelf ? m_selfLevel : std::nullopt);
        m.insert(QStringLiteral("userType"), int(b.type));
        m.insert(QStringLiteral("identity"), b.identity);
        m.insert(QStringLiteral("level"), b.level);
    }

    return m;
}

QVariantList ChatMessageList::menuItems(int row) const
{
    const TNV2MessagModelPtr record = at(row);
    if (!record || cellKind(*record) != CellKind::message)
        return {};
    const TNV2MessagModel &r = *record;
    const bool isSelf = !m_selfID.isEmpty() && r.sender.value_or(QString()) == m_selfID;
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
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i) && m_items.at(i)->msgID.value_or(QString()) == msgID)
            return i;
    }
    return -1;
}

int ChatMessageList::indexOf(const TNV2MessagModelPtr &record) const
{
    return int(m_items.indexOf(record));
}

void ChatMessageList::prepend(const TNV2MessagModelPtr &record)
{
    // A message can come both live and in a history page loading at the same time.
    if (!record || indexOf(record->msgID.value_or(QString())) >= 0)
        return;
    beginInsertRows({}, 0, 0);
    m_items.prepend(record);
    endInsertRows();
    refreshQuotesOf({record->msgID.value_or(QString())});
    // The row below may now show a time line.
    if (m_items.size() > 1) {
        forget(1);
        emit dataChanged(index(1), index(1));
    }
    emit countChanged();
}

void ChatMessageList::append(const QList<TNV2MessagModelPtr> &records)
{
    QList<TNV2MessagModelPtr> kept;
    for (const auto &r : records) {
        if (r && indexOf(r->msgID.value_or(QString())) < 0)
            kept.append(r);
    }
    if (kept.isEmpty())
        return;
    const int first = int(m_items.size());
    beginInsertRows({}, first, first + int(kept.size()) - 1);
    m_items.append(kept);
    endInsertRows();
    QSet<QString> ids;
    for (const auto &r : kept)
        ids.insert(r->msgID.value_or(QString()));
    refreshQuotesOf(ids);
    if (first > 0) {
        forget(first - 1);
        emit dataChanged(index(first - 1), index(first - 1));
    }
    emit countChanged();
}

void ChatMessageList::insertByTime(const TNV2MessagModelPtr &record)
{
    if (!record)
        return;
    const qint64 time = record->time.value_or(0);
    int row = 0;
    while (row < m_items.size() && m_items.at(row) && m_items.at(row)->time.value_or(0) > time)
        ++row;
    beginInsertRows({}, row, row);
    m_items.insert(row, record);
    endInsertRows();
    // The rows beside it may now show their time lines differently.
    for (const int near : {row - 1, row + 1}) {
        if (near >= 0 && near < m_items.size()) {
            forget(near);
            emit dataChanged(index(near), index(near));
        }
    }
    emit countChanged();
}

void ChatMessageList::removeIf(const std::function<bool(const TNV2MessagModel &)> &drop)
{
    for (int i = int(m_items.size()) - 1; i >= 0; --i) {
        if (m_items.at(i) && drop(*m_items.at(i))) {
            beginRemoveRows({}, i, i);
            m_cache.remove(m_items.at(i).get());
            m_items.removeAt(i);
            endRemoveRows();
        }
    }
    refreshAll();
    emit countChanged();
}

void ChatMessageList::clear()
{
    beginResetModel();
    m_items.clear();
    m_cache.clear();
    m_quoted.clear();
    m_quotesAsked.clear();
    endResetModel();
    emit countChanged();
}

void ChatMessageList::refreshRecord(const TNV2MessagModelPtr &record)
{
    const int row = indexOf(record);
    if (row >= 0) {
        forget(row);
        emit dataChanged(index(row), index(row));
    }
    // Quotes of it follow (a revoked message is no longer shown in them).
    if (record && record->msgID)
        refreshQuotesOf({*record->msgID});
}

void ChatMessageList::refreshAll()
{
    m_cache.clear();
    if (!m_items.isEmpty())
        emit dataChanged(index(0), index(int(m_items.size()) - 1));
}

QString ChatMessageList::quotedID(const TNV2MessagModel &reply)
{
    if (reply.itemType != 2 || reply.replyMsg.value_or(QString()) == QLatin1String("MarkDownData"))
        return QString();
    const QJsonDocument doc = QJsonDocument::fromJson(reply.replyMsg.value_or(QString()).toUtf8());
    if (!doc.isObject())
        return QString();
    const QJsonValue id = doc.object().value(QStringLiteral("msgID"));
    return id.isString() ? id.toString().trimmed() : QString();
}

TNV2MessagModelPtr ChatMessageList::quotedOriginal(const QString &msgID) const
{
    if (msgID.isEmpty())
        return nullptr;
    const int row = indexOf(msgID);
    if (row >= 0)
        return at(row);
    return m_quoted.value(msgID);
}

void ChatMessageList::setQuoted(const QString &msgID, const TNV2MessagModelPtr &original)
{
    if (msgID.isEmpty())
        return;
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
    for (const TNV2MessagModelPtr &r : std::as_const(m_items)) {
        const QString id = r ? quotedID(*r) : QString();
        if (id.isEmpty() || m_quotesAsked.contains(id) || indexOf(id) >= 0 || ids.contains(id))
            continue;
        ids.append(id);
    }
    for (const QString &id : ids)
        m_quotesAsked.insert(id);
    return ids;
}

void ChatMessageList::refreshQuotesOf(const QSet<QString> &ids)
{
    if (ids.isEmpty())
        return;
    for (int i = 0; i < m_items.size(); ++i) {
        const TNV2MessagModelPtr &r = m_items.at(i);
        if (r && r->itemType == 2 && ids.contains(quotedID(*r))) {
            forget(i);
            emit dataChanged(index(i), index(i));
        }
    }
}

void ChatMessageList::setSelfLevel(std::optional<int> level)
{
    if (level == m_selfLevel)
        return;
    m_selfLevel = level;
    for (int i = 0; i < m_items.size(); ++i) {
        if (!m_selfID.isEmpty() && m_items.at(i) && m_items.at(i)->sender.value_or(QString()) == m_selfID) {
            forget(i);
            emit dataChanged(index(i), index(i));
        }
    }
}

void ChatMessageList::setMember(const QString &userID, const ChatMemberInfo &info)
{
    m_members.insert(userID, info);
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i) && m_items.at(i)->sender.value_or(QString()) == userID) {
            forget(i);
            emit dataChanged(index(i), index(i));
        }
    }
}
