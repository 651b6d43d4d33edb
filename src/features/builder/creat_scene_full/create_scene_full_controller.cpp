/*
 * Fills, checks and sends the form of a scene card. The route argument read in onInit decides the
 * path: an edit loads the card over the network, a draft brings its own card, and both go through
 * resetSceneValues, which copies the model into the form. The form's values return to the model
 * only when commit or saveToDraftbox runs. Both pickers store positions in lists that are rebuilt
 * on each use, with 999 standing for no choice. After a successful create the controller turns
 * itself into the editor of the new scene and opens the storyline page.
 */
#include "features/builder/creat_scene_full/create_scene_full_controller.h"

#include "features/builder/common/builder_card.h"
#include "features/builder/common/builder_support.h"
#include "foundation/language.h"
#include "foundation/tntodo.h"
#include "framework/navigator.h"
#include "models/scene_records.h"
#include "network/tn_respones.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/notification_center.h"
#include "ui/tn_image_util.h"
#include "framework/route_results.h"

namespace {
// Kind 0 gives the background list and any other kind the theme list. The list is built anew on
// each call, so the names follow the interface language of that moment.
QVariantList options(int kind)
{
    return TNTODO::buildOptionList(kind == 0 ? TNTODO::OptionList::SceneBack : TNTODO::OptionList::SceneTheme,
                                   LanguageConfig::interfaceLocale());
}

// Card fields hold their indexes as text. " 4 " gives 4, while an empty or non-numeric text gives
// the fallback.
int wholeOr(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// The position of an option index the list holds; 999 for any other.
int knownIndex(int kind, int index)
{
    const QVariantList list = options(kind);
    return index >= 0 && index < list.size() ? index : 999;
}
}

CreateSceneFullController::CreateSceneFullController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void CreateSceneFullController::onInit()
{
    TNBaseGetXController::onInit();
    m_config = CreateSceneConfig::fromVariant(RouteArguments::value(this, QStringLiteral("create_scene_config")));
    // Both properties are computed from m_config, so they have to be announced once it is
    // replaced. In edit mode formReady is false from here until getInfo succeeds.
    emit modeChanged();
    emit formReadyChanged();
    if (m_config.type == CreateStoryLineType::edit) {
        getInfo();
    } else if (m_config.type == CreateStoryLineType::draftboxEdit) {
        // A draft is complete in the route argument, so the form is filled at once without a
        // request. A plain create takes neither branch and keeps the property defaults.
        m_model = m_config.sceneCardModel.value_or(BuildSceneCardModel());
        resetSceneValues();
    }
}

QString CreateSceneFullController::backClassifyName() const
{
    const QVariantList list = options(0);
    // The range check also covers 999, so an unchosen class shows as "--" instead of reading past
    // the list.
    return m_backClassifyIndex >= 0 && m_backClassifyIndex < list.size()
               ? list.at(m_backClassifyIndex).toMap().value(QStringLiteral("showname")).toString()
               : QStringLiteral("--");
}

QString CreateSceneFullController::themeClassifyName() const
{
    const QVariantList list = options(1);
    return m_themeClassifyIndex >= 0 && m_themeClassifyIndex < list.size()
               ? list.at(m_themeClassifyIndex).toMap().value(QStringLiteral("showname")).toString()
               : QStringLiteral("--");
}

QStringList CreateSceneFullController::pickerItems(int kind) const
{
    QStringList names;
    for (const QVariant &option : options(kind))
        names << option.toMap().value(QStringLiteral("showname")).toString();
    return names;
}

int CreateSceneFullController::pickerSelected(int kind) const
{
    const int current = kind == 0 ? m_backClassifyIndex : m_themeClassifyIndex;
    // The picker knows no 999; -1 tells it that no row is selected.
    return current == none ? -1 : current;
}

void CreateSceneFullController::pickerConfirmed(int kind, int position)
{
    // A position outside the current list is dropped and the earlier choice stays.
    if (position < 0 || position >= options(kind).size())
        return;
    if (kind == 0)
        setBackClassifyIndex(position);
    else
        setThemeClassifyIndex(position);
}

void CreateSceneFullController::resetSceneValues()
{
    // A null text becomes an empty but non-null one before it reaches the form.
    setName(m_model.name.isNull() ? QStringLiteral("") : m_model.name);
    setIntro(m_model.introduction.isNull() ? QStringLiteral("") : m_model.introduction);
    setBgImageUrl(m_model.chatPic.isNull() ? QStringLiteral("") : m_model.chatPic);
    setBackClassifyIndex(knownIndex(0, wholeOr(m_model.classify1, none)));
    // A card without a theme (a draft saved before one was picked) comes back with none chosen,
    // so the commit asks for one; a theme the list does not hold falls back to the first.
    const int theme = wholeOr(m_model.classify2, none);
    // With "999" or unreadable text the theme stays unchosen; "12" is above 8 and gives 0; "3"
    // gives 3 if the list is that long. A negative number passes the "<= 8" test and knownIndex
    // turns it into 999.
    setThemeClassifyIndex(theme == none ? none : theme <= 8 ? knownIndex(1, theme) : 0);
    setTags(m_model.tag.value_or(QStringList()));
    // A card marked as holding a picked picture restores the bytes too, so commit and the preview
    // treat it like one picked just now.
    if (m_model.isbase64BgImage)
        setPickedBgImage(m_model.uintbgImage());
}

void CreateSceneFullController::getInfo()
{
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Multi_Info"));
    command.set(QStringLiteral("getType"), 1);
    command.set(QStringLiteral("getID"), m_config.sceneID);
    // Without a card in the route argument the field is set to an invalid QVariant, not to a
    // made-up index.
    command.set(QStringLiteral("getIndex"), m_config.sceneCardModel ? QVariant(m_config.sceneCardModel->indexID) : QVariant());
    ServiceLink::instance()->post<SceneDetailInfo>(command, this, [this](const TNRespones<SceneDetailInfo> &r) {
        if (!r.isSuccess || !r.data) {
            // m_loaded stays false here, so the form remains closed. The text is kept because
            // commit passes it to mayCommit together with that flag.
            m_loadError = r.isSuccess ? Api::unKnowErrowTip() : r.error;
            UiPort::instance()->requestErrorTip({}, m_loadError);
            return;
        }
        const SceneInfo &info = r.data->info;
        // The model is built from scratch and replaces the old one whole, so fields not set below
        // fall back to their defaults.
        BuildSceneCardModel model;
        model.botID = info.multiID;
        model.name = info.name;
        model.chatPic = info.bg;
        model.introduction = info.desc;
        model.classify1 = info.category1;
        model.classify2 = info.category2;
        model.tag = info.tagIsList ? info.tags : QStringList();
        m_model = model;
        // The form is filled before formReady turns true, so input cannot begin on the old values
        // and then be overwritten.
        resetSceneValues();
        m_loaded = true;
        emit formReadyChanged();
    });
}

void CreateSceneFullController::selectBgImage()
{
    BuilderSupport::pickPicture(this, [this](const std::optional<QByteArray> &bytes) { setPickedBgImage(bytes); }, false,
                             std::nullopt, 2000, 2000);
}

void CreateSceneFullController::setPickedBgImage(const std::optional<QByteArray> &bytes)
{
    // The flag is set even when no bytes came. commit then refuses the form, even if a link to an
    // earlier background is still there.
    m_isPickedBgImage = true;
    m_pickedBgImage = bytes;
    m_pickedBgShown = bytes ? BuilderSupport::showPicked(*bytes, QStringLiteral("scene")) : QUrl();
    emit pickedBgImageChanged();
}

void CreateSceneFullController::toAddTags()
{
    BuilderCard::chooseTags(this, m_tags, [this](const QStringList &tags) { setTags(tags); });
}

void CreateSceneFullController::formIntoModel()
{
    // Everything but the picture value is copied here; commit sets that one itself. The indexes
    // become text, 3 as "3", which is the form resetSceneValues reads back.
    m_model.name = m_name;
    m_model.introduction = m_intro;
    m_model.isbase64BgImage = m_isPickedBgImage;
    m_model.classify1 = QString::number(m_backClassifyIndex);
    m_model.classify2 = QString::number(m_themeClassifyIndex);
    m_model.tag = m_tags;
}

void CreateSceneFullController::commit()
{
    if (!BuilderCard::mayCommit(m_committing, isEditMode(), m_loaded, m_loadError))
        return;
    // Either a link or picked bytes will do. Once the picked flag is set only the bytes count. The
    // checks run in this order and the first that fails shows its message and ends the commit.
    if ((m_bgImageUrl.trimmed().isEmpty() && !m_isPickedBgImage) || (m_isPickedBgImage && !m_pickedBgImage))
        return BuilderSupport::toastKeys({QStringLiteral("please_upload_avatar")});
    if (m_name.trimmed().isEmpty())
        return BuilderSupport::toastKeys({QStringLiteral("name"), QStringLiteral("isEmpty")});
    if (m_backClassifyIndex == none)
        return BuilderSupport::toastKeys({QStringLiteral("scene_background_type_missing")});
    if (m_themeClassifyIndex == none)
        return BuilderSupport::toastKeys({QStringLiteral("Theme"), QStringLiteral("isEmpty")});
    if (m_intro.trimmed().isEmpty())
        return BuilderSupport::toastKeys({QStringLiteral("set_scene_information_card_information"), QStringLiteral("isEmpty")});
    // send reads the card's values from m_model and not from the form, so the copy must come
    // first.
    formIntoModel();
    // A picture that was not replaced goes as its link in every mode, so a scene made after a
    // create keeps its background when it is changed.
    m_model.base64BgImage = BuilderCard::pictureValue(m_isPickedBgImage, m_pickedBgImage, m_bgImageUrl);
    send();
}

void CreateSceneFullController::send()
{
    TNCommand command = TNCommand::session(QStringLiteral("create_AI_Multi_Scene"));
    // An edit sends 3 and the scene's ID; a create or a continued draft sends 1 and an invalid
    // QVariant as botID.
    command.set(QStringLiteral("createType"), isEditMode() ? 3 : 1);
    command.set(QStringLiteral("name"), m_model.name);
    command.set(QStringLiteral("chatPic"), m_model.base64BgImage);
    command.set(QStringLiteral("classify2"), m_model.classify2);
    command.set(QStringLiteral("classify1"), m_model.classify1);
    command.set(QStringLiteral("introduction"), m_model.introduction);
    command.set(QStringLiteral("botID"), isEditMode() ? QVariant(m_config.sceneID) : QVariant());
    command.set(QStringLiteral("indexID"), m_config.sceneCardModel ? QVariant(m_config.sceneCardModel->indexID) : QVariant());
    command.set(QStringLiteral("tag"), QVariant(m_model.tag.value_or(QStringList())));
    // The page to return to comes from whoever opened this one, with the tab bar root as the
    // default.
    const QString back = m_config.backRouteName.isEmpty() ? QStringLiteral("/root-tabbar") : m_config.backRouteName;
    BuilderCard::send(command, this, m_committing, isEditMode(), m_config.sceneID, back, [this](const QString &newId) {
        // The ID goes into the model before the model is copied into the next page's config, so
        // the storyline page receives a card that knows its scene.
        m_model.botID = newId;
        // From now on this page changes the scene it made: a second commit is not a second scene.
        m_config.type = CreateStoryLineType::edit;
        m_config.sceneID = newId;
        // Edit mode needs a loaded role to accept input. Setting this along with the type keeps
        // formReady true throughout, so only modeChanged has to be emitted.
        m_loaded = true;
        emit modeChanged();
        CreateSceneStoryLineConfig next;
        next.type = CreateStoryLineType::create;
        next.storyIndex = QStringLiteral("");
        next.sceneID = newId;
        next.sceneCardModel = m_model;
        Navigator::instance()->toNamed(QStringLiteral("/create-scene-story-line"),
                                       QVariantMap{{QStringLiteral("create_scene_storyLine_config"), QVariant::fromValue(next)}});
    });
}

void CreateSceneFullController::saveToDraftbox()
{
    // Only an unfinished card can be a draft. This also stops saving once a create has succeeded,
    // since the mode is edit from then on.
    if (isEditMode())
        return;
    m_model.tag = m_tags;
    m_model.introduction = m_intro;
    m_model.name = m_name;
    m_model.isbase64BgImage = m_isPickedBgImage;
    // Nothing is checked for a draft. A class not yet picked is stored as "999" and comes back as
    // unchosen.
    m_model.classify1 = QString::number(m_backClassifyIndex);
    m_model.classify2 = QString::number(m_themeClassifyIndex);
    if (m_isPickedBgImage && m_pickedBgImage)
        m_model.selectedUintBGImage = BuilderSupport::byteList(*m_pickedBgImage);
    BuilderSupport::saveDraft(BuilderSupport::SceneCardDraft, m_model.toJson(), m_config.draftID);
}
