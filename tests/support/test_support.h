#pragma once

#include <QJsonArray>
#include <QString>

// Shared set-up for C++ tests: the app's required ports installed, an isolated preference store
// and data folders, the translation tables loaded, the route table installed.
namespace TestSupport {
void initialise();
// A fresh empty preference store.
void resetPreferences();
// The exported transcripts in the signed-in user's database, oldest first (a row that is not JSON
// reads as null).
QJsonArray storedTranscripts();
}
