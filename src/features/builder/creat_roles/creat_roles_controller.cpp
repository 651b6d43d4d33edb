/*
 * Runs the form that creates, copies or edits a role card. onInit() takes the mode from the
 * route's config and fills the fields from a server reply, a given card or nothing. Edits live in
 * the fields until formIntoModel() copies them into m_model, from which a commit or a draft is
 * written. A commit goes through the checks, imageHandler() and send(), and its reply reaches
 * committed(), which switches the page to edit mode and opens the storyline page.
 */
#include "features/builder/creat_roles/creat_roles_controller.h"

#include "features/builder/common/builder_card.h"
#include "features/builder/common/builder_support.h"
#include "foundation/language.h"
#include "foundation/tn_logger.h"
#include "foundation/tntodo.h"
#include "framework/navigator.h"
#include "network/tn_respones.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/notification_center.h"
#include "ui/tn_image_util.h"
#include "framework/route_results.h"

namespace {
// The option lists, translated in the language shown now.
QVariantList options(int kind)
{
    // Kind 0 is the classify list and every other value the body type list. The pickers, the names
    // and the index checks all go through here, so they agree on the options.
    return TNTODO::buildOptionList(kind == 0 ? TNTODO::OptionList::Classify : TNTODO::OptionList::RoleBodyType,
                                   LanguageConfig::interfaceLocale());
}

// The whole trimmed text must be a number: " 12 " gives 12, while "1.5" and an empty text give the
// fallback.
int wholeOr(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QString showname(int kind, int index)
{
    for (const QVariant &option : options(kind)) {
        const QVariantMap map = option.toMap();
        // Compared as text, so an option matches whether its index is held as a number or as a
        // string.
        if (map.value(QStringLiteral("index")).toString() == QString::number(index))
            return map.value(QStringLiteral("showname")).toString();
    }
    return QStringLiteral("--");
}

// An option index that the list holds, else none: an index from elsewhere that no option has is
// shown and treated as no choice.
int knownIndex(int kind, int index)
{
    for (const QVariant &option : options(kind)) {
        if (option.toMap().value(QStringLiteral("index")).toString() == QString::number(index))
            return index;
    }
    return 999;
}

QVariantList byteList(const QByteArray &bytes)
{
    QVariantList list;
    list.reserve(bytes.size());
    for (char c : bytes)
        list.append(int(uchar(c)));
    return list;
}
}

CreatRolesController::CreatRolesController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void CreatRolesController::onInit()
{
    TNBaseGetXController::onInit();
    // The mode is known only after the config is read, so the two signals must follow this line.
    m_config = CreateRoleConfig::fromVariant(RouteArguments::value(this, QStringLiteral("create_role_config")));
    emit modeChanged();
    emit formReadyChanged();
    if (m_config.type == CreateStoryLineType::edit) {
        // The fields keep their defaults until the reply arrives; m_loaded stays false until then,
        // and commit() passes it to mayCommit().
        getInfo();
    } else if (m_config.type == CreateStoryLineType::draftboxEdit || m_config.isCopy) {
        // A draft or copy that comes without a card starts from an empty one.
        m_model = m_config.roleCardModel.value_or(BuildRoleCardModel());
        resetRoleValues();
    } else {
        m_model = BuildRoleCardModel();
    }
}

QString CreatRolesController::classifyName() const
{
    return m_classifyIndex == none ? QStringLiteral("--") : showname(0, m_classifyIndex);
}

QString CreatRolesController::bodyTypeName() const
{
    // Index 0 is shown as no choice, in step with commit(), which refuses a body type below 1.
    return m_bodyTypeIndex == none || m_bodyTypeIndex == 0 ? QStringLiteral("--") : showname(1, m_bodyTypeIndex);
}

QStringList CreatRolesController::pickerItems(int kind) const
{
    QStringList names;
    for (const QVariant &option : options(kind))
        names << option.toMap().value(QStringLiteral("showname")).toString();
    return names;
}

// Turns the stored option index into its position in the list, the reverse of pickerConfirmed().
// The two numbers need not be equal, so neither may be used for the other. -1 means that no option
// is selected.
int CreatRolesController::pickerSelected(int kind) const
{
    const int current = kind == 0 ? m_classifyIndex : m_bodyTypeIndex;
    const QVariantList list = options(kind);
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).toMap().value(QStringLiteral("index")).toString() == QString::number(current))
            return i;
    }
    return -1;
}

