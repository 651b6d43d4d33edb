/*
 * Drives the page of one character by chaining service requests: character detail, then the
 * author's profile, then the storylines, which are sorted, grouped and put into m_visible. Route
 * arguments supply values to show until the detail arrives. Three serial counters, for detail,
 * storylines and pop-up, let an answer be dropped once a newer request of its kind has started.
 * Notifications and reloadNewData re-enter the chain, and starting a chat first sets the storyline
 * on the service and then navigates.
 */
#include "features/discovery/character/custom_character_page_controller.h"

#include <QPointer>
#include <QTimer>

#include "features/discovery/common/discovery_navigation.h"
#include "features/discovery/common/discovery_rules.h"
#include "features/discovery/common/discovery_screens.h"
#include "foundation/language.h"
#include "foundation/screen_adapter.h"
#include "foundation/tntodo.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_results.h"
#include "models/bot_records.h"
#include "models/session_records.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/notification_center.h"
#include "services/session/user_service.h"
#include "services/tn_message_manager.h"
#include "ui/tn_bottom_sheet.h"

using namespace Discovery;

namespace {
// Gives a null string while no profile is loaded, so callers must rule out the empty case before
// comparing it with an author ID.
QString signedInId()
{
    const auto &profile = Userservice::instance()->userProfileModel();
    return profile ? profile->ID : QString();
}

// Compares the index as text and returns the name of the first match. No match gives a null
// string, which introText takes as a sign to leave the entry out.
QString optionName(const QVariantList &options, const QString &index)
{
    for (const QVariant &option : options) {
        const QVariantMap map = option.toMap();
        if (map.value(QStringLiteral("index")).toString() == index)
            return map.value(QStringLiteral("showname")).toString();
    }
    return QString();
}

// Builds three lines, each ended by a line break even when its entry is missing, so an entry keeps
// its position. With gender "1", an unlisted category and category2 " 0 ", the result is "sex :
// man", an empty line and "body_type : none", with labels and values translated where they pass
// through t.
QString introText(const TNBotDetailInfo &info)
{
    const auto t = [](const char *key) { return LanguageConfig::translate(QLatin1String(key)); };
    QString out;
    // A null gender counts as "0", while text that does not parse as a whole number leaves the
    // first line blank.
    const auto gender = TNJsonUtil::wholeNumber(info.gender.isNull() ? QStringLiteral("0") : info.gender);
    if (gender)
        out += t("sex") + QStringLiteral(" : ") + t(*gender == 1 ? "man" : (*gender == 2 ? "none" : "woman"));
    out += QLatin1Char('\n');
    const QString race = optionName(TNTODO::classifyMapList(), info.category);
    if (!race.isEmpty())
        out += t("race") + QStringLiteral(" : ") + race;
    out += QLatin1Char('\n');
    // Trimming comes first so that blank text and a padded "0" both take the "none" branch.
    // Another value that is not in the option list leaves the line blank.
    const QString body = info.category2.trimmed();
    if (body.isEmpty() || body == QLatin1String("0")) {
        out += t("body_type") + QStringLiteral(" : ") + t("none");
    } else {
        const QString name = optionName(TNTODO::roleBodyTypeMapList(), body);
        if (!name.isEmpty())
            out += t("body_type") + QStringLiteral(" : ") + name;
    }
    return out + QLatin1Char('\n');
}

// The name under which the chat page is looked up in the registry. Reaching that page by name and
// through its Qt properties avoids including its class here.
const QString chatPageClass = QStringLiteral("TnChat2BotController");
}

CustomCharacterPageController::CustomCharacterPageController(QObject *parent)
    : TNBaseGetXController(parent)
    , m_visible(new DiscoveryRows(this))
{
}

// The observers are added before the first request, and takeArguments must run before getInfo
// because the request is built from m_botModel.
void CustomCharacterPageController::onInit()
{
    TNBaseGetXController::onInit();
    TNNotifacationCenter::instance().addNotifacationCenterObsever(NotificationNames::roleInfoChange, this);
    TNNotifacationCenter::instance().addNotifacationCenterObsever(NotificationNames::myScenAndRoleRefresh, this);
    takeArguments();
    getInfo(false);
}

