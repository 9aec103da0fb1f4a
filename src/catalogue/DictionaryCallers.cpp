/*
 * Keeps one reload callback per caller code in a registry that lasts for the whole program, so the
 * closing dictionary can refresh the voucher window behind it without knowing that window's class.
 */
#include "catalogue/DictionaryCallers.h"

#include <utility>

namespace axle::catalogue {

using namespace Qt::StringLiterals;

namespace {

WindowRegistry<QString, std::function<void()>>& callers()
{
    static WindowRegistry<QString, std::function<void()>> registry;
    return registry;
}

}  // namespace

const QStringList& dictionaryCallerCodes()
{
    static const QStringList codes{u"RKD"_s, u"RDB"_s, u"RDH"_s, u"RTH"_s, u"XSD"_s, u"BJD"_s, u"DBD"_s, u"THD"_s};
    return codes;
}

DictionaryCallerGuard attachDictionaryCaller(const QString& code, QWidget* window, std::function<void()> refresh)
{
    return callers().attach(code, window, std::move(refresh));
}

bool refreshDictionaryCaller(const QString& code)
{
    if (!dictionaryCallerCodes().contains(code)) return false;
    const auto refresh = callers().whileOpen(code);
    // The second test covers a window attached with an empty std::function, whose call would throw
    // std::bad_function_call.
    if (!refresh || !*refresh) return false;
    (*refresh)();
    return true;
}

}  // namespace axle::catalogue
