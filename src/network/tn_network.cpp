#include "network/tn_network.h"

#include <QNetworkAccessManager>

QNetworkAccessManager *TNNetwork::manager()
{
    // Lives for the whole run.
    static QNetworkAccessManager *manager = new QNetworkAccessManager();
    return manager;
}
