/*
 * Holds the state behind a member's sheet, fills it from lookups and carries out the sheet's
 * actions. show() makes the object, starts load(), then opens the QML view, which follows the
 * properties as the answers come in. The answers may arrive in any order, so each handler writes
 * its result without waiting for the others. The id given by the bottom sheet ties object and view
 * together: closeSheet() dismisses by it, and the object is deleted once that id is no longer
 * open. An answer may come after that, so handlers check a QPointer before touching the sheet.
 */
#include "features/chatkit/member_sheet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "foundation/language.h"
#include "framework/navigator.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"
#include "services/tn_message_manager.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"

namespace {
const QString kSheet = QStringLiteral("qrc:/Talvenor/ChatKit/MemberSheetView.qml");
}

MemberSheet::MemberSheet(const Target &target, TNMessageManager *manager, QObject *parent)
    : QObject(parent), m_target(target), m_manager(manager)
{
    const QString me = manager && manager->client() ? manager->client()->getLoginUser() : QString();
    // An empty login id never counts as a match, so with nobody signed in even an empty target id
    // is not taken for the viewer. The value is settled here once, since the isSelf property is
    // constant.
    m_isSelf = !me.isEmpty() && me == target.userID;
    readBlocked();
}

MemberSheet *MemberSheet::show(const Target &target, TNMessageManager *manager)
{
    // The bottom sheet singleton is the parent, so the object has an owner even though the caller
    // keeps only a plain pointer.
    auto *sheet = new MemberSheet(target, manager, TNbottomsheet::instance());
    sheet->load();
    const int id = TNbottomsheet::showBottomSheetCustomWidget(kSheet, {{QStringLiteral("sheet"), QVariant::fromValue(sheet)}},
                                                              std::nullopt, 6, 0.6);
    // The id exists only after the view is opened. Until it is set it stays 0, and closeSheet()
    // does nothing.
    sheet->setSheetId(id);
    // The sheet's state goes with the sheet.
    QObject::connect(TNbottomsheet::instance(), &TNbottomsheet::sheetsChanged, sheet, [sheet] {
        // The signal does not say which sheet changed, so the handler asks about its own id;
        // another sheet closing leaves this object alone. Deletion is deferred because
        // closeSheet() may be called from a method such as chat(), which still reads m_target
        // afterwards.
        if (!TNbottomsheet::instance()->isOpen(sheet->sheetId()))
            sheet->deleteLater();
    });
    return sheet;
}

void MemberSheet::readBlocked()
{
    setIsBlocked(Userservice::instance()->hasBlockedUser(m_target.userID));
}

// Sends up to three requests without waiting between them; the blocked state was already read in
// the constructor. With no client, or when a request fails, the properties concerned keep their
// defaults: not a friend, no signature, no manager rights.
void MemberSheet::load()
{
    if (!m_manager || !m_manager->client())
        return;
    V2TIMManager *client = m_manager->client();
    const QString me = client->getLoginUser();
    const QString user = m_target.userID;
    QPointer<MemberSheet> self(this);
    client->getFriendshipManager()->checkFriend({user}, V2TIM_FRIEND_TYPE_SINGLE, [self](const V2TimValueCallback<QList<V2TimFriendCheckResult>> &r) {
        if (!self || r.code != 0)
            return;
        for (const V2TimFriendCheckResult &check : r.data.value_or(QList<V2TimFriendCheckResult>())) {
            // Every relation other than NONE counts as a friend. The flag is only raised here,
            // never lowered, so an empty answer leaves it false.
            if (check.resultType != V2TIM_FRIEND_RELATION_TYPE_NONE)
                self->setIsFriend(true);
        }
    }, this);
    client->getUsersInfo({user}, [self](const V2TimValueCallback<QList<V2TimUserFullInfo>> &r) {
        if (!self || r.code != 0)
            return;
        const QList<V2TimUserFullInfo> infos = r.data.value_or(QList<V2TimUserFullInfo>());
        if (!infos.isEmpty())
            self->setSignature(infos.first().selfSignature);
        // The identity row needs the viewer's role, which the member lookup below brings. If this
        // answer comes first, the role is still false and the row stays hidden until the other
        // handler shows it; if it comes second, it works out the same result again.
        self->setShowIdentityRow(self->isViewerManager() && !self->m_isSelf);
    }, this);
    const QString group = targetGroup();
    // Without a group or topic there are no roles to ask for, so the manager flags stay false and
    // the identity row stays hidden.
    if (group.isEmpty())
        return;
    client->getGroupManager()->getGroupMembersInfo(group, {user, me}, [self, user, me](const V2TimValueCallback<QList<V2TimGroupMemberFullInfo>> &r) {
        if (!self || r.code != 0)
            return;
        for (const V2TimGroupMemberFullInfo &info : r.data.value_or(QList<V2TimGroupMemberFullInfo>())) {
            // Rows are matched by user ID, not by position, so the order of the answer does not
            // matter.
            if (info.userID == user) {
                self->setIsTargetOwner(info.role == 400);
                // An owner counts as a manager too: role 400 sets both flags, role 300 only this
                // one, and other roles neither.
                self->setIsTargetManager(info.role == 300 || info.role == 400);
                // A tag of nothing but spaces counts as no tag.
                self->setHasIdentity(!info.customInfo.value(QStringLiteral("identity")).trimmed().isEmpty());
            }
            // When viewers open their own sheet both ids are equal and this block is skipped, so
            // they are not offered an identity row for themselves.
            if (info.userID == me && me != user) {
                self->setIsViewerManager(info.role == 300 || info.role == 400);
                self->setShowIdentityRow(self->isViewerManager());
            }
        }
    }, this);
}

