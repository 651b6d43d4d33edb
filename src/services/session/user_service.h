#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

#include "framework/tn_base_getx_controller.h"
#include "models/session_records.h"
#include "network/tn_respones.h"

// Hooks of the session's events; each does nothing unless overridden.
class UserProfileObserver
{
public:
    virtual ~UserProfileObserver() = default;
    virtual void userLogined() {}
    virtual void userProfileModelUpdate(const TNUserProfileModel &) {}
    virtual void userAssetsModelUpdate(const TNUserAssertsModel &) {}
    virtual void blockAuthotChanged(const QVariantList &) {}
    virtual void userLogout() {}
};

// What the session needs of instant messaging. The message service installs the real calls;
// until then every call succeeds at once on a later turn of the event loop.
struct SessionImHooks {
    using Result = std::function<void(int code, const QString &desc)>;
    std::function<void(const QString &userId, const QString &userSig, Result)> login;
    std::function<void(Result)> logout;
    // Sets the user's own profile in instant messaging.
    std::function<void(const QString &userId, const QString &nick, const QString &face,
                       const QString &signature, int gender, Result)> setSelfInfo;
    // Confirms the sign-in after the session is complete (the message service's connect).
    std::function<void()> connect;
    // Joined communities: the code and the group IDs.
    std::function<void(std::function<void(int code, const QStringList &groupIds)>)> joinedCommunities;
    // Topic IDs of a community whose unread count is above 0.
    std::function<void(const QString &groupId, std::function<void(const QStringList &unreadTopicIds)>)> unreadTopics;
    // The message observers hear that the block list changed / that the user logged out.
    std::function<void()> blockUserChanged;
    std::function<void()> postLogoutNotification;
    // Announcement topics and the unread-announcement mark of the message service.
    std::function<QStringList()> announcementTopicIds;
    std::function<void(int)> setUnreadAnnouncementCount;
};

// The loading overlay as the session uses it; the interface layer installs the real one.
struct SessionOverlayHooks {
    std::function<void()> show;
    std::function<void()> close;
};

// The signed-in session: sign-in with a fallback over the API lines, the user's profile and
// assets, the kept credentials, the block list, the joined communities and the observers of
// sign-in, profile, assets, block-list and sign-out events.
class Userservice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLogin READ isLogin NOTIFY loginChanged)
    Q_PROPERTY(int joinedCommunityCode READ joinedCommunityCode NOTIFY joinedCommunityCodeChanged)
    Q_PROPERTY(QStringList joinedCommunityIds READ joinedCommunityIds NOTIFY joinedCommunityIdsChanged)
public:
    using Envelope = TNRespones<>;
    using ProfileHandler = std::function<void(const TNRespones<TNUserProfileModel> &)>;
    using AssetsHandler = std::function<void(const TNRespones<TNUserAssertsModel> &)>;

    static inline const QString profileKey = QStringLiteral("TNUserProfileInfo");
    static inline const QString assetsKey = QStringLiteral("TNUserAssetsInfo");
    static constexpr int loginTimeoutMs = 20000;

    explicit Userservice(QObject *parent = nullptr);

    // The registered service; the first call registers it and starts the automatic sign-in.
    static Userservice *instance();
    static SessionImHooks &imHooks();
    static SessionOverlayHooks &overlayHooks();

    // Start: reads the kept credentials and, when both exist, signs in with them.
    void onInit();
    // Whether an e-mail and a password are kept (the root page's sign-in gate).
    bool hasStoredCredentials() const;

    bool isLogin() const { return m_isLogin; }
    const std::optional<TNUserProfileModel> &userProfileModel() const { return m_profile; }
    const std::optional<TNUserAssertsModel> &userAssertsModel() const { return m_assets; }
    // Points changed in place by a caller, then broadcast with updateuserAsset().
    TNUserAssertsModel *mutableAssets() { return m_assets ? &*m_assets : nullptr; }
    int joinedCommunityCode() const { return m_joinedCommunityCode; }
    QStringList joinedCommunityIds() const { return m_joinedCommunityIds; }

    // Signs in. `done` runs (while `context` lives) when this attempt and its retries have ended,
    // with whether the session is signed in.
    void userLogin(const QString &email, const QString &password, int connectCount = 0,
                   QObject *context = nullptr, std::function<void(bool)> done = {});
    void requestUserProfileModel(const QString &userId, const QString &verify, QObject *context, ProfileHandler done);
    void requestUserAssetsModel(QObject *context, AssetsHandler done, const QString &uid = QString(),
                                const QString &verify = QString());
    void saveUserProfileInfo(const TNUserProfileModel &profile);
    void saveUserAssertsInfo(const TNUserAssertsModel &assets);
    void updateUserProfile();
    void updateuserAsset();
    void updateInfoToIm();
    void checkWhetherLogin();
    void messaageHandler();
    // Local sign-out: records, kept credentials and the user's database go; observers hear it.
    void clear(QObject *context = nullptr, std::function<void()> done = {});
    // The session is no longer valid: opens "/quick-login" unless it is open. Needs no session
    // object, so the API client's handler can run before one exists.
    static void loginStatusInvalid();

    bool hasBlockedUser(const QString &authorId) const;
    void setBlockAutorList(const QVariantList &list);
    void blockUserRequest(const QString &userId, QObject *context, std::function<void(const Envelope &)> done);
    void getJoinedCommunity(QObject *context = nullptr, std::function<void(bool)> done = {});
    // Replaces the joined-community list (after a join or a leave the tab knows before the service).
    void setJoinedCommunityIds(const QStringList &ids);

    // Observers are called in registration order; one that is destroyed drops out.
    void addObserver(UserProfileObserver *observer, QObject *lifetime);
    void removeObserver(UserProfileObserver *observer);
    int observerCount() const;


signals:
    void loginChanged();
    void profileChanged();
    void assetsChanged();
    void joinedCommunityCodeChanged();
    void joinedCommunityIdsChanged();
    // One second after a sign-in has settled: the notices are worth fetching again.
    void noticesRefreshDue();

private:
    struct ObserverEntry {
        UserProfileObserver *observer = nullptr;
        QPointer<QObject> lifetime;
    };
    QList<UserProfileObserver *> liveObservers() const;
    void setLogin(bool value);
    void failAutomatic(bool quickLoginWasOpen);
    void finishLogin(const QString &email, const QString &password, const QString &id, const QString &verify,
                     const QString &secretkey, bool quickLoginWasOpen, std::function<void(bool)> done);

    std::optional<TNUserProfileModel> m_profile;
    std::optional<TNUserAssertsModel> m_assets;
    bool m_isLogin = false;
    int m_joinedCommunityCode = 999;
    QStringList m_joinedCommunityIds;
    QList<ObserverEntry> m_observers;
};

// Makes a page controller a session observer for exactly the life of its route.
class UserProfileObserverMixin : public TNBaseGetXController, public UserProfileObserver
{
    Q_OBJECT
public:
    explicit UserProfileObserverMixin(QObject *parent = nullptr)
        : TNBaseGetXController(parent)
    {
    }

protected:
    void onInit() override;
    void onClose() override;
};
