/*
 * Runs the user's session from sign-in to sign-out and holds its profile and assets in memory,
 * with a copy in the shared preferences. A sign-in passes through userLogin, the messaging login,
 * the profile request and the assets request; records and credentials are saved only when all four
 * have succeeded. Being signed in means that both records are present, which checkWhetherLogin
 * turns into the login flag. Changes reach the rest of the program both as Qt signals and as calls
 * to the registered observers. Messaging and the overlay are reached through replaceable hooks,
 * which are tested before use.
 */
#include "services/session/user_service.h"

#include "services/link/tn_command.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimer>

#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/tn_logger.h"
#include "framework/navigator.h"
#include "foundation/tn_json.h"
#include "framework/registry.h"
#include "framework/tn_lifetime.h"
#include "network/app_config.h"
#include "network/dio_util.h"
#include "services/session/credential_store.h"
#include "services/session/database_service.h"
#include "services/session/official_bot_service.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

namespace {
const QString quickLoginKey = QStringLiteral("QuickLoginController");
const QString quickLoginRoute = QStringLiteral("/quick-login");

bool isDigits(const QString &text)
{
    // 19 digits is the length of the largest signed 64-bit number. Empty text, a sign or a space
    // fails the match.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,19}$"));
    return digits.match(text).hasMatch();
}

bool quickLoginOpen()
{
    return Registry::instance().isRegisteredKey(quickLoginKey);
}

void showOverlay()
{
    // Calling an empty std::function throws, so a hook that was reset must be skipped.
    if (Userservice::overlayHooks().show)
        Userservice::overlayHooks().show();
}

void closeOverlay()
{
    if (Userservice::overlayHooks().close)
        Userservice::overlayHooks().close();
}

QString textOf(const QJsonObject &json, const char *key)
{
    // The server may send an ID as text or as a number: "42" and 42 both give "42". A missing key
    // or another type gives a null string, which isDigits rejects.
    const QJsonValue v = json.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toInteger());
    return {};
}

// Cuts a text to at most `maxBytes` UTF-8 bytes at a character boundary.
QString truncateToBytes(const QString &text, int maxBytes)
{
    QString out;
    int bytes = 0;
    for (int i = 0; i < text.size();) {
        // A character outside the basic plane takes two UTF-16 units; both are taken together,
        // since half a pair is no valid text.
        const int len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, len);
        const int size = ch.toUtf8().size();
        // Stops at the first character that does not fit, so the result stays a prefix. With a
        // limit of 500, a text of three-byte characters is cut after 166 of them, at 498 bytes.
        if (bytes + size > maxBytes)
            break;
        out += ch;
        bytes += size;
        i += len;
    }
    return out;
}

void later(QObject *context, std::function<void()> f)
{
    // Runs on a later turn of the event loop, and not at all if the context is destroyed first.
    QTimer::singleShot(0, context, std::move(f));
}
}

Userservice::Userservice(QObject *parent)
    : QObject(parent)
{
}

Userservice *Userservice::instance()
{
    Registry &registry = Registry::instance();
    if (!registry.isRegistered<Userservice>()) {
        auto *service = new Userservice();
        // Registered before onInit, so that code reached from the automatic sign-in finds this
        // object through instance() and does not create a second one.
        registry.putObject(Registry::keyOf<Userservice>(), service, 0);
        service->onInit();
    }
    return registry.find<Userservice>();
}

SessionImHooks &Userservice::imHooks()
{
    static SessionImHooks hooks;
    return hooks;
}

SessionOverlayHooks &Userservice::overlayHooks()
{
    // By default the app-wide loading overlay; each close closes the newest one shown.
    static QList<std::function<void()>> handles;
    static SessionOverlayHooks hooks{
        [] { handles.append(TNLoading::show()); },
        [] {
            // A close without a matching show does nothing. The handle leaves the list before it
            // is called, so it cannot be used twice.
            if (!handles.isEmpty())
                handles.takeLast()();
        },
    };
    return hooks;
}

bool Userservice::hasStoredCredentials() const
{
    return !TNCredentialStore::storedEmail().trimmed().isEmpty() && TNCredentialStore::instance().hasStoredPassword();
}

