#include "common/StoredRange.h"

namespace axle {

using namespace Qt::StringLiterals;

namespace {

// 10^14 in ten-thousandths.
constexpr __int128 kLimitUnits = 1'000'000'000'000'000'000;

bool inRange(__int128 units) { return (units < 0 ? -units : units) < kLimitUnits; }

}  // namespace

bool inStoredRange(Money value) { return inRange(value.units()); }

void requireInStoredRange(Money value, const QString& name)
{
    if (!inStoredRange(value)) throw StoredRangeRefused(outOfStoredRangeText(name));
}

QString inStoredRangeSql(const QString& expression) { return u"ABS("_s + expression + u") < 100000000000000"_s; }

bool differenceInStoredRange(Money a, Money b) { return inRange(__int128(a.units()) - b.units()); }

bool differenceTimesInStoredRange(Money a, Money b, Money c)
{
    const __int128 difference = __int128(a.units()) - b.units();
    // The product in 10^-8, rounded to four places as the database does.
    const __int128 product = difference * c.units();
    const __int128 magnitude = product < 0 ? -product : product;
    return inRange(difference) && (magnitude + 5000) / 10000 < kLimitUnits;
}

bool productInStoredRange(Money a, Money b) { return differenceTimesInStoredRange(a, Money(), b); }

std::optional<QString> storedRangeRefusal(std::initializer_list<std::pair<bool, QString>> amounts)
{
    for (const auto& [stored, name] : amounts)
        if (!stored) return outOfStoredRangeText(name);
    return std::nullopt;
}

QString outOfStoredRangeText(const QString& name) { return u"["_s + name + u"]超出可保存的范围,数据没有改变!"_s; }

}  // namespace axle