void CreatRolesController::pickerConfirmed(int kind, int position)
{
    const QVariantList list = options(kind);
    // A position outside the list, such as -1 from an empty selection, leaves the current choice
    // alone.
    if (position < 0 || position >= list.size())
        return;
    const int index = list.at(position).toMap().value(QStringLiteral("index")).toInt();
    if (kind == 0)
        setClassifyIndex(index);
    else
        setBodyTypeIndex(index);
}

void CreatRolesController::resetRoleValues()
{
    // An empty or unreadable gender both end as 3.
    setGender(wholeOr(m_model.gender.isEmpty() ? QStringLiteral("3") : m_model.gender, 3));
    setName(m_model.cardName.isNull() ? QString(QLatin1String("")) : m_model.cardName);
    setIntro(m_model.intro.isNull() ? QString(QLatin1String("")) : m_model.intro);
    setAvatarUrl(m_model.avatar.isNull() ? QString(QLatin1String("")) : m_model.avatar);
    setBgImageUrl(m_model.bgimage.isNull() ? QString(QLatin1String("")) : m_model.bgimage);
    // The stored text passes two filters: wholeOr() turns what is not a number into no choice, and
    // knownIndex() does the same for a number that no option carries.
    setClassifyIndex(knownIndex(0, wholeOr(m_model.classify, none)));
    setBodyTypeIndex(knownIndex(1, wholeOr(m_model.classify2, none)));
    setTags(m_model.tag.value_or(QStringList()));
    // Setting a pick marks the picture as replaced, and from then on its bytes are used instead of
    // the link. It is therefore done only when the card says that it holds picture bytes.
    if (m_model.isbase64Avatar)
        setPickedAvatar(m_model.uintAvatar());
    if (m_model.isbase64BgImage)
        setPickedBgImage(m_model.uintBgImage());
}

void CreatRolesController::getInfo()
{
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Custom_Info"));
    command.set(QStringLiteral("getType"), 1);
    command.set(QStringLiteral("getID"), m_config.roleID);
    command.set(QStringLiteral("getIndex"), 1);
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post<TNBotDEtailTotalModel>(
        command, this, [this, close](const TNRespones<TNBotDEtailTotalModel> &r) {
            // Success needs the info record too. On failure m_loaded stays false and the error
            // text is kept, because commit() hands both to mayCommit(). The loading indicator's
            // closer goes to requestErrorTip() on this path.
            if (!r.isSuccess || !r.data || !r.data->info) {
                m_loadError = r.isSuccess ? Api::unKnowErrowTip() : r.error;
                UiPort::instance()->requestErrorTip(close, m_loadError);
                return;
            }
            const TNBotDetailInfo &info = *r.data->info;
            BuildRoleCardModel model;
            model.roleID = info.botID;
            model.avatar = info.avatar;
            model.bgimage = info.bg;
            model.intro = info.desc;
            model.gender = info.gender;
            model.cardName = info.name;
            model.classify = info.category;
            model.classify2 = info.category2;
            // The tags are read only when the reply holds a list; any other type gives an empty
            // list.
            model.tag = info.tag.typeId() == QMetaType::QVariantList ? info.tags() : QStringList();
            m_model = model;
            // The fields are filled before the form is announced as ready, so whoever reacts to
            // the signal finds the loaded values.
            resetRoleValues();
            m_loaded = true;
            emit formReadyChanged();
            close();
        });
}

void CreatRolesController::selectAvata()
{
    BuilderSupport::pickPicture(this, [this](const std::optional<QByteArray> &bytes) { setPickedAvatar(bytes); }, true, 1.0);
}

