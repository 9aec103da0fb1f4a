#pragma once

// Keyboard navigation shared by the windows: Enter moves the focus to the
// next control, the Left arrow to the previous one unless one of the given
// grids has the focus.

#include <QList>

class QWidget;

namespace axle {

void FormKeyNavigate(QWidget* form, const QList<QWidget*>& grids = {});

}  // namespace axle
