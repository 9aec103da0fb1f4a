/*
 * Builds preconfigured widgets for ledger dialogs and answers small questions about them. The
 * functions keep no state between calls, and what they create belongs to the parent or window
 * passed in.
 */
#include "accounts/SmallLedgerKit.h"

#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "stock/StockWindowKit.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QShortcut>

namespace axle::accounts {

DataGrid* makeStripedGrid(QWidget* parent, const QString& name, const QList<GridColumn>& columns)
{
    auto* grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setColumns(columns);
    grid->setStripeColors(RowStripeColor(QStringLiteral("1")), RowStripeColor(QStringLiteral("2")));
    return grid;
}

// Rows alone are not enough: without a current row, currentRow() is negative and the answer is
// false.
bool gridHoldsRows(const DataGrid& grid) { return grid.isOpen() && grid.recordCount() > 0 && grid.currentRow() >= 0; }

void closeOnEscape(QDialog* window)
{
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), window), &QShortcut::activated, window,
                     &QDialog::reject);
}

QLineEdit* makeAmountEdit(QWidget* parent, const QString& name)
{
    QLineEdit* edit = makeLineEdit(parent, name);
    edit->setAlignment(Qt::AlignRight);
    edit->setText(QStringLiteral("0"));
    stock::acceptNumberKeysOnly(edit);
    return edit;
}

QComboBox* makeChoiceCombo(QWidget* parent, const QString& name, const QStringList& items)
{
    QComboBox* combo = makeEditableCombo(parent, name);
    combo->addItems(items);
    // Adding items to an empty box makes the first one current; clearing the text lets it start
    // blank.
    combo->setEditText(QString());
    return combo;
}

}  // namespace axle::accounts
