#pragma once

// The message routine: coded standard texts, icon kinds and the two modes,
// shown through the platform under the message caption.

#include <QString>

namespace axle {

// The text a code stands for in a mode ("2" confirmation, else message); a
// text that is no code stands for itself.
QString messageText(const QString& textOrCode, const QString& mode);

// Shows the box: icon kind "1" information, "2" warning, "3" error, anything
// else question; mode "2" asks Yes/No and returns true for Yes, any other mode
// shows OK and returns true when OK is pressed. The caption is the context's
// MessageCaption unless one is given.
bool ShowMessageKind(const QString& textOrCode, const QString& iconKind, const QString& mode = QString(),
                     const QString& caption = QString());

}  // namespace axle
