/*
 * Holds the state of the group creation page as properties the view binds to. The view may write
 * only the name; picks change through togglePick, and createGroupCommit reads both when the user
 * confirms. The creating flag is raised while a group request is under way.
 */
#pragma once

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/framework_controller.h"
#include "framework/tn_property.h"
#include "models/chat_records.h"

// A group chat named here from picked friends, or, with one friend picked, the chat with that
// friend.
class CreateGroupPageController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList friends READ friends NOTIFY friendsChanged)
    Q_PROPERTY(QStringList picked READ picked NOTIFY pickedChanged)
    Q_PROPERTY(QString groupName READ groupName WRITE setGroupName NOTIFY groupNameChanged)
    Q_PROPERTY(bool creating READ creating NOTIFY creatingChanged)
    TN_PROPERTY(QVariantList, friends, setFriends, QVariantList())
    TN_PROPERTY(QStringList, picked, setPicked, QStringList())
    TN_PROPERTY(QString, groupName, setGroupName, QString())
    TN_PROPERTY(bool, creating, setCreating, false)
public:
    explicit CreateGroupPageController(QObject *parent = nullptr);

    Q_INVOKABLE void togglePick(const QString &userID);
    Q_INVOKABLE void createGroupCommit();

signals:
    void friendsChanged();
    void pickedChanged();
    void groupNameChanged();
    void creatingChanged();

protected:
    void onInit() override;

private:
    // Both sources of friends pass through here, so m_rows, the friends shown and the picks stay
    // in step.
    void setFriendRows(const QList<UserModelFriend> &rows);
    // Typed rows behind the friends property, used to check picks and to find the single friend's
    // name and avatar.
    QList<UserModelFriend> m_rows;
};
