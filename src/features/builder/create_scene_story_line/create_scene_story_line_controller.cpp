/*
 * Gathers one scene storyline over two pages and sends it to the service. At start the route
 * arguments decide the source: the data handed over by the first page, the service's record in
 * edit mode, or a draft. The form properties and m_data are separate copies: resetValues fills the
 * form from m_data, formIntoData carries it back, while the detail texts are written straight into
 * m_data. The commit reads m_data alone, so the form has to be carried over before the details
 * page opens. m_committing stays set from the accepted commit until it fails or has settled.
 */
#include "features/builder/create_scene_story_line/create_scene_story_line_controller.h"

#include <QJsonArray>
#include <QPointer>
#include <QTimer>

#include "features/builder/common/builder_storyline.h"
#include "features/builder/common/builder_support.h"
#include "features/builder/common/detail_tables.h"
#include "features/builder/common/scene_queries.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "network/tn_respones.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/storyline_lists.h"
#include "ui/tn_image_util.h"
#include "framework/route_results.h"

namespace {
// Only a null string is replaced; text that is merely empty passes through as it is.
QString orEmpty(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}
}

CreateSceneStoryLineController::CreateSceneStoryLineController(QObject *parent)
    : TNBaseGetXController(parent)
{
    // A new storyline that starts without a draft never reaches resetValues, so its default
    // partition has to be set here.
    m_partition = BuilderSupport::tr(QStringLiteral("defaultPartition"));
}

RouteBinding CreateSceneStoryLineController::detailsBinding()
{
    // Shared with the first page: the first registration (the first page's) is the one found.
    return RouteBinding{
        [] { Registry::instance().lazyPut<CreateSceneStoryLineController>(); },
        [] { return static_cast<QObject *>(Registry::instance().find<CreateSceneStoryLineController>()); },
    };
}

// The presence of "create_scene_storyLine_config" tells the two pages apart, not its value. The
// basics page gets it; a details page that makes its own editor does not.
void CreateSceneStoryLineController::onInit()
{
    TNBaseGetXController::onInit();
    const RouteArguments::Reader args(this);
    if (!args.declares(QStringLiteral("create_scene_storyLine_config"))) {
        // Opened on the details page: the storyline as the first page handed it on.
        m_config = CreateSceneStoryLineConfig::fromVariant(args.value(QStringLiteral("scene_story_line_fill_config")));
        // The scene card may come without an ID. The scene's own ID then stands in, because the
        // detail request and formIntoData both read the card's botID.
        if (m_config.sceneCardModel.botID.isEmpty())
            m_config.sceneCardModel.botID = m_config.sceneID;
        if (m_config.storyLineData)
            m_data = *m_config.storyLineData;
        // The kept texts are laid over the storyline's own. Keys outside detailKeys are dropped,
        // and an argument that holds no map reads as an empty one, so the loop does nothing.
        const QVariantMap kept = args.value(QStringLiteral("sceneStoryline_tempFillInfoMap")).toMap();
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            if (CreateSceneSLData::detailKeys().contains(it.key()))
                m_data.setDetail(it.key(), it.value().toString());
        }
        resetValues();
        // Nothing is fetched on this path, so the data counts as loaded at once; otherwise
        // formReady would stay false in edit mode.
        m_loaded = true;
        return;
    }
    m_config = CreateSceneStoryLineConfig::fromVariant(args.value(QStringLiteral("create_scene_storyLine_config")));
    if (m_config.sceneCardModel.botID.isEmpty())
        m_config.sceneCardModel.botID = m_config.sceneID;
    // In edit mode the service's record is the source, and storyline data that came with the
    // config is not read here.
    if (isEditMode()) {
        getStoryLineDetailModel();
    } else if (m_config.storyLineData) {
        m_data = *m_config.storyLineData;
        resetValues();
    }
}

void CreateSceneStoryLineController::setOrder(const QString &text)
{
    m_order = BuilderStoryline::orderDigits(text, orderChars);
    // Sent even when the digits stay the same, so that a field still showing a rejected character
    // is told to show m_order again.
    emit orderChanged();
}

