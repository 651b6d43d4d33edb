/*
 * Fetches the reward and system notices, merges them into the list model and tracks which ones the
 * user has read. refreshData asks for the two lists one after the other and then runs
 * updateAnnouncementList, which updates the rows, the placeholder, the pop-up and the unread flag
 * in that order. Reading a notice, from the list or from the pop-up, goes through
 * changeItemReadStatus, which keeps the stored marks, the lookup set and the flag in step.
 */
#include "features/conversations/announcement/announcement_controller.h"

#include <QPointer>

#include "foundation/shared_preferences.h"
#include "framework/registry.h"
#include "services/link/service_link.h"
#include "services/link/tn_command.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"
#include "ui/tn_markdown.h"

namespace {
// The signed-in user (a profile and assets held); none while nobody is signed in.
std::optional<QString> signedInUser()
{
    // Both records are required: a profile without assets counts as signed out.
    Userservice *users = Userservice::instance();
    const auto &profile = users->userProfileModel();
    if (!profile || !users->userAssertsModel())
        return std::nullopt;
    return profile->ID;
}

QJsonObject answerOf(const TNRespones<> &r)
{
    // A missing body becomes an empty object, so the parsers always get something to read.
    return r.json.value_or(QJsonObject());
}

QVariantMap noticeMap(const NoticeItem &n)
{
    // The pop-up gets plain text; a notice without content gets an empty string.
    return {{QStringLiteral("noticeId"), n.ID}, {QStringLiteral("title"), n.Title},
            {QStringLiteral("content"), TNMarkdown::toPlainText(n.Content.value_or(QString()))}};
}
}

AnnouncementController::AnnouncementController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void AnnouncementController::onInit()
{
    TNBaseGetXController::onInit();
    loadReadMarks();
}

void AnnouncementController::loadReadMarks()
{
    // Marks belong to the user they were made by.
    m_marksUser = signedInUser().value_or(QString());
    // The key ends in the user's id: user "42" reads "notifacationUnred-42", so two accounts on
    // one device keep separate marks.
    m_readNoticeIds = SharedPreferencesTool::getStringList(storeKey + QLatin1Char('-') + m_marksUser);
    m_readSet = QSet<QString>(m_readNoticeIds.cbegin(), m_readNoticeIds.cend());
}

void AnnouncementController::saveReadMarks()
{
    SharedPreferencesTool::putStringList(storeKey + QLatin1Char('-') + m_marksUser, m_readNoticeIds);
}

QVariantList AnnouncementController::popupNotices() const
{
    QVariantList out;
    for (const NoticeItem &n : m_popup)
        out.append(noticeMap(n));
    return out;
}

void AnnouncementController::refreshData()
{
    m_refreshing = true;
    emit refreshingChanged();
    QPointer<AnnouncementController> self(this);
    // The common end of every path, signed out and failed requests included, so the refreshing
    // flag does not stay set.
    auto finish = [self] {
        if (!self)
            return;
        self->updateAnnouncementList();
        self->m_refreshing = false;
        emit self->refreshingChanged();
    };
    if (!signedInUser()) {
        finish();
        return;
    }
    ServiceLink *link = ServiceLink::instance();
    link->post(TNCommand::session(QStringLiteral("gift_User_Sponsor_History")), this, [self, finish](const TNRespones<> &answer) {
        // A failed or unreadable answer keeps the previous reward list, and the system list is
        // still requested.
        if (answer.isSuccess) {
            if (auto list = RewardNoticeTotalModel::fromJson(answerOf(answer)))
                self->m_rewardList = *list;
        }
        // The user may have signed out while the first request was running.
        if (!signedInUser()) {
            finish();
            return;
        }
        ServiceLink::instance()->post(TNCommand::session(QStringLiteral("get_Notify_List")), self, [self, finish](const TNRespones<> &system) {
            if (system.isSuccess) {
                if (auto list = SystemNoticeTotalModel::fromJson(answerOf(system)))
                    self->m_systemList = *list;
            }
            finish();
        });
    });
}

void AnnouncementController::updateAnnouncementList()
{
    // Has to come before the merge: after a change of account, the old user's marks would
    // otherwise decide what is unread and what pops up.
    if (signedInUser().value_or(QString()) != m_marksUser)
        loadReadMarks();
    m_model.setRows(NoticeRules::merge(m_systemList, m_rewardList), &m_readSet);
    setPlaceHoldType(m_model.count() > 0 ? CommonPlaceHold::normal : CommonPlaceHold::nothing);
    checkNeedsPopNotifacation();
    updateHasUnread();
}

