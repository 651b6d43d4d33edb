/*
 * Keeps the list of blocked authors in step with the session. The session supplies only the IDs;
 * onRefresh asks the service for the matching profiles and builds the rows from them. An unblock
 * removes its row locally and then hands the service's new block list to the session, while
 * changes made elsewhere arrive through blockAuthotChanged.
 */
#include "features/me/block_author/my_block_author_controller.h"

#include "features/me/common/me_records.h"
#include "features/me/common/me_rules.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

MyBlockAuthorController::MyBlockAuthorController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void MyBlockAuthorController::onInit()
{
    TNBaseGetXController::onInit();
    // Registered before the first load, so a change of the block list during that load is noticed.
    // onClose takes the registration back.
    Userservice::instance()->addObserver(this, this);
    onRefresh();
}

void MyBlockAuthorController::onClose()
{
    Userservice::instance()->removeObserver(this);
    TNBaseGetXController::onClose();
}

QStringList MyBlockAuthorController::shownIds() const
{
    QStringList ids;
    for (const QVariant &row : m_authorList)
        ids.append(row.toMap().value(QStringLiteral("ID")).toString());
    return ids;
}

void MyBlockAuthorController::settlePlaceHold()
{
    setPlaceHoldType(m_authorList.isEmpty() ? CommonPlaceHold::nothing : CommonPlaceHold::normal);
}

void MyBlockAuthorController::onRefresh()
{
    const auto &assets = Userservice::instance()->userAssertsModel();
    const QVariantList blocked = assets ? assets->blockedAuthors() : QVariantList();
    // With no blocked authors there is nothing to ask for. The finish signal is still sent,
    // because the pull-down header waits for it.
    if (blocked.isEmpty()) {
        emit refreshFinished(true);
        setAuthorList({});
        setPlaceHoldType(CommonPlaceHold::nothing);
        return;
    }
    TNCommand command = TNCommand::session(QStringLiteral("get_User_Other_Profile"));
    command.set(QStringLiteral("list"), blocked);
    TNPostOptions options;
    options.enablePrint = true;
    ServiceLink::instance()->post(command, this, [this](const TNRespones<> &r) {
        // Empty both for a failed request and for an answer that cannot be read as profiles. The
        // two cases part below: a failure shows an error tip, while an unreadable answer ends the
        // refresh and leaves the present rows alone.
        const auto profiles = r.isSuccess && r.orderedJson ? MeRecords::otherProfiles(*r.orderedJson) : std::nullopt;
        if (!r.isSuccess) {
            emit refreshFinished(false);
            UiPort::instance()->requestErrorTip({}, r.error);
            return;
        }
        emit refreshFinished(true);
        if (!profiles)
            return;
        QVariantList rows;
        for (const TNUserProfileModel &p : *profiles)
            rows.append(QVariantMap{{QStringLiteral("ID"), p.ID}, {QStringLiteral("name"), p.name},
                                    {QStringLiteral("avatar"), p.avatar}, {QStringLiteral("signature"), p.signature}});
        setAuthorList(rows);
        settlePlaceHold();
    }, options);
}

void MyBlockAuthorController::blockAuthotChanged(const QVariantList &list)
{
    // The same authors: only the placeholder may change. Others: load the list again.
    if (MeRules::sameIds(list, shownIds()))
        settlePlaceHold();
    else
        onRefresh();
}

void MyBlockAuthorController::cancelBlockAuthor(const QString &userID)
{
    // Ignores an ID that is empty, no longer shown or already being unblocked, so a swipe followed
    // by a button press sends one request.
    if (userID.isEmpty() || m_pending.contains(userID) || !shownIds().contains(userID))
        return;
    m_pending.append(userID);
    UiPort::Closer close = UiPort::instance()->showLoading();
    Userservice::instance()->blockUserRequest(userID, this, [this, close, userID](const Userservice::Envelope &r) {
        close();
        // Cleared before the result is looked at, so an unblock that failed can be tried again.
        m_pending.removeAll(userID);
        if (!r.isSuccess) {
            UiPort::instance()->requestErrorTip({}, r.error);
            return;
        }
        QVariantList rows = m_authorList;
        // The index steps back after a removal because the following rows move up. If row 1 of
        // three goes, i returns to 0 and the loop's increment makes it 1 again, where the former
        // row 2 now stands.
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].toMap().value(QStringLiteral("ID")).toString() == userID)
                rows.removeAt(i--);
        // The rows change before the session gets its new list. A change notice carrying the same
        // authors then matches shownIds() and needs no reload.
        setAuthorList(rows);
        settlePlaceHold();
        if (const auto list = r.json ? MeRecords::blockedAuthors(*r.json) : std::nullopt)
            Userservice::instance()->setBlockAutorList(*list);
    });
}

void MyBlockAuthorController::toOtherProfile(const QString &userID)
{
    UiPort::instance()->openRoute(QStringLiteral("/user-profile"),
                                  QVariantMap{{QStringLiteral("userID"), userID}, {QStringLiteral("isSelf"), false}});
}
