/*
 * Shows the messaging block list and removes users from it. Removing someone takes up to two
 * requests: first the messaging block is lifted and the row dropped, then the author block kept by
 * the session is lifted if there is one. Rows are plain maps whose "userID" key identifies them
 * for removal.
 */
#include "features/people/block_list/block_list_controller.h"

#include <QJsonArray>
#include <QJsonObject>

#include "foundation/language.h"
#include "foundation/tn_json.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"

TNBlackList TNBlackList::fromFriend(const V2TimFriendInfo &info)
{
    // The profile part is optional; an empty one stands in, so the row then shows the user ID as
    // name and no picture.
    const V2TimUserFullInfo profile = info.userProfile.value_or(V2TimUserFullInfo());
    return {profile.nickName.isEmpty() ? info.userID : profile.nickName, info.userID, profile.faceUrl};
}

QVariantMap TNBlackList::toMap() const
{
    return {{QStringLiteral("userID"), userID}, {QStringLiteral("name"), name}, {QStringLiteral("avatar"), avatar}};
}

BlockListController::BlockListController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void BlockListController::onReady()
{
    TNBaseGetXController::onReady();
    onRefresh();
}

void BlockListController::onRefresh()
{
    ServiceLink::instance()->blackList(this, [this](const TNImResult<QList<V2TimFriendInfo>> &r) {
        // Sent on failure too, so a waiting refresh ends either way; the rows then stay as they
        // were.
        emit refreshFinished(r.ok());
        if (!r.ok())
            return;
        QVariantList rows;
        for (const V2TimFriendInfo &info : r.data.value_or(QList<V2TimFriendInfo>()))
            rows.append(TNBlackList::fromFriend(info).toMap());
        setRows(rows);
        setPlaceHoldType(rows.isEmpty() ? CommonPlaceHold::nothing : CommonPlaceHold::normal);
    });
}

void BlockListController::delecItem(const QString &userID)
{
    // Pending removals are tracked per user, so different rows can be removed at the same time but
    // one row only once.
    if (userID.isEmpty() || m_pending.contains(userID))
        return;
    m_pending.append(userID);
    ServiceLink::instance()->deleteFromBlackList({userID}, this, [this, userID](const TNImResult<> &r) {
        m_pending.removeAll(userID);
        if (!r.ok()) {
            UiPort::instance()->toast(QString::number(r.code));
            return;
        }
        // Copied when the answer arrives, not when the request is sent: if A and B are removed
        // together, the second answer starts from rows already lacking the first.
        QVariantList rows = m_rows;
        rows.removeIf([&](const QVariant &v) { return v.toMap().value(QStringLiteral("userID")).toString() == userID; });
        setRows(rows);
        setPlaceHoldType(rows.isEmpty() ? CommonPlaceHold::nothing : CommonPlaceHold::normal);
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("unblocked")));
        blockUserAuthor(userID);
    });
}

void BlockListController::blockUserAuthor(const QString &userID)
{
    // UserProfileController uses this same request to block, so it is sent only for a user whose
    // author block exists.
    if (!Userservice::instance()->hasBlockedUser(userID))
        return;
    Userservice::instance()->blockUserRequest(userID, this, [this, userID](const Userservice::Envelope &r) {
        // A failed request and an answer without "list" both become an empty object, so the array
        // check below catches either.
        const QJsonObject list = r.isSuccess && r.json ? r.json->value(QStringLiteral("list")).toObject() : QJsonObject();
        const QJsonValue authors = list.value(QStringLiteral("Author"));
        if (!authors.isArray()) {
            // The messaging block is gone but the author block stays: say so and show the truth.
            UiPort::instance()->toast(r.error.isEmpty() ? LanguageConfig::translate(QStringLiteral("author_unblock_failed")) : r.error);
            onRefresh();
            return;
        }
        // The returned authors replace the session's list as a whole; nothing is merged.
        Userservice::instance()->setBlockAutorList(authors.toArray().toVariantList());
    });
}
