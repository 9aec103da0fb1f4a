#pragma once

// "配件报损查询": the loss records, their restore and delete.

#include "masterdata/StockRecordWindow.h"

namespace axle::masterdata {

class TForm_kcgl_pjbscx : public StockRecordWindow {
    Q_OBJECT
public:
    explicit TForm_kcgl_pjbscx(QWidget* parent = nullptr);
};

}  // namespace axle::masterdata