void MemberSheet::openProfile()
{
    UiPort::instance()->openRoute(QStringLiteral("/user-profile"),
                                  QVariantMap{{QStringLiteral("userID"), m_target.userID}, {QStringLiteral("isSelf"), m_isSelf}});
    // The profile may block or unblock: read the list again when it closes.
    QPointer<MemberSheet> self(this);
    QObject::connect(Navigator::instance(), &Navigator::stackChanged, this, [self] {
        // Stack changes while the profile is on top are ignored; the list is read once another
        // route is current.
        if (self && Navigator::instance()->currentRoute() != QLatin1String("/user-profile"))
            self->readBlocked();
    });
}

// The same request is sent whether the user is blocked or not, so the new state can only be
// learned from the answer. m_blocking holds off further taps until then.
void MemberSheet::toggleBlock()
{
    if (m_isSelf || m_blocking)
        return;
    m_blocking = true;
    UiPort::Closer loading = UiPort::instance()->showLoading();
    QPointer<MemberSheet> self(this);
    const QString user = m_target.userID;
    Userservice::instance()->blockUserRequest(user, this, [self, loading, user](const Userservice::Envelope &r) {
        // Closed before the check on self, so the loading indicator does not outlive a sheet that
        // has gone.
        loading();
        if (!self)
            return;
        self->m_blocking = false;
        const QJsonValue authors = r.isSuccess && r.json ? r.json->value(QStringLiteral("list")).toObject().value(QStringLiteral("Author"))
                                                         : QJsonValue();
        // Only an array under list.Author counts as an answer. An empty array is valid and means
        // nobody is blocked; a missing one is treated as a failure.
        if (!r.isSuccess || !authors.isArray()) {
            UiPort::instance()->toast(r.error.isEmpty() ? LanguageConfig::translate(QStringLiteral("block_change_failed")) : r.error);
            emit self->isBlockedChanged(); // the switch goes back to the state it shows
            return;
        }
        Userservice::instance()->setBlockAutorList(authors.toArray().toVariantList());
        // The state is what the service's list says, not a guess.
        bool blocked = false;
        for (const QJsonValue &v : authors.toArray()) {
            // Ids may come as JSON strings or numbers, so a number such as 1024 is turned into
            // "1024" before it is compared.
            if ((v.isString() ? v.toString() : QString::number(v.toInteger())) == user)
                blocked = true;
        }
        self->setIsBlocked(blocked);
        // Emitted outright, so a switch the user has already moved reads the state again even when
        // the answer leaves it as it was.
        emit self->isBlockedChanged();
    });
}

void MemberSheet::openMute()
{
    // The sheet goes first, so the mute page is not drawn beneath it.
    const QVariantMap arguments{{QStringLiteral("userID"), m_target.userID}, {QStringLiteral("groupID"), targetGroup()}};
    closeSheet();
    UiPort::instance()->openRoute(QStringLiteral("/community-mute-page"), arguments);
}

