/*
 * Stores reload callbacks in one registry that lives as long as the program, and finds them again
 * by target code, after mapping each code outside the purchase ones to the opening-stock window.
 */
#include "stock/LineEditTargets.h"

#include <utility>

namespace axle::stock {

using namespace Qt::StringLiterals;

namespace {

WindowRegistry<QString, std::function<void()>>& reloads()
{
    static WindowRegistry<QString, std::function<void()>> registry;
    return registry;
}

}  // namespace

const QStringList& purchaseLineEditTargets()
{
    static const QStringList codes{u"rkxg"_s, u"dbxg"_s, u"dhxg"_s};
    return codes;
}

bool isPurchaseLineEditTarget(const QString& target)
{
    return purchaseLineEditTargets().contains(target);
}

AttachedWindowGuard attachLineEditTarget(const QString& code, QWidget* window, std::function<void()> reloadLines)
{
    return reloads().attach(code, window, std::move(reloadLines));
}

bool reloadLineEditTarget(const QString& target)
{
    const auto reload = reloads().whileOpen(isPurchaseLineEditTarget(target) ? target : kOpeningStockLineTarget);
    // The entry can be absent or hold an empty std::function, which would throw when called.
    if (!reload || !*reload) return false;
    (*reload)();
    return true;
}

}  // namespace axle::stock
