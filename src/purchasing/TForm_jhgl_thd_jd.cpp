#include "purchasing/TForm_jhgl_thd_jd.h"

#include "purchasing/TForm_jhgl_thd.h"

namespace axle::purchasing {

TForm_jhgl_thd_jd::TForm_jhgl_thd_jd(TForm_jhgl_thd& window, QWidget* parent)
    : PurchaseTakeOverDialog(window, {.excel = false, .stripedParked = false}, parent)
{
    setObjectName(QStringLiteral("Form_jhgl_thd_jd"));
}

}  // namespace axle::purchasing
