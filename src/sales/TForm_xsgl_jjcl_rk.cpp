#include "sales/TForm_xsgl_jjcl_rk.h"

#include "catalogue/Dictionary.h"
#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "sales/UrgentParts.h"
#include "vouchers/LineDialogParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QShowEvent>

namespace axle::sales {

using namespace Qt::StringLiterals;

TForm_xsgl_jjcl_rk::TForm_xsgl_jjcl_rk(qint64 recordId, QWidget* parent) : QDialog(parent), recordId_(recordId)
{
    setObjectName(u"TForm_xsgl_jjcl_rk"_s);
    setWindowTitle(u"急件入库"_s);
    ck = new QComboBox(this);
    ck->setObjectName(u"ck"_s);
    Btn_2 = makeButton(this, u"入库[&R]"_s, u"Btn_2"_s);
    RzBitBtn1 = makeButton(this, u"关闭[Esc]"_s, u"RzBitBtn1"_s);
    auto* fields = new QGridLayout;
    vouchers::addLabelledRows(fields, this, {{u"选择仓库:"_s, ck}});
    vouchers::layOutLineDialog(this, fields, Btn_2, RzBitBtn1);
    connect(Btn_2, &QPushButton::clicked, this, &TForm_xsgl_jjcl_rk::Btn_2Click);
}

void TForm_xsgl_jjcl_rk::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_xsgl_jjcl_rk::FormShow()
{
    runShowingErrors([this] { fillDictionaryCombo(ck, catalogue::DictionaryKinds::Store); });
}

void TForm_xsgl_jjcl_rk::Btn_2Click()
{
    if (ck->currentIndex() < 0 || ck->currentText().isEmpty()) {
        ShowMessageKind(kNoStoreText, u"1"_s);
        ck->setFocus();
        return;
    }
    if (!ShowMessageKind(kStockInQuestion, u"1"_s, u"2"_s)) return;
    UrgentStockIn result = UrgentStockIn::Gone;
    if (!runShowingErrors([&] { result = stockInUrgentPart(Data().Conn(), userContext(), recordId_, ck->currentText()); }))
        return;
    switch (result) {
    case UrgentStockIn::Stocked: break;
    case UrgentStockIn::NothingLeft: ShowMessageKind(kNothingLeftText, u"1"_s); break;
    case UrgentStockIn::MoreSold: ShowMessageKind(kMoreSoldText, u"1"_s); break;
    case UrgentStockIn::AlreadyStocked: ShowMessageKind(kAlreadyStockedText, u"1"_s); break;
    case UrgentStockIn::Gone: ShowMessageKind(kRecordGoneText, u"1"_s); break;
    }
    accept();
}

}  // namespace axle::sales
