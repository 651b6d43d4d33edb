#pragma once

#include <QString>
#include <optional>

#include "foundation/tn_json.h"

// The answer to a registration ("regis_Code_Verify"); every member optional, types checked.
struct RegistedResultModel {
    std::optional<qint64> code;
    QString ID;
    QString verify;
    QString secretkey;
    QString userCredit;
    static std::optional<RegistedResultModel> fromJson(const TNJson &json, QString *error = nullptr);
};
