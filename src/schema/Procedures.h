#pragma once

// The database's stored procedures, as C++ functions with their given names
// and parameters. Each runs in one transaction.

#include "platform/Database.h"

namespace axle::schema {

}  // namespace axle::schema