void Userservice::onInit()
{
    if (!hasStoredCredentials())
        return;
    const QString email = TNCredentialStore::storedEmail();
    TNCredentialStore::instance().readPassword(this, [this, email](const QString &password) {
        // The address is stored but no usable password came back, so this ends like a failed
        // sign-in and no request is sent.
        if (password.trimmed().isEmpty()) {
            failAutomatic(quickLoginOpen());
            return;
        }
        userLogin(email, password);
    });
}

void Userservice::setLogin(bool value)
{
    if (m_isLogin == value)
        return;
    m_isLogin = value;
    emit loginChanged();
}

void Userservice::failAutomatic(bool quickLoginWasOpen)
{
    // A sign-in that ends without a session leaves nobody signed in, so no screen sends a
    // command with an empty ID; without the sign-in page open, the page opens.
    checkWhetherLogin();
    // The page is opened only if it was closed both when the sign-in began and now, which avoids a
    // second copy on top of the first.
    if (!m_isLogin && !quickLoginWasOpen && !quickLoginOpen())
        Navigator::instance()->toNamed(quickLoginRoute, QVariantMap());
}

void Userservice::userLogin(const QString &email, const QString &password, int connectCount, QObject *context,
                            std::function<void(bool)> done)
{
    // Wrapped once here and handed on through the retries, which is why they pass no context of
    // their own. The wrapper also accepts an empty callback, so later code may call it unchecked.
    const std::function<void(bool)> finish = TNLifetime::guarded(context, [done](bool ok) {
        if (done)
            done(ok);
    });
    const QVariantMap command = TNCommand::signIn(QStringLiteral("login"))
                                    .set(QStringLiteral("username"), email)
                                    .set(QStringLiteral("userpass"), password)
                                    .set(QStringLiteral("method"), QStringLiteral("email"))
                                    .toMap();
    // Read before the request, because the user may open or leave the page while the reply is
    // pending.
    const bool pageWasOpen = quickLoginOpen();
    showOverlay();
    TNPostOptions options;
    options.timeoutMs = loginTimeoutMs;
    DioUtil::instance()->post(command, this, [=, this](const TNRespones<> &r) {
        if (!r.isSuccess) {
            closeOverlay();
            if (connectCount >= 2) {
                // If the page was open, the user is already where a new try can be made, so only
                // the message is shown.
                if (!pageWasOpen) {
                    setLogin(false);
                    if (!quickLoginOpen())
                        Navigator::instance()->toNamed(quickLoginRoute, QVariantMap());
                }
                TNToast::showText(r.error);
                finish(false);
                return;
            }
            const QStringList lines = AppConfig::instance().apiLines();
            ApiLine::setCurrent(connectCount % 2 == 0 ? lines.value(0) : lines.value(1));
            // The overlay of this attempt is already closed and the next attempt shows its own, so
            // shows and closes stay paired.
            userLogin(email, password, connectCount + 1, nullptr, finish);
            return;
        }
        Log::d(QStringLiteral("当前hostUrl --- > ") + ApiLine::current());
        const QJsonObject json = r.json.value_or(QJsonObject());
        // The overlay stays open from here on; finishLogin closes it on success and in its failure
        // path.
        finishLogin(email, password, textOf(json, "ID"), textOf(json, "verify"), textOf(json, "secretkey"),
                    pageWasOpen, finish);
    }, options);
}

