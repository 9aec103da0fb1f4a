#pragma once

// What posted returns took back from a sold line stays returned. A sales
// return line names the sold line (glth_id) and its voucher (ywdh_bj); its
// posting lowers the sold line's returnable quantity sl_kt, so sl_yk − sl_kt
// is what came back. A reopened sale or transfer may change the line's
// quantity only down to that, keeping the returnable quantity at the new
// quantity less it; the line and its voucher go only while no posted return
// names them.

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <optional>

namespace axle::sales {

// The number of the first posted return naming a line of the voucher: the
// one line, or any of them; none without one.
std::optional<QString> postedReturnOf(Database& db, const UserContext& context, const QString& ywdh,
                                      std::optional<qint64> lineId = std::nullopt);

// "[出库数量:1] 小于 [己退数量:2],不能修改!"
QString belowReturnedText(Money quantity, Money returned);

// The edit of a sold line: "UPDATE XSGL002 SET " + assignments + the
// quantity columns + " WHERE " + where, with the new quantity bound as :sl
// beside whatever assignments and where name. Quantity and entry quantity
// become the new one, the returnable quantity the new one less what came
// back; the line is written only while the new quantity is not below that.
// Nothing when written, else the refusal: goneText when no line matches
// where, belowReturnedText otherwise.
std::optional<QString> writeSoldLineEdit(Database& db, const QString& assignments, const QString& where,
                                         const Binds& binds, const QString& goneText);

}  // namespace axle::sales