void CreatRolesController::selectBgImage()
{
    // The background is cropped to 16:10 and may reach 2000 in each direction, where the avatar is
    // square and keeps the default of 1000.
    BuilderSupport::pickPicture(this, [this](const std::optional<QByteArray> &bytes) { setPickedBgImage(bytes); }, false,
                             16.0 / 10.0, 2000, 2000);
}

// The flag and the bytes are separate on purpose: a flag without bytes means the picture was
// replaced by one that is not available, and commit() refuses that state. The address is only for
// display; the bytes are what a commit or a draft uses.
void CreatRolesController::setPickedAvatar(const std::optional<QByteArray> &bytes)
{
    m_isPickedAvatar = true;
    m_pickedAvatar = bytes;
    m_pickedAvatarShown = bytes ? BuilderSupport::showPicked(*bytes, QStringLiteral("avatar")) : QUrl();
    emit pickedAvatarChanged();
}

void CreatRolesController::setPickedBgImage(const std::optional<QByteArray> &bytes)
{
    m_isPickedBgImage = true;
    m_pickedBgImage = bytes;
    m_pickedBgShown = bytes ? BuilderSupport::showPicked(*bytes, QStringLiteral("background")) : QUrl();
    emit pickedBgImageChanged();
}

void CreatRolesController::toAddTags()
{
    BuilderCard::chooseTags(this, m_tags, [this](const QStringList &tags) { setTags(tags); });
}

// Leaves classify and classify2 to the callers, because they treat a missing choice differently:
// commit() has already refused it, while saveToDraftbox() must not write the marker for it.
void CreatRolesController::formIntoModel()
{
    m_model.avatar = m_avatarUrl;
    m_model.intro = m_intro;
    m_model.cardName = m_name;
    m_model.isbase64Avatar = m_isPickedAvatar;
    m_model.isbase64BgImage = m_isPickedBgImage;
    m_model.gender = QString::number(m_gender);
    m_model.tag = m_tags;
}

void CreatRolesController::commit()
{
    // The checks run in order and the first that fails ends the commit, so at most one message is
    // shown at a time and the model stays untouched until all fields have passed.
    if (!BuilderCard::mayCommit(m_committing, isEditMode(), m_loaded, m_loadError))
        return;
    // Two cases lack an avatar: neither a link nor a pick, or a pick without bytes. A remaining
    // link does not help in the second case, since the pick would replace it.
    if ((m_avatarUrl.trimmed().isEmpty() && !m_isPickedAvatar) || (m_isPickedAvatar && !m_pickedAvatar))
        return BuilderSupport::toastKeys({QStringLiteral("please_upload_avatar")});
    if (m_name.trimmed().isEmpty())
        return BuilderSupport::toastKeys({QStringLiteral("role_card_tag"), QStringLiteral("isEmpty")});
    if (m_classifyIndex == none)
        return BuilderSupport::toastKeys({QStringLiteral("role_card_classify"), QStringLiteral("isEmpty")});
    if (m_bodyTypeIndex == none || m_bodyTypeIndex < 1)
        return BuilderSupport::toastKeys({QStringLiteral("body_type"), QStringLiteral("isEmpty")});
    if (m_intro.trimmed().isEmpty())
        return BuilderSupport::toastKeys({QStringLiteral("role_card_introduction"), QStringLiteral("isEmpty")});
    formIntoModel();
    if (!imageHandler())
        return BuilderSupport::toastKeys({QStringLiteral("please_upload_avatar")});
    // Both indexes have passed the checks above, so the marker for no choice cannot reach the
    // command.
    m_model.classify = QString::number(m_classifyIndex);
    m_model.classify2 = QString::number(m_bodyTypeIndex);
    send();
}

