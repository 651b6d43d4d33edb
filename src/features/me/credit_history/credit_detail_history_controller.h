#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The points history: every change of the user's points, newest first, grouped by local day
// with the day's sum.
class CreditDetailHistoryController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList creditList READ creditList NOTIFY creditListChanged)
    Q_PROPERTY(QVariantList days READ days NOTIFY creditListChanged)
public:
    explicit CreditDetailHistoryController(QObject *parent = nullptr);

    QVariantList creditList() const { return m_creditList; }
    void setCreditList(const QVariantList &list);
    // One entry per day: {"day", "total", "gained", "rows": [{"title", "time", "usage", "gained"}]}.
    QVariantList days() const { return m_days; }
    Q_INVOKABLE void getCreditDetail();

signals:
    void creditListChanged();

protected:
    void onInit() override;

private:
    QVariantList m_creditList;
    QVariantList m_days;
};
