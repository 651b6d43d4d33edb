/*
 * Maps a failure code to a translated text; for the codes listed in the switch the description is
 * ignored.
 */
#include "services/link/im_failure_text.h"

#include "foundation/language.h"
#include "platform/im/im_types.h"

QString ImFailureText::forUser(int code, const QString &desc)
{
    const auto text = [](const char *key) { return LanguageConfig::translate(QLatin1String(key)); };
    switch (code) {
    case ImCode::notLoggedIn:
    case ImCode::sdkNotInitialised:
    case ImCode::userSigExpired:
    case ImCode::userSigInvalid:
        return text("login_first");
    case ImCode::timeout:
    case ImCode::disconnected:
    case ImCode::badFrame:
        return text("error_occurred_please_retry");
    case ImCode::blockedByPeer:
        return text("you_have_been_blocked");
    default:
        break;
    }
    // An unlisted code with the description "group is full" shows those words; with an empty
    // description it shows the general retry text.
    return desc.isEmpty() ? text("error_occurred_please_retry") : desc;
}
