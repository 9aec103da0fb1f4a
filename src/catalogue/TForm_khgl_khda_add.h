#pragma once

// The customer record dialog "客户档案[新增]", for a new customer (EditRecordId
// "0") or an edited one. A voucher window that creates a customer on the spot
// opens it with its CustomerAddTarget ("1" sales voucher, "2" outbound
// transfer, "3" quotation) after attaching itself through attachPartnerTarget:
//
//     TForm_khgl_khda_add dialog(nullptr, this);
//     dialog.CustomerAddTarget = QStringLiteral("1");
//     Platform::instance().execModal(&dialog);

#include "catalogue/PartnerWindows.h"

namespace axle::catalogue {

class TForm_khgl_khda;

class TForm_khgl_khda_add : public PartnerRecordDialog {
    Q_OBJECT
public:
    explicit TForm_khgl_khda_add(TForm_khgl_khda* list = nullptr, QWidget* parent = nullptr);

    QString& CustomerAddTarget = AddTarget;
};

}  // namespace axle::catalogue