int CreateSceneStoryLineController::rowCount() const
{
    // The size of the whole table, not of the rows on show; openOrClose compares the two to tell
    // folded from open.
    return int(CreateSceneStoryDetailList().size());
}

// Copies m_data into the form and overwrites what was typed there, so it belongs right after
// m_data has been filled.
void CreateSceneStoryLineController::resetValues()
{
    setName(orEmpty(m_data.name));
    setIntro(orEmpty(m_data.introduction));
    setOrder(orEmpty(m_data.order));
    // Only a null sort falls back to the default partition; a sort that is present is shown as
    // stored, even when it has no text.
    setPartition(m_data.sort.isNull() ? BuilderSupport::tr(QStringLiteral("defaultPartition")) : m_data.sort);
    setBgImageUrl(m_data.chatPic.isNull() || m_data.isUintBgImage ? QStringLiteral("") : BuilderLinks::rewrite(m_data.chatPic));
    // A draft picture held as bytes takes the same way as a freshly picked one. If its bytes are
    // absent it still counts as picked, and nextStepClicked then asks for a picture.
    if (m_data.isUintBgImage)
        setPickedBgImage(m_data.getUintImage());
    emit detailRowsChanged();
}

// Fills m_data from the published record. After a failure m_loaded stays false and m_loadError
// keeps the text, which nextStepClicked shows instead of going on.
void CreateSceneStoryLineController::getStoryLineDetailModel()
{
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Multi_Info"));
    command.set(QStringLiteral("getType"), 2);
    command.set(QStringLiteral("getID"), m_config.sceneCardModel.botID);
    command.set(QStringLiteral("getIndex"), m_config.storyIndex);
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post<TNStoryLineTotalModel>(
        command, this, [this, close](const TNRespones<TNStoryLineTotalModel> &r) {
            // A reply that succeeded but carries no data is handled as a failure, with the general
            // error text.
            if (!r.isSuccess || !r.data) {
                m_loadError = r.isSuccess ? Api::unKnowErrowTip() : r.error;
                UiPort::instance()->requestErrorTip(close, m_loadError);
                return;
            }
            const StorylineDetailInfoModel &line = r.data->info;
            m_data.name = line.name;
            m_data.introduction = line.desc;
            m_data.chatPic = line.bg;
            m_data.order = line.order;
            m_data.sort = line.sort;
            // The details as written; a story direction or style of their own win over the older fields.
            const auto ai = [&line](const char *key) {
                return line.aiInfo ? orEmpty(line.aiInfo->text(key)) : QStringLiteral("");
            };
            m_data.backStory = ai("AI_backStory");
            m_data.worldview = ai("AI_worldview");
            m_data.prologue = ai("AI_startUp");
            m_data.storyStyle = ai("AI_personality");
            m_data.storyGoes = ai("AI_storyGoes");
            // The older field is read first and replaced only by text that is not blank: "A" with
            // a newer "  " stays "A", with a newer "B" it becomes "B".
            if (!ai("AI_goes").trimmed().isEmpty())
                m_data.storyGoes = ai("AI_goes");
            if (!ai("AI_style").trimmed().isEmpty())
                m_data.storyStyle = ai("AI_style");
            // Kept for commit, which loads these roles again to send them with the edited
            // storyline.
            m_roleIds = line.botlist;
            resetValues();
            // Set before the signal, because formReady is read from this flag when the signal
            // arrives.
            m_loaded = true;
            emit formReadyChanged();
            close();
        });
}

void CreateSceneStoryLineController::selectBgImage()
{
    BuilderSupport::pickPicture(this, [this](const std::optional<QByteArray> &bytes) { setPickedBgImage(bytes); }, false,
                                std::nullopt, 2000, 2000);
}