void AnnouncementController::updateHasUnread()
{
    const bool unread = NoticeRules::hasUnread(m_model.rows(), m_readSet);
    // The signal is sent only when the flag really changes.
    if (unread == m_hasUnread)
        return;
    m_hasUnread = unread;
    emit hasUnreadChanged();
}

void AnnouncementController::checkNeedsPopNotifacation()
{
    // One pop-up at a time: an open one keeps its notices.
    if (m_popupOpen)
        return;
    const QList<NoticeItem> pending = NoticeRules::popups(m_systemList, m_readSet);
    if (pending.isEmpty())
        return;
    QPointer<AnnouncementController> self(this);
    // A tap outside closes it without marking anything read.
    static const QString popupUrl = QStringLiteral("qrc:/Talvenor/Conversations/announcement/PopNotifacationView.qml");
    const int serial = UiPort::instance()->openFrame(popupUrl, true, [self] {
        if (self)
            self->dismissPopup();
    });
    // A serial of 0 is taken as "not opened": the pop-up state stays untouched, so a later update
    // can try again.
    if (serial == 0)
        return;
    m_popupSerial = serial;
    m_popup = pending;
    m_popPageIndex = 0;
    m_popupOpen = true;
    emit popupChanged();
}

// Marks one notice as read and stores the mark. A notice without an id or already marked is
// skipped, which keeps duplicates out of the stored list and avoids a needless write.
void AnnouncementController::changeItemReadStatus(const NoticeItem &notice)
{
    if (notice.ID.isEmpty())
        return;
    const QString key = notice.readKey();
    if (m_readSet.contains(key))
        return;
    m_readNoticeIds.append(key);
    // The set is extended before refreshRead, because the model was given a pointer to it.
    m_readSet.insert(key);
    saveReadMarks();
    m_model.refreshRead();
    updateHasUnread();
}

void AnnouncementController::itemClick(int index)
{
    if (index < 0 || index >= m_model.count())
        return;
    // A copy, since marking it read updates the model the row comes from.
    const NoticeItem notice = m_model.rows().at(index);
    changeItemReadStatus(notice);
    // Other kinds are only marked as read; they have no detail page to open here.
    if (notice.kind == NoticeItem::System)
        openDetail(notice);
}

void AnnouncementController::readAllNotis()
{
    const QList<NoticeItem> rows = m_model.rows();
    for (const NoticeItem &n : rows)
        changeItemReadStatus(n);
}

void AnnouncementController::openDetail(const NoticeItem &notice)
{
    UiPort::instance()->openRoute(
        QStringLiteral("/notifacation-detail"),
        QVariantMap{{QStringLiteral("notifacation_id"), notice.ID}, {QStringLiteral("notifacation_title"), notice.Title}});
}

void AnnouncementController::gotIt()
{
    if (!m_popupOpen || m_popPageIndex >= m_popup.size())
        return;
    changeItemReadStatus(m_popup.at(m_popPageIndex));
    // With three notices the page index goes 0, 1, 2; at 2 the test 3 < 3 fails and the pop-up
    // closes.
    if (m_popPageIndex + 1 < m_popup.size()) {
        ++m_popPageIndex;
        emit popupChanged();
        return;
    }
    // Cleared before the frame is closed, so that dismissPopup returns at once if closing the
    // frame calls it.
    m_popupOpen = false;
    emit popupChanged();
    UiPort::instance()->closeFrame(m_popupSerial);
}

void AnnouncementController::viewDetails()
{
    if (!m_popupOpen || m_popPageIndex >= m_popup.size())
        return;
    const NoticeItem notice = m_popup.at(m_popPageIndex);
    changeItemReadStatus(notice);
    openDetail(notice);
}

// Marks nothing as read, so the same notices can pop up again at the next update.
void AnnouncementController::dismissPopup()
{
    if (!m_popupOpen)
        return;
    m_popupOpen = false;
    emit popupChanged();
}

RouteBinding announcementBinding()
{
    return RouteBinding{
        [] {
            Registry &registry = Registry::instance();
            const quint64 owner = registry.currentOwner();
            // Registered under owner 0 instead of whichever owner is current, which is put back
            // afterwards for later registrations.
            registry.setCurrentOwner(0);
            registry.lazyPut<AnnouncementController>();
            registry.setCurrentOwner(owner);
        },
        [] { return static_cast<QObject *>(Registry::instance().find<AnnouncementController>()); },
    };
}
