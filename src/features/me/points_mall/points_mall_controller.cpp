/*
 * Holds the mall's catalogue and the creator-points balance. getProduct fetches the catalogue,
 * stores the parsed categories and announces them with categoriesChanged; other controllers then
 * read them through category or categories. A tapped card passes on only its position, so the page
 * it opens has to look the category up here.
 */
#include "features/me/points_mall/points_mall_controller.h"

#include "foundation/language.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

PointsMallController::PointsMallController(QObject *parent)
    : UserProfileObserverMixin(parent)
{
}

void PointsMallController::onInit()
{
    UserProfileObserverMixin::onInit();
    getProduct();
    if (const auto &assets = Userservice::instance()->userAssertsModel())
        userAssetsModelUpdate(*assets);
}

QVariantList PointsMallController::categoryList() const
{
    QVariantList list;
    for (const MallRecords::Category &c : m_categories)
        list.append(c.toVariant());
    return list;
}

// The pointer leads into m_categories and goes stale when the next successful getProduct replaces
// that list. Callers should copy what they need and ask again on categoriesChanged.
const MallRecords::Category *PointsMallController::category(int index) const
{
    if (index < 0 || index >= m_categories.size())
        return nullptr;
    return &m_categories.at(index);
}

void PointsMallController::getProduct()
{
    // Only the newest request is applied: an older answer arriving late changes nothing.
    const int serial = ++m_serial;
    setLoading(true);
    TNPostOptions options;
    options.enablePrint = true;
    ServiceLink::instance()->post(TNCommand::session(QStringLiteral("get_CoinStore_Creator_List")), this,
                                  [this, serial](const TNRespones<> &r) {
        // With requests 1 and 2 under way, answer 1 stops here and leaves loading on, because
        // answer 2 will end it.
        if (serial != m_serial)
            return;
        setLoading(false);
        const auto read = r.isSuccess && r.json ? MallRecords::categories(*r.json) : std::nullopt;
        if (!read) {
            UiPort::instance()->requestErrorTip({}, r.isSuccess ? LanguageConfig::translate(QStringLiteral("request_unknow_error_tip"))
                                                                : r.error);
            emit refreshFinished(false);
            return;
        }
        // The list and the placeholder are set before the signal, since listeners read the
        // catalogue back while handling it.
        m_categories = *read;
        setPlaceHoldType(m_categories.isEmpty() ? CommonPlaceHold::nothing : CommonPlaceHold::normal);
        emit categoriesChanged();
        emit refreshFinished(true);
    }, options);
}

void PointsMallController::cellItemClick(int index)
{
    if (!category(index))
        return;
    UiPort::instance()->openRoute(QStringLiteral("/pointsmallsecond"), QVariantMap{{QStringLiteral("index"), index}});
}

void PointsMallController::userAssetsModelUpdate(const TNUserAssertsModel &assets)
{
    setBalance(MallRecords::creatorBalance(assets));
}
