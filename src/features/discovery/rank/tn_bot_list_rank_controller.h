/*
 * Declares a rank page whose rows live in a pager, while the controller supplies the request, the
 * title and the header state. It is also an observer of the user service, so changes in blocked
 * authors reach the pager through it.
 */
#pragma once

#include "features/discovery/common/discovery_pager.h"
#include "features/discovery/common/discovery_rules.h"
#include "framework/tn_base_getx_controller.h"
#include "services/session/user_service.h"

// A rank list of roles or scenes, hot ("2") or recently hot ("3"), with the square tab's filter.
class TnBotListRankController : public TNBaseGetXController, public UserProfileObserver
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route's binding")
    Q_PROPERTY(QString getType READ getType CONSTANT)
    Q_PROPERTY(QString botType READ botType CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(DiscoveryPager *list READ list CONSTANT)
    Q_PROPERTY(QString headerPicture READ headerPicture CONSTANT)
    Q_PROPERTY(double headerFraction READ headerFraction NOTIFY headerFractionChanged)
public:
    explicit TnBotListRankController(QObject *parent = nullptr);
    ~TnBotListRankController() override;

    // Worked out on each call and yet a CONSTANT property, which holds as long as the route
    // arguments stay the same during the page's life.
    QString getType() const;
    QString botType() const;
    bool isRoles() const { return botType() == QLatin1String("bot"); }
    QString title() const;
    DiscoveryPager *list() const { return m_list; }
    Discovery::SquareFilter filter() const;
    QString headerPicture() const;
    double headerFraction() const { return m_headerFraction; }
    // The list scrolled `offset` logical pixels from its top: the header closes over 214 - 60
    // design units.
    Q_INVOKABLE void scrolled(double offset);

    Q_INVOKABLE void getData() { m_list->refresh(); }
    Q_INVOKABLE void getMoreData() { m_list->loadMore(); }
    Q_INVOKABLE void openItem(const QVariantMap &row);
    // Passes the ids straight to the pager and asks for no refresh.
    void blockAuthotChanged(const QVariantList &ids) override { m_list->dropAuthors(ids); }

signals:
    void headerFractionChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    // Null only until the constructor body has run; the inline methods use it without a check.
    DiscoveryPager *m_list = nullptr;
    double m_headerFraction = 0;
};
