#pragma once

#include <QString>

// Clipboard and focus helpers.
namespace TNAppUtil {
void setDataToClipboard(const QString &text);
QString clipboardText();
// Removes the keyboard focus from the active window's focused item.
void keyboardDismiss();
}
