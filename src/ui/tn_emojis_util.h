#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// The built-in emoji list (U+1F600..U+1F64F, then U+1F300..U+1F400: 337 items in one group) and
// the receiver of tapped emoji. A page sets itself as the receiver when it becomes ready; the
// receiver is cleared when that page's owner object goes away, so a tap never reaches a closed
// page.
class TNEmojisUtil : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList items READ items NOTIFY loaded)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY loaded)
    Q_PROPERTY(bool hasReceiver READ hasReceiver NOTIFY receiverChanged)
public:
    using Receiver = std::function<void(const QString &)>;

    static TNEmojisUtil *instance();
    static TNEmojisUtil *create(QQmlEngine *, QJSEngine *);

    // Builds the list once per run; later calls do nothing.
    Q_INVOKABLE TNEmojisUtil *init();
    bool isLoaded() const { return m_isLoaded; }
    QStringList items() const { return m_items; }
    int groupCount() const { return m_isLoaded ? 1 : 0; }

    void setEmojiClick(QObject *owner, Receiver receiver);
    Q_INVOKABLE void setReceiver(QObject *owner, const QJSValue &receiver);
    // Clears the receiver when `owner` set it.
    Q_INVOKABLE void clearEmojiClick(QObject *owner);
    bool hasReceiver() const { return bool(m_receiver) && m_owner; }

    // Hands a tapped emoji to the receiver; "EmojiClick is null" when there is none.
    Q_INVOKABLE void emojiItemClick(const QString &text);

signals:
    void loaded();
    void receiverChanged();

private:
    explicit TNEmojisUtil(QObject *parent = nullptr);
    bool m_isLoaded = false;
    QStringList m_items;
    Receiver m_receiver;
    QPointer<QObject> m_owner;
    QMetaObject::Connection m_ownerConnection;
};
