/*
 * Searches one group's locally stored messages and leads back to a chosen one in the chat. A
 * submitted text goes through searchMessage to searchHistoryMsg, whose answer replaces m_results
 * and m_keyword together. results() builds the rows from these two at each read, and
 * historyMsgClick uses the row number as an index into the same m_results. The placeholder type
 * follows along: initial after an edit, nothing without a match, normal with one.
 */
#include "features/communities/community_search_message/community_search_message_controller.h"

#include "features/communities/community_chat_page/community_chat_page_controller.h"
#include "foundation/tn_logger.h"
#include "foundation/tn_show_time.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_results.h"

CommunitySearchMessageController::CommunitySearchMessageController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void CommunitySearchMessageController::onInit()
{
    TNBaseGetXController::onInit();
    // A manager given through setMessaging before this point is kept.
    if (!m_manager)
        m_manager = TNMessageManager::instance();
    m_groupID = RouteArguments::text(this, QStringLiteral("groupID"));
}

void CommunitySearchMessageController::onClose()
{
    m_text.clear();
    TNBaseGetXController::onClose();
}

void CommunitySearchMessageController::setText(const QString &text)
{
    // Setting the same text again returns early, so the results on screen are not hidden.
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    setPlaceHoldType(CommonPlaceHold::initial);
}

void CommunitySearchMessageController::onSubmitted()
{
    Log::d(QStringLiteral("onSubmitted"));
    searchMessage();
}

void CommunitySearchMessageController::onEditingComplete()
{
    Log::d(QStringLiteral("onEditingComplete"));
}

void CommunitySearchMessageController::searchMessage()
{
    if (m_text.isEmpty())
        return;
    searchHistoryMsg(m_text);
}

void CommunitySearchMessageController::searchHistoryMsg(const QString &keyword)
{
    if (!m_manager || !m_manager->client() || m_groupID.isEmpty()) {
        // Without a client or a group no request can be sent, yet searched() is still emitted so
        // that whoever waits for the end of the search is not left hanging.
        setPlaceHoldType(CommonPlaceHold::nothing);
        emit searched();
        return;
    }
    V2TimMessageSearchParam param;
    param.conversationID = QStringLiteral("group_") + m_groupID;
    param.keywordList = {keyword};
    param.keywordListMatchType = 0;
    // The answer can arrive after the page is gone. The QPointer is null by then, and the callback
    // returns before it touches the controller.
    QPointer<CommunitySearchMessageController> self(this);
    m_manager->client()->getMessageManager()->searchLocalMessages(
        param,
        [self, keyword](const V2TimValueCallback<V2TimMessageSearchResult> &r) {
            if (!self)
                return;
            // A failed search is treated as an empty one, so both show the same empty view.
            const QList<V2TimMessageSearchResultItem> items =
                r.code == 0 && r.data ? r.data->messageSearchResultItems : QList<V2TimMessageSearchResultItem>();
            if (items.isEmpty()) {
                // The earlier results stay behind the empty view until the next answer.
                self->setPlaceHoldType(CommonPlaceHold::nothing);
                emit self->searched();
                return;
            }
            for (const V2TimMessageSearchResultItem &item : items) {
                // Each item replaces the list of the one before it. The search names a single
                // conversation, so its matches are expected in one item.
                self->m_results = item.messageList;
                self->setPlaceHoldType(self->m_results.isEmpty() ? CommonPlaceHold::nothing : CommonPlaceHold::normal);
            }
            // The keyword is stored with its results, not read from the field, so later typing
            // does not change the highlighting. It has to be set before resultsChanged, because
            // results() reads it.
            self->m_keyword = keyword;
            emit self->resultsChanged();
            emit self->searched();
        },
        this);
}

QString CommunitySearchMessageController::messageText(const V2TimMessage &message)
{
    if (message.textElem)
        return message.textElem->text;
    // A reply travels as a custom message whose data is the typed text.
    if (message.customElem)
        return message.customElem->data;
    return QString();
}

QList<CommunitySearchMessageController::Run> CommunitySearchMessageController::highlightRuns(const QString &text,
                                                                                            const QString &keyword)
{
    // This check also keeps the loop below finite: an empty keyword would be found at every
    // position and never move on.
    if (keyword.trimmed().isEmpty())
        return {Run{text, false}};
    QList<Run> runs;
    qsizetype at = 0;
    // For the text "a cat cat" and the keyword "cat", the hits at 2 and 6 give the runs "a ",
    // "cat", " ", "cat". The position is then 9, the text's length, so nothing is left to append
    // and the loop ends. An empty text gives no runs.
    while (at <= text.size()) {
        const qsizetype hit = text.indexOf(keyword, at, Qt::CaseSensitive);
        if (hit < 0) {
            if (at < text.size())
                runs.append(Run{text.mid(at), false});
            break;
        }
        if (hit > at)
            runs.append(Run{text.mid(at, hit - at), false});
        runs.append(Run{keyword, true});
        at = hit + keyword.size();
    }
    return runs;
}

QVariantList CommunitySearchMessageController::results() const
{
    QVariantList rows;
    for (const V2TimMessage &m : m_results) {
        QVariantList runs;
        // Line breaks become spaces only after the split, so the keyword is matched against the
        // original text.
        for (const Run &run : highlightRuns(messageText(m), m_keyword))
            runs.append(QVariantMap{{QStringLiteral("text"), QString(run.text).replace(QLatin1Char('\n'), QLatin1Char(' '))},
                                    {QStringLiteral("hit"), run.hit}});
        // The timestamp is in seconds and is passed on in milliseconds; a missing one counts as 0.
        // The text entry keeps its line breaks, unlike the runs.
        rows.append(QVariantMap{{QStringLiteral("msgID"), m.msgID},
                                {QStringLiteral("faceUrl"), m.faceUrl},
                                {QStringLiteral("nickName"), m.nickName},
                                {QStringLiteral("time"), TNshowTime::formatMessageTime(m.timestamp.value_or(0) * 1000)},
                                {QStringLiteral("text"), messageText(m)},
                                {QStringLiteral("runs"), runs}});
    }
    return rows;
}

void CommunitySearchMessageController::historyMsgClick(int index)
{
    if (index < 0 || index >= m_results.size())
        return;
    // The message is copied because going back may close this page, and m_results with it.
    const V2TimMessage message = m_results.at(index);
    // Only back to a topic chat that is open: never down to the root for nothing.
    if (!Navigator::instance()->isOpen(QStringLiteral("/community-chat-page")))
        return;
    // The way back comes first, so the chat is on screen when it is told to jump.
    Navigator::instance()->until(QStringLiteral("/community-chat-page"));
    if (auto *chat = Registry::instance().find<CommunityChatPageController>())
        chat->jumpToHistoryMessage(message);
}
