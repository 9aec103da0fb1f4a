#pragma once

// A list window's select statement with its bound values, as a grid runs it.

#include "platform/Database.h"

#include <QString>

namespace axle::admin {

struct ListQuery {
    QString sql;
    Binds binds;
};

}  // namespace axle::admin
