// The road of a new user in the real window against the stand-in service, driven by mouse and
// key events: sign in, read the notices (rows shown, unread dot cleared), open a chat, send with
// Ctrl+Enter, go back with Esc and with the back button to the root page, open the profile
// editor's picture picker and cancel it, and a picker that cannot open refuses with a toast.
//
// It goes through the app's own wiring only (start-up, sign-in page, chat page, messaging
// service), so it holds whichever messaging client lies underneath.
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtTest>

#include "app/startup.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/user_service.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_image_util.h"
#include "ui/tn_toast.h"

class TestRoadNewUser : public QObject, protected RoadWindow
{
    Q_OBJECT
private:
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;

    // Shown items whose "text" property holds `text`.
    QList<QQuickItem *> withText(const QString &text, bool exact = false) const
    {
        QList<QQuickItem *> found;
        QList<QQuickItem *> queue{m_window->contentItem()};
        while (!queue.isEmpty()) {
            QQuickItem *next = queue.takeFirst();
            if (!next->isVisible() || next->opacity() <= 0)
                continue;
            const QVariant t = next->property("text");
            if (t.isValid() && (exact ? t.toString() == text : t.toString().contains(text)))
                found.append(next);
            queue.append(next->childItems());
        }
        return found;
    }
    bool onScreen(QQuickItem *target) const
    {
        const QRectF r = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
        return r.intersects(QRectF(0, 0, m_window->width(), m_window->height()));
    }
    bool focused(QQuickItem *field) const
    {
        QQuickItem *f = m_window->activeFocusItem();
        return f && (f == field || field->isAncestorOf(f));
    }
    void type(QQuickItem *field, const QString &text)
    {
        // A page that is still sliding in may take the first tap elsewhere.
        for (int i = 0; i < 20 && !focused(field); ++i) {
            tap(field);
            if (!focused(field))
                QTest::qWait(50);
        }
        QVERIFY(focused(field));
        for (const QChar ch : text)
            QTest::keyClick(m_window, ch.toLatin1());
    }
    QStringList stack() const { return Navigator::instance()->routeStack(); }
    void waitForRoot()
    {
        QTRY_COMPARE(stack(), QStringList{"/root-tabbar"});
        QTRY_VERIFY(item("bottomNavbar"));
    }
    void openFirstChat()
    {
        QTRY_VERIFY(item("rowName"));
        tapNamed("rowName");
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        QTRY_VERIFY(item("chatInput"));
    }

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        QVERIFY(RoadSetup::standinAtTheSeed());
        GlobalConfig::init();
        m_engine = new QQmlApplicationEngine(this);
        m_window = RoadSetup::startClientWindow(*m_engine);
        QVERIFY(m_window);
        attach(m_window);
    }

    void signInThroughTheForm()
    {
        QTRY_COMPARE(stack(), (QStringList{"/root-tabbar", "/quick-login"}));
        // Esc does not leave the sign-in page.
        QTest::keyClick(m_window, Qt::Key_Escape);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/quick-login"));
        QTRY_VERIFY(item("emailField"));
        type(item("emailField"), "demo@talvenor.test");
        type(item("passwordField"), "talvenor-demo");
        QObject *login = Navigator::instance()->controllerOf(Navigator::instance()->topPageId());
        if (!login->property("isAgreePolicy").toBool())
            tapNamed("policyTick");
        QTRY_VERIFY(login->property("isAgreePolicy").toBool());
        tapNamed("enterButton");
        QTRY_VERIFY2_WITH_TIMEOUT(Userservice::instance()->isLogin(), qPrintable(TNToast::instance()->lastText()), 15000);
        waitForRoot();
    }

    void aNoticeThatMustPopUpShowsPlainText()
    {
        // The notices load a moment after the sign-in; one of them must pop up.
        QTRY_VERIFY_WITH_TIMEOUT(item("noticePopup"), 10000);
        // "gotIt" passes to the next unread pop-up notice, and after the last closes the pop-up.
        QStringList seen;
        while (item("noticePopup") && seen.size() < 5) {
            QTRY_VERIFY(item("popupContent"));
            const QString content = item("popupContent")->property("text").toString();
            for (const char *markup : {"**", "##", "]("})
                QVERIFY2(!content.contains(QLatin1String(markup)), qPrintable(content));
            seen << content;
            tapNamed("popupGotIt");
            QTRY_VERIFY(!item("noticePopup") || item("popupContent")->property("text").toString() != content);
        }
        QVERIFY(!seen.isEmpty());
        QVERIFY(!item("noticePopup"));
    }

    void noticesShowTheirRowsAndTheDotClears()
    {
        // The chats tab shows the unread dot.
        QTRY_VERIFY_WITH_TIMEOUT(item("noticesBadge"), 10000);
        tapNamed("noticesEntry");
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/home/announcement"));
        QTRY_VERIFY(item("noticeList"));
        QTRY_VERIFY(item("noticeUnreadDot"));
        // Rows with their text, readable without Markdown markup.
        QTRY_VERIFY(!withText("Welcome to Talvenor", true).isEmpty());
        for (QQuickItem *text : withText("**"))
            QVERIFY2(!onScreen(text), qPrintable(text->property("text").toString()));
        tapNamed("readAllNotis");
        QTRY_VERIFY(!item("noticeUnreadDot"));
        // Esc goes back to the tabs, where the dot has gone.
        QTest::keyClick(m_window, Qt::Key_Escape);
        waitForRoot();
        QTRY_VERIFY(!item("noticesBadge"));
    }

    void sendWithCtrlEnterAndGoBackWithEsc()
    {
        openFirstChat();
        const QString words = QStringLiteral("Lanterns at the harbour tonight");
        type(item("chatInput"), words);
        // A bare Enter follows the enter-to-send switch (off when never stored): a new line.
        QTest::keyClick(m_window, Qt::Key_Return);
        QVERIFY(item("chatInput")->property("text").toString().startsWith(words));
        QVERIFY(withText(words).size() == 1);
        QTest::keyClick(m_window, Qt::Key_Return, Qt::ControlModifier);
        QTRY_COMPARE(item("chatInput")->property("text").toString(), QString());
        QTRY_VERIFY(!withText(words).isEmpty());
        // Esc leaves the chat for the root page, which stays below it.
        QTest::keyClick(m_window, Qt::Key_Escape);
        waitForRoot();
        QVERIFY(item("rootTabPages"));
    }

    void theBackButtonAndAltLeftReturnToTheRoot()
    {
        openFirstChat();
        tapNamed("chatBack");
        waitForRoot();
        openFirstChat();
        QTest::keyClick(m_window, Qt::Key_Left, Qt::AltModifier);
        waitForRoot();
        // On the root page the back key has nothing to close.
        QTest::keyClick(m_window, Qt::Key_Escape);
        waitForRoot();
    }

    void theProfilePicturePickerOpensAndCancels()
    {
        Navigator::instance()->toNamed(QStringLiteral("/edit-profile"));
        QTRY_VERIFY(item("profileAvatar"));
        tapNamed("profileAvatar");
        // The file dialog opens in the window; its Cancel closes it and the page stays.
        QList<QQuickItem *> cancel;
        QTRY_VERIFY(!(cancel = withText("Cancel", true)).isEmpty());
        tap(cancel.constLast());
        QTRY_VERIFY(withText("Cancel", true).isEmpty());
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/edit-profile"));
        QTest::keyClick(m_window, Qt::Key_Escape);
        waitForRoot();
    }

    void theOwnPickerFitsTheWindowAndOpensAHighlightedPicture()
    {
        // A desktop without dialogs of its own: the program's picker, in the user's Pictures.
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
        QVERIFY(QDir(home.path()).mkpath("Pictures/Holidays"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString name = QStringLiteral("a-picture-with-a-rather-long-name-that-must-not-overlap.png");
        QVERIFY(picture.save(home.path() + "/Pictures/" + name));
        QVERIFY(!TNPicker::desktopDialogs());

        Navigator::instance()->toNamed(QStringLiteral("/edit-profile"));
        QTRY_VERIFY(item("profileAvatar"));
        tapNamed("profileAvatar");
        QTRY_VERIFY(item("pickerRow_" + name));
        QQuickItem *row = item("pickerRow_" + name);
        QVERIFY(item("pickerRow_Holidays"));
        // The row and the buttons lie inside the window, whatever its width.
        for (QQuickItem *piece : {row, item("pickerOpen"), item("pickerCancel"), item("pickerPath")}) {
            const QRectF r = piece->mapRectToScene(QRectF(0, 0, piece->width(), piece->height()));
            QVERIFY2(QRectF(0, 0, m_window->width(), m_window->height()).contains(r), qPrintable(piece->objectName()));
        }
        // "Open" waits for a file, its label readable meanwhile.
        QVERIFY(!item("pickerOpen")->isEnabled());
        QVERIFY(painted(item("pickerOpen")));
        tap(row);
        // One tap highlights the file and Open takes it at once.
        QTRY_VERIFY(item("pickerOpen")->isEnabled());
        tapNamed("pickerOpen");
        QTRY_VERIFY(!item("pickerOpen"));
        QTRY_VERIFY(Navigator::instance()->currentRoute() != QString("/edit-profile"));
        Navigator::instance()->back();

        qputenv("HOME", oldHome);
        if (oldConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
        QTest::keyClick(m_window, Qt::Key_Escape);
        waitForRoot();
    }

    void aPickerThatCannotOpenRefusesWithAToast()
    {
        TNPicker::setDialogProbe("import Not.Installed.Module\nQtObject {}\n");
        Navigator::instance()->toNamed(QStringLiteral("/edit-profile"));
        QTRY_VERIFY(item("profileAvatar"));
        const int toasts = TNToast::instance()->shownCount();
        tapNamed("profileAvatar");
        QTRY_COMPARE(TNToast::instance()->shownCount(), toasts + 1);
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("picker_unavailable"));
        QVERIFY(withText("Cancel", true).isEmpty());
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/edit-profile"));
        TNPicker::setDialogProbe(QByteArray());
    }
};

QTEST_MAIN(TestRoadNewUser)
#include "tst_road_newuser.moc"
