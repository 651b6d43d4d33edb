/*
 * Holds the field tables behind the storyline editors and the lookups over them. The two character
 * tables list their own leading rows and get a common tail from withTraits(), while the scene
 * story table stands alone. Rows store translation keys, and text is produced only when a row is
 * displayed. Order matters: required rows come first, because requiredCount() counts from the top
 * and stops at the first optional row.
 */
#include "features/builder/common/detail_tables.h"

#include "foundation/language.h"

namespace {
// `limit` counts UTF-8 bytes, not characters, so a limit of 1000 holds about 333 characters of
// three bytes each.
BuilderDetailRow keyed(const char *key, const char *title, const char *example, int limit, bool required)
{
    return {QLatin1String(key), QLatin1String(title), QLatin1String(example), limit, required};
}

// The rows a character's and a scene role's details share, in the same order at the end of both.
QList<BuilderDetailRow> withTraits(QList<BuilderDetailRow> rows)
{
    // These 16 rows end both character tables, so a change here reaches both. They are all
    // optional; a required row placed here would come after the optional "home" row and
    // requiredCount() would miss it.
    static const QList<BuilderDetailRow> traits{
        keyed("address", "residence", "exampleResidence", 1000, false),
        keyed("career", "occupationIdentity", "exampleOccupationIdentity", 1000, false),
        keyed("dressing", "dressAndAppearance", "exampleDressAndAppearance", 1000, false),
        keyed("appearance", "appearanceAndPhysique", "exampleAppearanceAndPhysique", 1000, false),
        keyed("locution", "speakingStyle", "exampleSpeakingStyle", 2000, false),
        keyed("personality", "personality", "examplePersonality", 1000, false),
        keyed("morality", "moralCharacter", "exampleMoralCharacter", 1000, false),
        keyed("hobbies", "hobbiesAndInterests", "exampleHobbiesAndInterests", 1000, false),
        keyed("hate", "dislikedThings", "exampleDislikedThings", 1000, false),
        keyed("dream", "goalsAndIdeals", "exampleGoalsAndIdeals", 1000, false),
        keyed("pressure", "lifeStressors", "exampleLifeStressors", 1000, false),
        keyed("shortcoming", "weaknesses", "exampleWeaknesses", 1000, false),
        keyed("secret", "secrets", "exampleSecrets", 1000, false),
        keyed("equipment", "possessions", "examplePossessions", 1000, false),
        keyed("superpower", "specialAbilities", "exampleSpecialAbilities", 1000, false),
        keyed("replyFormat", "replyFormat", "replyFormatWarning", 6000, false)};
    // Appending keeps the caller's rows in front: 9 + 16 gives the 25 role storyline fields, 6 +
    // 16 the 22 scene role fields.
    rows += traits;
    return rows;
}
}

QString BuilderDetailRow::title() const
{
    return LanguageConfig::translate(titleKey);
}

QString BuilderDetailRow::exampleText() const
{
    return LanguageConfig::translate(example);
}

QVariantMap BuilderDetailRow::toDisplay() const
{
    // These names are what the pages read, "expamle" included, so a key can only be renamed here
    // together with its readers.
    return {{QStringLiteral("key"), key},
            {QStringLiteral("title"), title()},
            {QStringLiteral("expamle"), exampleText()},
            {QStringLiteral("limit"), limit},
            {QStringLiteral("required"), required}};
}

const QList<BuilderDetailRow> &CreateStoryDetailList()
{
    // Built once on the first call and kept until the program ends, so references to the table and
    // pointers to its rows stay valid. StorylineBudget::total() walks this table too: a row added
    // here also counts toward the byte total unless it is skipped there.
    static const QList<BuilderDetailRow> rows = withTraits({
        keyed("charactername", "role_name", "exampleRoleName", 300, true),
        keyed("age", "age", "exampleRequiredField", 1000, true),
        keyed("gendercontent", "sex", "exampleGender", 1000, true),
        keyed("race", "race", "exampleCharacterDescription", 1000, true),
        keyed("prologue", "openingRemarks", "examplePrologue", 6000, true),
        keyed("intro", "characterIntroduction", "exampleIntro", 6000, true),
        keyed("background", "backgroundExperience", "exampleBackgroundExperience", 6000, true),
        keyed("worldview", "worldview", "exampleRequiredWorldview", 6000, true),
        keyed("home", "interpersonalRelationships", "exampleInterpersonalRelationships", 1000, false)});
    return rows;
}

const QList<BuilderDetailRow> &CreateSceneRoleDetailList()
{
    // There is no name, prologue or worldview row here, and "home" may take 6000 bytes against
    // 1000 in the role storyline table. The same key can therefore have another limit, so look a
    // row up in the table of the page being edited.
    static const QList<BuilderDetailRow> rows = withTraits({
        keyed("age", "age", "exampleRequiredField", 1000, true),
        keyed("gendercontent", "sex", "exampleGender", 1000, true),
        keyed("race", "race", "exampleCharacterDescription", 1000, true),
        keyed("intro", "characterIntroduction", "exampleCharacterPersonality", 6000, true),
        keyed("background", "backgroundExperience", "exampleBackgroundExperience", 6000, true),
        keyed("home", "interpersonalRelationships", "exampleInterpersonalRelationships", 6000, false)});
    return rows;
}

const QList<BuilderDetailRow> &CreateSceneStoryDetailList()
{
    static const QList<BuilderDetailRow> rows{
        keyed("backStory", "backgroundStory", "exampleStoryDirection", 6000, true),
        keyed("worldview", "worldview", "exampleWorldview", 6000, true),
        keyed("prologue", "openingRemarks", "exampleOpeningRemarks", 6000, true),
        keyed("storyStyle", "storyStyle", "exampleStoryStyle", 3000, false),
        keyed("storyGoes", "storyDirection", "exampleBackgroundStory", 3000, false)};
    return rows;
}

// Compares keys exactly, case included, and returns the first match. The pointer refers into
// `table`, so it must not outlive it; a temporary list would leave it dangling.
const BuilderDetailRow *BuilderDetails::find(const QList<BuilderDetailRow> &table, const QString &key)
{
    for (const BuilderDetailRow &row : table) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

int BuilderDetails::requiredCount(const QList<BuilderDetailRow> &table)
{
    int count = 0;
    // For the role storyline table this stops at index 8, the "home" row, and answers 8. An empty
    // table answers 0.
    while (count < table.size() && table.at(count).required)
        ++count;
    return count;
}

QVariantList BuilderDetails::display(const QList<BuilderDetailRow> &table, int count)
{
    QVariantList rows;
    // A negative count means the whole table, and a count beyond the end is cut to the table's
    // size: 30 on the 25 role rows shows 25, while 0 shows none.
    const int n = count < 0 ? int(table.size()) : qMin(count, int(table.size()));
    for (int i = 0; i < n; ++i)
        rows.append(table.at(i).toDisplay());
    return rows;
}
