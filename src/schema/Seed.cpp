#include "schema/TemplateMaker.h"

namespace axle::schema {

void seedFreshShop(Database&) {}

}  // namespace axle::schema
