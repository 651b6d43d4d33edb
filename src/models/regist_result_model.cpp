#include "models/regist_result_model.h"

std::optional<RegistedResultModel> RegistedResultModel::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    RegistedResultModel m;
    m.code = r.integerOrAbsent("code");
    m.ID = r.textOrAbsent("ID").value_or(QString());
    m.verify = r.textOrAbsent("verify").value_or(QString());
    m.secretkey = r.textOrAbsent("secretkey").value_or(QString());
    m.userCredit = r.textOrAbsent("userCredit").value_or(QString());
    if (!r.ok()) {
        tnSetError(error, r.error());
        return std::nullopt;
    }
    return m;
}
