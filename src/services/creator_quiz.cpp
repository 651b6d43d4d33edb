/*
 * Keeps one process-wide check, empty until installed; a later install replaces it.
 */
#include "services/creator_quiz.h"

namespace {
CreatorQuiz::Check &check()
{
    static CreatorQuiz::Check c;
    return c;
}
}

void CreatorQuiz::install(Check c)
{
    check() = std::move(c);
}

bool CreatorQuiz::passed()
{
    return check() && check()();
}
