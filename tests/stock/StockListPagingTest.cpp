// The stock query's list moved through by the keys and the scroll bar, over
// more rows than three of the pages the grid reads at a time: every PageDown
// moves a whole screen on, across the end of each page read; Ctrl+End reaches
// the last row without reading the rows between; PageUp from there and every
// step of the scroll bar show the rows of their place. For the whole list
// (its count kept by the stock rows) and for a search of every row (its count
// read after the first screen): there Ctrl+End shows the last rows before the
// count comes and keeps them on the screen when it does.

#include "StockFixture.h"

#include "stock/TForm_kcgl_kccx.h"

#include <QAbstractItemModel>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::stock;

constexpr int kRows = 700;

// Row r of the list, in its order by name: part "P<r + 1>".
QString code(int row) { return u"P%1"_s.arg(row + 1, 4, 10, QChar(u'0')); }

class StockListPagingTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        Transaction tx(db());
        for (int row = 0; row < kRows; ++row) stock(code(row), u"配件"_s + code(row), u"一号库"_s, 1);
        tx.commit();
    }

    // The list after the query button, its grid focused.
    void query(TForm_kcgl_kccx& w, const QString& name)
    {
        w.pjmc->setText(name);
        w.RadioFuzzy->setChecked(true);
        w.Btn_cx->click();
        w.DBGrid->view()->setFocus();
    }

    // The current row is on the screen and shows its part.
    static void expectShown(const DataGrid& grid, int row)
    {
        ASSERT_EQ(grid.currentRow(), row);
        const QTableView& view = *grid.view();
        const QModelIndex index = grid.model().index(row, grid.columnOf(u"pjbm"_s));
        const int y = view.rowViewportPosition(row);
        EXPECT_TRUE(y >= 0 && y + view.rowHeight(row) <= view.viewport()->height()) << row;
        EXPECT_EQ(index.data().toString(), code(row));
    }
};

TEST_P(StockListPagingTest, PageDownCtrlEndPageUpAndScrollShowTheRowsOfTheirPlace)
{
    TForm_kcgl_kccx w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    DataGrid& grid = *w.DBGrid;
    QTableView& view = *grid.view();

    for (const QString& name : {QString(), u"配件"_s}) {
        SCOPED_TRACE(name.toStdString());

        // PageDown after PageDown: each moves the screen on by as many rows
        // as the one before, until the last row.
        query(w, name);
        int step = 0;
        for (int presses = 1; grid.currentRow() < kRows - 1; ++presses) {
            ASSERT_LT(presses, kRows);
            const int row = grid.currentRow();
            const int top = view.rowAt(0);
            QTest::keyClick(&view, Qt::Key_PageDown);
            const int moved = grid.currentRow() - row;
            ASSERT_GT(moved, 0) << "PageDown from row " << row << " stayed";
            if (presses == 2) step = moved;
            if (presses >= 2 && grid.currentRow() < kRows - 1) {
                EXPECT_EQ(moved, step) << "from row " << row;
                EXPECT_EQ(view.rowAt(0) - top, step) << "from row " << row;
            }
            expectShown(grid, grid.currentRow());
        }
        EXPECT_GT(step, 5);

        // Ctrl+End on a list just shown, then PageUp.
        query(w, name);
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        expectShown(grid, kRows - 1);
        EXPECT_LT(grid.fetchedRowCount(), kRows);  // the rows between stay unread
        EXPECT_EQ(grid.value(u"pjbm"_s).toString(), code(kRows - 1));
        for (int presses = 0; presses < 3; ++presses) {
            const int row = grid.currentRow();
            QTest::keyClick(&view, Qt::Key_PageUp);
            EXPECT_LT(grid.currentRow(), row);
            expectShown(grid, grid.currentRow());
        }
        QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
        expectShown(grid, 0);

        // The scroll bar a page at a time: the top row moves on and shows its part.
        query(w, name);
        QScrollBar& bar = *view.verticalScrollBar();
        const auto bottom = [&] {
            const int row = view.rowAt(view.viewport()->height() - 1);
            return row < 0 ? grid.model().rowCount() - 1 : row;
        };
        for (int steps = 0; bottom() < kRows - 1; ++steps) {
            ASSERT_LT(steps, kRows);
            const int top = view.rowAt(0);
            bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
            QCoreApplication::processEvents();  // as between two clicks
            ASSERT_GT(view.rowAt(0), top) << "the scroll bar stayed at row " << top;
            EXPECT_EQ(grid.model().index(view.rowAt(0), grid.columnOf(u"pjbm"_s)).data().toString(), code(view.rowAt(0)));
        }
        EXPECT_EQ(grid.recordCount(), kRows);
    }
}

// Ctrl+End on a search whose count is still being read: the last screen
// shows the last rows at once, and keeps showing them, the last one current,
// when the count comes; the rows above them are then those of their place.
TEST_P(StockListPagingTest, CtrlEndOnASearchShowsTheLastRowsBeforeItsCountAndKeepsThemAfter)
{
    TForm_kcgl_kccx w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QAbstractItemModel& model = w.DBGrid->model();
    DataGrid& grid = *w.DBGrid;
    QTableView& view = *grid.view();
    const int column = grid.columnOf(u"pjbm"_s);
    const auto screen = [&] {
        QStringList codes;
        const int bottom = view.rowAt(view.viewport()->height() - 1);
        for (int row = view.rowAt(0); row <= (bottom < 0 ? model.rowCount() - 1 : bottom); ++row)
            codes.append(model.index(row, column).data().toString());
        return codes;
    };

    query(w, u"配件"_s);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.shownFooterText(grid.visibleColumns().first()), u"记录数(统计中…)"_s);
    const QStringList before = screen();
    ASSERT_GT(before.size(), 5);
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(before.at(i), code(kRows - static_cast<int>(before.size() - i))) << i;
    EXPECT_EQ(model.index(view.currentIndex().row(), column).data().toString(), code(kRows - 1));

    EXPECT_EQ(grid.recordCount(), kRows);
    EXPECT_EQ(grid.shownFooterText(grid.visibleColumns().first()), u"记录数(700)"_s);
    EXPECT_EQ(model.rowCount(), kRows);
    expectShown(grid, kRows - 1);
    EXPECT_EQ(screen(), before);
    QSet<int> selected;
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes()) selected.insert(index.row());
    EXPECT_EQ(selected, QSet<int>{kRows - 1});
    for (int row = 0; row < kRows; row += 97) EXPECT_EQ(grid.value(row, u"pjbm"_s).toString(), code(row)) << row;

    // Up from there, by the scroll bar and by PageUp: each row of its place.
    QScrollBar& bar = *view.verticalScrollBar();
    for (int steps = 0; steps < 4; ++steps) {
        const int top = view.rowAt(0);
        bar.triggerAction(QAbstractSlider::SliderPageStepSub);
        QCoreApplication::processEvents();
        ASSERT_LT(view.rowAt(0), top);
        const QStringList shown = screen();
        for (qsizetype i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown.at(i), code(view.rowAt(0) + static_cast<int>(i))) << view.rowAt(0);
    }
    for (int presses = 0; presses < 3; ++presses) {
        const int row = grid.currentRow();
        QTest::keyClick(&view, Qt::Key_PageUp);
        EXPECT_LT(grid.currentRow(), row);
        expectShown(grid, grid.currentRow());
    }
}

}  // namespace

AXLE_ON_BOTH_ENGINES(StockListPagingTest);

}  // namespace axle::test