void Userservice::finishLogin(const QString &email, const QString &password, const QString &id, const QString &verify,
                              const QString &secretkey, bool quickLoginWasOpen, std::function<void(bool)> done)
{
    // Shared end of the failing steps. Nothing has been saved when it runs, so failAutomatic
    // judges the login state by the records held before this sign-in.
    auto fail = [this, quickLoginWasOpen, done](const QString &text) {
        closeOverlay();
        TNToast::showText(text);
        failAutomatic(quickLoginWasOpen);
        done(false);
    };
    if (!isDigits(id)) {
        fail(Api::unKnowErrowTip());
        return;
    }
    // The messaging sign-in answers over the network: the service may be gone by then.
    auto afterIm = [=, this, self = QPointer<Userservice>(this)](int code, const QString &desc) {
        if (!self)
            return;
        if (code != 0) {
            fail(desc);
            return;
        }
        // The ID and verify value are passed along explicitly, because m_profile does not hold
        // those of this sign-in yet.
        requestUserProfileModel(id, verify, this, [=, this](const TNRespones<TNUserProfileModel> &profile) {
            if (!profile.isSuccess || !profile.data) {
                fail(profile.error);
                return;
            }
            requestUserAssetsModel(this, [=, this](const TNRespones<TNUserAssertsModel> &assets) {
                if (!assets.isSuccess || !assets.data) {
                    fail(assets.error);
                    return;
                }
                // The profile reply is combined with the three values of the sign-in reply, which
                // take precedence over whatever the profile carried.
                TNUserProfileModel model = *profile.data;
                model.ID = id;
                model.secretkey = secretkey;
                model.verify = verify;
                // Both records must be in place before checkWhetherLogin, which needs the two of
                // them. With the assets saved first, an observer told of the new profile already
                // finds the matching assets.
                saveUserAssertsInfo(*assets.data);
                saveUserProfileInfo(model);
                checkWhetherLogin();
                // Put off to the event loop, so the follow-up requests and userLogined do not run
                // in the middle of the steps below.
                later(this, [this] { messaageHandler(); });
                // Credentials are kept only at this point, so a failed sign-in does not replace
                // the ones stored earlier.
                TNCredentialStore::saveEmail(email);
                TNCredentialStore::instance().savePassword(password);
                closeOverlay();
                Navigator::instance()->until(QStringLiteral("/root-tabbar"));
                done(true);
            }, id, verify);
        });
    };
    if (imHooks().login)
        imHooks().login(id, secretkey, afterIm);
    else
        later(this, [afterIm] { afterIm(0, QString()); });
}

void Userservice::requestUserProfileModel(const QString &userId, const QString &verify, QObject *context,
                                          ProfileHandler done)
{
    QVariantMap command = TNCommand::session(QStringLiteral("get_User_Self_Profile"), m_profile ? &*m_profile : nullptr).toMap();
    // Inserting replaces a value already in the map, so the arguments win over those of a profile
    // held in memory.
    command.insert(QStringLiteral("ID"), userId);
    command.insert(QStringLiteral("verify"), verify);
    DioUtil::instance()->post<TNUserProfileModel>(command, context, std::move(done));
}

void Userservice::requestUserAssetsModel(QObject *context, AssetsHandler done, const QString &uid, const QString &verify)
{
    QVariantMap command = TNCommand::session(QStringLiteral("get_User_Info"), m_profile ? &*m_profile : nullptr).toMap();
    // Tests for null and not for empty: an omitted argument is null and leaves the command's own
    // value untouched.
    if (!uid.isNull())
        command.insert(QStringLiteral("ID"), uid);
    if (!verify.isNull())
        command.insert(QStringLiteral("verify"), verify);
    DioUtil::instance()->post<TNUserAssertsModel>(command, context, std::move(done));
}

void Userservice::saveUserProfileInfo(const TNUserProfileModel &profile)
{
    // The stored copy leaves out the session token and the instant-messaging signature.
    TNUserProfileModel stored = profile;
    stored.secretkey = QString();
    stored.verify = QString();
    QJsonObject json = TNJsonUtil::toQJson(stored.toJson()).toObject();
    // Clearing the fields empties the values; removing the keys also keeps their names out of the
    // stored object. The copy in memory keeps both values, which requests and messaging need.
    json.remove(QStringLiteral("secretkey"));
    json.remove(QStringLiteral("verify"));
    SharedPreferencesTool::putObject(profileKey, json);
    // Set before the signal and the calls below, since they and their receivers read m_profile.
    m_profile = profile;
    emit profileChanged();
    updateUserProfile();
    updateInfoToIm();
}

void Userservice::saveUserAssertsInfo(const TNUserAssertsModel &assets)
{
    SharedPreferencesTool::putObject(assetsKey, TNJsonUtil::toQJson(assets.toJson()).toObject());
    m_assets = assets;
    emit assetsChanged();
    // Emits assetsChanged again after the observers have run, so one save sends the signal twice
    // and receivers must tolerate the repeat.
    updateuserAsset();
}

void Userservice::updateUserProfile()
{
    if (!m_profile)
        return;
    // A copy, so all observers get the same values even if one of them saves a new profile or
    // clears the session in its hook.
    const TNUserProfileModel profile = *m_profile;
    for (UserProfileObserver *o : liveObservers())
        o->userProfileModelUpdate(profile);
}

void Userservice::updateuserAsset()
{
    if (!m_assets)
        return;
    const TNUserAssertsModel assets = *m_assets;
    for (UserProfileObserver *o : liveObservers())
        o->userAssetsModelUpdate(assets);
    // Callers that changed the assets in place through mutableAssets() come here directly, so the
    // signal has to be sent here too.
    emit assetsChanged();
}

