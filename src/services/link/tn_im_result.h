#pragma once

#include <QString>
#include <optional>

#include "network/tn_respones.h"
#include "services/link/im_failure_text.h"

// The result of one instant-messaging call: a code (0 success), the client's description, and
// the call's data when it has any.
template <typename T = TNNoModel>
struct TNImResult {
    int code = 0;
    QString desc;
    std::optional<T> data;
    bool ok() const { return code == 0; }
    // The failure as the user reads it.
    QString userText() const { return ImFailureText::forUser(code, desc); }
};
