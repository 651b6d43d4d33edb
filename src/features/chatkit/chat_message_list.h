#pragma once

// The messages of one chat with people, newest first (row 0 = newest), with what each cell shows
// worked out here: which row it is, the folded text, the time line, the quote, the media box,
// the member badges and the long-press menu.

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include "features/chatkit/chat_cell_rules.h"
#include "services/tn_v2_message_model.h"

// What the messaging service holds about one member of a group.
struct ChatMemberInfo {
    std::optional<int> role;
    QString identity;
    bool operator==(const ChatMemberInfo &) const = default;
};

// One row as its cell reads it: the value of every role above in one piece, so a cell takes its
// row in one property instead of a binding per role.
struct ChatRow {
    Q_GADGET
    QML_VALUE_TYPE(chatRow)
    Q_PROPERTY(QString msgID MEMBER msgID FINAL)
    Q_PROPERTY(QString cellKind MEMBER cellKind FINAL)
    Q_PROPERTY(QString noticeText MEMBER noticeText FINAL)
    Q_PROPERTY(int itemType MEMBER itemType FINAL)
    Q_PROPERTY(bool isSelf MEMBER isSelf FINAL)
    Q_PROPERTY(QString avatar MEMBER avatar FINAL)
    Q_PROPERTY(QString nickName MEMBER nickName FINAL)
    Q_PROPERTY(QString sender MEMBER sender FINAL)
    Q_PROPERTY(QString timeText MEMBER timeText FINAL)
    Q_PROPERTY(bool showTimeLine MEMBER showTimeLine FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(bool folds MEMBER folds FINAL)
    Q_PROPERTY(bool open MEMBER open FINAL)
    Q_PROPERTY(bool isMarkdown MEMBER isMarkdown FINAL)
    Q_PROPERTY(QString mediaSource MEMBER mediaSource FINAL)
    Q_PROPERTY(double mediaWidth MEMBER mediaWidth FINAL)
    Q_PROPERTY(double mediaHeight MEMBER mediaHeight FINAL)
    Q_PROPERTY(bool hasQuote MEMBER hasQuote FINAL)
    Q_PROPERTY(QString quoteName MEMBER quoteName FINAL)
    Q_PROPERTY(QString quoteTime MEMBER quoteTime FINAL)
    Q_PROPERTY(QString quotePreview MEMBER quotePreview FINAL)
    Q_PROPERTY(QString quoteMsgID MEMBER quoteMsgID FINAL)
    Q_PROPERTY(bool showHeader MEMBER showHeader FINAL)
    Q_PROPERTY(int userType MEMBER userType FINAL)
    Q_PROPERTY(QString identity MEMBER identity FINAL)
    Q_PROPERTY(QString level MEMBER level FINAL)
    Q_PROPERTY(bool failed MEMBER failed FINAL)
    Q_PROPERTY(bool sending MEMBER sending FINAL)
public:
    QString msgID;
    QString cellKind;
    QString noticeText;
    int itemType = 0;
    bool isSelf = false;
    QString avatar;
    QString nickName;
    QString sender;
    QString timeText;
    bool showTimeLine = false;
    QString text;
    bool folds = false;
    bool open = false;
    bool isMarkdown = false;
    QString mediaSource;
    double mediaWidth = 0;
    double mediaHeight = 0;
    bool hasQuote = false;
    QString quoteName;
    QString quoteTime;
    QString quotePreview;
    QString quoteMsgID;
    bool showHeader = false;
    int userType = 0;
    QString identity;
    QString level;
    bool failed = false;
    bool sending = false;
    bool operator==(const ChatRow &) const = default;
};

class ChatMessageList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a chat page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        MsgIdRole = Qt::UserRole + 1,
        CellKindRole,   // "separator", "notice", "tips", "message"
        NoticeTextRole,
        ItemTypeRole,
        IsSelfRole,
        AvatarRole,
        NickNameRole,
        SenderRole,
        TimeTextRole,
        ShowTimeLineRole,
        TextRole,       // the text as shown (folded when closed)
        FoldsRole,
        OpenRole,
        IsMarkdownRole,
        MediaSourceRole,
        MediaWidthRole, // design units
        MediaHeightRole,
        HasQuoteRole,
        QuoteNameRole,
        QuoteTimeRole,
        QuotePreviewRole,
        QuoteMsgIdRole,
        ShowHeaderRole,
        UserTypeRole,   // 0 normal, 1 admin, 2 owner
        IdentityRole,
        LevelRole,
        FailedRole,
        SendingRole,
        RowRole,        // every role above in one ChatRow
    };
    enum class Kind { c2c, group, community };

    explicit ChatMessageList(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    // Every role above reads the row; the views see two by name: "row" (the message cell takes
    // the whole row) and "text". A delegate with required properties has every named role looked
    // up on it as a property, on every row it makes, so the other roles have no names.
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setContext(Kind kind, const QString &selfID, bool neverFold);
    void setManager(bool manager);
    bool isManager() const { return m_manager; }
    Kind kind() const { return m_kind; }
    QString selfID() const { return m_selfID; }

    int count() const { return int(m_items.size()); }
    const QList<TNV2MessagModelPtr> &items() const { return m_items; }
    TNV2MessagModelPtr at(int row) const { return row >= 0 && row < m_items.size() ? m_items.at(row) : nullptr; }
    int indexOf(const QString &msgID) const;
    int indexOf(const TNV2MessagModelPtr &record) const;

    // Both leave out messages already in the list (by message ID), and a page its own repeats.
    // Each costs what it adds: the rows are indexed by message ID, sender and quoted ID.
    void prepend(const TNV2MessagModelPtr &record);
    void append(const QList<TNV2MessagModelPtr> &records);
    // Puts the record where its time belongs (the list is newest first).
    void insertByTime(const TNV2MessagModelPtr &record);
    void removeIf(const std::function<bool(const TNV2MessagModel &)> &drop);
    void clear();
    // A record changed in place (status, IDs, media, open state).
    void refreshRecord(const TNV2MessagModelPtr &record);
    // Every row again (and any message ID changed in place without a refresh of its own).
    void refreshAll();

    // Member roles and identities as the messaging service holds them.
    void setMember(const QString &userID, const ChatMemberInfo &info);
    // Quotes. A reply names the message it quotes by ID; what the quote box shows is that
    // message as loaded here, else as the messaging side gave it (`setQuoted`), else the neutral
    // "original message not available": never the sender's own copy of the quoted words.
    static QString quotedID(const TNV2MessagModel &reply);
    // The looked-up original of a quoted message not loaded (null: it could not be found).
    void setQuoted(const QString &msgID, const TNV2MessagModelPtr &original);
    // The quoted message as the box shows it (loaded, else looked up); null when not known.
    TNV2MessagModelPtr quotedOriginal(const QString &msgID) const;
    // IDs quoted by loaded replies that are neither loaded nor looked up yet (each given once).
    QStringList takeQuotesToLookUp();

    // The signed-in user's level from the service's assets: the level badge of the user's own
    // messages (other senders' levels are not known to the client, so they show none).
    void setSelfLevel(std::optional<int> level);
    bool hasMember(const QString &userID) const { return m_members.contains(userID); }

    // The cell's rules for one row, for tests and the page.
    QVariantMap rowData(int row) const;
    // The long-press menu of a row now: [{code, label}].
    QVariantList menuItems(int row) const;

signals:
    void countChanged();

private:
    QList<TNV2MessagModelPtr> m_items;
    QHash<QString, ChatMemberInfo> m_members;
    ChatRow computeRow(int row) const;
    void forget(int row);
    void changed(int row);

    // Beside each row, what the indexes hold it under: its place (row = stamp - m_front, so a
    // prepend or an append renumbers nothing), its message ID, sender and the ID its quote names
    // (read from the reply's JSON once, when the row comes in).
    struct Indexed {
        qint64 stamp = 0;
        QString msgID;
        QString sender;
        QString quoted;
    };
    using Key = const TNV2MessagModel *;
    QHash<Key, Indexed> m_indexed;
    QMultiHash<QString, Key> m_byID;
    QHash<QString, QSet<Key>> m_bySender;
    QHash<QString, QSet<Key>> m_repliesTo; // quoted ID -> the replies quoting it
    QStringList m_quotesToAsk;             // quoted IDs seen since the last take, in order
    qint64 m_front = 0;
    int rowOf(Key record) const;
    void track(const TNV2MessagModelPtr &record, qint64 stamp);
    void untrack(Key record);
    // Reads the record's message ID again where it changed in place.
    void reindexID(Key record);
    void renumber();
    // The row as its cell reads it, worked out on first read and kept until the record changes.
    const ChatRow &cached(int row) const;
    mutable QHash<const TNV2MessagModel *, ChatRow> m_cache;
    Kind m_kind = Kind::c2c;
    QString m_selfID;
    bool m_neverFold = false;
    bool m_manager = false;
    std::optional<int> m_selfLevel;
    QHash<QString, TNV2MessagModelPtr> m_quoted;
    QSet<QString> m_quotesAsked;
    void refreshQuotesOf(const QSet<QString> &ids);
};
