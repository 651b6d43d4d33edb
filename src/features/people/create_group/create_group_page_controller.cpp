/*
 * Turns the friends picked into a new group or, for a single pick, into a chat with that friend.
 * Friend rows come from a registered contacts page, or else from one read of the contact list, and
 * both ways end in setFriendRows, which also drops picks that no longer have a row. togglePick
 * changes the picks, and createGroupCommit checks the name and then acts on how many there are.
 * Both outcomes lead back to the root tabs.
 */
#include "features/people/create_group/create_group_page_controller.h"

#include <QTimer>

#include "features/people/common/people_rules.h"
#include "features/people/contacts/contacts_page_controller.h"
#include "foundation/language.h"
#include "foundation/tn_text_limit.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

CreateGroupPageController::CreateGroupPageController(QObject *parent)
    : FrameworkController(parent)
{
}

void CreateGroupPageController::onInit()
{
    // The friends of an open contacts page, followed while it lives; else read here.
    if (auto *contacts = Registry::instance().find<ContactsPageController>()) {
        // Taken once by hand, because the signal below tells only of later changes.
        setFriendRows(contacts->friendRows());
        // Qt ends this connection when either object is destroyed, so the captured pointer is not
        // used after the contacts page is gone.
        connect(contacts, &ContactsPageController::friendsChanged, this,
                [this, contacts] { setFriendRows(contacts->friendRows()); });
        return;
    }
    ServiceLink::instance()->contactList(this, [this](const TNImResult<QList<UserModelFriend>> &r) {
        if (r.ok() && r.data)
            setFriendRows(*r.data);
    });
}

void CreateGroupPageController::setFriendRows(const QList<UserModelFriend> &rows)
{
    m_rows = rows;
    setFriends(PeopleRules::friendVariants(rows));
    // A friend who is gone can no longer be picked.
    QStringList picked = m_picked;
    // Picks A, B, C with rows left for A and C become A, C, in the order they were picked.
    picked.removeIf([&](const QString &id) {
        return std::none_of(rows.cbegin(), rows.cend(), [&](const UserModelFriend &r) { return r.userID == id; });
    });
    setPicked(picked);
}

void CreateGroupPageController::togglePick(const QString &userID)
{
    QStringList picked = m_picked;
    // A picked ID can be taken off without a lookup, but a new one must be among the rows, so that
    // a single pick can later be found there.
    if (picked.contains(userID))
        picked.removeAll(userID);
    else if (std::any_of(m_rows.cbegin(), m_rows.cend(), [&](const UserModelFriend &r) { return r.userID == userID; }))
        picked.append(userID);
    setPicked(picked);
}

void CreateGroupPageController::createGroupCommit()
{
    // Tested before the picks are counted, so a single pick also needs a name.
    if (!NotEmptyUtil::strNotEmpty(m_groupName)) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("group_chat_name"))
                                  + LanguageConfig::translate(QStringLiteral("isEmpty")));
        return;
    }
    // A second press while a group is being created stops here; otherwise it would send a second
    // creation.
    if (m_picked.isEmpty() || m_creating)
        return;
    if (m_picked.size() == 1) {
        const auto it = std::find_if(m_rows.cbegin(), m_rows.cend(),
                                     [&](const UserModelFriend &r) { return r.userID == m_picked.first(); });
        if (it == m_rows.cend()) {
            setPicked({});
            return;
        }
        // Copied because going back to the root tabs can end this page and its rows before the
        // timer fires.
        const UserModelFriend row = *it;
        Navigator::instance()->until(QStringLiteral("/root-tabbar"));
        // The timer belongs to the Navigator rather than to this page, whose end would cancel it.
        // The chat opens 300 ms after the way back has begun, so it comes on top of the root tabs.
        QTimer::singleShot(300, Navigator::instance(), [row] {
            UiPort::instance()->openRoute(QStringLiteral("/tn-user-chat-page"),
                                          QVariantMap{{QStringLiteral("id"), row.userID},
                                                      {QStringLiteral("type"), QStringLiteral("user")},
                                                      {QStringLiteral("avatar"), row.avatar},
                                                      {QStringLiteral("showName"), row.name.isEmpty() ? row.userID : row.name},
                                                      {QStringLiteral("isFromChatListPage"), false},
                                                      {QStringLiteral("lastMsgID"), QVariant()}});
        });
        return;
    }
    setCreating(true);
    ServiceLink::instance()->createGroup(m_groupName, QStringLiteral("Public"), m_picked, this,
                                         [this](const TNImResult<QString> &r) {
        // Cleared on success and failure alike. After a failure the name and the picks are still
        // there for another try.
        setCreating(false);
        if (!r.ok()) {
            UiPort::instance()->toast(r.userText());
            return;
        }
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("group_created")));
        Navigator::instance()->until(QStringLiteral("/root-tabbar"));
    });
}
