#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// The loading overlay shown while a service command runs. It takes every tap while shown and
// closes by itself when a page is opened or closed. show() hands back a close handle that closes
// only that overlay.
class TNLoading : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)
public:
    static TNLoading *instance();
    static TNLoading *create(QQmlEngine *, QJSEngine *);

    static std::function<void()> show();
    Q_INVOKABLE int open();
    Q_INVOKABLE void close(int id);
    Q_INVOKABLE void closeAll();
    bool showing() const { return !m_open.isEmpty(); }

signals:
    void showingChanged();

private:
    explicit TNLoading(QObject *parent = nullptr);
    QList<int> m_open;
    int m_nextId = 1;
};
