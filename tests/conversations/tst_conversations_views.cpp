// The chats tab's views that are opened by a controller instead of a route: they must reach their
// controller through the area's singleton, with no QML warning.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QtTest>

#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/conversations_screens.h"
#include "support/test_support.h"

// Loads the popup straight from the resources with a bare engine, so nothing but the registered
// singleton can supply its controller.
class TestConversationsViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        // Must come before any view is created, because the popup reads the singleton while it is
        // being built.
        ConversationsScreens::registerServices();
    }

    void noticePopupFindsItsController()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QList<QQmlError> warnings;
        // Connected before the component is created, so warnings raised during creation are
        // collected too.
        connect(&engine, &QQmlEngine::warnings, this, [&warnings](const QList<QQmlError> &w) { warnings += w; });
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Talvenor/Conversations/announcement/PopNotifacationView.qml")));
        // Declared after the engine and therefore destroyed before it.
        QScopedPointer<QObject> popup(component.create());
        QVERIFY2(popup, qPrintable(component.errorString()));
        // Without this check, the compare below would also pass with null on both sides.
        QVERIFY(ConversationsScreens::instance()->notices());
        QCOMPARE(popup->property("notices").value<QObject *>(), ConversationsScreens::instance()->notices());
        QStringList texts;
        for (const QQmlError &e : warnings)
            texts << e.toString();
        QVERIFY2(warnings.isEmpty(), qPrintable(texts.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestConversationsViews)
#include "tst_conversations_views.moc"
