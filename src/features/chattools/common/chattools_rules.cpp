#include "features/chattools/common/chattools_rules.h"

#include <QMetaType>

#include "foundation/tn_text_limit.h"
#include "models/archive_records.h"

namespace ChatToolsRules {

int kindCode(const QString &type, bool isOfficial)
{
    if (type == QLatin1String("bot"))
        return isOfficial ? 1 : 2;
    return 4;
}

int memoryKindCode(const QString &type, bool isOfficial)
{
    if (isOfficial)
        return 1;
    return type == QLatin1String("scene") ? 4 : 2;
}

bool isMessageReport(const QVariant &chatType)
{
    switch (chatType.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return chatType.toLongLong() == 5;
    case QMetaType::Double:
        return chatType.toDouble() == 5.0;
    default:
        return false;
    }
}

int reportType(const QVariant &chatType)
{
    if (isMessageReport(chatType))
        return 5;
    if (chatType.typeId() == QMetaType::QString && chatType.toString() == QLatin1String("bot"))
        return 2;
    return 4;
}

QList<Reason> reasons(bool messageReport)
{
    static const QList<Reason> all{
        {QStringLiteral("pornographyandobscenity"), QStringLiteral("pornographyandobscenityContent")},
        {QStringLiteral("politicallySensitive"), QStringLiteral("politicallySensitiveContent")},
        {QStringLiteral("violentContent"), QStringLiteral("violentContentDescription")},
        {QStringLiteral("spamAdvertisement"), QStringLiteral("spamAdvertisementDescription")},
        {QStringLiteral("maliciousAttack"), QStringLiteral("maliciousAttackDescription")},
        {QStringLiteral("realPersonImage"), QStringLiteral("realPersonImageDescription")},
        {QStringLiteral("categoryError"), QStringLiteral("categoryErrorDescription")},
        {QStringLiteral("plagiarismInfringement"), QStringLiteral("plagiarismInfringementDescription")},
        {QStringLiteral("emptyShellPromotionalCard"), QStringLiteral("emptyShellPromotionalCardDescription")},
    };
    return messageReport ? all.mid(0, 5) : all;
}

int reasonCode(int selectedReason)
{
    return selectedReason + 1;
}

bool needsText(int selectedReason)
{
    return selectedReason != reasonWithoutText;
}

QString reportContent(const QString &text, bool messageReport, const QString &msgContext)
{
    if (!messageReport)
        return text;
    return text + QStringLiteral(" \n\n消息记录 \n") + msgContext;
}

QList<PreviewLine> savePreview(const QList<HistoryLog> &history)
{
    QList<PreviewLine> out;
    for (qsizetype i = history.size() - 1; i >= 0 && out.size() < 6; --i)
        out.append({history.at(i).content, history.at(i).role == QLatin1String("user")});
    return out;
}

QList<PreviewLine> chatPreview(const QList<ChatLine> &newestFirst, const QString &userId)
{
    QList<PreviewLine> out;
    for (const ChatLine &line : newestFirst) {
        if (out.size() >= 4)
            break;
        out.append({line.content, !userId.isEmpty() && line.sender == userId});
    }
    return out;
}

QVariantList toVariant(const QList<PreviewLine> &lines)
{
    QVariantList out;
    for (const PreviewLine &l : lines)
        out.append(QVariantMap{{QStringLiteral("content"), l.content}, {QStringLiteral("self"), l.self}});
    return out;
}

int memoryEditorLimit(const QString &text)
{
    return qMax(memoryMaxBytes, TNTextLimit::utf8Length(text));
}

int genderCode(const QString &text)
{
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    return ok && code >= 0 && code <= 2 ? code : 2;
}

} // namespace ChatToolsRules