// The picked flag is set even without bytes. "Picked but no picture" is thus a state of its own,
// and the code that stores a picture tests both the flag and the bytes.
void CreateSceneStoryLineController::setPickedBgImage(const std::optional<QByteArray> &bytes)
{
    m_isPickedBgImage = true;
    m_pickedBgImage = bytes;
    m_pickedBgShown = bytes ? BuilderSupport::showPicked(*bytes, QStringLiteral("scenestoryline")) : QUrl();
    emit pickedBgImageChanged();
}

void CreateSceneStoryLineController::toStoryLineSubregion()
{
    BuilderStoryline::choosePartition(this, [this](const QString &partition) { setPartition(partition); });
}

// Carries the first page's fields into m_data, which is what the details page and commit work on.
// The detail texts are not touched, as they already live there.
void CreateSceneStoryLineController::formIntoData()
{
    m_data.botID = m_config.sceneCardModel.botID;
    m_data.sceneID = m_config.sceneID;
    m_data.name = m_name;
    m_data.introduction = m_intro;
    // A picked picture wins over a link. Its bytes are kept as a list for the draft and as base64
    // in chatPic; without a picked picture the link is stored after its rewrite.
    if (m_isPickedBgImage && m_pickedBgImage) {
        m_data.isUintBgImage = true;
        m_data.uintImage = BuilderSupport::byteList(*m_pickedBgImage);
        m_data.chatPic = QString::fromLatin1(m_pickedBgImage->toBase64());
    } else if (!m_bgImageUrl.isEmpty()) {
        m_data.chatPic = BuilderLinks::rewrite(m_bgImageUrl);
    }
    m_data.order = m_order;
    m_data.sort = m_partition;
}

// The checks run in the order load, picture, name, introduction. The first that fails shows its
// toast and returns before m_data is changed.
void CreateSceneStoryLineController::nextStepClicked()
{
    // An empty m_loadError here means that the record is still on its way, so the general retry
    // text is shown.
    if (!formReady())
        return UiPort::instance()->toast(m_loadError.isEmpty() ? BuilderSupport::tr(QStringLiteral("error_occurred_please_retry"))
                                                               : m_loadError);
    // A link alone passes and so do picked bytes. With neither, or with a pick that brought no
    // bytes, the step is refused, in the last case even if a link is present.
    if ((m_bgImageUrl.trimmed().isEmpty() && !m_isPickedBgImage) || (m_isPickedBgImage && !m_pickedBgImage))
        return BuilderSupport::toastKeys({QStringLiteral("please_upload_avatar")});
    if (m_name.trimmed().isEmpty())
        return BuilderSupport::toastKeys({QStringLiteral("name"), QStringLiteral("isEmpty")});
    if (m_intro.trimmed().isEmpty())
        return BuilderSupport::toastKeys({QStringLiteral("intro_text"), QStringLiteral("isEmpty")});
    // Has to come before the copy into next, or the details page would be handed the storyline
    // without the typed basics.
    formIntoData();
    CreateSceneStoryLineConfig next = m_config;
    next.storyLineData = m_data;
    // The detail texts typed on an earlier visit of the details page come back with it.
    QVariantMap kept;
    for (const QString &key : CreateSceneSLData::detailKeys()) {
        if (!m_data.detail(key).isEmpty())
            kept.insert(key, m_data.detail(key));
    }
    // These arguments serve a details page that has to make its own editor. One that shares this
    // controller already has everything in m_data.
    Navigator::instance()->toNamed(QStringLiteral("/create_scene_sl_fill-info"),
                                   QVariantMap{{QStringLiteral("scene_story_line_fill_config"), QVariant::fromValue(next)},
                                               {QStringLiteral("sceneStoryline_tempFillInfoMap"),
                                                kept.isEmpty() ? QVariant::fromValue(nullptr) : QVariant(kept)},
                                               {QStringLiteral("isScene"), true}});
}