// Fills the model's picture values from the fields, so it must run before send(), which reads
// them. A background may be absent, but a picked one must have its bytes.
bool CreatRolesController::imageHandler()
{
    if ((m_isPickedAvatar && !m_pickedAvatar) || (m_isPickedBgImage && !m_pickedBgImage))
        return false;
    // A picture that was not replaced is sent as its link in every mode, so a copied role keeps
    // the pictures it was copied with.
    m_model.base64Avatar = BuilderCard::pictureValue(m_isPickedAvatar, m_pickedAvatar, m_avatarUrl);
    m_model.base64BgImage = BuilderCard::pictureValue(m_isPickedBgImage, m_pickedBgImage, m_bgImageUrl);
    return true;
}

void CreatRolesController::send()
{
    TNCommand command = TNCommand::session(QStringLiteral("create_AI_Custom_Bot"));
    // createType 3 changes the role named by botID; 1 makes a new one, and botID is then sent as a
    // null value.
    command.set(QStringLiteral("createType"), isEditMode() ? 3 : 1);
    command.set(QStringLiteral("name"), m_model.cardName);
    command.set(QStringLiteral("avatar"), m_model.base64Avatar);
    command.set(QStringLiteral("chatPic"), m_model.base64BgImage);
    command.set(QStringLiteral("gender"), m_model.gender);
    command.set(QStringLiteral("classify"), m_model.classify);
    command.set(QStringLiteral("classify2"), m_model.classify2);
    command.set(QStringLiteral("introduction"), m_model.intro);
    command.set(QStringLiteral("botID"), isEditMode() ? QVariant(m_config.roleID) : QVariant());
    command.set(QStringLiteral("tag"), QVariant(m_model.tag.value_or(QStringList())));
    // The in-progress flag is handed over together with the command; commit() gives the same flag
    // to mayCommit() before the next attempt.
    BuilderCard::send(command, this, m_committing, isEditMode(), m_config.roleID, QStringLiteral("/custom-character-page"),
                      [this](const QString &newId) { committed(newId); });
}

void CreatRolesController::committed(const QString &newId)
{
    m_model.roleID = newId;
    // From now on this page changes the role it made: a second commit is not a second role.
    m_config.type = CreateStoryLineType::edit;
    m_config.roleID = newId;
    // Set by hand because a role made here never went through getInfo(), and the page in edit mode
    // would otherwise count as not loaded.
    m_loaded = true;
    emit modeChanged();
    emit formReadyChanged();
    CreateStoryLineConfig next;
    next.type = CreateStoryLineType::create;
    next.storyIndex = QStringLiteral("");
    // Taken after roleID was set above, so the storyline page receives the card with the new
    // role's ID.
    next.roleCardModel = m_model;
    next.isShowSkip = true;
    Navigator::instance()->toNamed(QStringLiteral("/create-story-line"),
                                   QVariantMap{{QStringLiteral("create_storyLine_config"), QVariant::fromValue(next)}});
}

void CreatRolesController::saveToDraftbox()
{
    // A role on the service is changed by commits only; no draft is written over it.
    if (isEditMode())
        return;
    // No field is checked here, so a half-filled form can be kept as a draft.
    formIntoModel();
    // Without a choice the model keeps its earlier text: a draft whose classify was "42", an index
    // the list lacks, shows no choice but still holds "42" after saving.
    if (m_classifyIndex != none)
        m_model.classify = QString::number(m_classifyIndex);
    if (m_bodyTypeIndex != none)
        m_model.classify2 = QString::number(m_bodyTypeIndex);
    // The bytes go in as a list of numbers because the draft is stored as JSON text.
    if (m_isPickedAvatar && m_pickedAvatar)
        m_model.selectedUintAvatar = byteList(*m_pickedAvatar);
    if (m_isPickedBgImage && m_pickedBgImage)
        m_model.selectedUintBGImage = byteList(*m_pickedBgImage);
    // m_config.draftID receives the new row's ID, so saving again from this page rewrites that
    // draft instead of adding a second.
    BuilderSupport::saveDraft(BuilderSupport::RoleCardDraft, m_model.toJson(), m_config.draftID);
}
