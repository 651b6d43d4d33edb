/*
 * Builds the requests for the lists of created roles and scenes, works out the figures of the
 * unpublished counter, and opens a listed role's character page. The counter's parts fit together:
 * unpublishedCount gives the number in use, allowance the limit, and counterText joins both.
 * openRole first clears away a character page that is already open, then opens the new one after a
 * pause, which applies even when nothing had to close.
 */
#include "features/builder/common/builder_creations.h"

#include <QPointer>
#include <QTimer>
#include <QVariantList>

#include "features/builder/common/builder_support.h"
#include "foundation/tn_exp.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"

namespace BuilderCreations {

TNCommand roleList(int getType, const QString &search, qint64 startNum)
{
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Custom_List"));
    command.set(QStringLiteral("getType"), getType)
        .set(QStringLiteral("gender"), QVariantList())
        .set(QStringLiteral("classify"), QVariantList())
        .set(QStringLiteral("search"), search)
        .set(QStringLiteral("startNum"), startNum);
    return command;
}

// Scenes are asked for with classify1 and classify2, where roleList sends a single classify.
TNCommand sceneList(int getType, const QString &search, qint64 startNum)
{
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Multi_List"));
    command.set(QStringLiteral("getType"), getType)
        .set(QStringLiteral("gender"), QVariantList())
        .set(QStringLiteral("classify1"), QVariantList())
        .set(QStringLiteral("classify2"), QVariantList())
        .set(QStringLiteral("search"), search)
        .set(QStringLiteral("startNum"), startNum);
    return command;
}

int allowance(const QString &exp)
{
    bool ok = false;
    qint64 value = exp.trimmed().toLongLong(&ok);
    if (!ok)
        value = 0;
    // If the text is "100", the level of 99 counts; were that level 3, the result would be 5 + 2 x
    // 3 = 11. An empty or non-numeric text asks for the level of -1.
    return 5 + 2 * TnExp::getLevel(value - 1);
}

int allowance()
{
    const auto &assets = Userservice::instance()->userAssertsModel();
    return allowance(assets ? assets->exp : QString());
}

QString counterText(int unpublished, int allowed)
{
    return QStringLiteral("\u00B7") + BuilderSupport::tr(QStringLiteral("not_open")) + QLatin1Char(':')
           + QString::number(unpublished) + QLatin1Char('/') + QString::number(allowed);
}

int unpublishedCount(const QList<QVariantMap> &rows)
{
    int count = 0;
    for (const QVariantMap &row : rows) {
        const QVariant value = row.value(QStringLiteral("Public"));
        // Compared as text, so a number 0 counts like the text "0", while a boolean false, whose
        // text is "false", does not.
        if (!value.isNull() && value.toString() == QLatin1String("0"))
            ++count;
    }
    return count;
}

void openRole(const QVariantMap &row, bool isSelf)
{
    const QString botID = row.value(QStringLiteral("Bot_ID")).toString();
    const QString characterRoute = QStringLiteral("/custom-character-page");
    Navigator *navigator = Navigator::instance();
    // The character page's controller is found by its class name: it belongs to another area.
    QObject *open = Registry::instance().findObject(QStringLiteral("CustomCharacterPageController"));
    // Both are needed: the controller tells which role is shown, and the open route gives until()
    // a page to return to.
    if (open && navigator->isOpen(characterRoute)) {
        navigator->until(characterRoute);
        if (open->property("botID").toString() == botID)
            return;
        // The character page is on top after until(), so this closes the other role's page before
        // the new one opens.
        navigator->back();
    }
    // Read before the pause, so from_aiSquare reflects whether the chat was there when the role
    // was chosen.
    const bool chatOpen = Registry::instance().isRegisteredKey(QStringLiteral("TnChat2BotController"));
    QVariantMap model;
    // Values are passed on as text, and a member missing from the row arrives as an empty string.
    for (const char *key : {"Bot_ID", "Name", "Desc", "Avator"})
        model.insert(QLatin1String(key), row.value(QLatin1String(key)).toString());
    const QVariantMap arguments{{QStringLiteral("from_aiSquare"), !chatOpen},
                                {QStringLiteral("isSelf"), isSelf},
                                {QStringLiteral("botModel"), model}};
    // The list page may have closed on the way back: the navigator carries the pause.
    QTimer::singleShot(500, navigator, [characterRoute, arguments] { UiPort::instance()->openRoute(characterRoute, arguments); });
}
}
