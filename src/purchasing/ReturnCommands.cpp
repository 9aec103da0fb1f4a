#include "purchasing/ReturnCommands.h"

#include "purchasing/TForm_jhgl_thd.h"
#include "vouchers/VoucherWindowCommand.h"

namespace axle::purchasing {

void registerReturnCommands() { vouchers::registerVoucherWindowCommand<TForm_jhgl_thd>(QStringLiteral("J3_7")); }

}  // namespace axle::purchasing
