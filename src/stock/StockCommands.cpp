/*
 * Ties the stock menu items to their windows through one template, so the items differ only in
 * their code and window type.
 */
#include "stock/StockCommands.h"

#include "stock/TForm_kcgl_kccx.h"
#include "stock/TForm_kcgl_kcjccx.h"
#include "stock/TForm_kcgl_kcxg.h"
#include "stock/TForm_kcgl_pjbscx.h"
#include "stock/TForm_kcgl_pjjy.h"
#include "stock/TForm_kcgl_pjqh.h"
#include "stock/TForm_kcgl_pjtccx.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"

namespace axle::stock {

namespace {

template <class Window>
void registerWindow(const char* item)
{
    registerMenuCommand(QString::fromLatin1(item), [](const MenuPass&) {
        // The window is created when the menu item is used, not at registration, and is destroyed
        // once the modal run returns. Each opening therefore starts with a new window.
        Window window;
        Platform::instance().execModal(&window);
    });
}

}  // namespace

void registerStockCommands()
{
    registerWindow<TForm_kcgl_kccx>("K5_1");
    registerWindow<TForm_kcgl_kcxg>("K5_2");
    registerWindow<TForm_kcgl_kcjccx>("K5_3");
    registerWindow<TForm_kcgl_pjtccx>("K5_6");
    registerWindow<TForm_kcgl_pjbscx>("K5_7");
    registerWindow<TForm_kcgl_pjqh>("K5_8");
    registerWindow<TForm_kcgl_pjjy>("K5_9");
}

}  // namespace axle::stock
