/*
 * Keeps secrets in a hash and answers every call through a zero-length timer, so a handler runs
 * from the event loop and never inside the call that asked. A test must therefore let events run
 * before it looks for an answer.
 */
#pragma once

#include <QHash>
#include <QTimer>

#include "services/session/credential_store.h"

// An in-memory secret store; `available` false answers like a machine without one.
class SecretStoreDouble : public TNSecretStore
{
public:
    bool available = true;
    QHash<QString, QString> secrets;

    void read(const QString &key, Handler handler) override
    {
        const Status status = !available ? Unavailable : secrets.contains(key) ? Ok : NotFound;
        const QString secret = secrets.value(key);
        QTimer::singleShot(0, [handler, status, secret] { handler(status, secret); });
    }
    void write(const QString &key, const QString &secret, Handler handler) override
    {
        if (available)
            secrets.insert(key, secret);
        const Status status = available ? Ok : Unavailable;
        QTimer::singleShot(0, [handler, status] { handler(status, {}); });
    }
    void remove(const QString &key, Handler handler) override
    {
        // Removal does not look at `available`, and answers Ok for an absent key too.
        secrets.remove(key);
        QTimer::singleShot(0, [handler] { handler(Ok, {}); });
    }
};
