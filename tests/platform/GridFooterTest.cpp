// A list lets go of its database when its window closes: the connection its
// footer's count ran on does not keep the database from being dropped.

#include "platform/DataGrid.h"
#include "support/TestDatabases.h"

#include <QDialog>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

class GridFooterTest : public DbTest {};

TEST_P(GridFooterTest, AClosedListWindowHoldsNoConnectionOfItsDatabase)
{
    if (engine() != Engine::Postgres) GTEST_SKIP() << "only a server database has other users";
    const QString name = scratch().name() + u"_list"_s;
    const QString quoted = u"\""_s + name + u"\""_s;
    db().exec(u"CREATE DATABASE "_s + quoted);
    {
        std::unique_ptr<Database> restored = Database::open(scratch().server(), name);
        restored->exec(u"CREATE TABLE list_rows (id INTEGER PRIMARY KEY, je NUMERIC(18,4))"_s);
        restored->exec(u"INSERT INTO list_rows SELECT i, i FROM generate_series(1, 600) i"_s);
        QDialog window;
        auto* grid = new DataGrid(&window);
        (new QVBoxLayout(&window))->addWidget(grid);
        grid->setColumns({{u"id"_s, u"编号"_s}, {u"je"_s, u"金额"_s, true, 80, u"0.00"_s, true}});
        window.show();
        grid->setQuery(*restored, u"SELECT * FROM list_rows ORDER BY id"_s);
        EXPECT_EQ(grid->recordCount(), 600);  // counted on a connection of its own
        EXPECT_EQ(grid->footerText(1), u"180300.00"_s);
        window.close();
        restored.reset();
        // The grid lives on; its window is closed.
        EXPECT_NO_THROW(db().exec(u"DROP DATABASE "_s + quoted));
    }
    db().exec(u"DROP DATABASE IF EXISTS "_s + quoted + u" WITH (FORCE)"_s);
}

AXLE_ON_BOTH_ENGINES(GridFooterTest);

}  // namespace
}  // namespace axle::test
