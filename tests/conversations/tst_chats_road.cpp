// The chats tab's row actions in the real window against the stand-in service, with the mouse
// only: a right click and a long press open a row's menu, a drag toward the row's start shows its
// actions, and every action reaches the service.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/startup.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_key_scope.h"
#include "ui/tn_swipe_rows.h"

class TestChatsRoad : public QObject, protected RoadWindow
{
    Q_OBJECT

    QList<QQuickItem *> rows(bool ai) const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *i : all()) {
            if (i->objectName().startsWith(QLatin1String("chatRow_")) && TNKeyScope::isShown(i)
                && (i->property("type").toString() != QLatin1String("user")) == ai)
                found.append(i);
        }
        // Top to bottom as shown (a list keeps its delegates in no particular order).
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return found;
    }
    QQuickItem *inside(QQuickItem *root, const QString &name) const
    {
        const QList<QQuickItem *> found = items(name, root);
        return found.isEmpty() ? nullptr : found.first();
    }
    // The menu entries live in the window's overlay, not under the row.
    QQuickItem *menuItem(const QString &action) const { return item(QStringLiteral("rowMenu_") + action); }
    qreal swipePosition(QQuickItem *row) const
    {
        QObject *swipe = row->property("swipe").value<QObject *>();
        return swipe ? swipe->property("position").toReal() : 0;
    }
    void openByDrag(QQuickItem *row)
    {
        swipeLeft(row, row->width() * 0.6);
        QTRY_VERIFY(qAbs(swipePosition(row)) > 0.99);
        QTRY_COMPARE(TNSwipeRows::instance()->openRow(), row);
    }
    int requestCount(const QString &type) const { return StandinControl::requests(type).size(); }
    // Requests of that type naming that character (a pin's toggle, not the query that follows it).
    int requestsFor(const QString &type, const QString &botID) const
    {
        int n = 0;
        for (const QJsonValue &entry : StandinControl::requests(type)) {
            const QJsonValue id = entry.toObject().value(QStringLiteral("request")).toObject().value(QStringLiteral("botID"));
            if (id.toVariant().toString() == botID)
                ++n;
        }
        return n;
    }
    void confirmDialog()
    {
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        tapNamed(QStringLiteral("dialogConfirm"));
        QTRY_VERIFY(!TNDialog::instance()->isShowing());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        GlobalConfig::init();
        // English texts, whatever this machine's locale.
        LanguageUtil::setCurrentLocale("en", "US");
        LanguageConfig::setInterfaceLocale("en_US");
        openClientWindow(this);
        signInThroughTheWindow();
        QTRY_VERIFY_WITH_TIMEOUT(rows(true).size() >= 3, 15000);
    }

    // Every case starts on the chats tab with nothing open.
    void init()
    {
        QTRY_COMPARE(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"});
        QTRY_VERIFY(!TNDialog::instance()->isShowing());
        QTRY_VERIFY(!item(QStringLiteral("rowMenu")));
        TNSwipeRows::instance()->closeOpen();
        QTRY_VERIFY(!TNSwipeRows::instance()->openRow());
        settle();
    }

    void rightClickPinsThroughTheMenu()
    {
        QQuickItem *row = rows(true).first();
        const QString botID = row->property("botID").toString();
        const int before = requestsFor(QStringLiteral("edit_User_AI_Top"), botID);
        rightClick(row);
        QTRY_VERIFY(menuItem(QStringLiteral("pin")));
        // The menu offers what the drag offers, and the row stays where it is.
        QVERIFY(menuItem(QStringLiteral("hide")));
        QVERIFY(menuItem(QStringLiteral("delete")));
        QCOMPARE(swipePosition(row), 0.0);
        tap(menuItem(QStringLiteral("pin")));
        QTRY_COMPARE(requestsFor(QStringLiteral("edit_User_AI_Top"), botID), before + 1);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/root-tabbar"));
    }

    void draggedOpenHideReachesTheService()
    {
        QQuickItem *row = rows(true).at(1);
        const QString botID = row->property("botID").toString();
        const int before = requestCount(QStringLiteral("delete_AI_Chat_History"));
        openByDrag(row);
        QQuickItem *hide = inside(row, QStringLiteral("swipeAction_hide"));
        QVERIFY(hide);
        tap(hide);
        confirmDialog();
        QTRY_COMPARE(requestCount(QStringLiteral("delete_AI_Chat_History")), before + 1);
        const QJsonObject sent = StandinControl::requests(QStringLiteral("delete_AI_Chat_History")).last().toObject();
        QVERIFY2(QJsonDocument(sent).toJson().contains(botID.toUtf8()), qPrintable(QJsonDocument(sent).toJson()));
    }

    void longPressDeletesThroughTheMenu()
    {
        QQuickItem *row = rows(true).first();
        const int before = requestCount(QStringLiteral("delete_AI_Chat_History"));
        longPress(row);
        QTRY_VERIFY(menuItem(QStringLiteral("delete")));
        // The long press opened the menu, not the chat.
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/root-tabbar"));
        tap(menuItem(QStringLiteral("delete")));
        confirmDialog();
        QTRY_COMPARE(requestCount(QStringLiteral("delete_AI_Chat_History")), before + 1);
    }

    // With a row open, a press anywhere else only closes it: a click on another row does not open
    // its chat, and a drag on another row does not open that one too. Closed, the same click opens
    // the chat.
    void aPressOutsideAnOpenRowOnlyClosesIt()
    {
        QQuickItem *first = rows(true).at(0);
        QQuickItem *second = rows(true).at(1);
        openByDrag(first);
        tap(second);
        QTRY_VERIFY(!TNSwipeRows::instance()->openRow());
        QTRY_COMPARE(swipePosition(first), 0.0);
        QTest::qWait(300);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/root-tabbar"));

        openByDrag(second);
        swipeLeft(first, first->width() * 0.6);
        QTRY_VERIFY(!TNSwipeRows::instance()->openRow());
        QTRY_COMPARE(swipePosition(second), 0.0);
        QCOMPARE(swipePosition(first), 0.0);

        tap(first);
        QTRY_VERIFY(Navigator::instance()->currentRoute() != QLatin1String("/root-tabbar"));
        QVERIFY(Navigator::instance()->back());
        // Back on the list, which reloads its rows: wait until they stay.
        QTRY_COMPARE(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"});
        QPointer<QQuickItem> shown;
        for (int still = 0, i = 0; still < 10 && i < 200; ++i) {
            QQuickItem *now = rows(true).isEmpty() ? nullptr : rows(true).first();
            still = now && now == shown ? still + 1 : 0;
            shown = now;
            QTest::qWait(100);
        }
    }

    void draggedOpenDeleteAndPinReachTheService()
    {
        QQuickItem *row = rows(true).first();
        const QString botID = row->property("botID").toString();
        int before = requestsFor(QStringLiteral("edit_User_AI_Top"), botID);
        openByDrag(row);
        tap(inside(row, QStringLiteral("swipeAction_pin")));
        QTRY_COMPARE(requestsFor(QStringLiteral("edit_User_AI_Top"), botID), before + 1);
        // The pin re-sorts the list; the row closed and its neighbours may be new delegates.
        QTRY_VERIFY(!TNSwipeRows::instance()->openRow());
        settle();
        row = rows(true).first();
        before = requestCount(QStringLiteral("delete_AI_Chat_History"));
        openByDrag(row);
        tap(inside(row, QStringLiteral("swipeAction_delete")));
        confirmDialog();
        QTRY_COMPARE(requestCount(QStringLiteral("delete_AI_Chat_History")), before + 1);
    }
};

QTEST_MAIN(TestChatsRoad)
#include "tst_chats_road.moc"
