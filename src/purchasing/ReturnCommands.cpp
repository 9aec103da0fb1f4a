#include "purchasing/ReturnCommands.h"

#include "purchasing/TForm_jhgl_thd.h"
#include "purchasing/VoucherWindowCommand.h"

namespace axle::purchasing {

void registerReturnCommands() { registerVoucherWindowCommand<TForm_jhgl_thd>(QStringLiteral("J3_7")); }

}  // namespace axle::purchasing
