#pragma once

#include <QStringList>
#include <QVariantMap>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

struct V2TimFriendInfo;

// One row of the block list: the name shown (the nickname, or the user ID when there is none),
// the user ID and the face link ("" when none).
struct TNBlackList {
    QString name;
    QString userID;
    QString avatar;

    static TNBlackList fromFriend(const V2TimFriendInfo &info);
    QVariantMap toMap() const;
};

// The users on the messaging block list, each removed by its button; one who is also a blocked
// author is unblocked on the service too.
class BlockListController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    TN_PROPERTY(QVariantList, rows, setRows, QVariantList())
public:
    explicit BlockListController(QObject *parent = nullptr);

    Q_INVOKABLE void onRefresh();
    // Removes the user of that ID (rows are found by ID, not by their place).
    Q_INVOKABLE void delecItem(const QString &userID);

signals:
    void rowsChanged();
    void refreshFinished(bool ok);

protected:
    void onReady() override;

private:
    void blockUserAuthor(const QString &userID);
    QStringList m_pending;
};
