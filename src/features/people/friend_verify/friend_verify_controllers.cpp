/*
 * Shows the received friend requests and sends the user's answer to one of them. The list starts
 * from the route's arguments and then follows the contacts page; openDetail hands one row, as a
 * map, to the detail page. There both buttons end in answer(), which sends the reply, has the
 * contacts page read its requests again and goes back to it.
 */
#include "features/people/friend_verify/friend_verify_controllers.h"

#include <QTimer>

#include "features/people/contacts/contacts_page_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_results.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

FriendVerifyListController::FriendVerifyListController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void FriendVerifyListController::onInit()
{
    TNBaseGetXController::onInit();
    setApplications(RouteArguments::value(this, QStringLiteral("userFriendApplicationList")).toList());
    // A request answered or withdrawn meanwhile leaves the list.
    if (auto *contacts = Registry::instance().find<ContactsPageController>()) {
        // The signal also comes once the profiles have arrived, so better names and avatars reach
        // an open list too.
        connect(contacts, &ContactsPageController::applicationsChanged, this, [this, contacts] {
            QVariantList list;
            for (const TNFriendApplication &a : contacts->userFriendApplicationList())
                list.append(a.toVariant());
            setApplications(list);
        });
    }
}

void FriendVerifyListController::openDetail(int index)
{
    // The list may have been replaced by a shorter one since the view took this index.
    if (index < 0 || index >= m_applications.size())
        return;
    UiPort::instance()->openRoute(QStringLiteral("/contacts-page/friend-verify-detail"),
                                  QVariantMap{{QStringLiteral("friend_request_model"), m_applications.at(index)}});
}

FriendVerifyDetailController::FriendVerifyDetailController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void FriendVerifyDetailController::onInit()
{
    TNBaseGetXController::onInit();
    // Taken once from the route, so a reload of the list does not change the request being
    // answered. If the map has no userID, answer() does nothing.
    m_application = TNFriendApplication::fromVariant(RouteArguments::value(this, QStringLiteral("friend_request_model")).toMap());
}

void FriendVerifyDetailController::acceptFriend()
{
    answer(true);
}

void FriendVerifyDetailController::refuseFriend()
{
    answer(false);
}

void FriendVerifyDetailController::answer(bool accept)
{
    if (m_busy || m_application.userID.isEmpty())
        return;
    // Lowered again only on failure. After a success it stays up, so a press during the one-second
    // wait cannot answer twice.
    m_busy = true;
    UiPort::Closer close = UiPort::instance()->showLoading();
    auto done = [this, close, accept](const TNImResult<> &r) {
        if (!r.ok()) {
            m_busy = false;
            close();
            UiPort::instance()->toast(r.userText());
            return;
        }
        QTimer::singleShot(1000, this, [this, close, accept] {
            close();
            if (accept)
                UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("already_agreed_to_friend_request")));
            // Looked up when the timer fires, as the contacts page may have closed since. The new
            // read takes place before going back, so that its badge and list can lose the answered
            // request.
            if (auto *contacts = Registry::instance().find<ContactsPageController>())
                contacts->requestFriendVirifyList();
            Navigator::instance()->until(QStringLiteral("/contacts-page"));
        });
    };
    // The type goes back to the client as it came with the request; both calls share the same
    // handling of the result.
    if (accept)
        ServiceLink::instance()->acceptFriendApplication(m_application.type, m_application.userID, this, done);
    else
        ServiceLink::instance()->refuseFriendApplication(m_application.type, m_application.userID, this, done);
}

void FriendVerifyDetailController::openProfile()
{
    UiPort::instance()->openRoute(QStringLiteral("/user-profile"),
                                  QVariantMap{{QStringLiteral("userID"), m_application.userID},
                                              {QStringLiteral("isSelf"), false}});
}
