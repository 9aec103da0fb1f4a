#pragma once

// The customer list "客户档案" (KHGL001).

#include "catalogue/PartnerWindows.h"

namespace axle::catalogue {

class TForm_khgl_khda : public PartnerListWindow {
    Q_OBJECT
public:
    explicit TForm_khgl_khda(QWidget* parent = nullptr);

    QToolButton* BtnDel;
    QToolButton* BtnPr;
    QToolButton* BtnE;
    DataGrid* GridEh_khda;

    void khda_fresh() { fresh(); }

protected:
    std::unique_ptr<PartnerRecordDialog> makeDialog() override;
};

}  // namespace axle::catalogue
