#include "purchasing/TForm_jhgl_dhd_jd.h"

#include "purchasing/TForm_jhgl_dhd.h"

namespace axle::purchasing {

TForm_jhgl_dhd_jd::TForm_jhgl_dhd_jd(TForm_jhgl_dhd& window, QWidget* parent)
    : PurchaseTakeOverDialog(window, {.excel = true, .stripedParked = false}, parent)
{
    setObjectName(QStringLiteral("Form_jhgl_dhd_jd"));
}

}  // namespace axle::purchasing
