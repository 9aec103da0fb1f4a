#include "vouchers/ReturnableQuantity.h"

#include "common/Money.h"
#include "common/VoucherStates.h"

#include <optional>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

QString overReturnText(const QString& sourceYwdh, const QString& pjmc, Money returned, Money returnable)
{
    return u"业务单号["_s + sourceYwdh + u"]中配件["_s + pjmc + u"]的[退货数量:"_s + returned.trimmedText()
           + u"] 大于 [可退数量:"_s + returnable.trimmedText() + u"],不能退货!"_s;
}

QString nonPositiveReturnText(const QString& pjmc)
{
    return u"配件["_s + pjmc + u"]的退货数量必须大于零,不能退货!"_s;
}

namespace {

// A source line in one place: the current tables or the archive.
struct SourcePlace {
    QString lines, headers;
};

}  // namespace

void lowerReturnableQuantities(Database& db, const UserContext& context, const QString& ywdh,
                               const ReturnSources& sources)
{
    const FamilyDescription& family = voucherFamily(sources.family);
    if (!isPlainIdentifier(sources.sourceNumberColumn)) throw DbError(u"invalid return source column "_s + sources.sourceNumberColumn);
    const QString& table = family.lines;
    const Binds voucher{{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}};
    const QString unposted = u" AND rk_bs = "_s + sqlLiteral(LineState::Unposted);
    const auto nonPositive = db.rows(u"SELECT pjmc FROM "_s + table + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s
                                         + unposted + u" AND COALESCE(sl, 0) <= 0 ORDER BY id"_s,
                                     voucher);
    if (!nonPositive.empty()) throw ReturnRefused(nonPositiveReturnText(nonPositive.front().value(u"pjmc"_s).toString()));

    const auto returned = db.rows(u"SELECT "_s + sources.sourceNumberColumn
                                      + u" AS source, glth_id, SUM(COALESCE(sl, 0)) AS returned, MIN(pjmc) AS pjmc FROM "_s
                                      + table + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s + unposted
                                      + u" AND glth_id IS NOT NULL GROUP BY "_s + sources.sourceNumberColumn
                                      + u", glth_id ORDER BY glth_id"_s,
                                  voucher);
    const SourcePlace places[] = {{family.lines, family.header}, {family.archiveLines, family.archiveHeader}};
    const auto condition = [&](const SourcePlace& place) -> QString {
        if (sources.sourceCondition.isEmpty()) return {};
        return u" AND ("_s + QString(sources.sourceCondition).replace(u"{lines}"_s, place.lines).replace(u"{headers}"_s, place.headers)
               + u')';
    };
    for (const Row& source : returned) {
        const Money quantity = Money::fromVariant(source.value(u"returned"_s));
        const QString sourceYwdh = source.value(u"source"_s).toString();
        const QString pjmc = source.value(u"pjmc"_s).toString();
        const Binds key{{u"tenant"_s, context.TenantCode}, {u"source"_s, sourceYwdh}, {u"id"_s, source.value(u"glth_id"_s)}};
        Binds change = key;
        change.insert(u"returned"_s, quantity.bound());
        std::optional<Money> left;
        bool found = false;
        for (const SourcePlace& place : places) {
            QSqlQuery lowered = db.exec(u"UPDATE "_s + place.lines
                                            + u" SET sl_kt = COALESCE(sl_kt, 0) - :returned "
                                              "WHERE SOFT_ZFDMC = :tenant AND ywdh = :source AND id = :id"_s
                                            + condition(place) + u" RETURNING sl_kt"_s,
                                        change);
            if (lowered.next()) {
                left = Money::fromVariant(lowered.value(0));
                break;
            }
            found = db.scalar(u"SELECT id FROM "_s + place.lines + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :source AND id = :id"_s,
                              key)
                        .isValid();
            if (found) break;
        }
        if (!left && !found) continue;  // deleted from history as well
        if (!left) throw ReturnRefused(overReturnText(sourceYwdh, pjmc, quantity, Money()));
        // Quantities are kept to four places: what is left is compared as stored.
        if (*left < Money()) throw ReturnRefused(overReturnText(sourceYwdh, pjmc, quantity, *left + quantity));
    }
}

}  // namespace axle::vouchers
