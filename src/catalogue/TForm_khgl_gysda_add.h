#pragma once

// The supplier record dialog "供应商档案[新增]". A purchase voucher that
// creates a supplier on the spot opens it without a list and takes the saved
// supplier from savedPartner().

#include "catalogue/PartnerWindows.h"

namespace axle::catalogue {

class TForm_khgl_gysda;

class TForm_khgl_gysda_add : public PartnerRecordDialog {
    Q_OBJECT
public:
    explicit TForm_khgl_gysda_add(TForm_khgl_gysda* list = nullptr, QWidget* parent = nullptr);
};

}  // namespace axle::catalogue
