#pragma once

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "features/me/common/mall_records.h"
#include "framework/tn_property.h"
#include "services/session/user_service.h"

// One product of the mall: pictures, price, stock and introduction, and its purchase with
// creator points after a confirmation. A purchase is sent once however often it is asked for
// while one is on its way. After it the balances follow at once on the device, then are read
// again from the service, and the mall below reloads its catalogue so the stock follows.
class ProductoDetailController : public UserProfileObserverMixin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QStringList imgList READ imgList NOTIFY productChanged)
    Q_PROPERTY(QString title READ title NOTIFY productChanged)
    Q_PROPERTY(QString cost READ cost NOTIFY productChanged)
    Q_PROPERTY(QString discount READ discount NOTIFY productChanged)
    Q_PROPERTY(QString intro READ intro NOTIFY productChanged)
    Q_PROPERTY(QString productId READ productId NOTIFY productChanged)
    Q_PROPERTY(QString storage READ storage NOTIFY storageChanged)
    Q_PROPERTY(bool showFullPrice READ showFullPrice NOTIFY productChanged)
    Q_PROPERTY(bool canBuy READ canBuy NOTIFY storageChanged)
    Q_PROPERTY(int pictureIndex READ pictureIndex WRITE setPictureIndex NOTIFY pictureIndexChanged)
    Q_PROPERTY(bool buying READ buying NOTIFY buyingChanged)
    TN_PROPERTY(QString, storage, setStorage, QString())
    TN_PROPERTY(int, pictureIndex, setPictureIndex, 0)
    TN_PROPERTY(bool, buying, setBuying, false)
public:
    explicit ProductoDetailController(QObject *parent = nullptr);

    QStringList imgList() const { return m_imgList; }
    QString title() const { return m_title; }
    QString cost() const { return m_cost; }
    QString discount() const { return m_discount; }
    QString intro() const { return m_intro; }
    QString productId() const { return m_productId; }
    bool showFullPrice() const { return m_cost != m_discount; }
    // The purchase is offered unless the stock is exactly "0".
    bool canBuy() const { return storage() != QLatin1String("0"); }

    // Asks for confirmation, then buys the product.
    Q_INVOKABLE void exchangeClick();

signals:
    void productChanged();
    void storageChanged();
    void pictureIndexChanged();
    void buyingChanged();

protected:
    void onInit() override;

private:
    void buy();
    void purchased(const MallRecords::Purchase &bought);
    void refreshAfterPurchase();
    void followCatalogue();
    QStringList m_imgList;
    QString m_title;
    QString m_cost;
    QString m_discount;
    QString m_intro;
    QString m_productId;
    bool m_confirming = false;
};

// The purchase result: the new order as an order card.
class TnExchangeSuccessController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // {"title", "orderID", "url", "amount", "content", "time", "type"}
    Q_PROPERTY(QVariantMap order READ order CONSTANT)
public:
    explicit TnExchangeSuccessController(QObject *parent = nullptr);
    QVariantMap order() const;
};
