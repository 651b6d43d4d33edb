/*
 * Gives a chat page controller its input state, its picture viewer and its revoke action. Focus
 * and text notify only on a real change, while setting a reply target runs its hook every time.
 * The viewer's pictures are gathered from the page's own message list, filtered by record state
 * and by who is signed in. A revoke goes through the message manager's client by default, and its
 * answer changes the record only while the controller still exists.
 */
#include "tn_message_manager_mixin.h"

#include "foundation/language.h"
#include "framework/navigator.h"
#include "services/link/im_failure_text.h"
#include "tn_message_manager.h"
#include "ui/tn_toast.h"

void TNFocusNode::setHasFocus(bool focus)
{
    // The view both follows this value and reports it back, so an unchanged value must end here or
    // the two would keep notifying each other.
    if (focus == m_focus)
        return;
    m_focus = focus;
    emit focusChanged();
}

void TNTextEditingController::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

TNMessageManagerMixin::TNMessageManagerMixin()
    : m_focus(std::make_unique<TNFocusNode>()), m_text(std::make_unique<TNTextEditingController>())
{
}

TNMessageManagerMixin::~TNMessageManagerMixin() = default;

void TNMessageManagerMixin::setReplyTarget(const TNV2MessagModelPtr &target)
{
    m_replyTarget = target;
    replyTargetChanged();
}

void TNMessageManagerMixin::sendMsgFailed(int code, const QString &)
{
    if (code == ImCode::blockedByPeer)
        TNToast::showText(LanguageConfig::translate(QStringLiteral("you_have_been_blocked")));
    else
        TNToast::showText(LanguageConfig::translate(QStringLiteral("msg_send_fail")) + QLatin1Char(' ') + QString::number(code));
}

void TNMessageManagerMixin::revockMessageByIm(const QString &msgID, const QString &webInstance, ImDone done)
{
    // Without a client the failure is answered before this returns, so a caller's `done` can run
    // during the call itself.
    V2TIMManager *client = TNMessageManager::instance()->client();
    if (!client) {
        if (done)
            done(V2TimCallback{ImCode::sdkNotInitialised, QStringLiteral("no client")});
        return;
    }
    client->getMessageManager()->revokeMessage(msgID, webInstance, std::move(done));
}

QVariantMap TNMessageManagerMixin::imageViewerArguments(int index, const QString &address) const
{
    const QList<TNV2MessagModelPtr> list = msgListData();
    QStringList addresses;
    QStringList tags;
    const QString self = signedInUserID();
    auto take = [&](int i) {
        const TNV2MessagModelPtr &record = list.at(i);
        // Skipped records still keep their list position in the tags of the others, since a tag is
        // built from `i`.
        if (!record || record->itemType != 3 || record->status == 4 || record->status == 6)
            return;
        if (record->mediaUrl.value_or(QString()).trimmed().isEmpty())
            return;
        // A web address the picture rule allows; a local file only of the user's own message.
        const QString url = record->safeMediaAddress(self);
        if (url.isEmpty())
            return;
        addresses.append(url);
        tags.append(heroTagPrefix + QString::number(i));
    };
    const int end = std::min<qsizetype>(index + 100, list.size());
    for (int i = index + 1; i < end; ++i)
        take(i);
    // Read before the tapped picture is appended, so it is that picture's position. With index 2,
    // and only record 4 usable among records 3 and 4, it is 1.
    const int initial = int(addresses.size());
    addresses.append(address);
    tags.append(heroTagPrefix + QLatin1Char(' ') + QString::number(index));
    for (int i = std::min<qsizetype>(index - 1, list.size() - 1); i >= 0; --i)
        take(i);
    return QVariantMap{{QStringLiteral("photo_preview_list"), addresses},
                       {QStringLiteral("photo_preview_hero_tags_list"), tags},
                       {QStringLiteral("photo_preview_inital_index"), initial}};
}

QString TNMessageManagerMixin::signedInUserID() const
{
    // With no manager or client the ID is empty, so no record counts as the user's own and local
    // files stay out of the viewer.
    const TNMessageManager *manager = TNMessageManager::instance();
    return manager && manager->client() ? manager->client()->getLoginUser() : QString();
}

void TNMessageManagerMixin::showImages(int index, const QString &address)
{
    Navigator::instance()->toNamed(QStringLiteral("/community-show-images-page"), imageViewerArguments(index, address));
}

void TNMessageManagerMixin::revokeMsg(const TNV2MessagModelPtr &record)
{
    if (!record)
        return;
    TNV2MessagModelPtr target = record;
    // The callback holds a bare `this`; this weak pointer expires with the controller and is
    // tested before any member is touched.
    std::weak_ptr<int> alive = m_lifetime;
    revockMessageByIm(record->msgID.value_or(QString()), record->msgFromWebInsrance.value_or(QString()),
                      [this, alive, target](const V2TimCallback &result) {
        if (alive.expired())
            return;
        if (result.code != 0) {
            TNToast::showText(ImFailureText::forUser(result.code, result.desc));
            return;
        }
        target->status = 6;
        refreshMsgList();
    });
}
