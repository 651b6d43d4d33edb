#pragma once

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "features/me/common/mall_records.h"
#include "framework/tn_property.h"
#include "services/session/user_service.h"

class PointsMallController;

// One category of the mall as a grid of products, with the balance header. It sends nothing:
// the products are the mall page's, read again whenever the mall's catalogue changes, so the
// chosen category stays chosen across a refresh.
class PointsMallSecondController : public UserProfileObserverMixin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList listData READ listData NOTIFY listDataChanged)
    Q_PROPERTY(QString balance READ balance NOTIFY balanceChanged)
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(QString titleKey READ titleKey CONSTANT)
    TN_PROPERTY(QString, balance, setBalance, QStringLiteral("0"))
public:
    explicit PointsMallSecondController(QObject *parent = nullptr);

    QVariantList listData() const;
    int index() const { return m_index; }
    // "pointsExchange" for the first category, "merchandiseExchange" for any other.
    QString titleKey() const;

    // Opens the product page of the product in that cell.
    Q_INVOKABLE void cellItemClick(int row);

    void userAssetsModelUpdate(const TNUserAssertsModel &assets) override;

signals:
    void listDataChanged();
    void balanceChanged();

protected:
    void onInit() override;

private:
    void readProducts();
    QPointer<PointsMallController> m_mall;
    QList<MallRecords::Product> m_products;
    int m_index = 0;
};
