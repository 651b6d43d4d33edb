/*
 * Edits a role's storyline in three steps, basics, details and world book, on pages that are
 * handed this same controller. The storyline is held twice: as m_data and as the JSON map
 * m_detailInfoMap, which resetValues builds from m_data and which the detail editors then change
 * alone. The first page's fields reach m_data through formIntoData, while saving a draft updates
 * both copies. The final commit sends the whole map first and then sets the basics, the free text
 * and the world book from m_data and the live properties, so later edits of the map must not be
 * expected in m_data.
 */
#include "features/builder/create_story_line/create_story_line_controller.h"

#include <QPointer>

#include "features/builder/common/builder_dialogs.h"
#include "features/builder/common/builder_storyline.h"
#include "features/builder/common/builder_support.h"
#include "features/builder/create_scene_sl_slecterole/create_scene_sl_slecterole_controller.h"
#include "features/builder/common/detail_tables.h"
#include "features/builder/common/storyline_budget.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "network/tn_respones.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/notification_center.h"
#include "ui/tn_image_fetch.h"
#include "ui/tn_image_util.h"

namespace {
// The cast to uchar matters where char is signed: the byte 0x89 becomes 137 and not -119.
QVariantList byteList(const QByteArray &bytes)
{
    QVariantList list;
    list.reserve(bytes.size());
    for (char c : bytes)
        list.append(int(uchar(c)));
    return list;
}

QString orEmpty(const QString &text)
{
    return text.isNull() ? QString(QLatin1String("")) : text;
}

// A value of the draft map as text; "" when absent or null.
QString mapText(const TNJson &map, const QString &key)
{
    const std::string k = key.toStdString();
    // The tests build on each other: contains needs an object to find a key in, and at is reached
    // only for a key that is there.
    if (!map.is_object() || !map.contains(k) || map.at(k).is_null())
        return QString(QLatin1String(""));
    return TNJsonUtil::textForm(map.at(k));
}

// Stricter than mapText: a number is shown as text there but counts as missing here, as do null
// and an empty string.
bool present(const TNJson &map, const char *key)
{
    return map.is_object() && map.contains(key) && map.at(key).is_string() && !map.at(key).get<std::string>().empty();
}

// An http or https address (not text that merely contains "http").
bool isWebLink(const QString &text)
{
    // Base64 text has no colon and so no scheme, which makes it fail here; stepThreecommit
    // therefore sends picture bytes as they are and tries to download real links only.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}
}

CreateStoryLineController::CreateStoryLineController(QObject *parent)
    : TNBaseGetXController(parent)
{
    // The rows are built anew on each read, so after a change of language it is enough to have
    // them read again.
    connect(LanguageConfig::instance(), &LanguageConfig::localeChanged, this, &CreateStoryLineController::detailRowsChanged);
}

QString CreateStoryLineController::detailPageUrl()
{
    return QStringLiteral("qrc:/Talvenor/Builder/create_story_line/FillDetailInfoView.qml");
}

QString CreateStoryLineController::aibookPageUrl()
{
    return QStringLiteral("qrc:/Talvenor/Builder/create_story_line/CreateStoryLineAibookView.qml");
}

int CreateStoryLineController::byteLimit() const
{
    return StorylineBudget::limit;
}

// A storyline to edit is loaded from the service, even if the config brought data along. Otherwise
// a draft fills the form, and without one the form keeps its initial values.
void CreateStoryLineController::onInit()
{
    TNBaseGetXController::onInit();
    m_config = CreateStoryLineConfig::fromVariant(RouteArguments::value(this, QStringLiteral("create_storyLine_config")));
    // Set before the branches, since a new storyline without a draft never gets to resetValues.
    setPartition(BuilderSupport::tr(QStringLiteral("defaultPartition")));
    m_data = CreateStoryLineData();
    if (m_config.type == CreateStoryLineType::edit) {
        getStoryLineDetailModel();
        return;
    }
    if (m_config.storyLineData) {
        m_data = *m_config.storyLineData;
        resetValues();
    }
}

void CreateStoryLineController::setOrder(const QString &text)
{
    // The field shows what it was given; it is told to show the digits again even when they stay.
    m_order = BuilderStoryline::orderDigits(text, orderChars);
    emit orderChanged();
}

// Spreads m_data over the form, the map, the free text and the world book. It replaces the map
// whole, so detail texts edited since the last load are lost if it is called later.
void CreateStoryLineController::resetValues()
{
    setName(orEmpty(m_data.name));
    setIntro(orEmpty(m_data.introduction));
    setOrder(orEmpty(m_data.order));
    setPartition(m_data.sort.isNull() ? BuilderSupport::tr(QStringLiteral("defaultPartition")) : m_data.sort);
    setBgImageUrl(orEmpty(m_data.chatPic));
    // A gender that is not a whole number is no choice: none is highlighted until one is tapped.
    bool ok = false;
    // A null gender counts as "2", and " 1 " is trimmed to 1. Text such as "x" fails to convert
    // and gives 3.
    const int gender = (m_data.Gender.isNull() ? QStringLiteral("2") : m_data.Gender).trimmed().toInt(&ok);
    setGender(ok ? gender : 3);
    // Drafts store the picture as a list of numbers, which is turned back into bytes here. A
    // missing list still marks the picture as picked, and nextStepClicked then asks for one.
    if (m_data.isUintBgImage)
        setPickedBgImage(m_data.uintImage ? TNImageUtils::convertToUint8List(*m_data.uintImage) : std::nullopt);
    m_detailInfoMap = m_data.toJson();
    setHighModelText(orEmpty(m_data.all));
    // Free mode is on only for a stored 1; an absent value or another number turns it off.
    setIsHighModel(m_data.isAll && *m_data.isAll == 1);
    m_aiBooks = ReplaceModel::modelListFromData(m_data.book);
    emit aiBooksChanged();
    emit detailRowsChanged();
    // Comes last because the total depends on the mode, the free text, the map and the world book,
    // which are all set above.
    checkTotalBytesOverLimit();
}

// Loads the published storyline by role ID and story index. Until it succeeds formReady holds back
// the first step and the commit, and m_loadError keeps the reason for their toast.
void CreateStoryLineController::getStoryLineDetailModel()
{
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Custom_Info"));
    command.set(QStringLiteral("getType"), 2);
    command.set(QStringLiteral("getID"), m_config.roleCardModel.roleID);
    command.set(QStringLiteral("getIndex"), m_config.storyIndex);
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post<TNStoryLineTotalModel>(
        command, this, [this, close](const TNRespones<TNStoryLineTotalModel> &r) {
            if (!r.isSuccess || !r.data) {
                m_loadError = r.isSuccess ? Api::unKnowErrowTip() : r.error;
                UiPort::instance()->requestErrorTip(close, m_loadError);
                return;
            }
            // The record is first brought into the shape of a draft, so that resetValues can serve
            // both sources.
            m_data = CreateStoryLineConfig::transitionModel(r.data->info, m_config.storyIndex);
            resetValues();
            // Has to precede the signal, or the page would read formReady while it is still false.
            m_loaded = true;
            emit formReadyChanged();
            close();
        });
}

// ---- first page

void CreateStoryLineController::selectBgImage()
{
    BuilderSupport::pickPicture(this, [this](const std::optional<QByteArray> &bytes) { setPickedBgImage(bytes); }, false,
                                9.0 / 16.0, 2000, 2000);
}

// Having no bytes does not undo the picked flag; the state then means that a picture was chosen
// but is not there, and nextStepClicked refuses it.
void CreateStoryLineController::setPickedBgImage(const std::optional<QByteArray> &bytes)
{
    m_isPickedBgImage = true;
    m_pickedBgImage = bytes;
    m_pickedBgShown = bytes ? BuilderSupport::showPicked(*bytes, QStringLiteral("storyline")) : QUrl();
    emit pickedBgImageChanged();
}

void CreateStoryLineController::toStoryLineSubregion()
{
    BuilderStoryline::choosePartition(this, [this](const QString &partition) { setPartition(partition); });
}

// The partition changes only after the user confirms, and only in the form; m_data follows with
// formIntoData or a draft save.
void CreateStoryLineController::clearSlSectionTip()
{
    BuilderSupport::confirmKeys(QStringLiteral("ack"), BuilderSupport::tr(QStringLiteral("clear_storyline _partition_tip")),
                                false, this, [this] { setPartition(QStringLiteral("")); });
}

// Writes to m_data only. The map keeps its older basics, which does no harm to the commit because
// it sets those fields from m_data after the map.
void CreateStoryLineController::formIntoData()
{
    m_data.botID = m_config.roleCardModel.roleID;
    m_data.name = m_name;
    m_data.introduction = m_intro;
    m_data.Gender = QString::number(m_gender);
    if (m_isPickedBgImage && m_pickedBgImage) {
        m_data.isUintBgImage = true;
        m_data.uintImage = byteList(*m_pickedBgImage);
        m_data.chatPic = QString::fromLatin1(m_pickedBgImage->toBase64());
    } else {
        // Without picked bytes the flag is cleared, and chatPic is the rewritten link or null,
        // which the commit passes through orEmpty.
        m_data.isUintBgImage = false;
        m_data.chatPic = m_bgImageUrl.isEmpty() ? QString() : BuilderLinks::rewrite(m_bgImageUrl);
    }
    m_data.order = m_order;
    m_data.sort = m_partition;
}

// Checks load, picture, name and introduction in turn and stops at the first that fails, before
// m_data is changed.
void CreateStoryLineController::nextStepClicked()
{
    if (!formReady())
        return UiPort::instance()->toast(m_loadError.isEmpty() ? BuilderSupport::tr(QStringLiteral("error_occurred_please_retry"))
                                                               : m_loadError);
    // A pick without bytes is refused even when an earlier link exists; otherwise either a link or
    // picked bytes will do.
    if ((m_bgImageUrl.trimmed().isEmpty() && !m_isPickedBgImage) || (m_isPickedBgImage && !m_pickedBgImage))
        return BuilderSupport::toastKeys({QStringLiteral("please_upload_avatar")});
    if (m_name.trimmed().isEmpty())
        return BuilderSupport::toastKeys({QStringLiteral("name"), QStringLiteral("isEmpty")});
    if (m_intro.trimmed().isEmpty())
        return BuilderSupport::toastKeys({QStringLiteral("intro_text"), QStringLiteral("isEmpty")});
    // The commit on the last page takes the basics from m_data, so they have to be there before
    // the next page opens.
    formIntoData();
    Navigator::instance()->pushPage(QStringLiteral("/fill-detail-info"), detailPageUrl(), this);
}

// Brings the basics into both copies: the map is what gets stored as the draft, m_data is what a
// later commit reads.
void CreateStoryLineController::saveToDraftbox()
{
    const auto put = [this](const char *key, const TNJson &value) { m_detailInfoMap[key] = value; };
    put("botID", tnText(m_config.roleCardModel.roleID));
    put("name", m_name.toStdString());
    put("introduction", m_intro.toStdString());
    put("Gender", QString::number(m_gender).toStdString());
    put("order", m_order.toStdString());
    put("sort", m_partition.toStdString());
    m_data.botID = m_config.roleCardModel.roleID;
    m_data.name = m_name;
    m_data.introduction = m_intro;
    m_data.Gender = QString::number(m_gender);
    m_data.order = m_order;
    m_data.sort = m_partition;
    // Written as 1 or 0, the form in which resetValues tests it when the draft is opened again.
    put("isAll", m_isHighModel ? 1 : 0);
    put("all", m_highModelText.toStdString());
    // The draft keeps the world book as one text; resetValues turns it back into entries with
    // modelListFromData.
    put("book", ReplaceModel::modelListToData(m_aiBooks).toStdString());
    // With picked bytes the map's chatPic is left as it was, since the picture is stored under
    // "uintImage". The other branch writes the link and keeps a byte list that m_data may still
    // hold.
    if (m_isPickedBgImage && m_pickedBgImage) {
        m_data.isUintBgImage = true;
        m_data.uintImage = byteList(*m_pickedBgImage);
        put("isUintBgImage", true);
        put("uintImage", TNJsonUtil::fromVariant(*m_data.uintImage));
    } else {
        put("isUintBgImage", false);
        put("uintImage", m_data.uintImage ? TNJsonUtil::fromVariant(*m_data.uintImage) : TNJson());
        // A link chosen before keeps its place in the draft.
        put("chatPic", tnText(m_bgImageUrl.isEmpty() ? QString() : m_bgImageUrl));
    }
    // The whole map is saved, so detail texts go into the draft whichever page it is saved from.
    BuilderSupport::saveDraft(BuilderSupport::RoleStorylineDraft, m_detailInfoMap, m_config.draftID);
}

// The order decides when several pages are open: with both the chat storyline page and the
// character page open, the chat storyline page is chosen. The opener named in the config counts
// only when neither is open, and the root page is the last resort.
QString CreateStoryLineController::returnRoute() const
{
    Navigator *nav = Navigator::instance();
    if (nav->isOpen(QStringLiteral("/chat-storyline-page")))
        return QStringLiteral("/chat-storyline-page");
    if (nav->isOpen(QStringLiteral("/custom-character-page")))
        return QStringLiteral("/custom-character-page");
    return m_config.fromPageName.isEmpty() ? QStringLiteral("/root-tabbar") : m_config.fromPageName;
}

void CreateStoryLineController::skipCreateStoryLine()
{
    // Leaves by the same route as a finished commit, but sends nothing and saves no draft.
    BuilderSupport::closeUntil({returnRoute()});
}

// ---- detail page

QVariantList CreateStoryLineController::detailRows() const
{
    // The values come from the map, where setDetailValue writes them, and not from m_data. qMin
    // keeps the loop inside the table when the open count is larger.
    QVariantList rows;
    const auto &table = CreateStoryDetailList();
    for (int i = 0; i < qMin(m_showInfoCount, int(table.size())); ++i) {
        QVariantMap row = table.at(i).toDisplay();
        row.insert(QStringLiteral("value"), mapText(m_detailInfoMap, table.at(i).key));
        rows.append(row);
    }
    return rows;
}

QVariantList CreateStoryLineController::freeRows() const
{
    QVariantList rows;
    const auto &table = CreateStoryDetailList();
    // Rows are chosen by position: the first, the fifth and the last, so 0, 4 and 24 in a table of
    // 25. Reordering the table changes what free mode shows, and the table needs at least five
    // rows.
    for (const int position : {0, 4, int(table.size()) - 1}) {
        QVariantMap row = table.at(position).toDisplay();
        row.insert(QStringLiteral("value"), mapText(m_detailInfoMap, table.at(position).key));
        rows.append(row);
    }
    return rows;
}

// Besides answering whether the limit is passed, this refreshes the total that the pages show;
// several callers want only that and ignore the answer.
bool CreateStoryLineController::checkTotalBytesOverLimit()
{
    setTotalBytes(StorylineBudget::total(m_isHighModel, m_highModelText, m_detailInfoMap, m_aiBooks));
    return StorylineBudget::overLimit(m_totalBytes);
}

void CreateStoryLineController::toEditContent(const QString &key)
{
    BuilderStoryline::editDetail(this, CreateStoryDetailList(), key, mapText(m_detailInfoMap, key),
                                 [this, key](const QString &text) { setDetailValue(key, text); });
}

void CreateStoryLineController::setDetailValue(const QString &key, const QString &value)
{
    // Only the map is changed. The commit and the draft both take the detail texts from there.
    m_detailInfoMap[key.toStdString()] = value.toStdString();
    emit detailRowsChanged();
    checkTotalBytesOverLimit();
}

void CreateStoryLineController::toEditHighModelContent()
{
    UniversalConfig config;
    config.limit = StorylineBudget::limit;
    config.byteLimit = StorylineBudget::limit;
    config.hintText = QStringLiteral("");
    config.title = BuilderSupport::tr(QStringLiteral("sl_free_mode"));
    config.text = m_highModelText;
    BuilderStoryline::editText(this, config, [this](const QString &text) { setFreeText(text); });
}

void CreateStoryLineController::setFreeText(const QString &text)
{
    // The text is kept twice: under this key in the map and in the property, from which the draft
    // and the commit fill "all".
    m_detailInfoMap["highModelContent"] = text.toStdString();
    setHighModelText(text);
    // Has to follow the setter, since the count reads the property and not the map entry.
    checkTotalBytesOverLimit();
}

void CreateStoryLineController::openOrClose()
{
    // The count switches between 8 and 25 as fixed numbers; detailRows cuts it to the table, so a
    // shorter table simply shows whole.
    setShowInfoCount(m_showInfoCount < 25 ? 25 : 8);
    emit detailRowsChanged();
}

// Switching clears nothing, so the texts of both modes survive going back and forth. Only the
// total is counted anew, as it depends on the mode.
void CreateStoryLineController::switchMode()
{
    setIsHighModel(!m_isHighModel);
    checkTotalBytesOverLimit();
}

// Checks the required fields of the current mode before the world book page opens. The count here
// only refreshes the total; being over the limit is refused in stepThreecommit.
void CreateStoryLineController::stepTwocommit()
{
    checkTotalBytesOverLimit();
    if (m_isHighModel) {
        // Free mode asks for the free text and just two fields of the map, whatever the table
        // marks as required.
        if (m_highModelText.isEmpty() || !present(m_detailInfoMap, "charactername") || !present(m_detailInfoMap, "prologue"))
            return BuilderSupport::toastKeys({QStringLiteral("requiredFieldEmpty")});
    } else {
        // The loop ends at the first optional row, so required rows have to lead the table; one
        // placed after an optional row would not be checked.
        for (const BuilderDetailRow &row : CreateStoryDetailList()) {
            if (!row.required)
                break;
            if (!present(m_detailInfoMap, row.key.toStdString().c_str()))
                return BuilderSupport::toastKeys({QStringLiteral("requiredFieldEmpty")});
        }
    }
    Navigator::instance()->pushPage(QStringLiteral("/create-story-line-aibook"), aibookPageUrl(), this);
}

// ---- world book

QVariantList CreateStoryLineController::aiBookRows() const
{
    QVariantList rows;
    for (const ReplaceModel &entry : m_aiBooks)
        rows.append(QVariantMap{{QStringLiteral("key"), entry.key}, {QStringLiteral("value"), entry.value}});
    return rows;
}

// Adds a blank entry at the end, to be filled through toEditAibookItem with its index.
void CreateStoryLineController::addNewAiBookItem()
{
    m_aiBooks.append(ReplaceModel{QStringLiteral(""), QStringLiteral("")});
    emit aiBooksChanged();
}

void CreateStoryLineController::toEditAibookItem(int index)
{
    if (index < 0 || index >= m_aiBooks.size())
        return;
    const ReplaceModel entry = m_aiBooks.at(index);
    BuilderSupport::openForResult(QStringLiteral("/create-storyline-aibook-item"),
                                  QVariantMap{{QStringLiteral("ai_key"), entry.key}, {QStringLiteral("ai_value"), entry.value}},
                                  this, [this, index](const QVariant &result) {
                                      // Leaving the item page without a map as its result keeps
                                      // the entry as it was.
                                      if (result.typeId() != QMetaType::QVariantMap)
                                          return;
                                      const QVariantMap map = result.toMap();
                                      setAiBookItem(index, map.value(QStringLiteral("ai_key")).toString(),
                                                    map.value(QStringLiteral("ai_value")).toString());
                                  });
}

void CreateStoryLineController::setAiBookItem(int index, const QString &key, const QString &value)
{
    // Checked again here because the index was taken when the item page opened, and the list may
    // have become shorter by the time the result arrives.
    if (index < 0 || index >= m_aiBooks.size())
        return;
    m_aiBooks[index] = ReplaceModel{key, value};
    checkTotalBytesOverLimit();
    emit aiBooksChanged();
}

void CreateStoryLineController::deletItem(int index)
{
    if (index < 0 || index >= m_aiBooks.size())
        return;
    // The entries behind the removed one move up: after removing 1 from a, b, c the entry c is at
    // 1, so indexes held from before are stale.
    m_aiBooks.removeAt(index);
    checkTotalBytesOverLimit();
    emit aiBooksChanged();
}

void CreateStoryLineController::clearAiBooks()
{
    m_aiBooks.clear();
    emit aiBooksChanged();
}

void CreateStoryLineController::showClearWarning()
{
    BuilderSupport::confirmKeys(QStringLiteral("warning"),
                                BuilderSupport::tr(QStringLiteral("clear")) + BuilderSupport::tr(QStringLiteral("world_book")),
                                true, this, [this] { clearAiBooks(); });
}

// "to" is a gap in the list as it stands before the move, and may equal the size to mean the end.
// Taking the entry out shifts the later gaps down by one: in a, b, c, d a move from 1 to 3 inserts
// at 2 and gives a, c, b, d, while from 3 to 1 inserts at 1 and gives a, d, b, c.
void CreateStoryLineController::moveAiBook(int from, int to)
{
    if (from < 0 || from >= m_aiBooks.size() || to < 0 || to > m_aiBooks.size())
        return;
    const ReplaceModel entry = m_aiBooks.takeAt(from);
    m_aiBooks.insert(to > from ? to - 1 : to, entry);
    emit aiBooksChanged();
}

// Naming this page as the opener makes the picker answer with a result, where some other openers
// would have it go on to the storyline editor.
void CreateStoryLineController::toSelectedStroyLine()
{
    // The pickers hand back the chosen storyline's record, or a scene role's record; its world
    // book is imported. Nothing (the picker was left) imports nothing.
    BuilderSupport::openForResult(QStringLiteral("/create-scene-sl-slecterole"),
                                  QVariantMap{{QStringLiteral("from_page_name"), QStringLiteral("/create-story-line")},
                                              {QStringLiteral("from_page_name_botid"), QStringLiteral("")}},
                                  this, [this](const QVariant &result) {
                                      if (result.metaType() == QMetaType::fromType<StorylineDetailInfoModel>())
                                          importAibookFromRole(result.value<StorylineDetailInfoModel>());
                                      else if (result.metaType() == QMetaType::fromType<SelectRoleConfig>())
                                          importAibookFromRole(result.value<SelectRoleConfig>().detailInfo);
                                  });
}

// Adds the entries behind the existing ones and neither replaces nor merges, so importing the same
// record twice lists them twice. A record without a world book changes nothing and sends no
// signal.
void CreateStoryLineController::importAibookFromRole(const StorylineDetailInfoModel &record)
{
    if (!record.aiInfo)
        return;
    const QList<ReplaceModel> entries = ReplaceModel::modelListFromData(record.aiInfo->aiBook);
    if (entries.isEmpty())
        return;
    m_aiBooks.append(entries);
    emit aiBooksChanged();
}

// Refuses while a commit runs, while the record is not loaded or when the total is over the limit,
// and only then builds the command.
void CreateStoryLineController::stepThreecommit()
{
    if (m_committing)
        return;
    if (!formReady())
        return UiPort::instance()->toast(m_loadError.isEmpty() ? BuilderSupport::tr(QStringLiteral("error_occurred_please_retry"))
                                                               : m_loadError);
    if (checkTotalBytesOverLimit())
        return BuilderSupport::toastKeys({QStringLiteral("ai_info_overLimit")});
    TNCommand command = TNCommand::session(QStringLiteral("create_AI_Custom_Bot"));
    command.set(QStringLiteral("createType"), isEditMode() ? 4 : 2);
    // The map goes in first, because the fields set below are the current ones and the map may
    // hold older values under the same names.
    for (auto it = m_detailInfoMap.begin(); it != m_detailInfoMap.end(); ++it)
        command.set(QString::fromStdString(it.key()), TNJsonUtil::toVariant(it.value()));
    command.set(QStringLiteral("botID"), m_data.botID.isNull() ? QVariant() : QVariant(m_data.botID));
    command.set(QStringLiteral("name"), orEmpty(m_data.name));
    // A blank order is sent as "1", while "12" stays "12".
    command.set(QStringLiteral("order"), m_data.order.trimmed().isEmpty() ? QStringLiteral("1") : m_data.order);
    command.set(QStringLiteral("sort"), orEmpty(m_data.sort));
    command.set(QStringLiteral("gender"), orEmpty(m_data.Gender));
    command.set(QStringLiteral("indexID"), m_data.storyIndex.isNull() ? QVariant() : QVariant(m_data.storyIndex));
    command.set(QStringLiteral("all"), m_highModelText);
    command.set(QStringLiteral("isAll"), m_isHighModel ? 1 : 0);
    command.set(QStringLiteral("introduction"), orEmpty(m_data.introduction));
    // Sent as structured entries, unlike the draft, which stores the book as text.
    command.set(QStringLiteral("book"), TNJsonUtil::toVariant(ReplaceModel::modelListToJson(m_aiBooks)));
    command.set(QStringLiteral("chatPic"), orEmpty(m_data.chatPic));
    // Set only after the refusals above, so that a refused attempt can be repeated; sendCommit
    // clears it when the reply arrives.
    m_committing = true;
    UiPort::Closer close = UiPort::instance()->showLoading();
    const QString picture = orEmpty(m_data.chatPic);
    // Only a new storyline downloads its picture first. An edited one sends its link unchanged,
    // and picked bytes are already base64 and are no link.
    if (m_config.type == CreateStoryLineType::create && isWebLink(picture)) {
        // A picture of an earlier storyline is sent along as its bytes, when it really comes back
        // as a picture; otherwise its link goes.
        TNImageFetcher::instance()->download(
            TNImageUtils::transitionRealImgUrl(picture), this,
            [this, command, close](bool ok, const QByteArray &bytes) mutable {
                // A finished download is not enough: an error page may arrive as bytes too, so the
                // format has to be recognised before the link is replaced.
                if (ok && !TNImageFetcher::pictureFormat(bytes).isEmpty())
                    command.set(QStringLiteral("chatPic"), QString::fromLatin1(bytes.toBase64()));
                // This overlay covers only the download; sendCommit puts up its own.
                close();
                sendCommit(command);
            });
        // Without this return the command would go out at once and again after the download.
        return;
    }
    close();
    sendCommit(command);
}

void CreateStoryLineController::sendCommit(TNCommand command)
{
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(command, this, [this, close](const TNRespones<> &r) {
        // Cleared for both outcomes, so a failed commit can be repeated from the same page.
        m_committing = false;
        if (!r.isSuccess) {
            // A reply that could not be decoded gets a text of its own, and other failures show
            // the error that came with them.
            const QString text = r.code == Api::kUndecodable ? BuilderSupport::tr(QStringLiteral("ai_commit_fail_tip")) : r.error;
            UiPort::instance()->requestErrorTip(close, text);
            return;
        }
        close();
        // A reply without an "ID" still counts as committed here, and the notification then goes
        // out with the fallback text.
        const QString id = r.json ? TNJsonUtil::textFormOrAbsent(r.json->value(QStringLiteral("ID"))).value_or(QStringLiteral(""))
                                  : QStringLiteral("");
        committed(id);
    });
}

void CreateStoryLineController::committed(const QString &storyLineId)
{
    const QString roleId = orEmpty(m_config.roleCardModel.roleID);
    // Posted before the pages are closed, with the role and the storyline, so that listeners can
    // tell which role has changed.
    TNNotifacationCenter::instance().postNotifacationWith(
        QVariantMap{{QStringLiteral("roleID"), roleId}, {QStringLiteral("storyLineID"), storyLineId}},
        NotificationNames::roleInfoChange);
    // Back to the page the editor came from; no chat opens over it.
    BuilderSupport::closeUntil({returnRoute()});
}
