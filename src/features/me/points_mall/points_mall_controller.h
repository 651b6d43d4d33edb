#pragma once

#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "features/me/common/mall_records.h"
#include "framework/tn_property.h"
#include "services/session/user_service.h"

// The creator-points mall: the catalogue in one request, one card per category, and the
// creator-points balance, which follows every assets broadcast. The category pages above it
// read their products from here, so a refresh (after a purchase, or a pull) reaches them too.
class PointsMallController : public UserProfileObserverMixin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList categories READ categoryList NOTIFY categoriesChanged)
    Q_PROPERTY(QString balance READ balance NOTIFY balanceChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    TN_PROPERTY(QString, balance, setBalance, QStringLiteral("0"))
    TN_PROPERTY(bool, loading, setLoading, false)
public:
    explicit PointsMallController(QObject *parent = nullptr);

    QVariantList categoryList() const;
    const QList<MallRecords::Category> &categories() const { return m_categories; }
    // The category at that position; none when the catalogue has no such category.
    const MallRecords::Category *category(int index) const;

    // Fetches the catalogue; a success replaces what is shown, a failure keeps it and tells why.
    Q_INVOKABLE void getProduct();
    Q_INVOKABLE void cellItemClick(int index);

    void userAssetsModelUpdate(const TNUserAssertsModel &assets) override;

signals:
    void categoriesChanged();
    void balanceChanged();
    void loadingChanged();
    // A catalogue request ended (the pull-down's end).
    void refreshFinished(bool ok);

protected:
    void onInit() override;

private:
    QList<MallRecords::Category> m_categories;
    int m_serial = 0;
};
