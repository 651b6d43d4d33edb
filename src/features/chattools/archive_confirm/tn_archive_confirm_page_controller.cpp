/*
 * Runs the page that confirms a save action. The route's arguments fix the mode once in onInit(),
 * and onCommit() acts on it: a new save is stored and the page closes, an overwrite is passed on
 * to the slot list, and a load goes through backToChat() and then load(). Requests raise m_busy,
 * which makes onCommit() ignore taps until the answer. Their callbacks check that the controller
 * still exists, and close the loading indicator even when it does not.
 */
#include "features/chattools/archive_confirm/tn_archive_confirm_page_controller.h"

#include <QPointer>

#include "features/chattools/common/chattools_queries.h"
#include "features/chattools/common/chattools_rules.h"
#include "foundation/tn_text_limit.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "models/archive_records.h"
#include "foundation/tn_json.h"
#include "services/link/ui_port.h"
#include "services/open_ai_chat.h"
#include "services/session/user_service.h"

namespace {
const QString kChatRoute = QStringLiteral("/tn-chat-c2-c-user");

QString signedInUserId()
{
    const auto &profile = Userservice::instance()->userProfileModel();
    return profile ? profile->ID : QString();
}
}

TnArchiveConfirmPageController::TnArchiveConfirmPageController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

// Gives an argument as text whatever type the route passed; an absent or null one becomes an empty
// string.
QString TnArchiveConfirmPageController::arg(const char *key) const
{
    const QVariant v = RouteArguments::value(this, QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return QString();
    return TNJsonUtil::textForm(TNJsonUtil::fromVariant(v));
}

void TnArchiveConfirmPageController::onInit()
{
    TNBaseGetXController::onInit();
    const RouteArguments::Reader args(this);
    m_isOfficial = args.value(QStringLiteral("isOfficial")).toBool();
    m_isBot = args.value(QStringLiteral("type")).toString() == QLatin1String("bot");
    const QVariant isNew = args.value(QStringLiteral("isNew"));
    const QVariant isOverWrite = args.value(QStringLiteral("isOverWrite"));
    m_isNew = isNew.toBool();
    m_isOverWrite = isOverWrite.toBool();
    // Whether an argument was passed matters as well as its value. isNew alone gives NewSave, a
    // true isOverWrite gives OverWrite whatever isNew says, and neither argument gives Load. isNew
    // true with isOverWrite passed as false matches no branch, so the mode stays Other and a
    // commit does nothing.
    if (m_isNew && !isOverWrite.isValid())
        m_mode = NewSave;
    else if (m_isOverWrite)
        m_mode = OverWrite;
    else if (!isNew.isValid() && !isOverWrite.isValid())
        m_mode = Load;
    m_note = args.value(QStringLiteral("note")).toString();
    // Comes after the flags are set, since they decide where the preview is taken from.
    getNearestHistory();
}

int TnArchiveConfirmPageController::kindCode() const
{
    return ChatToolsRules::kindCode(m_isBot ? QStringLiteral("bot") : QStringLiteral("scene"), m_isOfficial);
}

// Counted in UTF-8 bytes to match noteMaxBytes(): "é" counts as 2.
int TnArchiveConfirmPageController::noteLength() const
{
    return TNTextLimit::utf8Length(m_note);
}

int TnArchiveConfirmPageController::noteMaxBytes() const
{
    return ChatToolsRules::saveNoteMaxBytes;
}

// The result tells the input whether its text stands. A read-only note accepts only the text it
// already has; otherwise the limiter may keep something different from what was typed, and false
// means the input has to show note() again.
bool TnArchiveConfirmPageController::setNote(const QString &text)
{
    if (!noteEditable())
        return text == m_note;
    const QString kept = TNTextLimit::formatEditUpdate(m_note, text, ChatToolsRules::saveNoteMaxBytes);
    if (kept != m_note) {
        m_note = kept;
        emit noteChanged();
    }
    return kept == text;
}

// A load previews the history passed with the chosen save. A new save or an overwrite previews the
// newest 4 lines of the running chat, and with no chat the preview is empty.
void TnArchiveConfirmPageController::getNearestHistory()
{
    QList<ChatToolsRules::PreviewLine> lines;
    if (!m_isNew && !m_isOverWrite) {
        QList<HistoryLog> history;
        for (const QVariant &line : RouteArguments::value(this, QStringLiteral("history")).toList())
            history.append(HistoryLog::fromVariant(line.toMap()));
        lines = ChatToolsRules::savePreview(history);
    } else if (const auto chat = OpenAiChat::find()) {
        QList<ChatToolsRules::ChatLine> newest;
        for (const OpenAiChat::Line &line : chat->newestLines(4))
            newest.append({line.content, line.sender});
        lines = ChatToolsRules::chatPreview(newest, signedInUserId());
    }
    m_previewList = ChatToolsRules::toVariant(lines);
    emit previewListChanged();
}

void TnArchiveConfirmPageController::onCommit()
{
    if (m_busy)
        return;
    const QString botID = arg("botID");
    const QString storyLineID = arg("storyLineID");
    QPointer<TnArchiveConfirmPageController> self(this);
    switch (m_mode) {
    case NewSave: {
        m_busy = true;
        const UiPort::Closer close = UiPort::instance()->showLoading();
        // The 0 stands where the slot list passes the id of the save to replace, as nothing is
        // replaced here.
        ChatToolsQueries::storeSave(kindCode(), botID, storyLineID, 0, m_note, this, [self, close](const TNRespones<> &r) {
            if (!self)
                return close();
            self->m_busy = false;
            if (!r.isSuccess)
                return ChatToolsQueries::showError(close, r.error);
            close();
            UiPort::instance()->back();
        });
        break;
    }
    case OverWrite:
        // Nothing is stored yet. The storyline travels as "skin", the name under which the slot
        // list reads it, and the edited note goes along to be stored once a slot is chosen.
        UiPort::instance()->openRoute(QStringLiteral("/tn-archive-page"),
                                      QVariantMap{{QStringLiteral("listType"), QStringLiteral("overWrite")},
                                                  {QStringLiteral("botID"), botID},
                                                  {QStringLiteral("type"), RouteArguments::value(this, QStringLiteral("type"))},
                                                  {QStringLiteral("isOfficial"), m_isOfficial},
                                                  {QStringLiteral("skin"), storyLineID},
                                                  {QStringLiteral("note"), m_note}});
        break;
    case Load:
        backToChat(botID, storyLineID);
        break;
    case Other:
        break;
    }
}

// A load switches the chat's storyline first (when the save belongs to another one), so a refused
// switch leaves both the service's history and the chat as they were; then the save is loaded and
// the chat shows the save's storyline, reloaded.
void TnArchiveConfirmPageController::backToChat(const QString &botID, const QString &storyLineID)
{
    const auto chat = OpenAiChat::find();
    // Say the chat shows storyline 2 and the save belongs to 5. The switch succeeds but the load
    // fails: the chat still reports 2, since showStoryline() runs only after a load. The flag then
    // sends the retry straight to load().
    if ((chat && chat->storyLineIndex() == storyLineID) || m_storylineSwitched) {
        load(storyLineID);
        return;
    }
    QPointer<TnArchiveConfirmPageController> self(this);
    m_busy = true;
    const UiPort::Closer close = UiPort::instance()->showLoading();
    ChatToolsQueries::setStoryline(kindCode(), botID, storyLineID, this, [self, close, storyLineID](const TNRespones<> &r) {
        if (!self)
            return close();
        self->m_busy = false;
        if (!r.isSuccess)
            return ChatToolsQueries::showError(close, r.error);
        self->m_storylineSwitched = true;
        close();
        // load() raises m_busy again within this same call, so no tap can slip in between the two
        // requests.
        self->load(storyLineID);
    });
}

void TnArchiveConfirmPageController::load(const QString &storyLineID)
{
    QPointer<TnArchiveConfirmPageController> self(this);
    m_busy = true;
    const UiPort::Closer close = UiPort::instance()->showLoading();
    ChatToolsQueries::loadSave(kindCode(), arg("saveID"), this, [self, close, storyLineID](const TNRespones<> &r) {
        if (!self)
            return close();
        self->m_busy = false;
        if (!r.isSuccess)
            return ChatToolsQueries::showError(close, r.error);
        // Going back to the chat can remove this page, so from here on only captured values are
        // used, not self. The chat is looked up afresh because it may have changed while the
        // request ran.
        Navigator::instance()->until(kChatRoute);
        close();
        if (const auto chat = OpenAiChat::find())
            chat->showStoryline(storyLineID);
    });
}
