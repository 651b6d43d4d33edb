#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

struct BuilderDetailRow;
struct UniversalConfig;

// The steps the storyline editors (a role's storyline, a scene's storyline) and the scene role
// editor share: the order field's digits, the partition page and the text page of one detail row.
namespace BuilderStoryline {
// The digits of `text`, at most `maxChars` of them: what the order field keeps of an input.
QString orderDigits(const QString &text, int maxChars);

// Opens the partition page; `chosen` receives the partition it hands back.
void choosePartition(QObject *context, std::function<void(const QString &)> chosen);

// Opens the text page with `config`; `done` receives the text it hands back.
void editText(QObject *context, const UniversalConfig &config, std::function<void(const QString &)> done);

// Opens the text page for the row `key` of `table` (its title and byte limit) with `current`;
// `done` receives the text. A key the table does not hold opens nothing.
void editDetail(QObject *context, const QList<BuilderDetailRow> &table, const QString &key, const QString &current,
                std::function<void(const QString &)> done);
}
