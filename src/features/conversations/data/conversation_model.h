#pragma once

#include <QAbstractListModel>
#include <QJsonObject>
#include <QList>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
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

// The observable list of rows behind the page. Changing it resets the views (rows are few).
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
    // Replaces every row and notifies the views.
    void setRows(const QList<ConversationData> &rows);
    // Tells the views that rows changed in place.
    void refresh();
    QList<ConversationData> &mutableRows() { return m_rows; }

signals:
    void countChanged();

private:
    QList<ConversationData> m_rows;
};

// One tab's view of the rows: AI conversations, or conversations with people.
class ConversationFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the chat list controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Tab { RoleChat, FriendChat };
    ConversationFilterModel(Tab tab, ConversationListModel *source, QObject *parent = nullptr);
    int count() const { return rowCount(); }
    // Whether a row belongs in the tab.
    static bool accepts(Tab tab, const ConversationData &row);

signals:
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    Tab m_tab;
    ConversationListModel *m_source;
};
