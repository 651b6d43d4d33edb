// The reference of the idle benchmark: a minimal Qt Quick window of the client's size with one
// text, doing nothing. It should cost no CPU at all while idle.
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QQmlComponent>
#include <QQmlEngine>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nRectangle { color: \"#1c1c1e\"; Text { anchors.centerIn: parent;"
                      " text: \"idle reference\"; color: \"white\" } }\n",
                      QUrl());
    view.setContent(QUrl(), &component, component.create());
    view.resize(390, 844);
    view.show();
    return app.exec();
}
