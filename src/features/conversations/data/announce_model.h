#pragma once

#include <QAbstractListModel>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One notice of either kind: a system notice of the service, or a reward another user gave.
struct NoticeItem {
    enum Kind { System, Reward };
    Kind kind = System;
    QString ID;
    QString Pop;   // system: "1" pops up
    QString Title; // system
    std::optional<QString> Content; // system
    std::optional<QString> Date_Create;
    QString User_ID;    // reward: the receiver
    QString Sponsor_ID; // reward: the giver
    QString Amount;     // reward
    std::optional<QString> Message; // reward
    qint64 itmestramp = 0; // milliseconds of Date_Create, 0 without a readable date

    // The text a read mark stores: the kind and the ID, so the two kinds never share a mark.
    QString readKey() const;
    QJsonObject toJson() const;
};

namespace SystemNoticeItem {
NoticeItem fromJson(const QJsonObject &map);
}
namespace RewardNoticeItem {
NoticeItem fromJson(const QJsonObject &map);
}
// Converted answers; none when "code" is not an integer or "list" not an array.
namespace SystemNoticeTotalModel {
std::optional<QList<NoticeItem>> fromJson(const QJsonObject &map);
}
namespace RewardNoticeTotalModel {
std::optional<QList<NoticeItem>> fromJson(const QJsonObject &map);
}

namespace NoticeRules {
// The system list then the reward list, newest first; undated notices last.
QList<NoticeItem> merge(const QList<NoticeItem> &system, const QList<NoticeItem> &reward);
// Some listed notice is not marked read.
bool hasUnread(const QList<NoticeItem> &merged, const QSet<QString> &read);
// Unread system notices that must pop up, in system-list order.
QList<NoticeItem> popups(const QList<NoticeItem> &system, const QSet<QString> &read);
qint64 timestampOf(const std::optional<QString> &date);
}

// The merged notices for the notices page.
class NoticeListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the notices controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { KindRole = Qt::UserRole + 1, NoticeIdRole, TitleRole, ContentRole, DateRole, SponsorRole, AmountRole, MessageRole, IsReadRole };
    explicit NoticeListModel(QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

    const QList<NoticeItem> &rows() const { return m_rows; }
    void setRows(const QList<NoticeItem> &rows, const QSet<QString> *read);
    // Read marks changed.
    void refreshRead();

signals:
    void countChanged();

private:
    QList<NoticeItem> m_rows;
    const QSet<QString> *m_read = nullptr;
};
