#include "sales/SoldLineReturns.h"

#include "common/Money.h"
#include "common/VoucherStates.h"
#include "sales/SalesVoucherKind.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

// What posted returns took back, to the four places quantities are kept.
const QString kReturnedSql = u"ROUND(COALESCE(sl_yk - sl_kt, 0), 4)"_s;

}  // namespace

std::optional<QString> postedReturnOf(Database& db, const UserContext& context, const QString& ywdh,
                                      std::optional<qint64> lineId)
{
    Binds binds{{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}, {u"returns"_s, salesReturnKind().prefix}};
    if (lineId) binds.insert(u"line"_s, *lineId);
    const QVariant number =
        db.scalar(u"SELECT ywdh FROM XSGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh_bj = :ywdh AND rk_bs = "_s
                      + sqlLiteral(LineState::Posted) + u" AND charindex(:returns, ywdh) > 0"_s
                      + (lineId ? u" AND glth_id = :line"_s : QString()) + u" ORDER BY id LIMIT 1"_s,
                  binds);
    if (!number.isValid() || number.isNull()) return std::nullopt;
    return number.toString();
}

QString belowReturnedText(Money quantity, Money returned)
{
    return u"[出库数量:"_s + quantity.trimmedText() + u"] 小于 [己退数量:"_s + returned.trimmedText()
           + u"],不能修改!"_s;
}

std::optional<QString> writeSoldLineEdit(Database& db, const QString& assignments, const QString& where,
                                         const Binds& binds, const QString& goneText)
{
    const int written = db.execAffected(u"UPDATE XSGL002 SET "_s + assignments
                                            + u", sl = :sl, sl_yk = :sl, sl_kt = ROUND(:sl - COALESCE(sl_yk - sl_kt, 0), 4)"
                                              " WHERE "_s + where + u" AND :sl >= "_s + kReturnedSql,
                                        binds);
    if (written > 0) return std::nullopt;
    const QVariant returned = db.scalar(u"SELECT "_s + kReturnedSql + u" FROM XSGL002 WHERE "_s + where, binds);
    if (!returned.isValid()) return goneText;
    return belowReturnedText(Money::fromVariant(binds.value(u"sl"_s)), Money::fromVariant(returned));
}

}  // namespace axle::sales
