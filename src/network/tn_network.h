#pragma once

class QNetworkAccessManager;

// The process's one network access manager, shared by the API client and every picture
// download (UI thread). Redirect handling is chosen per request.
namespace TNNetwork {
QNetworkAccessManager *manager();
}