// Undoes both registrations made in onInit before the base class closes the page. An observer
// added there needs its removal here.
void CustomCharacterPageController::onClose()
{
    TNNotifacationCenter::instance().removeFromNotifacationCenter(NotificationNames::roleInfoChange, this);
    TNNotifacationCenter::instance().removeFromNotifacationCenter(NotificationNames::myScenAndRoleRefresh, this);
    TNBaseGetXController::onClose();
}

// Reads the route's arguments into m_isSelf and m_botModel. It is used for the first showing and
// again by reloadNewData.
void CustomCharacterPageController::takeArguments()
{
    m_isSelf = RouteArguments::value(this, QStringLiteral("isSelf")).toBool();
    m_botModel = tn_custom_list_newest::fromMap(RouteArguments::value(this, QStringLiteral("botModel")).toMap());
    setBotID(m_botModel.botID.isNull() ? QString() : m_botModel.botID);
    // The shown values, modelID and isSelf are computed from m_botModel and m_isSelf but share
    // these signals. They must be emitted here because replacing the model does not by itself tell
    // the bindings to read again.
    emit botIDChanged();
    emit botNameChanged();
    emit botAvatarChanged();
    emit botDescChanged();
}

// Prefers the fetched name, then the name from the route's model, then the bot ID, so that a
// nameless character still has a label.
QString CustomCharacterPageController::shownName() const
{
    if (!m_botName.isEmpty())
        return m_botName;
    return m_botModel.name.isEmpty() ? m_botModel.botID : m_botModel.name;
}

// Takes a group's title from the partition of its first entry. An empty group has no entry to ask
// and gets the default partition's name.
QStringList CustomCharacterPageController::groupTitles() const
{
    QStringList out;
    for (const auto &group : m_groups)
        out << (group.isEmpty() ? LanguageConfig::translate(QStringLiteral("defaultPartition")) : group.first().sort);
    return out;
}

// Shows another character in the page that is already open. The new arguments must be stored
// first, since takeArguments reads them back from the route.
void CustomCharacterPageController::reloadNewData(const QVariantMap &arguments)
{
    // A map that breaks the page's contract leaves the page as it is.
    if (!RouteArguments::replace(this, arguments))
        return;
    takeArguments();
    // The old index pointed into the previous character's partitions and means nothing for the new
    // one.
    m_selectedCategoryIndex = 0;
    emit selectedCategoryIndexChanged();
    setPopupExpanded(false);
    // Starting a new detail request raises m_infoSerial, so a late detail answer for the previous
    // character is dropped.
    getInfo(true);
}

// A change of role info reloads the storylines alone, while the refresh notification repeats the
// whole chain without an overlay.
void CustomCharacterPageController::performAsyncOperation(const QString &name, const QVariant &)
{
    if (name == NotificationNames::roleInfoChange)
        getData();
    else if (name == NotificationNames::myScenAndRoleRefresh)
        getInfo(false);
}

