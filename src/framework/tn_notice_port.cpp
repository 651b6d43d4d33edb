/*
 * Holds one presenter callback; install replaces the previous one, and show either passes the text
 * to it or reports the missing port and returns.
 */
#include "framework/tn_notice_port.h"

#include "foundation/tn_port.h"

namespace {
TNNoticePort::Presenter &presenter()
{
    static TNNoticePort::Presenter fn;
    return fn;
}
} // namespace

void TNNoticePort::install(Presenter fn)
{
    presenter() = std::move(fn);
}

bool TNNoticePort::isInstalled()
{
    return bool(presenter());
}

void TNNoticePort::show(const QString &text)
{
    if (!presenter()) {
        TNPort::missing("notice presenter");
        return;
    }
    presenter()(text);
}
