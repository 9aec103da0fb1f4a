#pragma once

// GoogleTest shows a Money by its value, not its bytes.

#include "common/Money.h"

#include <ostream>

namespace axle {
inline void PrintTo(Money value, std::ostream* out) { *out << value.text(Money::kPlaces).toStdString(); }
}  // namespace axle