// Fetches the character's detail, then the author's profile, and calls getData from the second
// answer. The author ID has to be known before the storylines are requested, because that request
// differs for the author.
void CustomCharacterPageController::getInfo(bool showLoading)
{
    // Without an overlay this is an empty function, so it must be tested before each direct call.
    const UiPort::Closer close = showLoading ? UiPort::instance()->showLoading() : UiPort::Closer();
    // The number is copied into both callbacks. If call 2 starts while call 1 waits, m_infoSerial
    // is 2 and the answer carrying 1 changes nothing on the page.
    const quint64 serial = ++m_infoSerial;
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Custom_Info"));
    command.set(QStringLiteral("getType"), 1).set(QStringLiteral("getID"), m_botModel.botID).set(QStringLiteral("getIndex"), QString());
    ServiceLink::instance()->post<TNBotDEtailTotalModel>(command, this, [this, close, serial](const TNRespones<TNBotDEtailTotalModel> &answer) {
        // An outdated answer still closes the overlay its own call opened, since the newer call
        // holds a different closer.
        if (serial != m_infoSerial) {
            if (close)
                close();
            return;
        }
        if (!answer.isSuccess) {
            // The closer is handed over together with the message, so this branch does not call it
            // itself.
            UiPort::instance()->requestErrorTip(close, answer.error);
            return;
        }
        // A successful answer can still lack the character, which is reported as a missing author
        // rather than as a failed request.
        if (!answer.data || !answer.data->info) {
            UiPort::instance()->requestErrorTip(close, LanguageConfig::translate(QStringLiteral("authorNotExist")));
            return;
        }
        const TNBotDetailInfo &info = *answer.data->info;
        setBotID(info.botID.isNull() ? QString() : info.botID);
        setBotName(info.name.isNull() ? QString() : info.name);
        emit botNameChanged();
        setBotAvatar(info.avatar.isNull() ? QString() : info.avatar);
        setAuthorID(info.authorID.isNull() ? QString() : info.authorID);
        setBotDesc(info.desc.isNull() ? QString() : info.desc);
        setBotBg(info.bg.isNull() ? QString() : info.bg);
        // The tag field is a variant, and a value that is neither kind of list leaves the current
        // tags in place.
        if (info.tag.typeId() == QMetaType::QVariantList || info.tag.typeId() == QMetaType::QStringList)
            setTagList(info.tags());
        setIntroLines(introText(info));
        emit botIDChanged();
        // The author's name, then the storylines.
        TNCommand profile = TNCommand::session(QStringLiteral("get_User_Other_Profile"));
        profile.set(QStringLiteral("list"), QVariantList{info.authorID});
        // The overlay stays up across this second request and is closed by its answer, whether
        // that succeeds or fails.
        ServiceLink::instance()->post<OtherUserProfileResponse>(profile, this, [this, close, serial](const TNRespones<OtherUserProfileResponse> &answer) {
            if (close)
                close();
            if (serial != m_infoSerial)
                return;
            if (!answer.isSuccess) {
                UiPort::instance()->toast(answer.error);
                return;
            }
            // The storylines do not wait for a usable author record: a successful answer with no
            // matching profile still loads them and just leaves the author's name as it was.
            getData();
            if (answer.data) {
                if (const UserProfile *author = answer.data->find(m_authorID))
                    setAuthorName(author->name);
            }
        });
    });
}

// Reloads the storylines and refills the visible rows once they have arrived. It uses the author
// ID already stored, so it can run again without a new detail request.
void CustomCharacterPageController::getData()
{
    getStoryLine([this] { setVisibleListValue(); });
}

// Requests the storylines, stores them sorted and grouped, then calls `done`. On a failed or
// outdated answer `done` is not called, so the visible rows stay as they are.
void CustomCharacterPageController::getStoryLine(std::function<void()> done)
{
    const quint64 serial = ++m_storySerial;
    // The test for an empty ID keeps a signed-out user from matching a character whose author ID
    // is also empty.
    const bool author = !signedInId().isEmpty() && signedInId() == m_authorID;
    ServiceLink::instance()->post<TNBotStoryLineItemData>(
        characterStorylinesRequest(m_botModel.botID, author), this,
        [this, serial, done](const TNRespones<TNBotStoryLineItemData> &answer) {
            if (serial != m_storySerial)
                return;
            if (!answer.isSuccess) {
                UiPort::instance()->toast(answer.error);
                return;
            }
            const QList<BotData> list = answer.data ? answer.data->list : QList<BotData>();
            if (!list.isEmpty()) {
                const QString latest = Discovery::latestActiveDate(list);
                // When no date is found, the one already shown stays.
                if (!latest.isNull())
                    setLatestActiveDate(dateWithoutTime(latest));
                m_storyLines = sortStorylines(list);
                // Grouping runs on the sorted list, and entries without a partition are given the
                // default partition's name to go under.
                m_groups = groupByTag(m_storyLines, LanguageConfig::translate(QStringLiteral("defaultPartition")));
                for (BotData &entry : m_storyLines) {
                    if (entry.sort.isEmpty())
                        entry.sort = LanguageConfig::translate(QStringLiteral("defaultPartition"));
                }
                // The new answer may hold fewer partitions. With index 3 selected and three groups
                // left, 3 >= 3 resets it to 0; otherwise setVisibleListValue would read past the
                // end of m_groups.
                if (m_selectedCategoryIndex >= m_groups.size()) {
                    m_selectedCategoryIndex = 0;
                    emit selectedCategoryIndexChanged();
                }
                emit groupsChanged();
            }
            if (done)
                done();
        });
}

