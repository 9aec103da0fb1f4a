#pragma once

// The opening close-out: once opening stock, receivables or payables have
// all been entered, their flag in the tenant's newest SJWH003 row becomes "Y"
// (csh_kc, csh_ysk, csh_yfk) with the bookkeeping start date csh_jzrq, and
// their windows stop taking new entries, edits and deletions.

#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDate>

#include <vector>

namespace axle::accounts {

enum class OpeningPart { Stock, Receivables, Payables };

// The parts in the order the close-out takes them.
inline const std::vector<OpeningPart> kOpeningParts{OpeningPart::Stock, OpeningPart::Receivables, OpeningPart::Payables};

// Has the part been closed out (its flag "Y")?
bool openingPartClosed(OpeningPart part, const SystemParameters& parameters);

// Closes out the given parts, in the order above: each sets its flag "Y" and
// csh_jzrq to the date on the tenant's newest parameter row and logs
// "执行[期初库存]初始数据" (期初应收款, 期初应付款) with the action "初始数据".
// One transaction. Nothing given writes nothing. The caller reloads the
// parameters.
void closeOutOpening(Database& db, const UserContext& context, const std::vector<OpeningPart>& parts, const QDate& startDate);

}  // namespace axle::accounts
