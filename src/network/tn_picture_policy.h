#pragma once

#include <QStringList>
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

// The service's own picture hosts: the picture domains of the build-time settings
// (image_domain_a, image_domain_b) and their subdomains, and in development builds the stand-in
// on this machine. Pictures inside text that other people wrote (Markdown) load only from these,
// so no sender learns who read a message, and when; any other picture shows as a link.
bool isServicePicture(const QUrl &url);
bool isServicePicture(const QUrl &url, bool release, const QStringList &hosts);
}
