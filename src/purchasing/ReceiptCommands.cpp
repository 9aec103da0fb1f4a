#include "purchasing/ReceiptCommands.h"

#include "purchasing/TForm_jhgl_dbd.h"
#include "purchasing/TForm_jhgl_dhd.h"
#include "purchasing/TForm_jhgl_rkd.h"
#include "vouchers/VoucherWindowCommand.h"

namespace axle::purchasing {

void registerReceiptCommands()
{
    vouchers::registerVoucherWindowCommand<TForm_jhgl_rkd>(QStringLiteral("J3_1"));
    vouchers::registerVoucherWindowCommand<TForm_jhgl_dhd>(QStringLiteral("J3_3"));
    vouchers::registerVoucherWindowCommand<TForm_jhgl_dbd>(QStringLiteral("J3_5"));
}

}  // namespace axle::purchasing
