#pragma once

// The customer record dialog "客户档案[新增]", for a new customer (EditRecordId
// "0") or an edited one. A voucher window that creates a customer on the spot
// opens it without a list and takes the saved customer from savedPartner():
//
//     TForm_khgl_khda_add dialog;
//     Platform::instance().execModal(&dialog);
//     if (const auto& customer = dialog.savedPartner()) khmc->setText(customer->name);

#include "catalogue/PartnerWindows.h"

namespace axle::catalogue {

class TForm_khgl_khda;

class TForm_khgl_khda_add : public PartnerRecordDialog {
    Q_OBJECT
public:
    explicit TForm_khgl_khda_add(TForm_khgl_khda* list = nullptr, QWidget* parent = nullptr);
};

}  // namespace axle::catalogue