// Switching off clears the tag at once and leaves the sheet open. Switching on moves the switch
// first and writes only when the text is confirmed, so each way out without a confirmation must
// put the switch back.
void MemberSheet::changeIdentity(bool on)
{
    if (!on) {
        setHasIdentity(false);
        commitIdentity(QString());
        return;
    }
    setHasIdentity(true);
    // Shared by the two callbacks below, which run after this method has returned; it tells a
    // confirmed dialog from a cancelled one.
    auto confirmed = std::make_shared<bool>(false);
    QPointer<MemberSheet> self(this);
    const bool shown = TNDialog::defaultTextFieldDialogConfirm(QStringLiteral("cancel"), QStringLiteral("ack"), 30, [self, confirmed](const QString &text) {
        *confirmed = true;
        if (!self)
            return;
        self->commitIdentity(text);
        self->closeSheet();
    });
    if (!shown) {
        setHasIdentity(false);
        return;
    }
    // Cancelled: the switch goes back.
    auto link = std::make_shared<QMetaObject::Connection>();
    *link = QObject::connect(TNDialog::instance(), &TNDialog::isShowingChanged, this, [self, confirmed, link] {
        if (TNDialog::instance()->isShowing())
            return;
        // One closing is enough: without the disconnect, later dialogs would run this handler too.
        // The connection sits in a shared pointer because the lambda needs a handle that is
        // assigned only after connect() returns.
        QObject::disconnect(*link);
        if (self && !*confirmed)
            self->setHasIdentity(false);
    });
}

// Writes the tag in two steps: the member's custom info first, then, only if that succeeded, the
// group attribute carrying the change. An empty identity clears the tag.
void MemberSheet::commitIdentity(const QString &identity, std::function<void(bool)> done)
{
    if (!m_manager || !m_manager->client())
        return;
    V2TIMManager *client = m_manager->client();
    const QString group = targetGroup();
    V2TimGroupMemberFullInfo info;
    info.userID = m_target.userID;
    info.customInfo.insert(QStringLiteral("identity"), identity);
    // For user "42" and tag "Host" this gives {"identity":"Host","userID":"42"}; QJsonObject keeps
    // its keys sorted.
    const QString change = QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("userID"), m_target.userID},
                                                                       {QStringLiteral("identity"), identity}})
                                                 .toJson(QJsonDocument::Compact));
    QPointer<MemberSheet> self(this);
    // The client has a guard of its own because changeIdentity() closes the sheet right after
    // calling this. The second write must still go out when the sheet is gone, so it depends on
    // the client and not on self.
    QPointer<V2TIMManager> guard(client);
    client->getGroupManager()->setGroupMemberInfo(group, info, [guard, group, change, done, self](const V2TimCallback &r) {
        if (r.code != 0) {
            // Said, never silent: the member's messages keep their old identity.
            UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("identity_set_failed")));
            if (self)
                emit self->identityCommitted(false);
            if (done)
                done(false);
            return;
        }
        if (guard)
            guard->getGroupManager()->setGroupAttributes(group, {{QStringLiteral("UserInfoChange"), change}}, {});
        if (self)
            emit self->identityCommitted(true);
        if (done)
            done(true);
    });
}

// A friend leads to the conversation, anyone else to the friend request page with the member's
// details filled in. The sheet is dismissed first, and m_target stays readable because the
// object's deletion is deferred.
void MemberSheet::chat()
{
    closeSheet();
    if (isFriend()) {
        UiPort::instance()->openRoute(QStringLiteral("/tn-user-chat-page"),
                                      QVariantMap{{QStringLiteral("id"), m_target.userID}, {QStringLiteral("type"), QStringLiteral("user")},
                                                  {QStringLiteral("avatar"), m_target.faceUrl}, {QStringLiteral("showName"), m_target.name}});
        return;
    }
    UiPort::instance()->openRoute(QStringLiteral("/contacts-page/add-friend-apply"),
                                  QVariantMap{{QStringLiteral("apply_target_user"),
                                               QVariantMap{{QStringLiteral("userID"), m_target.userID},
                                                           {QStringLiteral("nickName"), m_target.name},
                                                           {QStringLiteral("faceUrl"), m_target.faceUrl}}}});
}

void MemberSheet::closeSheet()
{
    if (m_sheetId)
        TNbottomsheet::instance()->dismiss(m_sheetId);
}
