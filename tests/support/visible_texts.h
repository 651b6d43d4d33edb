#pragma once

#include <QString>
#include <QStringList>

class QQuickWindow;

// What a user reads on the window must come from the translation tables in the user's language:
// no visible text item may show a raw key of the tables, and in an English interface none may
// hold Chinese or Japanese characters, save the names and user content of the stand-in's seed
// (the reviewed list in visible_texts.cpp); in the other languages none may show a text of another
// table that its own table never holds (an English label in Japanese, Simplified in Traditional).
namespace VisibleTexts {
// The faulty texts now on screen, one line each ("" when none); `where` heads the report.
QString faults(QQuickWindow *window, const QString &where);
// The visible labels whose text does not fit their own box: wider or taller than the box the page
// gave them, so that they run over what lies beside or below them or are cut without an ellipsis.
// A label that elides, wraps or shrinks to fit does not count, since it then fits its box; an
// editable field does not either (it scrolls). One line each ("" when none); `where` heads it.
QString overflows(QQuickWindow *window, const QString &where);
// The language the test's window runs in: TALVENOR_TEST_LANGUAGE ("zh_CN", "zh_TW", "en_US",
// "ja_JP") when set, stored as the user's choice before the client starts; English otherwise.
void applyTestLanguage();
}
