#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_property.h"
#include "services/session/user_service.h"

// The blocked authors of the signed-in user: a row per author, unblocked by a swipe or a button,
// opened on their profile. Follows every change of the block list while open.
class MyBlockAuthorController : public TNBaseGetXController, public UserProfileObserver
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList authorList READ authorList NOTIFY authorListChanged)
    TN_PROPERTY(QVariantList, authorList, setAuthorList, QVariantList())
public:
    explicit MyBlockAuthorController(QObject *parent = nullptr);

    Q_INVOKABLE void onRefresh();
    // Unblocks the author of that ID (rows are found by ID, not by their place).
    Q_INVOKABLE void cancelBlockAuthor(const QString &userID);
    Q_INVOKABLE void toOtherProfile(const QString &userID);

    void blockAuthotChanged(const QVariantList &list) override;

signals:
    void authorListChanged();
    // A load ended (the list's pull-down header closes).
    void refreshFinished(bool ok);

protected:
    void onInit() override;
    void onClose() override;

private:
    QStringList shownIds() const;
    void settlePlaceHold();
    QStringList m_pending; // IDs whose unblock is on its way
};
