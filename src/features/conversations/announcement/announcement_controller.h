/*
 * Declares the controller behind the notice list and its pop-up. The two fetched lists are kept
 * separately, so one can be replaced while the other stays, and the model holds the merged rows.
 * popupChanged covers the open flag, the page index and the notices, so all three are set before
 * it is emitted.
 */
#pragma once

#include <QSet>
#include <QStringList>
#include <QVariantList>

#include "features/conversations/data/announce_model.h"
#include "framework/route.h"
#include "framework/tn_base_getx_controller.h"

// System and reward notices: both lists, their merge newest first, the read marks of this
// installation per user and per kind, the has-unread flag and the pop-up of unread notices.
class AnnouncementController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one instance made at start")
    Q_PROPERTY(bool hasUnread READ hasUnread NOTIFY hasUnreadChanged)
    Q_PROPERTY(NoticeListModel *notices READ notices CONSTANT)
    Q_PROPERTY(int popPageIndex READ popPageIndex NOTIFY popupChanged)
    Q_PROPERTY(bool popupOpen READ popupOpen NOTIFY popupChanged)
    Q_PROPERTY(QVariantList popupNotices READ popupNotices NOTIFY popupChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
public:
    // First part of the storage key. Changing its text, spelling included, would cut users off
    // from the marks they have already saved.
    static inline const QString storeKey = QStringLiteral("notifacationUnred");

    explicit AnnouncementController(QObject *parent = nullptr);

    bool hasUnread() const { return m_hasUnread; }
    NoticeListModel *notices() { return &m_model; }
    const QList<NoticeItem> &merged() const { return m_model.rows(); }
    QStringList readNoticeIds() const { return m_readNoticeIds; }
    int popPageIndex() const { return m_popPageIndex; }
    bool popupOpen() const { return m_popupOpen; }
    QVariantList popupNotices() const;
    bool refreshing() const { return m_refreshing; }

    // Loads both lists (when signed in), merges them and pops up unread notices.
    Q_INVOKABLE void refreshData();
    // Works on the lists already held and requests nothing.
    void updateAnnouncementList();
    Q_INVOKABLE void itemClick(int index);
    void changeItemReadStatus(const NoticeItem &notice);
    Q_INVOKABLE void readAllNotis();

    // The pop-up's buttons.
    Q_INVOKABLE void gotIt();
    Q_INVOKABLE void viewDetails();
    Q_INVOKABLE void dismissPopup();

signals:
    void hasUnreadChanged();
    void popupChanged();
    void refreshingChanged();

protected:
    void onInit() override;

private:
    void loadReadMarks();
    void saveReadMarks();
    void updateHasUnread();
    void checkNeedsPopNotifacation();
    void openDetail(const NoticeItem &notice);

    NoticeListModel m_model;
    QList<NoticeItem> m_systemList;
    QList<NoticeItem> m_rewardList;
    // The marks in the order they were made, as written to storage; m_readSet holds the same keys
    // for quick lookup, so both change together.
    QStringList m_readNoticeIds;
    QSet<QString> m_readSet;
    // The user whose marks are loaded; a different signed-in user triggers a reload at the next
    // update.
    QString m_marksUser;
    bool m_hasUnread = false;
    bool m_refreshing = false;
    int m_popPageIndex = 0;
    bool m_popupOpen = false;
    // A copy taken when the pop-up opens, so a refresh behind it does not change its pages.
    QList<NoticeItem> m_popup;
    // Needed to close the frame that was opened.
    int m_popupSerial = 0;
    quint64 m_refreshGeneration = 0;
};

RouteBinding announcementBinding();
