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
    // What refuses the return and what it returns, read together.
    const LaterRows nonPositive = db.rowsWithNext(u"SELECT pjmc FROM "_s + table
                                                      + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s + unposted
                                                      + u" AND COALESCE(sl, 0) <= 0 ORDER BY id"_s,
                                                  voucher);
    const auto returned = db.rows(u"SELECT "_s + sources.sourceNumberColumn
                                      + u" AS source, glth_id, SUM(COALESCE(sl, 0)) AS returned, MIN(pjmc) AS pjmc FROM "_s
                                      + table + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s + unposted
                                      + u" AND glth_id IS NOT NULL GROUP BY "_s + sources.sourceNumberColumn
                                      + u", glth_id ORDER BY glth_id"_s,
                                  voucher);
    if (!nonPositive.rows().empty())
        throw ReturnRefused(nonPositiveReturnText(nonPositive.rows().front().value(u"pjmc"_s).toString()));
    const SourcePlace places[] = {{family.lines, family.header}, {family.archiveLines, family.archiveHeader}};
    const auto condition = [&](const SourcePlace& place) -> QString {
        if (sources.sourceCondition.isEmpty()) return {};
        return u" AND ("_s + QString(sources.sourceCondition).replace(u"{lines}"_s, place.lines).replace(u"{headers}"_s, place.headers)
               + u')';
    };
    const auto keyOf = [&](const Row& source) -> Binds {
        return {{u"tenant"_s, context.TenantCode},
                {u"source"_s, source.value(u"source"_s)},
                {u"id"_s, source.value(u"glth_id"_s)}};
    };
    // The source line lowered where it is, its quantity left when it was.
    const auto lowered = [&](const SourcePlace& place, const Row& source) {
        Binds change = keyOf(source);
        change.insert(u"returned"_s, Money::fromVariant(source.value(u"returned"_s)).bound());
        return db.rowsWithNext(u"UPDATE "_s + place.lines
                                   + u" SET sl_kt = COALESCE(sl_kt, 0) - :returned "
                                     "WHERE SOFT_ZFDMC = :tenant AND ywdh = :source AND id = :id"_s
                                   + condition(place) + u" RETURNING sl_kt"_s,
                               change);
    };
    // Mostly every source line is current: their changes go out together.
    std::vector<LaterRows> current;
    current.reserve(returned.size());
    for (const Row& source : returned) current.push_back(lowered(places[0], source));
    for (std::size_t i = 0; i < returned.size(); ++i) {
        const Row& source = returned[i];
        const Money quantity = Money::fromVariant(source.value(u"returned"_s));
        const QString sourceYwdh = source.value(u"source"_s).toString();
        const QString pjmc = source.value(u"pjmc"_s).toString();
        std::optional<Money> left;
        bool found = false;
        for (const SourcePlace& place : places) {
            const LaterRows change = &place == &places[0] ? current[i] : lowered(place, source);
            const std::vector<Row>& rows = change.rows();
            if (!rows.empty()) {
                left = Money::fromVariant(rows.front().value(u"sl_kt"_s));
                break;
            }
            found = db.scalar(u"SELECT id FROM "_s + place.lines
                                  + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :source AND id = :id"_s,
                              keyOf(source))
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