void Userservice::updateInfoToIm()
{
    if (!m_profile || !imHooks().setSelfInfo)
        return;
    const TNUserProfileModel &p = *m_profile;
    bool ok = false;
    // A missing gender and one that is no number both become 2: null gives 2, "1" gives 1, "abc"
    // gives 2.
    int gender = (p.gender.isNull() ? QStringLiteral("2") : p.gender).toInt(&ok);
    if (!ok)
        gender = 2;
    imHooks().setSelfInfo(p.ID, p.name, p.avatar, truncateToBytes(p.signature.isNull() ? QString() : p.signature, 500),
                          gender, [](int code, const QString &) {
                              if (code != 0)
                                  TNToast::showText(LanguageConfig::translate(QStringLiteral("IM_user_information_synchronization"))
                                                    + QStringLiteral(" - ") + QString::number(code));
                          });
}

void Userservice::checkWhetherLogin()
{
    setLogin(m_profile.has_value() && m_assets.has_value());
}

// Follow-up work of a completed sign-in. It opens the user's database first, then starts messaging
// or, without that hook, loads the communities directly, and tells the observers last. The
// requests it starts are not awaited, so observers cannot count on their results in userLogined.
void Userservice::messaageHandler()
{
    if (m_profile)
        TNDatabaseService::instance()->initDB(m_profile->ID);
    if (imHooks().connect)
        imHooks().connect();
    else
        getJoinedCommunity();
    OfficialBotService *official = OfficialBotService::instance();
    // The experience request starts when the list request has ended, even if that one failed.
    official->getOfficialProfile(this, [official] { official->getOfficialExp(); });
    QTimer::singleShot(1000, this, &Userservice::noticesRefreshDue);
    for (UserProfileObserver *o : liveObservers())
        o->userLogined();
}

void Userservice::clear(QObject *context, std::function<void()> done)
{
    // The records and the login flag go before the signals, so a receiver that reads the session
    // finds it already empty.
    m_assets.reset();
    m_profile.reset();
    setLogin(false);
    emit profileChanged();
    emit assetsChanged();
    // The next user must not see this user's database.
    TNDatabaseService::instance()->closeDB();
    SharedPreferencesTool::remove(assetsKey);
    SharedPreferencesTool::remove(profileKey);
    auto finish = TNLifetime::guarded(context, [done] {
        if (done)
            done();
    });
    // Observers and the caller hear of the sign-out only after the credential store has reported
    // back, not when clear() returns.
    TNCredentialStore::instance().clear(this, [this, finish] {
        for (UserProfileObserver *o : liveObservers())
            o->userLogout();
        finish();
    });
}

void Userservice::loginStatusInvalid()
{
    if (!quickLoginOpen())
        Navigator::instance()->toNamed(quickLoginRoute, QVariantMap());
}

bool Userservice::hasBlockedUser(const QString &authorId) const
{
    // Without assets there is no block list, so nobody counts as blocked.
    if (authorId.trimmed().isEmpty() || !m_assets)
        return false;
    for (const QVariant &v : m_assets->blockedAuthors()) {
        // Numeric IDs can arrive as doubles, whose default text may use an exponent, such as
        // 1e+06, and would then not equal an ID written in digits.
        const QString text = v.typeId() == QMetaType::Double ? TNJsonUtil::textForm(QJsonValue(v.toDouble())) : v.toString();
        if (text == authorId)
            return true;
    }
    return false;
}

void Userservice::setBlockAutorList(const QVariantList &list)
{
    // Stored before the broadcast, so hasBlockedUser already answers by the new list inside the
    // hooks. Without assets the list is only passed on, not kept.
    if (m_assets)
        m_assets->blockList = list;
    for (UserProfileObserver *o : liveObservers())
        o->blockAuthotChanged(list);
    if (imHooks().blockUserChanged)
        imHooks().blockUserChanged();
}

