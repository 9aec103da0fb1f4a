#include "common/NumberInput.h"

#include <cmath>

namespace axle {

bool isColumnNumber(double value) { return std::isfinite(value) && std::abs(value) < kNumericColumnLimit; }

}  // namespace axle
