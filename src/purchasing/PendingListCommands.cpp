#include "purchasing/PendingListCommands.h"

#include "purchasing/TForm_jhgl_rklscx_dsh.h"
#include "purchasing/TForm_jhgl_rklscx_zc.h"
#include "purchasing/VoucherWindowCommand.h"

namespace axle::purchasing {

namespace {

// The item hands over the kind and the caption.
template <class Window>
void registerPendingList(const char* menuKey)
{
    registerMenuCommand(QString::fromLatin1(menuKey), [](const MenuPass& pass) {
        openModalWindow<Window>([&](Window& window) {
            window.VoucherKind = pass.VoucherKind;
            window.setWindowTitle(pass.Caption);
        });
    });
}

}  // namespace

void registerPendingListCommands()
{
    for (const char* key : {"J3_2_2", "J3_6_2", "J3_4_2", "J3_8_2"}) registerPendingList<TForm_jhgl_rklscx_dsh>(key);
    for (const char* key : {"J3_2_3", "J3_6_3", "J3_4_3", "J3_8_3"}) registerPendingList<TForm_jhgl_rklscx_zc>(key);
}

}  // namespace axle::purchasing
