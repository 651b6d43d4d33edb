#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

#include "foundation/tn_json.h"

// A command that asks for no model.
struct TNNoModel {
};

// The result of every service command. Failures never escape as exceptions; they arrive here:
//   transport failure, timeout, or HTTP status outside 200-299  -> code 10000, Api::netErrowTip()
//   HTTP status 201-299                                         -> code = status, Api::netErrowTip()
//   status 200, the answer decodes to a JSON object             -> code = "code" (0 when absent),
//        error = "error" ("" when absent), isSuccess = (code == 200), json = the object,
//        data = the converter's model when isSuccess and a model was asked for
//   anything else (not decryptable, not JSON, a JSON string, array, number, boolean or null,
//        "code" not a whole number, "error" not text, the converter failed) -> code 10001,
//        Api::unKnowErrowTip()
template <typename T = TNNoModel>
struct TNRespones {
    bool isSuccess = false;
    qint64 code = 0;
    QString error;
    std::optional<T> data;
    // The whole decoded answer, when it decoded to an object (success or not).
    std::optional<QJsonObject> json;
    // The same answer with its members in the order they arrived and exact number types.
    std::shared_ptr<const TNJson> orderedJson;
};

// The two failure texts, looked up in the active language when an envelope is made.
namespace Api {
QString netErrowTip();
QString unKnowErrowTip();
constexpr qint64 kTransportFailure = 10000;
constexpr qint64 kUndecodable = 10001;
constexpr qint64 kSessionLost = 4;
}
