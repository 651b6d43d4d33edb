#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

#include "framework/tn_base_getx_controller.h"

// The service's answer to "get_Version". Every member is text or absent; a member of another type
// makes the answer undecodable.
struct TNVersionModel {
    std::optional<QString> version;
    std::optional<QString> update;
    std::optional<QString> content;
    std::optional<QString> url;
    std::optional<QString> publish;

    static std::optional<TNVersionModel> fromJson(const QJsonObject &json);
};

namespace TNVersionUtil {
// The client's own version code (one digit major, two minor, two patch).
inline const QString localVersion = QStringLiteral("20107");
inline const QString newestVersionKey = QStringLiteral("Talvenor-new");
// A plain decimal integer (digits only, surrounding blanks allowed); none otherwise.
std::optional<qint64> parseCode(const std::optional<QString> &text);

enum class Notice { None, Optional, Mandatory };
// What the answer asks of a client at localCode. A version or url that is missing or blank, a
// version that is not an integer, or a local code of 0 gives no notice. An update code that is
// missing or blank makes the notice optional; one that is not an integer gives none.
Notice decide(qint64 localCode, const TNVersionModel &model);
}

// Asks the service for the newest version and shows the update notice. One instance lives in the
// registry for the rest of the run.
class AppUpdateController : public TNBaseGetXController
{
    Q_OBJECT
public:
    // Replaces the API client (tests): sends one command and answers (success, the answer object).
    using Poster = std::function<void(const QJsonObject &request, QObject *context,
                                      std::function<void(bool ok, const QJsonObject &data)>)>;

    explicit AppUpdateController(QObject *parent = nullptr);
    static AppUpdateController *instance();
    static void setPoster(Poster poster);

    // The check: post "get_Version", store the newest code, show the notice when one is due.
    Q_INVOKABLE void getVersionInfo();
    void _checkUpdate(qint64 localCode, const TNVersionModel &model);
    // A mandatory notice waiting for another dialog to close.
    bool hasPendingNotice() const { return m_pending.has_value(); }

signals:
    void checkFinished();

private:
    void showNotice(const TNVersionModel &model, bool mandatory);
    std::optional<std::pair<TNVersionModel, bool>> m_pending;
    QMetaObject::Connection m_waitConnection;
};
