#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The popularity rankings of user-made characters ({"type": "bot"}) or of scenes (any other
// type): the hottest and the recently trending entries, both fetched by one request when the
// page opens, shown in the order the service gives.
class TnRanklistBotController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList hottest READ hottest NOTIFY listsChanged)
    Q_PROPERTY(QVariantList trending READ trending NOTIFY listsChanged)
    Q_PROPERTY(bool isBot READ isBot NOTIFY kindChanged)
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY kindChanged)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY pageIndexChanged)
    TN_PROPERTY(int, pageIndex, setPageIndex, 0)
public:
    explicit TnRanklistBotController(QObject *parent = nullptr);

    QVariantList hottest() const { return m_hottest; }
    QVariantList trending() const { return m_trending; }
    bool isBot() const { return m_isBot; }
    QString titleKey() const;

    Q_INVOKABLE void getList();

signals:
    void listsChanged();
    void kindChanged();
    void pageIndexChanged();

protected:
    void onInit() override;

private:
    QVariantList m_hottest;
    QVariantList m_trending;
    bool m_isBot = false;
};