void Userservice::blockUserRequest(const QString &userId, QObject *context, std::function<void(const Envelope &)> done)
{
    if (!isDigits(userId)) {
        // Sent as an integer, so anything but digits fails here, before any request.
        const Envelope failure = DioUtil::failure(Api::kUndecodable, Api::unKnowErrowTip());
        // Delivered later, so the caller sees the same order as with a real request: the function
        // returns first, then the callback runs. With no context, the service's own life bounds
        // the call.
        later(context ? context : this, [done, failure] { done(failure); });
        return;
    }
    QVariantMap command = TNCommand::session(QStringLiteral("edit_User_AI_Block"), m_profile ? &*m_profile : nullptr).toMap();
    command.insert(QStringLiteral("editType"), 1);
    command.insert(QStringLiteral("userID"), userId.toLongLong());
    TNPostOptions options;
    options.enablePrint = true;
    DioUtil::instance()->post(command, context, std::move(done), options);
}

void Userservice::getJoinedCommunity(QObject *context, std::function<void(bool)> done)
{
    const std::function<void(bool)> finish = TNLifetime::guarded(context, [done](bool found) {
        if (done)
            done(found);
    });
    // Without the hook the result is false and the list stays as it was.
    if (!imHooks().joinedCommunities) {
        later(this, [finish] { finish(false); });
        return;
    }
    // The answer comes over the network: the service may be gone by then.
    imHooks().joinedCommunities([this, self = QPointer<Userservice>(this), finish](int code, const QStringList &groupIds) {
        if (!self)
            return;
        // The member starts at 999, so a first answer with code 0 also counts as a change.
        if (m_joinedCommunityCode != code) {
            m_joinedCommunityCode = code;
            emit joinedCommunityCodeChanged();
        }
        // The list is emptied and announced, then filled and announced again, so receivers see an
        // empty list in between. An answer without IDs leaves it empty, and the callback gets
        // false.
        m_joinedCommunityIds.clear();
        emit joinedCommunityIdsChanged();
        for (const QString &groupId : groupIds) {
            if (imHooks().unreadTopics) {
                imHooks().unreadTopics(groupId, [](const QStringList &unreadTopicIds) {
                    // Read when the unread topics arrive, so it reflects the announcement topics
                    // known at that moment.
                    const QStringList announcements = imHooks().announcementTopicIds ? imHooks().announcementTopicIds()
                                                                                    : QStringList();
                    for (const QString &topic : unreadTopicIds) {
                        if (announcements.contains(topic) && imHooks().setUnreadAnnouncementCount) {
                            // One match is enough: the count is set to 1 as a mark, not as a sum,
                            // and the remaining topics of this community are not examined.
                            imHooks().setUnreadAnnouncementCount(1);
                            return;
                        }
                    }
                });
            }
            m_joinedCommunityIds.append(groupId);
        }
        emit joinedCommunityIdsChanged();
        finish(!m_joinedCommunityIds.isEmpty());
    });
}

void Userservice::setJoinedCommunityIds(const QStringList &ids)
{
    // The comparison includes the order, so the same IDs in another order count as a change.
    if (m_joinedCommunityIds == ids)
        return;
    m_joinedCommunityIds = ids;
    emit joinedCommunityIdsChanged();
}

void Userservice::addObserver(UserProfileObserver *observer, QObject *lifetime)
{
    // Registration does not look for duplicates: an observer added twice is called twice per event
    // and needs two removals. A null lifetime object means it is never called.
    m_observers.append({observer, lifetime});
}

void Userservice::removeObserver(UserProfileObserver *observer)
{
    for (int i = 0; i < m_observers.size(); ++i) {
        if (m_observers.at(i).observer == observer) {
            m_observers.removeAt(i);
            return;
        }
    }
}

int Userservice::observerCount() const
{
    return int(liveObservers().size());
}

QList<UserProfileObserver *> Userservice::liveObservers() const
{
    // A snapshot, so a hook that changes the list does not disturb the broadcast.
    QList<UserProfileObserver *> list;
    for (const ObserverEntry &e : m_observers) {
        // The QPointer turns null when its object is destroyed. Such an entry stays in the list
        // but is skipped here.
        if (e.lifetime)
            list.append(e.observer);
    }
    return list;
}

void UserProfileObserverMixin::onInit()
{
    TNBaseGetXController::onInit();
    // The controller is both the observer and its own lifetime object, so it drops out of
    // broadcasts if it is destroyed without onClose.
    Userservice::instance()->addObserver(this, this);
}

void UserProfileObserverMixin::onClose()
{
    // Mirrors onInit in reverse: the observer leaves the list before the base class closes, so no
    // session event reaches a closed controller.
    Userservice::instance()->removeObserver(this);
    TNBaseGetXController::onClose();
}
