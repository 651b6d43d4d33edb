#pragma once

#include <QObject>
#include <QPointer>
#include <utility>

// The lifetime of a continuation. A continuation bound to a context object runs only while that
// object lives and, when the object is a page controller, only until its page has closed (a page
// closes before its controller is deleted, and a closed page hears nothing more). No context
// means the caller lives for the whole run.
//
//   DioUtil::instance()->post(params, this, ...);          // the client binds it itself
//   QTimer::singleShot(0, this, TNLifetime::guarded(this, [this] { ... }));
class TNLifetime
{
public:
    TNLifetime() = default;
    explicit TNLifetime(QObject *context)
        : m_context(context)
        , m_bound(context != nullptr)
    {
    }

    // Whether a continuation bound to this lifetime may still run.
    bool isLive() const { return !m_bound || isLive(m_context.data()); }
    // Whether `context` lives and, for a page controller, its page has not closed. A null
    // object is not live.
    static bool isLive(const QObject *context);

    // `fn` wrapped so that it runs only while `context` is live; what it returns is dropped.
    template <typename F>
    static auto guarded(QObject *context, F fn)
    {
        return [life = TNLifetime(context), fn = std::move(fn)](auto &&...args) {
            if (life.isLive())
                fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    QPointer<QObject> m_context;
    bool m_bound = false;
};