// Selects a partition and refills the rows. A repeated tap on the selected one does nothing, and
// an index outside m_groups is refused, which keeps the later at() call within range.
void CustomCharacterPageController::cantoryItemClick(int index)
{
    if (index == m_selectedCategoryIndex || index < 0 || index >= m_groups.size())
        return;
    m_selectedCategoryIndex = index;
    emit selectedCategoryIndexChanged();
    setVisibleListValue();
}

// Index 0 shows the full sorted list and needs no group to exist, so it also works before any
// storylines have arrived. Another index shows that partition's group.
void CustomCharacterPageController::setVisibleListValue()
{
    const QList<BotData> &shown = m_selectedCategoryIndex == 0 ? m_storyLines : m_groups.at(m_selectedCategoryIndex);
    QList<QVariantMap> rows;
    for (const BotData &entry : shown)
        rows << entry.toMap();
    m_visible->reset(rows);
}

// Without an index it takes the first entry of the first group that has one. If the groups are
// missing or all empty, no chat is started.
void CustomCharacterPageController::toChat(const QString &index)
{
    QString chosen = index;
    if (chosen.isEmpty()) {
        for (const auto &group : m_groups) {
            if (!group.isEmpty()) {
                chosen = group.first().index;
                break;
            }
        }
    }
    if (chosen.isEmpty())
        return;
    startChat(chosen);
}

// Works out the way to the chat from the current state, stores the storyline on the service, and
// navigates after that has succeeded. On failure the user stays on this page with a toast.
void CustomCharacterPageController::startChat(const QString &index)
{
    QObject *openChat = Registry::instance().findObject(chatPageClass);
    // Stays empty when no chat page is registered or its view model is not set.
    QString openId;
    if (openChat) {
        if (QObject *model = openChat->property("viewModel").value<QObject *>())
            openId = model->property("id").toString();
    }
    // The plan is fixed before the request and captured by value, so the callback reads no members
    // of this page.
    const ChatStart start = chatStart(m_botID, index, m_botModel.avator, m_botModel.name,
                                      TNMessageManager::instance()->delegate() != nullptr, openId);
    ServiceLink::instance()->post(start.setStoryline, this, [start](const TNRespones<> &answer) {
        if (!answer.isSuccess) {
            UiPort::instance()->toast(answer.error);
            return;
        }
        switch (start.step) {
        case ChatStartStep::OpenNow:
            UiPort::instance()->openRoute(start.route, start.arguments);
            break;
        case ChatStartStep::ReuseOpenChat: {
            Navigator::instance()->until(start.route);
            // The page is looked up again because the one found before the request may have been
            // destroyed while the answer was on its way.
            if (QObject *chat = Registry::instance().findObject(chatPageClass))
                QMetaObject::invokeMethod(chat, "reloadStoryLine");
            break;
        }
        case ChatStartStep::BackToRootThenOpen:
            Navigator::instance()->until(QStringLiteral("/root-tabbar"));
            // The timer's context is UiPort and not this page: going back to the root can destroy
            // this controller, and with it as context the chat would then never open.
            QTimer::singleShot(start.delayMs, UiPort::instance(), [start] {
                UiPort::instance()->openRoute(start.route, start.arguments);
            });
            break;
        }
    });
}

// Does nothing until the author is known. The same check means that a signed-out user, whose ID is
// empty, is not passed on as the author.
void CustomCharacterPageController::toAuthorPage()
{
    if (m_authorID.isEmpty())
        return;
    UiPort::instance()->openRoute(QStringLiteral("/user-profile"),
                                  QVariantMap{{QStringLiteral("userID"), m_authorID},
                                              {QStringLiteral("userprofile_formpage"), QStringLiteral("/custom-character-page")},
                                              {QStringLiteral("isSelf"), m_authorID == signedInId()}});
}

// Previews the avatar or the background. Both come from the fetched detail, so before it arrives,
// or when the character has no such image, the tap has no effect.
void CustomCharacterPageController::showImagePreview(bool isAvatar)
{
    const QString address = isAvatar ? m_botAvatar : m_botBg;
    if (address.isEmpty())
        return;
    UiPort::instance()->openRoute(QStringLiteral("/image-preview"),
                                  QVariantMap{{QStringLiteral("image_Url"), address},
                                              {QStringLiteral("hero_Key"), isAvatar ? QStringLiteral("chat_user_info_avatar")
                                                                                    : QStringLiteral("CustomCharacterPageController_bg")}});
}

