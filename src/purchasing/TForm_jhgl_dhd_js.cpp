/*
 * Adds four delivery fields to the purchase issue dialog and switches its money part off. The
 * constructor builds the fields, showEvent fills them afresh, and choose copies what they hold
 * into the issue choice.
 */
#include "purchasing/TForm_jhgl_dhd_js.h"

#include "common/FormRoutines.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "platform/Platform.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

PurchaseIssueKind orderIssueKind()
{
    PurchaseIssueKind kind{u"Form_jhgl_dhd_js"_s, u"订货开单"_s, u"配件订货[F1]"_s, u"审核订货[F1]"_s};
    kind.carriesMoney = false;
    return kind;
}

}  // namespace

TForm_jhgl_dhd_js::TForm_jhgl_dhd_js(const vouchers::VoucherHeader& header, Confirm confirm, QWidget* parent)
    : PurchaseIssueDialog(header, orderIssueKind(), std::move(confirm), parent), ysfs(makeEditableCombo(this, u"ysfs"_s)),
      bzfs(makeEditableCombo(this, u"bzfs"_s)), yjdhrq(new QDateEdit(this)), dhdd(makeLineEdit(this, u"dhdd"_s))
{
    yjdhrq->setObjectName(u"yjdhrq"_s);
    yjdhrq->setDisplayFormat(u"yyyy-MM-dd"_s);
    yjdhrq->setCalendarPopup(true);
    addField(u"运输方式:"_s, ysfs);
    addField(u"包装方式:"_s, bzfs);
    addField(u"预计到货日期:"_s, yjdhrq);
    addField(u"到站地点:"_s, dhdd);
}

void TForm_jhgl_dhd_js::showEvent(QShowEvent* event)
{
    // The dictionary's transport and packing kinds; nothing is chosen.
    runShowingErrors([this] {
        for (const auto& [combo, lx] : {std::pair{ysfs, u"运输方式"_s}, std::pair{bzfs, u"包装方式"_s}}) {
            FillComboFromDictionary(Data().Conn(), combo, lx);
            // Filling may leave an entry selected, so both the index and the edit text are reset
            // and an untouched combo yields an empty text.
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        }
    });
    // Runs at each show and replaces an earlier entry: the 30th of January proposes the 2nd of
    // February.
    yjdhrq->setDate(Platform::instance().today().addDays(3));
    PurchaseIssueDialog::showEvent(event);
}

void TForm_jhgl_dhd_js::choose(PurchaseIssueChoice& choice) const
{
    // The combos are editable, so the current text is taken, which may be a kind the dictionary
    // does not list.
    choice.delivery = vouchers::Delivery{ysfs->currentText(), bzfs->currentText(), yjdhrq->date(), dhdd->text()};
}

}  // namespace axle::purchasing
