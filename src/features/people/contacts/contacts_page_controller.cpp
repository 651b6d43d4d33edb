/*
 * Keeps the friends, the service accounts and the friend requests current while the contacts page
 * is open. onInit registers for friendship events and starts the first loads; later events either
 * edit the rows held or read them again. Friends are held twice, as typed rows for other
 * controllers and as maps for the view, and setFriendRows writes both. Requests arrive in two
 * steps, first the client's list and then the service's profiles, both guarded by one load number.
 * Opening the request list stores the read keys that later loads compare with.
 */
#include "features/people/contacts/contacts_page_controller.h"

#include <QJsonObject>

#include "foundation/shared_preferences.h"
#include "network/app_config.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"

ContactsPageController::ContactsPageController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void ContactsPageController::onInit()
{
    TNBaseGetXController::onInit();
    // Registered before the first loads start, so a change that happens while they run is still
    // reported. onClose undoes it.
    ServiceLink::instance()->addFriendObserver(this, this);
    onRefresh();
    requestFriendVirifyList();
}

void ContactsPageController::onClose()
{
    ServiceLink::instance()->removeFriendObserver(this);
    TNBaseGetXController::onClose();
}

QStringList ContactsPageController::serviceAccountIDs()
{
    QStringList ids;
    // "a, b,,c" gives a, b and c: empty parts are skipped and the blanks around an ID are cut.
    for (const QString &id : AppConfig::instance().customerServiceAccount().split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.append(id.trimmed());
    return ids;
}

void ContactsPageController::setFriendRows(const QList<UserModelFriend> &rows)
{
    // The typed rows are replaced before the property, because listeners of friendsChanged, such
    // as the group creation page, read friendRows() back at that moment. Going around this method
    // would let the two lists drift apart.
    m_friendRows = rows;
    setFriends(PeopleRules::friendVariants(rows));
}

void ContactsPageController::onRefresh()
{
    ServiceLink::instance()->contactList(this, [this](const TNImResult<QList<UserModelFriend>> &r) {
        // A failed read keeps the friends shown.
        if (r.ok() && r.data)
            setFriendRows(*r.data);
        // Runs after a failed read too, since the accounts do not depend on the friend list.
        // refreshFinished reports the contact list only and does not wait for this request.
        requestOfficialServiceList();
        emit refreshFinished(r.ok());
    });
}

void ContactsPageController::requestOfficialServiceList()
{
    const QStringList ids = serviceAccountIDs();
    if (ids.isEmpty())
        return;
    TNCommand command = TNCommand::session(QStringLiteral("get_User_Other_Profile"));
    command.set(QStringLiteral("list"), ids);
    ServiceLink::instance()->post(command, this, [this, ids](const TNRespones<> &r) {
        if (!r.isSuccess || !r.json)
            return;
        QList<UserModelFriend> rows;
        // The rows follow the order of the configured IDs, not that of the answer. The list ends
        // at the first account without a usable profile.
        for (const QString &id : ids) {
            const auto row = PeopleRules::friendFromProfile(id, *r.json);
            if (!row)
                break;
            rows.append(*row);
        }
        setServiceAccounts(PeopleRules::friendVariants(rows));
    });
}

QString ContactsPageController::readStoreKey() const
{
    const auto &profile = Userservice::instance()->userProfileModel();
    // The user's ID in the key keeps the read marks of several accounts on one device apart.
    // Without a profile the key is the bare prefix.
    return QStringLiteral("friendRequestRead-") + (profile ? profile->ID : QString());
}

QSet<QString> ContactsPageController::readKeys() const
{
    const QStringList list = SharedPreferencesTool::getStringList(readStoreKey());
    return QSet<QString>(list.cbegin(), list.cend());
}

void ContactsPageController::markRead(const QList<TNFriendApplication> &listed)
{
    // Only the requests still pending are kept, so the stored list never grows without bound.
    QStringList keys;
    for (const TNFriendApplication &a : listed)
        keys.append(a.readKey());
    SharedPreferencesTool::putStringList(readStoreKey(), keys);
}

void ContactsPageController::requestFriendVirifyList()
{
    // If load 2 starts before load 1 has answered, the late answer of 1 finds the counter at 2 and
    // is dropped, so it cannot put an older list over a newer one.
    const int load = ++m_applicationLoad;
    ServiceLink::instance()->friendApplications(this, [this, load](const TNImResult<V2TimFriendApplicationResult> &r) {
        if (load != m_applicationLoad || !r.ok() || !r.data)
            return;
        QList<TNFriendApplication> listed = PeopleRules::listedApplications(r.data->friendApplicationList);
        // The badge need not wait for the profiles: they change only avatar and name, while a read
        // key is built from the user ID and the time.
        setPendingRequestCount(PeopleRules::pendingBadge(listed, readKeys()));
        QStringList ids;
        for (const TNFriendApplication &a : listed)
            ids.append(a.userID);
        m_applications = listed;
        // Shown at once with the client's own names and faces; the profile answer refines the rows
        // and emits again.
        emit applicationsChanged();
        if (ids.isEmpty())
            return;
        TNCommand command = TNCommand::session(QStringLiteral("get_User_Other_Profile"));
        command.set(QStringLiteral("list"), ids);
        ServiceLink::instance()->post(command, this, [this, load](const TNRespones<> &p) {
            // The number is checked a second time because m_applications may by now hold the rows
            // of a newer load.
            if (load != m_applicationLoad || !p.isSuccess || !p.json)
                return;
            const QJsonObject list = p.json->value(QStringLiteral("list")).toObject();
            for (TNFriendApplication &a : m_applications) {
                const QJsonObject entry = list.value(a.userID).toObject();
                const QJsonValue avatar = entry.value(QStringLiteral("avatar"));
                const QJsonValue name = entry.value(QStringLiteral("name"));
                // Rows before this point keep the service's values, while this one and those after
                // it stay as the client gave them.
                if (!avatar.isString() || !name.isString())
                    break;
                a.avatar = avatar.toString();
                // An empty name from the service leaves the nickname or ID that listedApplications
                // chose.
                if (!name.toString().isEmpty())
                    a.name = name.toString();
            }
            emit applicationsChanged();
        });
    });
}

void ContactsPageController::showFriendApplyList()
{
    QVariantList list;
    for (const TNFriendApplication &a : m_applications)
        list.append(a.toVariant());
    // The keys are stored before the badge is cleared. A load still under way reads them when its
    // answer comes, so it does not count these requests as unread again.
    markRead(m_applications);
    setPendingRequestCount(0);
    UiPort::instance()->openRoute(QStringLiteral("/contacts-page/friend-verify-list"),
                                  QVariantMap{{QStringLiteral("userFriendApplicationList"), list}});
}

void ContactsPageController::openBlockList()
{
    UiPort::instance()->openRoute(QStringLiteral("/contacts-page/block-list"), QVariantMap());
}

void ContactsPageController::openSearch()
{
    UiPort::instance()->openRoute(QStringLiteral("/contacts-page/search-friend"), QVariantMap());
}

void ContactsPageController::openFriend(const QString &userID)
{
    const auto &profile = Userservice::instance()->userProfileModel();
    // While no profile is loaded, isSelf is false for whichever user is opened.
    UiPort::instance()->openRoute(QStringLiteral("/user-profile"),
                                  QVariantMap{{QStringLiteral("userID"), userID},
                                              {QStringLiteral("isSelf"), profile && profile->ID == userID}});
}

void ContactsPageController::openServiceAccount(const QString &userID)
{
    // The chat takes its avatar and title from the row shown, so an ID that is not among the
    // service accounts opens nothing.
    for (const QVariant &v : m_serviceAccounts) {
        const QVariantMap row = v.toMap();
        if (row.value(QStringLiteral("userID")).toString() != userID)
            continue;
        UiPort::instance()->openRoute(QStringLiteral("/tn-user-chat-page"),
                                      QVariantMap{{QStringLiteral("id"), userID},
                                                  {QStringLiteral("type"), QStringLiteral("user")},
                                                  {QStringLiteral("avatar"), row.value(QStringLiteral("avatar"))},
                                                  {QStringLiteral("showName"), row.value(QStringLiteral("name"))},
                                                  {QStringLiteral("lastMsgID"), QString()}});
        return;
    }
}

void ContactsPageController::imLoginSuccessed()
{
    onRefresh();
}

void ContactsPageController::imFriendListDeleted(const QStringList &userIDs)
{
    // Works on a copy, so that the change goes through setFriendRows and reaches the view. No new
    // read is needed.
    QList<UserModelFriend> rows = m_friendRows;
    rows.removeIf([&](const UserModelFriend &r) { return userIDs.contains(r.userID); });
    setFriendRows(rows);
}

void ContactsPageController::imFriendApplicationListAdded()
{
    requestFriendVirifyList();
}

void ContactsPageController::imFriendApplicationListDeleted()
{
    requestFriendVirifyList();
}

void ContactsPageController::imFriendListAdded(const QList<V2TimFriendInfo> &infos)
{
    QStringList ids;
    for (const V2TimFriendInfo &info : infos)
        ids.append(info.userID);
    if (ids.isEmpty())
        return;
    // Only the IDs are taken from the event; avatar, name and signature come from the service, as
    // friendFromProfile expects.
    TNCommand command = TNCommand::session(QStringLiteral("get_User_Other_Profile"));
    command.set(QStringLiteral("list"), ids);
    ServiceLink::instance()->post(command, this, [this, ids](const TNRespones<> &r) {
        QList<UserModelFriend> added;
        for (const QString &id : ids) {
            const auto row = r.isSuccess && r.json ? PeopleRules::friendFromProfile(id, *r.json) : std::nullopt;
            // All or nothing: a failed request, or one ID without a usable profile, discards the
            // rows gathered so far and reads the whole contact list instead.
            if (!row) {
                onRefresh();
                return;
            }
            added.append(*row);
        }
        // Merged into the rows held now, not those held when the request was sent, so changes made
        // in between are kept.
        setFriendRows(PeopleRules::mergeFriends(m_friendRows, added));
    });
}
