#pragma once

#include <QAbstractListModel>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// One row of the conversation list: a person, a character or a scene. A row is identified by
// (botID, type): a user and a character may share a number.
struct ConversationData {
    QString showName;
    QString avatar;
    QString lastMsg;
    QString lastMsgID;    // people only
    qint64 lastMsgTime = 0; // seconds since 1970
    QString botID;
    QString type;         // "user", "bot", "scene"
    bool isUnread = false;
    bool isPinned = false;
    QString groupID;
    QString conversationID; // people only

    bool isSame(const QString &id, const QString &kind) const { return botID == id && type == kind; }
    bool operator==(const ConversationData &) const = default;
};

// One AI conversation summary of "get_AI_Chat_List".
struct ChatBot {
    QString id;
    std::optional<QString> multiID;
    QString history;
    QString dateLast;
    std::optional<QString> name;
    std::optional<QString> avator;

    // Null when a required member is missing.
    static std::optional<ChatBot> fromJson(const QJsonObject &map);
};

struct ChatList {
    QList<ChatBot> chatOfficial;
    QList<ChatBot> chatCustom;
    QList<ChatBot> sceneOfficial;
    QList<ChatBot> sceneCustom;
    static ChatList fromJson(const QJsonObject &map);
};

struct ChatListData {
    ChatList list;
    // Null when "list" is not an object.
    static std::optional<ChatListData> fromJson(const QJsonObject &map);
};

// The pinned AI conversations answered by the "edit_User_AI_Top" query, by list name.
struct PinnedAiLists {
    QStringList chatOfficial;
    QStringList chatCustom;
    QStringList sceneOfficial;
    QStringList sceneCustom;
    // Reads the answer's "list"; the lists read before a fault stay, the rest are empty.
    static PinnedAiLists fromAnswer(const QJsonObject &answer);
    // The same, but none when the answer's "list" is not an object.
    static std::optional<PinnedAiLists> readAnswer(const QJsonObject &answer);
};

// The observable list of rows behind the page. A reload resets the views; a change to one row
// redraws that row and moves it, so the views keep every other row as it is.
class ConversationListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the chat list controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        ShowNameRole = Qt::UserRole + 1,
        AvatarRole,
        LastMsgRole,
        LastMsgTimeRole,
        TimeTextRole,
        BotIDRole,
        TypeRole,
        IsUnreadRole,
        IsPinnedRole,
        GroupIDRole,
    };
    explicit ConversationListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<ConversationData> &rows() const { return m_rows; }
    // Replaces every row and notifies the views: by small changes when the rows are mostly the
    // same ones, else by a reset.
    void setRows(QList<ConversationData> rows);
    // Tells the views that rows changed in place.
    void refresh();
    QList<ConversationData> &mutableRows() { return m_rows; }

    // Whether `a` is listed above `b`. The single-row changes below keep the rows in this order,
    // as a stable sort of the whole list would, assuming the other rows already are.
    using RowOrder = bool (*)(const ConversationData &a, const ConversationData &b);
    // Replaces row `index` and moves it to its place; returns where it now is.
    int updateRow(int index, const ConversationData &row, RowOrder before);
    // Inserts `row` at its place, below the rows that rank equal to it; returns its index.
    int insertSorted(const ConversationData &row, RowOrder before);
    // Removes every row `drop` accepts, one run of adjacent rows at a time.
    void removeRowsWhere(const std::function<bool(const ConversationData &)> &drop);

signals:
    void countChanged();

private:
    // Turns the rows into `target` by a few removals, inserts, moves and changed rows; false
    // (nothing done) when that would take more steps than one reset.
    bool applyAsChanges(const QList<ConversationData> &target);

    QList<ConversationData> m_rows;
};

// One tab's view of the rows: AI conversations, or conversations with people. It passes the
// list's changes on as the same small changes (a changed row, a moved row, inserted or removed
// rows), so a view keeps the rows it has built; only a reset of the list resets it.
class ConversationFilterModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the chat list controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Tab { RoleChat, FriendChat };
    ConversationFilterModel(Tab tab, ConversationListModel *source, QObject *parent = nullptr);
    int count() const { return int(m_rows.size()); }
    // Whether a row belongs in the tab.
    static bool accepts(Tab tab, const ConversationData &row);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The list's row of a row of this tab, -1 when none.
    int sourceRow(int row) const { return row >= 0 && row < m_rows.size() ? m_rows.at(row) : -1; }

signals:
    void countChanged();

private:
    bool accepted(int sourceRow) const;
    // Where the list's row `sourceRow` is or would be in this tab.
    int placeOf(int sourceRow) const;
    void rebuild();
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);
    void sourceRowsInserted(int first, int last);
    void sourceRowsAboutToBeRemoved(int first, int last);
    void sourceRowsRemoved();
    void sourceRowsAboutToBeMoved(int first, int last, int destination);
    void sourceRowsMoved();

    Tab m_tab;
    ConversationListModel *m_source;
    QList<int> m_rows; // the list's rows in this tab, ascending
    enum class Move { None, Row, Reset };
    Move m_moving = Move::None;
    // The rows of this tab that a removal in the list takes, between its two signals.
    struct Removal {
        int from = 0;
        int to = 0;
        int count = 0;
    };
    Removal m_removal;
};
