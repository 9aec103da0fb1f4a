#pragma once

// "配件报损查询": the loss records, their restore and delete.

#include "stock/StockRecordWindow.h"

namespace axle::stock {

class TForm_kcgl_pjbscx : public StockRecordWindow {
    Q_OBJECT
public:
    explicit TForm_kcgl_pjbscx(QWidget* parent = nullptr);
};

}  // namespace axle::stock
