// Account screens as the window shows them: what a binding broken by the view would hide from
// the controller tests.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "features/account/answer_verification/answer_verification_controller.h"
#include "features/account/edit_settings/edit_settings_controller.h"
#include "foundation/theme.h"
#include "support/test_support.h"

class TestAccountViews : public QObject
{
    Q_OBJECT
private:
    QQmlEngine *m_engine = nullptr;

    // The view of `url` with its controller, in a shown window of its own.
    QQuickItem *show(QQuickWindow &window, const QString &url, QObject *controller)
    {
        QQmlComponent component(m_engine, QUrl(url));
        QObject *made = component.createWithInitialProperties({{"controller", QVariant::fromValue(controller)}});
        if (!made) {
            qWarning() << component.errorString();
            return nullptr;
        }
        auto *item = qobject_cast<QQuickItem *>(made);
        item->setParentItem(window.contentItem());
        item->setSize({390, 844});
        window.resize(390, 844);
        window.show();
        return QTest::qWaitForWindowExposed(&window) ? item : nullptr;
    }
    static QQuickItem *find(QQuickItem *root, const QString &name)
    {
        QList<QQuickItem *> queue{root};
        while (!queue.isEmpty()) {
            QQuickItem *next = queue.takeFirst();
            if (next->objectName() == name)
                return next;
            queue.append(next->childItems());
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        m_engine = new QQmlEngine(this);
        m_engine->addImportPath(QStringLiteral("qrc:/"));
    }

    // The tip takes the colour of the answer it shows, also after the answer changes.
    void quizTipFollowsItsAnswer()
    {
        AnswerVerificationPageController quiz;
        QQuickWindow window;
        QQuickItem *view = show(window, "qrc:/Talvenor/Account/answer_verification/AnswerVerificationPageView.qml", &quiz);
        QVERIFY(view);
        QQuickItem *tip = find(view, "quizTip0");
        QVERIFY(tip);
        const QColor body = ThemManger::instance()->theme().bodyColor;
        const QColor accent = ThemManger::instance()->theme().accentTextColor; // the accent as it reads on the page
        QVERIFY(body != accent);
        const int right = AnswerVerificationPageController::answerKey().at(0);
        const int wrong = (right + 1) % 3;
        quiz.selectAnswer(0, right);
        QCOMPARE(tip->property("text").toString(), quiz.tipFor(0));
        QCOMPARE(tip->property("color").value<QColor>(), body);
        quiz.selectAnswer(0, wrong);
        QCOMPARE(tip->property("text").toString(), quiz.tipFor(0));
        QCOMPARE(tip->property("color").value<QColor>(), accent);
        quiz.selectAnswer(0, right);
        QCOMPARE(tip->property("color").value<QColor>(), body);
        delete view;
    }

    // "clear" empties the fields on screen, also after an edit that the byte limit refused.
    void personaClearAfterARefusedEdit()
    {
        EditSettingsController persona;
        QVERIFY(persona.setName(QString(EditSettingsController::nameMaxBytes, QLatin1Char('a'))));
        QQuickWindow window;
        QQuickItem *view = show(window, "qrc:/Talvenor/Account/edit_settings/EditSettingsView.qml", &persona);
        QVERIFY(view);
        QQuickItem *name = find(view, "personaName");
        QVERIFY(name);
        QCOMPARE(name->property("text").toString().size(), EditSettingsController::nameMaxBytes);
        window.requestActivate();
        QQuickItem *input = name->property("contentItem").value<QQuickItem *>();
        (input ? input : name)->forceActiveFocus();
        QTRY_VERIFY(window.activeFocusItem());
        QTest::keyClick(&window, Qt::Key_End);
        QTest::keyClick(&window, 'b');
        // Refused: the field keeps the old text.
        QCOMPARE(persona.name().size(), EditSettingsController::nameMaxBytes);
        QCOMPARE(name->property("text").toString().size(), EditSettingsController::nameMaxBytes);
        persona.editClear();
        QCOMPARE(persona.name(), QString());
        QCOMPARE(name->property("text").toString(), QString());
        delete view;
    }
};

QTEST_MAIN(TestAccountViews)
#include "tst_account_views.moc"
