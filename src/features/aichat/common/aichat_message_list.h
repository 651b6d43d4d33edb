#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include "features/aichat/common/aichat_record.h"

// The chat's messages, newest first (row 0 = newest), with the per-row display rules the cells
// need (time line, notice, regenerate row, menu).
class AiChatMessageList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the chat page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        MsgIdRole = Qt::UserRole + 1,
        ContentRole,
        HtmlRole,
        AvatarRole,
        NickNameRole,
        SenderRole,
        TimeRole,
        TimeTextRole,
        StatusRole,
        IsAiRole,
        IsMineRole,
        TypeDetailRole,
        HasAlternativeRole,
        RegeneratingRole,
        MsgTypeRole,
        ShowTimeLineRole,
        ShowAiNoticeRole,
        ShowRegenerateRole,
        MenuItemsRole,
        SendFailedRole,
        HasPicturesRole,
    };

    explicit AiChatMessageList(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_items.size()); }
    const QList<AiChatRecord> &items() const { return m_items; }
    const AiChatRecord &at(int i) const { return m_items.at(i); }
    int indexOf(const QString &msgID) const;

    void setContext(const QString &chatType, const QString &userId);
    void clear();
    // The whole history at once, newest first: one reset instead of a change per message.
    void setHistory(const QList<AiChatRecord> &newestFirst);
    void prepend(const AiChatRecord &record);
    void replaceAt(int row, const AiChatRecord &record);
    void removeAt(int row);
    // Removes every entry with the id; returns how many.
    int removeAll(const QString &msgID);

signals:
    void countChanged();

private:
    void refreshAll();
    // The rows whose display rules read the rows around `row` (its own, the one above it, the
    // newest and the oldest), after a change at `row`.
    void refreshAround(int row);
    // The rich text of row `row`'s Markdown, rendered the first time it is asked for.
    const QString &renderedHtml(int row) const;
    bool hasPictures(int row) const;
    QList<AiChatRecord> m_items;
    // Beside each row: its rendered Markdown and the text it was rendered from (a changed text
    // renders again). The rich text has no font size, so the text scale does not change it.
    struct Rendered {
        QString source;
        QString html;
        bool ready = false;
        // The reply holds https pictures: the cell fetches and shows them itself.
        bool pictures = false;
    };
    mutable QList<Rendered> m_rendered;
    QString m_chatType;
    QString m_userId;
};
