// Draws the report page (a character and a chat message) and the message edit page into PNG
// files for a person to look at (not a test): chattools_screens <folder>, under xvfb-run.
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "aichat/aichat_link_script.h"
#include "features/chattools/edit_msg/tn_edit_msg_page_controller.h"
#include "features/chattools/report/tn_report_suport_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/test_support.h"

// The plugin is linked statically, so it must be named here for its QML types to be registered.
Q_IMPORT_QML_PLUGIN(TalvenorPlugin)

namespace {
// Builds the view around a controller that already exists and stays with the caller, so one
// controller can be drawn several times in different states.
void shoot(QQmlEngine &engine, QObject *controller, const QString &view, const QString &file)
{
    QQuickWindow window;
    window.resize(390, 844);
    QQmlComponent component(&engine, QUrl("qrc:/Talvenor/ChatTools/" + view));
    // The controller is handed over at creation so the page's first bindings already see it.
    QObject *page = component.createWithInitialProperties({{"controller", QVariant::fromValue(controller)}});
    // A view that fails to load is logged and leaves no picture; the run goes on to the next one.
    if (!page) {
        qWarning() << component.errorString();
        return;
    }
    auto *item = qobject_cast<QQuickItem *>(page);
    // Without a visual parent in the window the page would not be drawn.
    item->setParentItem(window.contentItem());
    item->setSize({390, 844});
    window.show();
    // Keeps the event loop running so the page can lay out and render before the grab; a blocking
    // sleep would stop that.
    QTest::qWait(400);
    window.grabWindow().save(file);
    // The page was created without a QObject parent, and setParentItem() gives only a visual one,
    // so it is deleted here.
    delete page;
}
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestSupport::initialise();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("chattools-screens");
    QDir().mkpath(folder);
    LinkDouble link;
    link.realUi = true;
    link.install();
    AiChatLinkScript::signIn("123", "token-abc", "Ann");
    QQmlEngine engine;
    engine.addImportPath("qrc:/");
    Navigator::instance()->pushPage("/base", QString(), nullptr);

    Navigator::instance()->toNamed("/tn-report-suport", QVariantMap{{"id", "10025"}, {"nick", "Wren"}, {"avatar", ""}, {"chatType", "bot"}});
    auto *report = Registry::instance().find<TnReportSuportController>();
    report->setSelectedReason(3);
    report->setContent("Describes a fight in detail.");
    shoot(engine, report, "report/TnReportSuportView.qml", folder + "/report-character.png");
    // Same controller, so the text set above stays and only the reason changes from 3 to 8.
    report->setSelectedReason(8);
    shoot(engine, report, "report/TnReportSuportView.qml", folder + "/report-reason-8.png");
    // Leaves the route before it is opened again with other arguments, as the registry keeps one
    // controller of a type.
    Navigator::instance()->back();

    Navigator::instance()->toNamed("/tn-report-suport", QVariantMap{{"id", "10002"}, {"nick", "Mira"}, {"chatType", 5}, {"msgContext", "[Mira]: hi"}});
    shoot(engine, Registry::instance().find<TnReportSuportController>(), "report/TnReportSuportView.qml", folder + "/report-message.png");
    Navigator::instance()->back();
    return 0;
}
