#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_property.h"
#include "services/session/user_service.h"

// My assets: paid and free points, the level with its progress, the outside stores and the
// experience with each official character; opens the history, the privileges and the exchange.
class MyAssetsController : public UserProfileObserverMixin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString paidPoints READ paidPoints NOTIFY paidPointsChanged)
    Q_PROPERTY(QString freePoints READ freePoints NOTIFY freePointsChanged)
    Q_PROPERTY(QVariantList storeList READ storeList NOTIFY storeListChanged)
    Q_PROPERTY(QVariantList expList READ expList NOTIFY expListChanged)
    Q_PROPERTY(int level READ level NOTIFY levelChanged)
    Q_PROPERTY(double progress READ progress NOTIFY levelChanged)
    TN_PROPERTY(QString, paidPoints, setPaidPoints, QStringLiteral("0"))
    TN_PROPERTY(QString, freePoints, setFreePoints, QStringLiteral("0"))
    TN_PROPERTY(QVariantList, storeList, setStoreList, QVariantList())
    TN_PROPERTY(QVariantList, expList, setExpList, QVariantList())
public:
    explicit MyAssetsController(QObject *parent = nullptr);

    int level() const { return m_level; }
    double progress() const { return m_progress; }

    void userAssetsModelUpdate(const TNUserAssertsModel &assets) override;

    Q_INVOKABLE void clickPointsDetail();
    Q_INVOKABLE void clickLevelrights();
    Q_INVOKABLE void openStore(const QString &url);
    // The exchange sheet of the character in that row of the experience list.
    Q_INVOKABLE void openExchange(const QString &botId, const QString &name, const QString &avatar);

signals:
    void paidPointsChanged();
    void freePointsChanged();
    void storeListChanged();
    void expListChanged();
    void levelChanged();

protected:
    void onInit() override;

private:
    void getStoreList();
    void rebuildExpList();
    int m_level = 1;
    double m_progress = 0;
};
