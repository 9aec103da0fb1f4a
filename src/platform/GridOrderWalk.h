#pragma once

// What a list grid is given to read the pages of its own order faster: a
// statement of the same rows whose condition an engine can test row by row
// while it walks the order's index (the grid's statement without the terms
// that only narrow its rows through another index), and optionally a run of
// rows that begin with a text. The pager decides, page by page, whether to
// walk the order or go through the condition; the rows are the same either way.

#include "platform/Database.h"

#include <QString>

namespace axle {

// The rows whose first order column begins with prefix, and a statement that
// holds, among the rows outside that run, exactly the grid statement's rows.
struct GridOrderRun {
    QString prefix;  // empty: no run
    QString outside;
    Binds outsideBinds;
};

// The walk statement: the same table in the same order as the grid's.
struct GridOrderWalk {
    QString sql;
    Binds binds;
    GridOrderRun run;
};

}  // namespace axle