void CreateSceneStoryLineController::saveToDraftbox()
{
    // A published storyline is changed by commits only; no draft is written over it.
    if (isEditMode())
        return;
    // nextStepClicked may have put the scene card's ID into m_data.botID. The draft keeps the IDs
    // it was opened with, or null ones when there was no draft.
    m_data.botID = m_config.storyLineData ? m_config.storyLineData->botID : QString();
    m_data.storyIndex = m_config.storyLineData ? m_config.storyLineData->storyIndex : QString();
    m_data.sceneID = m_config.sceneID;
    m_data.name = m_name;
    m_data.introduction = m_intro;
    if (m_isPickedBgImage && m_pickedBgImage) {
        m_data.isUintBgImage = true;
        m_data.uintImage = BuilderSupport::byteList(*m_pickedBgImage);
    }
    // The link replaces any base64 that formIntoData left here; the picture itself is kept in
    // uintImage, from which commit encodes it again.
    m_data.chatPic = m_bgImageUrl;
    m_data.order = m_order;
    m_data.sort = m_partition;
    BuilderSupport::saveDraft(BuilderSupport::SceneStorylineDraft, m_data.toJson(), m_config.draftID);
}

// ---- details page

QVariantList CreateSceneStoryLineController::detailRows() const
{
    // Folded, the list holds the first three rows. qMin keeps the loop inside the table when the
    // count is larger than the table.
    QVariantList rows;
    const auto &table = CreateSceneStoryDetailList();
    for (int i = 0; i < qMin(m_showInfoCount, int(table.size())); ++i) {
        QVariantMap row = table.at(i).toDisplay();
        row.insert(QStringLiteral("value"), orEmpty(m_data.detail(table.at(i).key)));
        rows.append(row);
    }
    return rows;
}

void CreateSceneStoryLineController::openOrClose()
{
    // With five rows the count goes from 3 to 5 and, as 5 is not less than 5, back to 3. The rows
    // have a signal of their own, so it is sent as well.
    setShowInfoCount(m_showInfoCount < rowCount() ? rowCount() : 3);
    emit detailRowsChanged();
}

void CreateSceneStoryLineController::toEditContent(const QString &key)
{
    BuilderStoryline::editDetail(this, CreateSceneStoryDetailList(), key, orEmpty(m_data.detail(key)),
                                 [this, key](const QString &text) { setDetailValue(key, text); });
}

void CreateSceneStoryLineController::setDetailValue(const QString &key, const QString &value)
{
    // Goes straight into m_data, so a detail text needs no formIntoData before a draft is saved or
    // the commit is sent.
    m_data.setDetail(key, value);
    emit detailRowsChanged();
}

void CreateSceneStoryLineController::commit()
{
    // A second tap while the roles load, the request runs or the result settles is ignored.
    if (m_committing)
        return;
    const auto &table = CreateSceneStoryDetailList();
    // Only the first requiredCount rows are looked at, so the required rows have to stand at the
    // head of the table.
    for (int i = 0; i < BuilderDetails::requiredCount(table); ++i) {
        if (m_data.detail(table.at(i).key).isEmpty())
            return BuilderSupport::toastKeys({QStringLiteral("requiredFieldEmpty")});
    }
    TNCommand command = TNCommand::session(QStringLiteral("create_AI_Multi_Scene"));
    command.set(QStringLiteral("createType"), isEditMode() ? 4 : 2);
    command.set(QStringLiteral("botID"), m_config.sceneID);
    command.set(QStringLiteral("indexID"), m_config.storyIndex);
    command.set(QStringLiteral("name"), m_data.name);
    command.set(QStringLiteral("introduction"), m_data.introduction);
    // A detail that was never set goes out as a null value, while one that was emptied goes out as
    // text.
    for (const QString &key : CreateSceneSLData::detailKeys())
        command.set(key, m_data.detail(key).isNull() ? QVariant() : QVariant(m_data.detail(key)));
    command.set(QStringLiteral("sort"), m_data.sort);
    // The service gets "1" for a blank order; "12" is sent as "12".
    command.set(QStringLiteral("order"), m_data.order.trimmed().isEmpty() ? QStringLiteral("1") : m_data.order);
    // The bytes are encoded here anew, since chatPic may hold only the link after a draft was
    // saved.
    command.set(QStringLiteral("chatPic"), m_data.isUintBgImage && m_data.getUintImage()
                                               ? QString::fromLatin1(m_data.getUintImage()->toBase64())
                                               : m_data.chatPic);
    // Set before the roles are loaded, because that answer comes later and the button could be
    // tapped meanwhile. The refusals above return without setting it.
    m_committing = true;
    if (!isEditMode() || m_roleIds.isEmpty())
        return send(command);
    // An edited storyline is sent with its whole role list; a list that did not load whole is
    // not sent, or the roles that did not load would be dropped.
    SceneQueries::roles(m_roleIds, this, [this, command](const SceneQueries::Roles &loaded) mutable {
        if (!loaded.error.isEmpty() || !loaded.whole) {
            m_committing = false;
            UiPort::instance()->toast(loaded.error.isEmpty() ? BuilderSupport::tr(QStringLiteral("scene_roles_not_loaded"))
                                                             : loaded.error);
            return;
        }
        QVariantList list;
        for (const StorylineDetailInfoModel &record : loaded.roles)
            list.append(TNJsonUtil::toVariant(CreateScenesRoleModel::fromRecord(record, true).toJson()));
        command.set(QStringLiteral("botlist"), list);
        send(command);
    });
}

