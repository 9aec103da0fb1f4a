#include "purchasing/ReceiptCommands.h"

#include "purchasing/TForm_jhgl_rkd.h"
#include "purchasing/VoucherWindowCommand.h"

namespace axle::purchasing {

void registerReceiptCommands() { registerVoucherWindowCommand<TForm_jhgl_rkd>(QStringLiteral("J3_1")); }

}  // namespace axle::purchasing
