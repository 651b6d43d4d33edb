#pragma once

#include <QString>
#include <functional>

// How the framework shows a short notice to the user (the copied-text confirmation). The app
// installs the window's toast at start-up; showing before that is a required-port fault.
namespace TNNoticePort {
using Presenter = std::function<void(const QString &text)>;
void install(Presenter presenter);
bool isInstalled();
void show(const QString &text);
}
