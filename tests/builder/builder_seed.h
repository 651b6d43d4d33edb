#pragma once

#include <QJsonObject>
#include <QString>

#include "support/standin_control.h"

// Adds roles and scenes of the demo user (10001) to the stand-in, enough for several pages.
// Every third is unpublished ("Public" "0"); every seventh role has no "Public" at all.
namespace BuilderSeed {
inline bool addCreations(int roles, int scenes, const QString &author = QStringLiteral("10001"))
{
    QJsonObject chat = StandinControl::store().value(QStringLiteral("aichat")).toObject();
    QJsonObject characters = chat.value(QStringLiteral("characters")).toObject();
    QJsonObject sceneItems = chat.value(QStringLiteral("scenes")).toObject();
    const QJsonObject line{{"Name", "Opening"}, {"Desc", "The first storyline."}, {"Bg", "/files/bg_demo.png"},
                           {"Order", "1"}, {"Sort", ""}, {"Date_Active", "2026-12-01 10:00:00"}};
    for (int i = 0; i < roles; ++i) {
        const QString id = QString::number(20000 + i);
        QJsonObject role{{"Bot_ID", id}, {"Name", QStringLiteral("Paged role %1").arg(i + 1)},
                         {"Desc", QStringLiteral("Role number %1 of the paging seed.").arg(i + 1)},
                         {"Author_ID", author}, {"Avator", "/files/avatar_mira.png"}, {"Gender", "0"},
                         {"storylines", QJsonObject{{"1", line}}}};
        // Roles 6, 13, 20 and so on get no "Public" key. Role 6 would otherwise be "0", since 6 %
        // 3 is 0, so the missing key wins over the unpublished mark.
        if (i % 7 != 6)
            role.insert("Public", i % 3 == 0 ? "0" : "1");
        characters.insert(id, role);
    }
    for (int i = 0; i < scenes; ++i) {
        const QString id = QString::number(30000 + i);
        sceneItems.insert(id, QJsonObject{{"Multi_ID", id}, {"Name", QStringLiteral("Paged scene %1").arg(i + 1)},
                                          {"Desc", QStringLiteral("Scene number %1 of the paging seed.").arg(i + 1)},
                                          {"Author_ID", author}, {"Bg", "/files/bg_demo.png"},
                                          {"Public", i % 3 == 0 ? "0" : "1"},
                                          {"storylines", QJsonObject{{"1", QJsonObject(line)}}}});
    }
    // QJsonObject holds values, so the changed copies have to be put back into their parent;
    // without this the loops would have no effect.
    chat.insert(QStringLiteral("characters"), characters);
    chat.insert(QStringLiteral("scenes"), sceneItems);
    return StandinControl::setStore(QStringLiteral("aichat"), chat);
}
}
