#pragma once

// A key that stands for a button (its shortcut, as F1 for "查询[F1]", or the
// underlined letter of its caption) runs the button's command at once. Qt's
// own way shows the button pressed for a tenth of a second and clicks it
// only then (animateClick); here the button is painted pressed, clicked
// straight away, and kept pressed a moment after, so the press is seen and
// the command waits for nothing. Installed once per program, before any
// window is shown; it serves every button of every window.

class QCoreApplication;

namespace axle {

void pressButtonsAtOnce(QCoreApplication& app);

}  // namespace axle
