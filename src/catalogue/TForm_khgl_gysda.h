#pragma once

// The supplier list "供应商档案" (KHGL002).

#include "catalogue/PartnerWindows.h"

namespace axle::catalogue {

class TForm_khgl_gysda : public PartnerListWindow {
    Q_OBJECT
public:
    explicit TForm_khgl_gysda(QWidget* parent = nullptr);

    QToolButton* BtnDelete;
    QToolButton* BtnPrint;
    QToolButton* BtnExit;
    DataGrid* GridEh_gysda;

    void gysda_fresh() { fresh(); }

protected:
    std::unique_ptr<PartnerRecordDialog> makeDialog() override;
};

}  // namespace axle::catalogue
