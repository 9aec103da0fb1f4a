#pragma once

// A line the kind's rules refuse to write, for every voucher family: an edit
// of a line no longer on the voucher, a quantity or price the checks refuse,
// a line without its compulsory fields, a line of a voucher without a
// number. Nothing was written; the windows and
// dialogs show its text as information.

#include "platform/Database.h"

namespace axle::vouchers {

class LineRefused : public DbError {
public:
    using DbError::DbError;
};

// A void the kind's rules refuse (a voucher already settled): nothing was written.
class VoidRefused : public DbError {
public:
    using DbError::DbError;
};

inline const QString kLineGoneText = QStringLiteral("此配件己不在本单据中,不能修改!");
// A line added while the voucher holds no number (none could be reserved).
inline const QString kNoNumberText = QStringLiteral("未取得业务单号,不能添加配件!");

}  // namespace axle::vouchers
