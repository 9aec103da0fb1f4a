#include "vouchers/VoucherWindowCommands.h"

#include "common/BusinessNumber.h"
#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "catalogue/TForm_jcda_jbxxsz.h"
#include "catalogue/TForm_khgl_gysda.h"
#include "catalogue/TForm_khgl_gysda_add.h"
#include "catalogue/TForm_khgl_khda.h"
#include "catalogue/TForm_khgl_khda_add.h"
#include "platform/Platform.h"
#include "vouchers/VoucherWindowKit.h"

namespace axle::vouchers {

using namespace Qt::StringLiterals;

QString takeVoucherNumber(VoucherFamily family, const QString& prefix, const ReservedNumber* reserved)
{
    const QString& headerTable = voucherFamily(family).header;
    Database& db = Data().Conn();
    const UserContext& context = userContext();
    QString taken;
    QStringList givenUp;
    runShowingErrors([&] {
        VoucherOpenLock lock(db, context, family);
        for (int attempt = 0; attempt < kNumberAttempts && taken.isEmpty(); ++attempt) {
            const auto number = attempt == 0 && reserved
                ? reserved->take()
                : reserveBusinessNumber(db, context, headerTable, prefix, Platform::instance().today());
            if (!number) break;
            if (lock.tryTake(*number)) taken = *number;
            else givenUp << *number;
        }
        // A given-up number keeps its placeholder until the next one is
        // reserved, so that the reservation moves past it.
        for (const QString& number : givenUp) dropPlaceholderHeader(db, context, headerTable, number);
        if (taken.isEmpty()) ShowMessageKind(kNumberTakenText, u"1"_s);
    });
    return taken;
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

std::optional<catalogue::NewPartner> openNewPartner(catalogue::PartnerKind kind)
{
    const auto show = [](catalogue::PartnerRecordDialog& dialog) {
        dialog.EditRecordId = u"0"_s;
        Platform::instance().execModal(&dialog);
        return dialog.savedPartner();
    };
    if (kind == catalogue::PartnerKind::Supplier) {
        catalogue::TForm_khgl_gysda_add dialog;
        return show(dialog);
    }
    catalogue::TForm_khgl_khda_add dialog;
    return show(dialog);
}

void openDictionary()
{
    catalogue::TForm_jcda_jbxxsz dictionary;
    Platform::instance().execModal(&dictionary);
}

}  // namespace axle::vouchers
