#pragma once

#include <functional>

// Whether the signed-in user has passed the creator quiz (every stored answer right). The quiz
// belongs to the account screens; the app installs the check at start-up so that other screens
// can ask without knowing that area. Without a check nobody has passed.
namespace CreatorQuiz {
using Check = std::function<bool()>;
void install(Check check);
bool passed();
} // namespace CreatorQuiz
