/*
 * Recomputes one price column for a whole list of stock rows from their cost price. Showing the
 * dialog refills the choice of price columns from the database; saving checks the column, operator
 * and value in turn, asks for confirmation and passes the row ids to repriceStockRows. The opening
 * window supplies ListedRows and RefreshList as callbacks, so the dialog needs to know nothing
 * about the list it works for.
 */
#include "stock/TForm_kcgl_kcxg_tj.h"

#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "stock/StockCorrections.h"
#include "stock/StockWindowKit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;


TForm_kcgl_kcxg_tj::TForm_kcgl_kcxg_tj(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_kcgl_kcxg_tj"_s);
    setWindowTitle(u"整批调价"_s);
    jg = makePickList(this, u"jg"_s);
    ysf = makePickList(this, u"ysf"_s, {u"+"_s, u"*"_s});
    ysz = makeLineEdit(this, u"ysz"_s);
    acceptNumberKeysOnly(ysz);
    BtnSave = makeButton(this, u"调价[&S]"_s, u"BtnSave"_s);
    BtnClose = makeButton(this, u"关闭[Esc]"_s, u"BtnClose"_s);
    connect(BtnSave, &QPushButton::clicked, this, &TForm_kcgl_kcxg_tj::BtnSaveClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* group = new QGroupBox(u"调价公式"_s, this);
    auto* formula = new QHBoxLayout(group);
    formula->addWidget(jg);
    formula->addWidget(new QLabel(u"＝ 进货单价"_s, group));
    formula->addWidget(ysf);
    formula->addWidget(ysz);
    auto* warning = new QLabel(u"调价将对你查询出的所有配件进行统一调价,调价之前请慎重操作!"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(warning);
    layout->addLayout(buttons);
}

void TForm_kcgl_kcxg_tj::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_kcgl_kcxg_tj::FormShow()
{
    jg->clear();
    runShowingErrors([this] {
        for (const RepriceColumn& column : repriceColumns(Data().Conn())) jg->addItem(column.jgmc, column.jgzd);
    });
    // Qt selects the first item added to an empty combo box. Clearing the selection makes the user
    // choose a price, since BtnSaveClick refuses index -1.
    jg->setCurrentIndex(-1);
}

void TForm_kcgl_kcxg_tj::BtnSaveClick()
{
    const RepriceColumn column{jg->currentData().toString(), jg->currentText()};
    const auto value = repriceValue(ysz->text());
    QWidget* refusedAt = nullptr;
    QString refusal;
    // The tests stop at the first failure, so one message appears and the focus goes to the
    // control it concerns. The chosen jgzd must also be accepted by knownStockPriceColumn, so a
    // column name read from the table is checked as well.
    if (jg->currentIndex() < 0 || knownStockPriceColumn(column.jgzd).isEmpty()) {
        refusal = kRepricePriceRefusal;
        refusedAt = jg;
    } else if (ysf->currentIndex() < 0) {
        refusal = kRepriceOperatorRefusal;
        refusedAt = ysf;
    } else if (!value) {
        refusal = kRepriceValueRefusal;
        refusedAt = ysz;
    }
    if (refusedAt) {
        ShowMessageKind(refusal, u"1"_s);
        refusedAt->setFocus();
        return;
    }
    if (!ShowMessageKind(u"您确认要整批调整库存中的 "_s + column.jgmc + u" 吗?"_s, u"4"_s, u"2"_s)) return;
    // Whatever is not "+" counts as times; a missing choice was refused above. For a cost price of
    // 10 and a value of 1.2, plus gives 11.2 and times gives 12.
    const RepriceOperator op = ysf->currentText() == u"+"_s ? RepriceOperator::Plus : RepriceOperator::Times;
    // ListedRows is called after the confirmation; without that callback an empty id list is
    // passed. On an error the dialog stays open with its inputs and the list is not refreshed.
    if (!runShowingErrors([&] {
            repriceStockRows(Data().Conn(), userContext(), ListedRows ? ListedRows() : QList<qint64>{}, column, op,
                             *value);
        }))
        return;
    if (RefreshList) RefreshList();
    accept();
}

}  // namespace axle::stock
