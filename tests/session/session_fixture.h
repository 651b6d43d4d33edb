#pragma once

#include <QNetworkReply>
#include <QtTest>
#include <memory>

#include "framework/navigator.h"
#include "framework/registry.h"
#include "network/app_config.h"
#include "network/dio_util.h"
#include "services/message_service.h"
#include "services/session/credential_store.h"
#include "session/secret_store_double.h"
#include "support/standin_control.h"
#include "support/test_support.h"

namespace SessionFixture {
// Waits until the API client has no request in flight, and what their answers started has run.
// The work an earlier case started (the loads after a sign-in) must end before the stand-in is
// reset: answered after the reset, its session would be lost and the sign-in page would open in
// the next case.
inline bool apiSettled(int timeoutMs = 20000)
{
    const auto busy = [] {
        const auto replies = DioUtil::instance()->findChildren<QNetworkReply *>();
        return std::any_of(replies.cbegin(), replies.cend(), [](QNetworkReply *r) { return r->isRunning(); });
    };
    // Quiet at three checks in a row, with the events between them handled.
    int quiet = 0;
    return QTest::qWaitFor([&] {
        quiet = busy() ? 0 : quiet + 1;
        return quiet >= 3;
    }, timeoutMs);
}

// Starts a case signed out everywhere: messaging logged out, no pages or registrations, fresh
// preferences and credential store, line and stand-in reset, messaging started again, and one
// page below (as the root page would be). Answers false when the messaging log-out never
// answered, earlier requests never ended or the stand-in did not reset.
// `page`: the page the user is on (the settings page by default).
inline bool startSignedOut(const std::shared_ptr<SecretStoreDouble> &store,
                           const QString &page = QStringLiteral("/settings"))
{
    bool loggedOut = false;
    TNMessageService::imManager()->logout([&loggedOut](const V2TimCallback &) { loggedOut = true; });
    if (!QTest::qWaitFor([&loggedOut] { return loggedOut; }, 5000))
        return false;
    if (!apiSettled())
        return false;
    Navigator::instance()->reset();
    Registry::instance().clear();
    TestSupport::resetPreferences();
    TNCredentialStore::instance().setSecretStore(store);
    ApiLine::reset();
    if (!StandinControl::reset())
        return false;
    if (!StandinControl::imClearFailures())
        return false;
    TNMessageService::instance()->initTUI();
    Navigator::instance()->toNamed(page);
    return true;
}
}
