#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// One detail field of a written character profile: its key (also its member name in the command
// and the draft), its title key, its example, its limit in UTF-8 bytes and whether it must be
// filled. Titles and examples are translation keys, looked up each time a row is shown, so a
// language change shows at once.
struct BuilderDetailRow {
    QString key;
    QString titleKey;
    QString example;
    int limit = 0;
    bool required = false;

    QString title() const;
    QString exampleText() const;
    // The row as the pages bind it: "key", "title", "expamle", "limit", "required", translated now.
    QVariantMap toDisplay() const;
};

// The 25 fields of a role storyline; rows 1 to 8 are required, row 1 is "charactername", row 5
// "prologue" and the last "replyFormat".
const QList<BuilderDetailRow> &CreateStoryDetailList();
// The 22 fields of a role inside a scene storyline; rows 1 to 5 are required.
const QList<BuilderDetailRow> &CreateSceneRoleDetailList();
// The five detail texts of a scene storyline; rows 1 to 3 are required.
const QList<BuilderDetailRow> &CreateSceneStoryDetailList();

namespace BuilderDetails {
// The row of a key in a table; none when the table has no such row.
const BuilderDetailRow *find(const QList<BuilderDetailRow> &table, const QString &key);
// The number of leading required rows.
int requiredCount(const QList<BuilderDetailRow> &table);
// The rows as the pages bind them, translated now.
QVariantList display(const QList<BuilderDetailRow> &table, int count = -1);
}
