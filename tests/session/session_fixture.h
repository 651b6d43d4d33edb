#pragma once

#include <QtTest>
#include <memory>

#include "framework/navigator.h"
#include "framework/registry.h"
#include "network/app_config.h"
#include "platform/im/im_cloud.h"
#include "services/message_service.h"
#include "services/session/credential_store.h"
#include "session/secret_store_double.h"
#include "support/standin_control.h"
#include "support/test_support.h"

namespace SessionFixture {
// Starts a case signed out everywhere: messaging logged out, no pages or registrations, fresh
// preferences and credential store, line and stand-in reset, messaging started again, and one
// page below (as the root page would be). Answers false when the messaging log-out never answered or the stand-in did not reset.
inline bool startSignedOut(const std::shared_ptr<SecretStoreDouble> &store)
{
    bool loggedOut = false;
    TNMessageService::imManager()->logout([&loggedOut](const V2TimCallback &) { loggedOut = true; });
    if (!QTest::qWaitFor([&loggedOut] { return loggedOut; }, 5000))
        return false;
    QTest::qWait(20);
    Navigator::instance()->reset();
    Registry::instance().clear();
    TestSupport::resetPreferences();
    TNCredentialStore::instance().setSecretStore(store);
    ApiLine::reset();
    if (!StandinControl::reset())
        return false;
    ImCloud::shared()->clearFailures();
    TNMessageService::instance()->initTUI();
    Navigator::instance()->toNamed(QStringLiteral("/settings"));
    return true;
}
}
