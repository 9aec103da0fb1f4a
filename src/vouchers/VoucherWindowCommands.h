#pragma once

// The commands the voucher windows of purchasing and sales run alike, for
// every kind: the number a window takes, the questions before a park and a
// void, and the partner list, the new-partner dialog and the dictionary they
// open (each shown modally and freed).

#include "catalogue/Partners.h"
#include "common/BusinessNumber.h"
#include "schema/VoucherOpenLock.h"

#include <QString>

namespace axle::vouchers {

// Reserves the next number of the kind's prefix in the family's header table
// (placeholder header "0") and takes its open-lock. A number whose lock
// another workstation holds is given up for the one after it and its
// placeholder deleted, so that no header is left that no window holds. When
// no number could be reserved and locked (kNumberAttempts in a row) the
// window holds none: kNumberTakenText is told and the number is empty. Never
// throws: a failed statement is shown and gives an empty number. The first
// number tried is the one reserved already when given (the operation before
// reserved it with its last statement).
QString takeVoucherNumber(VoucherFamily family, const QString& prefix, const ReservedNumber* reserved = nullptr);

// "业务单号为【n】将被暂存,…" and "是否作废业务单号为【n】的单据?": true when
// the user confirms.
bool confirmPark(const QString& ywdh);
bool confirmVoid(const QString& ywdh);

// The partner list of the kind ("供应商档案" or "客户档案").
void openPartnerList(catalogue::PartnerKind kind);

// The new-partner dialog of the kind: the partner it saved, none when it was
// closed without a save.
std::optional<catalogue::NewPartner> openNewPartner(catalogue::PartnerKind kind);

// The dictionary "基本信息设置"; it has closed when this returns.
void openDictionary();

}  // namespace axle::vouchers
