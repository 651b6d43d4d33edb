/*
 * Fills the assets page from three sources: the assets record held by the user service, a store
 * list fetched when the controller starts, and the official characters' list and experience held
 * by the bot service. Points and level go through userAssetsModelUpdate, which onInit also calls
 * by hand for a record that is already there. Either change signal of the bot service leads to
 * rebuildExpList, which builds all rows anew. The click methods keep no state and only open a
 * route, a link or a sheet.
 */
#include "features/me/my_assets/my_assets_controller.h"

#include <QJsonArray>

#include "features/me/common/me_rules.h"
#include "foundation/theme.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/session/official_bot_service.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_url_launcher.h"

MyAssetsController::MyAssetsController(QObject *parent)
    : UserProfileObserverMixin(parent)
{
}

void MyAssetsController::onInit()
{
    UserProfileObserverMixin::onInit();
    // Assets already held are applied at once; otherwise the page would show "0" points and level
    // 1 until the next update.
    if (const auto &assets = Userservice::instance()->userAssertsModel())
        userAssetsModelUpdate(*assets);
    getStoreList();
    OfficialBotService *bots = OfficialBotService::instance();
    // The signals are connected before the two requests below, so a change they cause is not
    // missed, and the rebuild in between shows what the service already holds.
    connect(bots, &OfficialBotService::botShowlistChanged, this, &MyAssetsController::rebuildExpList);
    connect(bots, &OfficialBotService::botExpChanged, this, &MyAssetsController::rebuildExpList);
    rebuildExpList();
    bots->getOfficialProfile(this);
    bots->getOfficialExp(this);
}

void MyAssetsController::userAssetsModelUpdate(const TNUserAssertsModel &assets)
{
    setPaidPoints(MeRules::balanceText(assets.credit_paid));
    setFreePoints(MeRules::balanceText(assets.credit_free));
    const MeRules::LevelBlock block = MeRules::levelBlock(MeRules::expOf(assets.exp));
    // Level and progress share one signal, so both are stored before it is sent and a reader sees
    // a matching pair. Progress alone can change within a level, which is why both are compared.
    if (block.level != m_level || block.progress != m_progress) {
        m_level = block.level;
        m_progress = block.progress;
        emit levelChanged();
    }
}

void MyAssetsController::getStoreList()
{
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(TNCommand::session(QStringLiteral("get_Store_Credit_List")), this,
                                  [this, close](const TNRespones<> &r) {
        if (!r.isSuccess) {
            // On failure the closer of the loading display is handed over with the error, and the
            // store list stays as it was.
            UiPort::instance()->requestErrorTip(close, r.error);
            return;
        }
        close();
        QVariantList stores;
        // A missing body or "list" key ends as an empty array, so the page gets an empty store
        // list, not an error.
        const QJsonValue list = r.json ? r.json->value(QStringLiteral("list")) : QJsonValue();
        for (const QJsonValue &entry : list.toArray()) {
            const QJsonObject o = entry.toObject();
            stores.append(QVariantMap{{QStringLiteral("Icon"), o.value(QStringLiteral("Icon")).toString()},
                                      {QStringLiteral("Name"), o.value(QStringLiteral("Name")).toString()},
                                      {QStringLiteral("Url"), o.value(QStringLiteral("Url")).toString()}});
        }
        setStoreList(stores);
    });
}

void MyAssetsController::rebuildExpList()
{
    const OfficialBotService *bots = OfficialBotService::instance();
    QVariantList rows;
    for (const MeRules::ExpRow &row : MeRules::experienceRows(bots->botShowlist(), bots->botExp())) {
        // Uses the same levelBlock rule as the page's own level, here on the experience with one
        // character.
        const MeRules::LevelBlock block = MeRules::levelBlock(row.exp);
        rows.append(QVariantMap{{QStringLiteral("botId"), row.botId}, {QStringLiteral("name"), row.name},
                                {QStringLiteral("avatar"), row.avatar}, {QStringLiteral("exp"), row.exp},
                                {QStringLiteral("level"), block.level}, {QStringLiteral("threshold"), block.threshold},
                                {QStringLiteral("progress"), block.progress}});
    }
    setExpList(rows);
}

void MyAssetsController::clickPointsDetail()
{
    UiPort::instance()->openRoute(QStringLiteral("/credit-detail-history"), QVariantMap());
}

void MyAssetsController::clickLevelrights()
{
    UiPort::instance()->openRoute(QStringLiteral("/tn-level-privilege"), QVariantMap());
}

void MyAssetsController::openStore(const QString &url)
{
    // Every outside address goes through the one allow-list of launches.
    TNUrlLauncher::launchDownloadOrToast(url);
}

void MyAssetsController::openExchange(const QString &botId, const QString &name, const QString &avatar)
{
    // This is a copy of the theme colour, so the half transparency stays local to the sheet's
    // barrier.
    QColor barrier = ThemManger::instance()->theme().black;
    barrier.setAlphaF(0.5);
    TNbottomsheet::showBottomSheet(QStringLiteral("qrc:/Talvenor/Me/my_assets/TNBootomSheetCharactorExpExchange.qml"),
                                   QVariantMap{{QStringLiteral("botId"), botId}, {QStringLiteral("name"), name},
                                               {QStringLiteral("avatar"), avatar}},
                                   barrier, 0.4);
}
