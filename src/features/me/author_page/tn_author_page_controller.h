#pragma once

#include <QtQml/qqmlregistration.h>

#include "framework/tn_property.h"
#include "services/session/user_service.h"

// The creator centre: the user's header and creator-points balance, and the entries to the two
// popularity rankings, the mall and the orders. It asks the service nothing: the balance is what
// the session holds, and it follows every assets broadcast while the page is open.
class TNAuthorPageController : public UserProfileObserverMixin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString balance READ balance NOTIFY balanceChanged)
    Q_PROPERTY(QString nickname READ nickname NOTIFY profileChanged)
    Q_PROPERTY(QString userID READ userID NOTIFY profileChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY profileChanged)
    TN_PROPERTY(QString, balance, setBalance, QStringLiteral("0"))
public:
    explicit TNAuthorPageController(QObject *parent = nullptr);

    QString nickname() const;
    QString userID() const;
    QString avatar() const;

    void userAssetsModelUpdate(const TNUserAssertsModel &assets) override;
    void userProfileModelUpdate(const TNUserProfileModel &) override { emit profileChanged(); }

    // 0 character ranking, 1 scene ranking, 2 the mall, 3 the orders; any other index does nothing.
    Q_INVOKABLE void optionClick(int index);
    // Copies the bare user ID.
    Q_INVOKABLE void copyUserId();

signals:
    void balanceChanged();
    void profileChanged();

protected:
    void onInit() override;
};
