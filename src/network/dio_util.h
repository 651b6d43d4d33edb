#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "network/tn_encryption_service.h"
#include "network/tn_respones.h"

// Per-request options.
struct TNPostOptions {
    // Writes the request map and the decoded answer to the debug log (development builds only).
    // Tokens, passwords, e-mailed codes, instant-messaging signatures and long payloads such as
    // pictures are masked.
    bool enablePrint = false;
    // Gives up when no byte moves for this long (0: the client's default, 50 s), and in any case
    // once a few times this long has passed (TNNetwork's overall deadline).
    int timeoutMs = 0;
};

// The service API client. Every command is one POST of the encrypted, signed command map to the
// current API line; every outcome, failures included, comes back as one TNRespones.
//
// Use (on the UI thread):
//
//   DioUtil::instance()->post(params, this, [this](const TNRespones<> &r) { ... });
//   DioUtil::instance()->post<TNUserProfileModel>(params, this,
//       [this](const TNRespones<TNUserProfileModel> &r) { if (r.isSuccess) use(*r.data); });
//
// - The typed form builds `data` with T::fromJson(const TNJson &, QString *error) by default, or
//   with the converter given as the last argument; the converter receives the whole answer object
//   and runs only when "code" is 200. A converter that fails (returns none or throws) turns the
//   result into the 10001 outcome.
// - The completion always runs later on the UI thread, never inside post(). When `context` is
//   given and has been destroyed by then, or is a page controller whose page has closed, the
//   completion is dropped (TNLifetime). A null context means the caller lives for the whole run.
// - An answer with code 4 runs the lost-session handler (a required port: the app installs the
//   session's, which opens "/quick-login" unless it is open) before the completion, even when the
//   page that asked has closed.
// - The address is read from ApiLine::current() by every post, so a line switch applies to every
//   later command. Redirects are not followed (they count as transport failures).
// - Posts may overlap; each carries its own body and signature from one reading of the clock.
class DioUtil : public QObject
{
    Q_OBJECT
public:
    template <typename T>
    using Converter = std::function<std::optional<T>(const TNJson &)>;

    static DioUtil *instance();

    void post(const QVariantMap &params, QObject *context, std::function<void(const TNRespones<> &)> done,
              TNPostOptions options = {});

    template <typename T>
    void post(const QVariantMap &params, QObject *context, std::function<void(const TNRespones<T> &)> done,
              TNPostOptions options = {}, Converter<T> onModel = {})
    {
        if constexpr (requires(const TNJson &j) { T::fromJson(j, nullptr); }) {
            if (!onModel)
                onModel = [](const TNJson &j) { return T::fromJson(j, nullptr); };
        }
        postRaw(params, context, options, [done = std::move(done), onModel = std::move(onModel)](const TNRespones<> &raw) {
            done(withModel<T>(raw, onModel));
        });
    }

    // Turns a raw outcome into a typed one by running the converter (only on success).
    template <typename T>
    static TNRespones<T> withModel(const TNRespones<> &raw, const Converter<T> &onModel)
    {
        TNRespones<T> r;
        r.isSuccess = raw.isSuccess;
        r.code = raw.code;
        r.error = raw.error;
        r.json = raw.json;
        r.orderedJson = raw.orderedJson;
        if (!raw.isSuccess || !onModel || !raw.orderedJson)
            return r;
        std::optional<T> model;
        try {
            model = onModel(*raw.orderedJson);
        } catch (...) {
            model.reset();
        }
        if (!model)
            return failure<T>(Api::kUndecodable, Api::unKnowErrowTip());
        r.data = std::move(model);
        return r;
    }

    template <typename T = TNNoModel>
    static TNRespones<T> failure(qint64 code, const QString &text)
    {
        TNRespones<T> r;
        r.code = code;
        r.error = text;
        return r;
    }

    // Encrypts the command and signs it at the current instant (one reading of TNClock).
    static std::optional<TNSignedRequest> setHeaderEachRequest(const QVariantMap &params);
    static QString buildAuthorizationHeader(const QString &signature, const QString &date);

    // Reads an answer: HTTP status and body as received. Runs the lost-session handler on code 4.
    static TNRespones<> dealData(int httpStatus, const QByteArray &body, const QVariantMap &params,
                                 bool enablePrint);
    // The pure half of dealData: deciphers and parses, touches nothing shared (any thread).
    static TNRespones<> decodeAnswer(int httpStatus, const QByteArray &body);

    // The reaction to code 4, installed by the app. Empty leaves the port uninstalled.
    static void setLoginStatusInvalidHandler(std::function<void()> handler);

    // What enablePrint writes for an answer: the command's name, the answer's code and the size
    // of its body; never a body, a token or an address.
    static QString logLine(const QVariantMap &params, qsizetype bodyBytes, qint64 code);

    static constexpr int kDefaultTimeoutMs = 50000;
    // No answer of the service comes near this; a larger one is refused unread (10001).
    static constexpr qint64 kMaxAnswerBytes = 64 * 1024 * 1024;
    // Answers from this size on are decoded on a worker thread.
    static constexpr qsizetype kBackgroundDecodeBytes = 256 * 1024;
    // The sign-in waits less before it tries the other line.
    static constexpr int kSignInTimeoutMs = 20000;

private:
    explicit DioUtil(QObject *parent = nullptr);
    // The UI-thread half: the log line and the lost-session handler.
    static TNRespones<> finishAnswer(TNRespones<> decoded, const QVariantMap &params, qsizetype bodyBytes,
                                     bool enablePrint);
    void postRaw(const QVariantMap &params, QObject *context, const TNPostOptions &options,
                 std::function<void(const TNRespones<> &)> done);
};
