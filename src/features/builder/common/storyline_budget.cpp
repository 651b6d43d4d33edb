/*
 * Measures a role storyline in UTF-8 bytes the way its current mode stores it, either as free text
 * plus name or as a JSON profile, and adds the world book's share.
 */
#include "features/builder/common/storyline_budget.h"

#include "features/builder/common/detail_tables.h"
#include "foundation/tn_text_limit.h"

int StorylineBudget::bookPart(const QList<ReplaceModel> &book)
{
    // Integer division: a stored text of 101 bytes counts as 50.
    return TNTextLimit::utf8Length(ReplaceModel::modelListToData(book)) / 2;
}

int StorylineBudget::total(bool freeText, const QString &freeTextValue, const TNJson &details,
                           const QList<ReplaceModel> &book)
{
    const auto valueOf = [&details](const QString &key) -> TNJson {
        const std::string k = key.toStdString();
        if (!details.is_object() || !details.contains(k))
            return TNJson();
        return details.at(k);
    };
    if (freeText) {
        const TNJson name = valueOf(QStringLiteral("charactername"));
        // A null name counts zero bytes here instead of the length of a written null.
        const QString nameText = name.is_null() ? QString() : TNJsonUtil::textForm(name);
        return TNTextLimit::utf8Length(freeTextValue) + TNTextLimit::utf8Length(nameText) + bookPart(book);
    }
    TNJson profile = TNJson::object();
    for (const BuilderDetailRow &row : CreateStoryDetailList()) {
        // Absent fields still cost bytes, for their key and a null; only these two are left out
        // entirely.
        if (row.key == QLatin1String("prologue") || row.key == QLatin1String("replyFormat"))
            continue;
        profile[row.key.toStdString()] = valueOf(row.key);
    }
    return TNTextLimit::utf8Length(TNJsonUtil::toText(profile)) + bookPart(book);
}
