/*
 * Turns three of the records into JSON objects, keeping an absent text (a null QString) apart from
 * an empty one by writing JSON null for it.
 */
#include "im_types.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>


QJsonObject V2TimUserFullInfo::toJson() const
{
    QJsonObject custom;
    for (auto it = customInfo.begin(); it != customInfo.end(); ++it)
        custom.insert(it.key(), it.value());
    // userID goes in without the null test, so it comes out as a JSON string even when it is null.
    return QJsonObject{{QStringLiteral("userID"), userID},
                       {QStringLiteral("nickName"), nickName.isNull() ? QJsonValue() : QJsonValue(nickName)},
                       {QStringLiteral("faceUrl"), faceUrl.isNull() ? QJsonValue() : QJsonValue(faceUrl)},
                       {QStringLiteral("selfSignature"), selfSignature.isNull() ? QJsonValue() : QJsonValue(selfSignature)},
                       {QStringLiteral("gender"), gender},
                       {QStringLiteral("allowType"), allowType},
                       {QStringLiteral("customInfo"), custom}};
}

QJsonObject V2TimGroupMemberInfo::toJson() const
{
    // A QJsonValue built from a null QString is still a string, so this test is what makes an
    // absent text come out as JSON null.
    auto text = [](const QString &value) { return value.isNull() ? QJsonValue() : QJsonValue(value); };
    return QJsonObject{{QStringLiteral("userID"), text(userID)},
                       {QStringLiteral("nickName"), text(nickName)},
                       {QStringLiteral("nameCard"), text(nameCard)},
                       {QStringLiteral("faceUrl"), text(faceUrl)}};
}

QJsonObject V2TimGroupMemberChangeInfo::toJson() const
{
    return QJsonObject{{QStringLiteral("userID"), userID}, {QStringLiteral("muteTime"), muteTime}};
}
