#pragma once

#include <QUrl>

// The one rule for remote pictures: every picture the client fetches or shows from the network
// passes it. https to any host is allowed; http only to this machine (the local stand-in service)
// and only in development builds. Anything without a host is refused.
namespace TNPicturePolicy {
// Whether `url` is a network address (http or https); other addresses are not remote.
bool isRemote(const QUrl &url);
// The rule, as the running build applies it.
bool isAllowed(const QUrl &url);
// The rule for a release build (`release` true) or a development build.
bool isAllowed(const QUrl &url, bool release);
}
