#include "shell/AccountSetGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace axle {

AccountSetGrid::AccountSetGrid(QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(3);
    setHorizontalHeaderLabels({QStringLiteral("帐套名称"), QStringLiteral("帐套数据库"), QStringLiteral("创建时间")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setAlternatingRowColors(true);
    connect(this, &QTableWidget::cellDoubleClicked, this, &AccountSetGrid::picked);
}

void AccountSetGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT picked();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void AccountSetGrid::load(Database& db)
{
    const auto rows = db.rows(QStringLiteral("SELECT id, ztm, sjk, ljc, sj, sfsy, bs FROM FZ001 ORDER BY id"));
    const QSignalBlocker blocker(this);
    sets_.clear();
    setRowCount(0);
    for (const Row& row : rows) {
        AccountSet set{row.value(QStringLiteral("ztm")).toString(), row.value(QStringLiteral("sjk")).toString(),
                       row.value(QStringLiteral("ljc")).toString(), row.value(QStringLiteral("sj")).toString(),
                       row.value(QStringLiteral("sfsy")).toString(), row.value(QStringLiteral("id")).toLongLong(),
                       row.value(QStringLiteral("bs")).toString()};
        const int r = rowCount();
        insertRow(r);
        setItem(r, 0, new QTableWidgetItem(set.ztm));
        setItem(r, 1, new QTableWidgetItem(set.sjk));
        setItem(r, 2, new QTableWidgetItem(set.sj));
        sets_.push_back(std::move(set));
    }
    if (!sets_.empty()) setCurrentCell(0, 0);
}

bool AccountSetGrid::selectWhere(const std::function<bool(const AccountSet&)>& matches)
{
    for (std::size_t r = 0; r < sets_.size(); ++r) {
        if (!matches(sets_.at(r))) continue;
        const QSignalBlocker blocker(this);
        setCurrentCell(static_cast<int>(r), 0);
        return true;
    }
    return false;
}

AccountSet AccountSetGrid::current() const
{
    if (sets_.empty()) return {};
    const int r = currentRow();
    return sets_.at(r >= 0 && r < static_cast<int>(sets_.size()) ? r : 0);
}

}  // namespace axle
