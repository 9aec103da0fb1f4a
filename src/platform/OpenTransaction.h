#pragma once

#include "platform/Database.h"

#include <functional>

namespace axle {

// Runs body in the transaction already open on the connection (no savepoint
// of its own: a failure in it undoes the caller's transaction anyway), or in
// a transaction of its own when none is open.
inline void runInOpenTransaction(Database& db, const std::function<void()>& body)
{
    if (db.transactionDepth() > 0) body();
    else runInTransaction(db, body);
}

}  // namespace axle
