/*
 * Reads the members of a registration answer through one reader, then hands that reader and the
 * filled record to tnFinish for the result.
 */
#include "models/regist_result_model.h"

std::optional<RegistedResultModel> RegistedResultModel::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    RegistedResultModel m;
    m.code = r.integerOrAbsent("code");
    m.ID = r.textOrNullString("ID");
    m.verify = r.textOrNullString("verify");
    m.secretkey = r.textOrNullString("secretkey");
    m.userCredit = r.textOrNullString("userCredit");
    return tnFinish(r, std::move(m), error);
}
