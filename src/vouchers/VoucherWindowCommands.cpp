#include "vouchers/VoucherWindowCommands.h"

#include "common/BusinessNumber.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "catalogue/TForm_jcda_jbxxsz.h"
#include "catalogue/TForm_khgl_gysda.h"
#include "catalogue/TForm_khgl_gysda_add.h"
#include "catalogue/TForm_khgl_khda.h"
#include "catalogue/TForm_khgl_khda_add.h"
#include "platform/Platform.h"

namespace axle::vouchers {

using namespace Qt::StringLiterals;

QString takeVoucherNumber(VoucherFamily family, const QString& headerTable, const QString& prefix,
                          const QString& partner)
{
    const QString number = NextBusinessNumber(headerTable, prefix);
    VoucherOpenLock(Data().Conn(), userContext(), family).take(number, partner);
    return number;
}

bool confirmPark(const QString& ywdh)
{
    return ShowMessageKind(u"业务单号为【"_s + ywdh + u"】将被暂存,您可以在[旧单转入]中调出继续编辑,确认您的操作吗?"_s,
                           QString(), u"2"_s);
}

bool confirmVoid(const QString& ywdh)
{
    return ShowMessageKind(u"是否作废业务单号为【"_s + ywdh + u"】的单据?"_s, QString(), u"2"_s);
}

void openPartnerList(catalogue::PartnerKind kind)
{
    if (kind == catalogue::PartnerKind::Supplier) {
        catalogue::TForm_khgl_gysda list;
        Platform::instance().execModal(&list);
    } else {
        catalogue::TForm_khgl_khda list;
        Platform::instance().execModal(&list);
    }
}

void openNewPartner(catalogue::PartnerKind kind, const QString& addTarget)
{
    const auto show = [&](catalogue::PartnerRecordDialog& dialog) {
        dialog.AddTarget = addTarget;
        dialog.EditRecordId = u"0"_s;
        Platform::instance().execModal(&dialog);
    };
    if (kind == catalogue::PartnerKind::Supplier) {
        catalogue::TForm_khgl_gysda_add dialog;
        show(dialog);
    } else {
        catalogue::TForm_khgl_khda_add dialog;
        show(dialog);
    }
}

void openDictionary(const QString& callerCode)
{
    catalogue::TForm_jcda_jbxxsz dictionary;
    dictionary.DictionaryCallerCode = callerCode;
    Platform::instance().execModal(&dictionary);
}

}  // namespace axle::vouchers
