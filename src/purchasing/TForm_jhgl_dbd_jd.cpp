#include "purchasing/TForm_jhgl_dbd_jd.h"

#include "purchasing/TForm_jhgl_dbd.h"

namespace axle::purchasing {

TForm_jhgl_dbd_jd::TForm_jhgl_dbd_jd(TForm_jhgl_dbd& window, QWidget* parent)
    : PurchaseTakeOverDialog(window, {.excel = true, .stripedParked = false}, parent)
{
    setObjectName(QStringLiteral("Form_jhgl_dbd_jd"));
}

}  // namespace axle::purchasing
