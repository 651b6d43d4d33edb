#pragma once

#include <QtQml/qqmlregistration.h>

#include "framework/route.h"
#include "framework/tn_property.h"
#include "services/session/user_service.h"

// The me tab: the user's header, level and paid points, and the entries to the user's pages.
// Fresh assets are asked for each time the tab comes into view.
class PersonalController : public UserProfileObserverMixin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root page's binding")
    Q_PROPERTY(QString nickname READ nickname NOTIFY nicknameChanged)
    Q_PROPERTY(QString userID READ userID NOTIFY userIDChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY avatarChanged)
    Q_PROPERTY(QString bgImage READ bgImage NOTIFY bgImageChanged)
    Q_PROPERTY(QString level READ level NOTIFY levelChanged)
    Q_PROPERTY(QString creditPaid READ creditPaid NOTIFY creditPaidChanged)
    TN_PROPERTY(QString, nickname, setNickname, QString())
    TN_PROPERTY(QString, userID, setUserID, QString())
    TN_PROPERTY(QString, avatar, setAvatar, QString())
    TN_PROPERTY(QString, bgImage, setBgImage, QString())
    TN_PROPERTY(QString, level, setLevel, QString())
    TN_PROPERTY(QString, creditPaid, setCreditPaid, QStringLiteral("0"))
public:
    explicit PersonalController(QObject *parent = nullptr);

    void userAssetsModelUpdate(const TNUserAssertsModel &assets) override;
    void userProfileModelUpdate(const TNUserProfileModel &profile) override;
    void userLogout() override;

    // The view tells whether the tab is in view; each time it comes into view the assets reload.
    Q_INVOKABLE void setShown(bool shown);
    Q_INVOKABLE void refreshAssetModel();
    Q_INVOKABLE void showImagePreview(bool isAvatar = true);
    // Runs the entry of that key ("personal_homepage", "edit_setting", "my_assets", ...).
    Q_INVOKABLE void itemClick(const QString &key);
    Q_INVOKABLE void toMyRolesPage();

signals:
    void nicknameChanged();
    void userIDChanged();
    void avatarChanged();
    void bgImageChanged();
    void levelChanged();
    void creditPaidChanged();

protected:
    void onReady() override;

private:
    bool m_shown = false;
};

// The tab's controller lives as long as the root page; "/personal" shows the same one.
RouteBinding personalBinding();
