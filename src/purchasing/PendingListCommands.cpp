#include "purchasing/PendingListCommands.h"

#include "purchasing/TForm_jhgl_rklscx_dsh.h"
#include "purchasing/TForm_jhgl_rklscx_zc.h"
#include "vouchers/VoucherWindowCommand.h"

namespace axle::purchasing {

void registerPendingListCommands()
{
    for (const char* key : {"J3_2_2", "J3_6_2", "J3_4_2", "J3_8_2"})
        vouchers::registerListWindowCommand<TForm_jhgl_rklscx_dsh>(QString::fromLatin1(key));
    for (const char* key : {"J3_2_3", "J3_6_3", "J3_4_3", "J3_8_3"})
        vouchers::registerListWindowCommand<TForm_jhgl_rklscx_zc>(QString::fromLatin1(key));
}

}  // namespace axle::purchasing
