/*
 * Declares the two controllers behind the received friend requests, the list and the detail of one
 * request. The list holds maps ready for the view, while the detail turns its map back into a
 * typed request, whose ID and type the answer needs.
 */
#pragma once

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "features/people/common/people_rules.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The received friend requests handed over by the contacts page; follows its reloads while open.
class FriendVerifyListController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList applications READ applications NOTIFY applicationsChanged)
    TN_PROPERTY(QVariantList, applications, setApplications, QVariantList())
public:
    explicit FriendVerifyListController(QObject *parent = nullptr);
    Q_INVOKABLE void openDetail(int index);

signals:
    void applicationsChanged();

protected:
    void onInit() override;
};

// One friend request with its message, accepted or refused here.
class FriendVerifyDetailController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantMap application READ application CONSTANT)
public:
    explicit FriendVerifyDetailController(QObject *parent = nullptr);
    // The property is CONSTANT, so bindings are not told of changes: m_application has to be set
    // in onInit and left alone afterwards.
    QVariantMap application() const { return m_application.toVariant(); }

    Q_INVOKABLE void acceptFriend();
    Q_INVOKABLE void refuseFriend();
    Q_INVOKABLE void openProfile();

protected:
    void onInit() override;

private:
    // Common path of acceptFriend and refuseFriend, so both obey m_busy.
    void answer(bool accept);
    TNFriendApplication m_application;
    // True from sending an answer until it fails; a successful one leaves it set.
    bool m_busy = false;
};
