/*
 * Runs a paged list of roles or scenes: the pager asks the derived page for each request, and its
 * signals drive the placeholder state and the counter text. onInit() reads the route argument and
 * starts the first load, onReady() subscribes to change notices and onClose() unsubscribes.
 */
#include "features/builder/common/creations_list_controller.h"

#include <QtGlobal>

#include "features/builder/common/builder_creations.h"
#include "framework/route_results.h"
#include "services/notification_center.h"

CreationsListController::CreationsListController(BuilderPager::Kind kind, QObject *parent)
    : TNBaseGetXController(parent)
{
    // request() is pure virtual in this class, so the lambda only defers it; the first refresh
    // waits for onInit(), when the derived object is complete.
    m_pager = new BuilderPager(kind, [this](qint64 start) { return request(start); }, this);
    // A finish with a negative count leaves the page state untouched.
    connect(m_pager, &BuilderPager::finished, this, [this](bool, bool ok, int count) {
        if (count >= 0)
            loaded(ok);
    });
    connect(m_pager->rows(), &BuilderRows::countChanged, this, [this] {
        setCounterText(BuilderCreations::counterText(BuilderCreations::unpublishedCount(m_pager->rows()->rows()),
                                                     BuilderCreations::allowance()));
    });
}

void CreationsListController::onInit()
{
    TNBaseGetXController::onInit();
    m_isSelf = RouteArguments::value(this, QStringLiteral("isSelf")).toBool();
    setCounterText(BuilderCreations::counterText(0, BuilderCreations::allowance()));
    m_pager->refresh();
}

void CreationsListController::onReady()
{
    TNBaseGetXController::onReady();
    if (observesChanges())
        TNNotifacationCenter::instance().addNotifacationCenterObsever(NotificationNames::myScenAndRoleRefresh, this);
}

void CreationsListController::onClose()
{
    TNNotifacationCenter::instance().removeFromNotifacationCenter(NotificationNames::myScenAndRoleRefresh, this);
    TNBaseGetXController::onClose();
}

void CreationsListController::performAsyncOperation(const QString &name, const QVariant &data)
{
    if (name == NotificationNames::myScenAndRoleRefresh)
        getData();
    TNBaseGetXController::performAsyncOperation(name, data);
}

void CreationsListController::scrolled(double offset)
{
    // An offset of 50 gives 0.25; the bounds hold it at 0 when the list is pulled above its top
    // and at 1 beyond 200.
    setScrollProgress(qBound(0.0, offset / 200.0, 1.0));
}

// Rows already listed stay visible after a failed load; the no-network state appears only when
// there are none, and not at all if the derived page keeps its state.
void CreationsListController::loaded(bool ok)
{
    const bool hasRows = m_pager->rows()->count() > 0;
    if (ok)
        setPlaceHoldType(hasRows ? CommonPlaceHoldType::normal : CommonPlaceHoldType::nothing);
    else if (!keepStateOnFailure())
        setPlaceHoldType(hasRows ? CommonPlaceHoldType::normal : CommonPlaceHoldType::nonetwork);
}
