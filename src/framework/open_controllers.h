#pragma once

// Every page controller that lives now, for the program's end.
namespace OpenControllers {
// Closes every controller that has not closed yet, newest first, deleting none: each writes what
// it keeps (such as an unsent draft) in its onClose().
void closeAll();
}