// For the user's own character this opens the chat settings. For another one it just emits a
// signal, and the view shows the menu.
void CustomCharacterPageController::moreTapped()
{
    if (m_isSelf) {
        UiPort::instance()->openRoute(QStringLiteral("/chat-setting"),
                                      QVariantMap{{QStringLiteral("chatType"), QStringLiteral("bot")},
                                                  {QStringLiteral("id"), m_botModel.botID},
                                                  {QStringLiteral("avatar"), m_botModel.avator},
                                                  {QStringLiteral("nick"), m_botModel.name}});
        return;
    }
    emit reportMenuRequested();
}

void CustomCharacterPageController::toReportRole()
{
    UiPort::instance()->openRoute(QStringLiteral("/tn-report-suport"),
                                  QVariantMap{{QStringLiteral("id"), m_botModel.botID},
                                              {QStringLiteral("nick"), m_botName},
                                              {QStringLiteral("avatar"), m_botAvatar},
                                              {QStringLiteral("chatType"), QStringLiteral("bot")}});
}

void CustomCharacterPageController::openReward()
{
    TNbottomsheet::showReward(m_authorID);
}

// The tag is passed as a list of one keyword, on the roles tab.
void CustomCharacterPageController::toSearchPageByTag(const QString &tag)
{
    DiscoveryNavigation::openSearch(Discovery::rolesTab, {tag});
}

// Opens the pop-up at once with the name already known and fills in the rest when the detail
// arrives. Opening another storyline raises m_popupSerial, so a slow answer for the first cannot
// overwrite the second.
void CustomCharacterPageController::openStoryline(const QString &index, const QString &name)
{
    setPopupExpanded(false);
    const quint64 serial = ++m_popupSerial;
    // All five keys are present from the start, so the view can bind to them before the detail is
    // there. The answer later replaces bg, desc and date and leaves index and name.
    m_popup = {{QStringLiteral("index"), index}, {QStringLiteral("name"), name}, {QStringLiteral("bg"), QString()},
               {QStringLiteral("desc"), QString()}, {QStringLiteral("date"), QString(11, QLatin1Char(' '))}};
    emit popupChanged();
    // The page is registered before the frame is opened, so it is already in place when the frame
    // loads.
    DiscoveryScreens::instance()->setPopupPage(this);
    UiPort::instance()->openFrame(QStringLiteral("qrc:/Talvenor/Discovery/character/AiRolePopedView.qml"), true, {});
    // The detail is fetched once for each opening.
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Custom_Info"));
    // Here getType is 2 and a storyline index is sent, whereas getInfo asks for the character
    // itself with 1 and an empty index.
    command.set(QStringLiteral("getType"), 2).set(QStringLiteral("getID"), m_botID).set(QStringLiteral("getIndex"), index);
    ServiceLink::instance()->post<TNBotDEtailTotalModel>(command, this, [this, serial](const TNRespones<TNBotDEtailTotalModel> &answer) {
        if (serial != m_popupSerial)
            return;
        if (!answer.isSuccess) {
            UiPort::instance()->toast(answer.error);
            return;
        }
        if (!answer.data || !answer.data->info)
            return;
        const TNBotDetailInfo &info = *answer.data->info;
        m_popup.insert(QStringLiteral("bg"), info.bg.isNull() ? QString() : info.bg);
        m_popup.insert(QStringLiteral("desc"), info.desc.isNull() ? QString() : info.desc);
        // A storyline without an active date keeps the blank placeholder.
        if (!info.dateActive.isEmpty())
            m_popup.insert(QStringLiteral("date"), dateWithoutTime(info.dateActive));
        emit popupChanged();
    });
}

RouteBinding customCharacterPageBinding()
{
    return bindController<CustomCharacterPageController>();
}

void CustomCharacterPageController::scrolled(double offset)
{
    const double extent = TNScreenAdapter::instance()->w(250);
    // Both sizes go through the same scaling, so the switch point moves with the screen. If w()
    // returned its argument unchanged, offset 199 would leave 51 and keep the bar hidden, while
    // offset 200 leaves 50 and shows it.
    setShowStickyTabBar(extent - offset <= TNScreenAdapter::instance()->w(50));
    setHeaderFraction(Discovery::collapseFraction(offset, extent));
}
