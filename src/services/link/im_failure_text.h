#pragma once

#include <QString>

// What the user reads when a messaging request fails. The messaging layer's own descriptions
// are written for logs, in English: each failure this client knows reads from the text tables;
// any other keeps the service's own description, or reads as a plain failure when it has none.
namespace ImFailureText {
QString forUser(int code, const QString &desc);
}
