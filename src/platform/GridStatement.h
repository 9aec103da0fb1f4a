#pragma once

// A list grid's statement taken apart by its shapes, read strictly (words
// without regard to case; strings, quoted names, comments and parentheses
// are stepped over, never looked into):
//
//     statement := body [ORDER BY term {, term}]      the trailing order, ending the statement
//     term      := [qualifier.]column [ASC | DESC]
//     keyset    := SELECT * FROM table [WHERE condition] ORDER BY {term ,} id [ASC]
//
// - table: one plain name (whether it is a base table with an id column is
//   the pager's question);
// - condition: no comment, and outside parentheses no UNION, INTERSECT,
//   EXCEPT, GROUP, HAVING, WINDOW, ORDER, LIMIT, OFFSET, FETCH, FOR or ";";
// - a trailing ";" is dropped; an order with NULLS, COLLATE, an expression,
//   a comment or a LIMIT after it is no trailing order.
//
// Not of the keyset shape: joins, aliases, column lists, DISTINCT.
//
//     const GridStatement s = GridStatement::parse(u"SELECT * FROM KCGL001 WHERE sl > 0 ORDER BY pjmc, id;"_s);
//     // s.body "SELECT * FROM KCGL001 WHERE sl > 0", s.order {pjmc, id}, s.table "KCGL001", s.condition "sl > 0"

#include <QList>
#include <QString>

namespace axle {

// One term of an order: a bare column and its direction.
struct OrderTerm {
    QString column;
    bool descending = false;

    bool operator==(const OrderTerm&) const = default;
};

struct GridStatement {
    static GridStatement parse(const QString& sql);

    QString text;             // the statement without a trailing ";"
    QString body;             // without its trailing ORDER BY (the whole text when it has none)
    QList<OrderTerm> order;   // the trailing ORDER BY's terms; empty when it has none
    QString table;            // the keyset shape's table; empty when the statement is not of it
    QString condition;        // the keyset shape's condition; empty when it has none
    bool grouped = false;     // a GROUP BY at its top level
    bool ordered = false;     // an ORDER BY at its top level, trailing or not
    // Its last top-level ORDER BY can take more terms after its own: no
    // LIMIT, OFFSET, FETCH or FOR follows it.
    bool orderCanGrow = false;
};

// A statement as a subquery, "(statement) grid_rows".
QString gridSubquery(const QString& sql);

}  // namespace axle
