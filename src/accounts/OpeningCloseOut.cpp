/*
 * Reads and sets the flags that mark opening stock, receivables and payables as closed out.
 * Reading uses the parameters already in memory, while closing writes the database, so
 * openingPartClosed sees a new flag only after the parameters are reloaded.
 */
#include "accounts/OpeningCloseOut.h"

#include "common/SystemLog.h"

#include <algorithm>

namespace axle::accounts {

namespace {

struct PartTexts {
    QString flag;
    QString name;
};

PartTexts partTexts(OpeningPart part)
{
    switch (part) {
    case OpeningPart::Stock: return {QStringLiteral("csh_kc"), QStringLiteral("期初库存")};
    case OpeningPart::Receivables: return {QStringLiteral("csh_ysk"), QStringLiteral("期初应收款")};
    // Payables leaves the switch and is answered by the final return, which gives the function a
    // result on every path.
    case OpeningPart::Payables: break;
    }
    return {QStringLiteral("csh_yfk"), QStringLiteral("期初应付款")};
}

}  // namespace

bool openingPartClosed(OpeningPart part, const SystemParameters& parameters)
{
    switch (part) {
    case OpeningPart::Stock: return parameters.csh_kc == QLatin1String("Y");
    case OpeningPart::Receivables: return parameters.csh_ysk == QLatin1String("Y");
    case OpeningPart::Payables: break;
    }
    return parameters.csh_yfk == QLatin1String("Y");
}

void closeOutOpening(Database& db, const UserContext& context, const std::vector<OpeningPart>& parts, const QDate& startDate)
{
    Transaction tx(db);
    // Walking the fixed list instead of the caller's gives the documented order and handles a part
    // named twice just once.
    for (OpeningPart part : kOpeningParts) {
        if (std::find(parts.begin(), parts.end(), part) == parts.end()) continue;
        const PartTexts texts = partTexts(part);
        // A column name cannot be bound, so the flag is spliced in; it comes from partTexts, not
        // from input.
        db.exec(QStringLiteral("UPDATE SJWH003 SET %1 = 'Y', csh_jzrq = :date WHERE id = "
                               "(SELECT max(id) FROM SJWH003 WHERE SOFT_ZFDMC = :tenant)")
                    .arg(texts.flag),
                {{QStringLiteral("date"), startDate.toString(QStringLiteral("yyyy-MM-dd"))},
                 {QStringLiteral("tenant"), context.TenantCode}});
        WriteSystemLog(db, context, QStringLiteral("执行[") + texts.name + QStringLiteral("]初始数据"),
                       QStringLiteral("初始数据"));
    }
    tx.commit();
}

}  // namespace axle::accounts
