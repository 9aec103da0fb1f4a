/*
 * Lists source lines in a table with one editable column, then checks the typed quantities and
 * hands them to the carry function. The two functions in source_ do the reading and writing; this
 * code knows lines just by their id, kept as user data on the item in column 0. Both the relisting
 * and the carry read that id back, so each row needs its items in place.
 */
#include "vouchers/CarryLinesDialog.h"

#include "common/FieldChecks.h"
#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/Money.h"
#include "common/WidgetParts.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

CarryLinesDialog::CarryLinesDialog(const CarryLinesTexts& texts, std::vector<CarryLineColumn> columns,
                                   int typedColumn, SourceCarry source, QWidget* parent)
    : QDialog(parent), texts_(texts), columns_(std::move(columns)), typedColumn_(typedColumn),
      source_(std::move(source))
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
    resize(900, 420);

    grid_ = new QTableWidget(0, int(columns_.size()), this);
    grid_->setObjectName(texts.gridName);
    QStringList captions;
    for (const CarryLineColumn& c : columns_) captions << QString::fromUtf8(c.caption);
    grid_->setHorizontalHeaderLabels(captions);
    C_show = new QCheckBox(texts.showCaption, this);
    C_show->setObjectName(u"C_show"_s);
    Btn_1 = makeButton(this, texts.carryCaption, u"Btn_1"_s);
    Btn_2 = makeButton(this, u"关闭窗口[Esc]"_s, u"Btn_2"_s);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(C_show);
    buttons->addStretch(1);
    buttons->addWidget(Btn_1);
    buttons->addWidget(Btn_2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    connect(C_show, &QCheckBox::clicked, this, &CarryLinesDialog::C_showClick);
    connect(Btn_1, &QPushButton::clicked, this, &CarryLinesDialog::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, &CarryLinesDialog::Btn_1Click);
    // The first listing runs inside this constructor, so source.lines is called before the members
    // of a derived class are initialised and must not depend on them.
    FormShow();
}

void CarryLinesDialog::FormShow() { listLines(); }

void CarryLinesDialog::C_showClick()
{
    listLines();
    grid_->setFocus();
}

void CarryLinesDialog::listLines()
{
    // Quantities typed so far stay with their lines.
    QHash<qint64, QString> typed;
    // Keyed by id because the tick can move lines to other rows: 5 typed for id 12 in row 0 is put
    // back at id 12 even if that is now row 3. On the first call the grid has no rows and nothing
    // is collected.
    for (int r = 0; r < grid_->rowCount(); ++r)
        typed.insert(grid_->item(r, 0)->data(Qt::UserRole).toLongLong(), grid_->item(r, typedColumn_)->text());
    std::vector<Row> lines;
    runShowingErrors([&] { lines = source_.lines(C_show->isChecked()); });
    grid_->setRowCount(int(lines.size()));
    for (int r = 0; r < int(lines.size()); ++r) {
        const qint64 id = lines[r].value(u"id"_s).toLongLong();
        for (int c = 0; c < int(columns_.size()); ++c) {
            const QVariant value = lines[r].value(QLatin1String(columns_[c].field));
            auto* item = new QTableWidgetItem(columns_[c].number ? Money::fromVariant(value).trimmedText() : value.toString());
            // The typed text is restored as it was, even if it is not a number yet; Btn_1Click
            // does the checking.
            if (c == typedColumn_ && typed.contains(id)) item->setText(typed.value(id));
            if (c != typedColumn_) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == 0) item->setData(Qt::UserRole, id);
            grid_->setItem(r, c, item);
        }
    }
    if (grid_->rowCount() > 0) grid_->setCurrentCell(0, typedColumn_);
}

void CarryLinesDialog::Btn_1Click()
{
    // An emptied cell counts as 0; any other text must be a number.
    std::vector<CarriedQuantity> quantities;
    Money sum;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        // The whole grid is checked before anything is written. The first text that is not a
        // number ends the attempt, with the cursor placed in its cell.
        const std::optional<Money> typed = typedMoney(grid_->item(r, typedColumn_)->text());
        if (!typed) {
            ShowMessageKind(notNumberText(QString::fromUtf8(columns_[typedColumn_].caption)), u"1"_s);
            grid_->setCurrentCell(r, typedColumn_);
            return;
        }
        sum += *typed;
        quantities.push_back({grid_->item(r, 0)->data(Qt::UserRole).toLongLong(), *typed});
    }
    // Cells of 0, 2.5 and blank add up to 2.5 and go on, with all three lines passed to the carry;
    // a grid of zeros stops here.
    if (sum.isZero()) {
        ShowMessageKind(texts_.zeroText, u"1"_s);
        return;
    }
    if (!ShowMessageKind(texts_.question, QString(), u"2"_s)) return;
    // An exception or an empty result leaves the dialog open with the typed text in place; a
    // returned header closes it as accepted.
    if (!runShowingErrors([&] { carriedSource = source_.carry(quantities); })) return;
    if (carriedSource) accept();
}

}  // namespace axle::vouchers
