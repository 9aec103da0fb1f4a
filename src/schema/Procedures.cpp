#include "schema/Procedures.h"

namespace axle::schema {

}  // namespace axle::schema
