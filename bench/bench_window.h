#pragma once

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>
#include <memory>

// A phone-sized window showing one item made from QML text with the given initial properties,
// counting the frames it shows. `item` is null (and the error printed) when the text does not
// make an item.
class BenchWindow
{
public:
    BenchWindow(QQmlEngine &engine, const char *qml, const QVariantMap &properties)
    {
        window.resize(390, 844);
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/bench/List.qml")));
        m_made.reset(component.createWithInitialProperties(properties));
        item = qobject_cast<QQuickItem *>(m_made.get());
        if (!item) {
            QTextStream(stderr) << component.errorString();
            return;
        }
        item->setParentItem(window.contentItem());
        item->setSize(QSizeF(390, 844));
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] { ++frames; }, Qt::DirectConnection);
        window.show();
        (void)QTest::qWaitFor([this] { return frames > 0; }, 20000);
    }

    // Milliseconds from running `change` to the next frame shown.
    template <typename Change>
    double toNextFrame(Change change)
    {
        const int before = frames;
        QElapsedTimer t;
        t.start();
        change();
        window.update();
        (void)QTest::qWaitFor([&] { return frames > before; }, 20000);
        return double(t.nsecsElapsed()) / 1e6;
    }

    QQuickWindow window;
    QQuickItem *item = nullptr;
    int frames = 0;

private:
    std::unique_ptr<QObject> m_made;
};
