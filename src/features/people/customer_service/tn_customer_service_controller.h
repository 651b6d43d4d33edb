#pragma once

#include <QVariantList>

#include "framework/route.h"
#include "framework/tn_base_getx_controller.h"

// The online customer-service page under the contacts: a list of service agents that the service
// does not fill yet, so the page opens empty.
class TnCustomerServiceController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route's binding")
    Q_PROPERTY(QVariantList agents READ agents NOTIFY agentsChanged)
public:
    explicit TnCustomerServiceController(QObject *parent = nullptr)
        : TNBaseGetXController(parent)
    {
    }

    QVariantList agents() const { return m_agents; }

signals:
    void agentsChanged();

private:
    QVariantList m_agents;
};