// Expects m_committing to be set by the caller. A failure clears it here so that the user can try
// again; a success leaves it set until settleCommit.
void CreateSceneStoryLineController::send(TNCommand command)
{
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(command, this, [this, close](const TNRespones<> &r) {
        if (!r.isSuccess) {
            m_committing = false;
            UiPort::instance()->requestErrorTip(close, r.error);
            return;
        }
        // Without a usable "ID" in the reply newId stays empty, which settleCommit reports as an
        // error.
        const QString newId = r.json ? TNJsonUtil::textFormOrAbsent(r.json->value(QStringLiteral("ID"))).value_or(QString())
                                     : QString();
        // The service needs a moment before its lists carry the storyline; the overlay stays
        // up meanwhile, so nothing else starts.
        QTimer::singleShot(kSettleMs, this, [this, close, newId] { settleCommit(close, newId); });
    });
}

void CreateSceneStoryLineController::settleCommit(const UiPort::Closer &close, const QString &newId)
{
    m_committing = false;
    StorylineLists::reloadOwnSceneDetail();
    close();
    // Applies to edits too: without an ID the pages stay open, and the cleared m_committing lets
    // the user commit again.
    if (newId.isEmpty()) {
        UiPort::instance()->toast(Api::unKnowErrowTip());
        return;
    }
    const QString back = m_config.backRouteName.isEmpty() ? QStringLiteral("/root-tabbar") : m_config.backRouteName;
    // A chat's storyline list that the user returns to shows the storyline as it now stands.
    if (back == QLatin1String("/chat-storyline-page"))
        StorylineLists::reloadChatStorylines();
    if (isEditMode()) {
        BuilderSupport::closeUntil({back});
        BuilderSupport::toastKeys({QStringLiteral("saveSuccess")});
        return;
    }
    // Both editor pages go; the roles page of the new storyline takes their place.
    CreateSceneSubRoleConfig next;
    next.type = CreateStoryLineType::create;
    next.sceneID = m_config.sceneID;
    next.backRouteName = m_config.backRouteName;
    next.storyLineIndex = newId;
    // Built before the timer starts: the closure holds copies and has the Navigator as its
    // context, so it still runs, and touches nothing of this controller, once the pages are gone.
    const QVariantMap arguments{{QStringLiteral("CreateSceneAddRolesController"), QVariant::fromValue(next)}};
    // Closing the pages ends this controller: the routes change once this step has returned.
    QTimer::singleShot(0, Navigator::instance(), [back, arguments] {
        BuilderSupport::closeUntil({back});
        Navigator::instance()->toNamed(QStringLiteral("/create-scene-add-roles"), arguments);
    });
}
