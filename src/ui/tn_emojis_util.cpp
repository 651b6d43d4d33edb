/*
 * Provides the list of emojis and hands a tapped one to a single receiver. The receiver belongs to
 * an owner object and is dropped when that owner is destroyed, replaced or clears it.
 */
#include "ui/tn_emojis_util.h"

#include <QJSEngine>

#include "ui/tn_toast.h"

TNEmojisUtil::TNEmojisUtil(QObject *parent)
    : QObject(parent)
{
}

TNEmojisUtil *TNEmojisUtil::instance()
{
    static TNEmojisUtil *util = new TNEmojisUtil();
    return util;
}

TNEmojisUtil *TNEmojisUtil::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

TNEmojisUtil *TNEmojisUtil::init()
{
    if (m_isLoaded)
        return this;
    m_isLoaded = true;
    // Both ends are included: 80 code points in the first range and 257 in the second, 337 items
    // in all.
    const std::pair<char32_t, char32_t> ranges[] = {{0x1F600, 0x1F64F}, {0x1F300, 0x1F400}};
    for (const auto &[first, last] : ranges) {
        for (char32_t cp = first; cp <= last; ++cp)
            m_items.append(QString::fromUcs4(&cp, 1));
    }
    emit loaded();
    return this;
}

void TNEmojisUtil::setEmojiClick(QObject *owner, Receiver receiver)
{
    // Otherwise the destruction of an earlier owner would clear the new owner's receiver.
    if (m_ownerConnection)
        disconnect(m_ownerConnection);
    m_owner = owner;
    m_receiver = std::move(receiver);
    if (owner) {
        m_ownerConnection = connect(owner, &QObject::destroyed, this, [this] {
            m_receiver = {};
            m_owner = nullptr;
            emit receiverChanged();
        });
    }
    emit receiverChanged();
}

void TNEmojisUtil::setReceiver(QObject *owner, const QJSValue &receiver)
{
    if (!receiver.isCallable()) {
        clearEmojiClick(owner);
        return;
    }
    setEmojiClick(owner, [receiver](const QString &text) mutable { receiver.call({QJSValue(text)}); });
}

void TNEmojisUtil::clearEmojiClick(QObject *owner)
{
    // Only the current owner may clear: a page that leaves late does not remove the receiver its
    // successor has set.
    if (m_owner != owner)
        return;
    if (m_ownerConnection)
        disconnect(m_ownerConnection);
    m_receiver = {};
    m_owner = nullptr;
    emit receiverChanged();
}

void TNEmojisUtil::emojiItemClick(const QString &text)
{
    if (!hasReceiver()) {
        TNToast::showText(QStringLiteral("EmojiClick is null"));
        return;
    }
    // Copied because the receiver may replace or clear itself while running.
    const Receiver receiver = m_receiver;
    receiver(text);
}
