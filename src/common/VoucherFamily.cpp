#include "common/VoucherFamily.h"

#include "platform/KeysetPaging.h"

#include <map>
#include <memory>

namespace axle {

namespace {

// Each description keeps its address once registered: readers hold references.
std::map<VoucherFamily, std::unique_ptr<FamilyDescription>>& families()
{
    static std::map<VoucherFamily, std::unique_ptr<FamilyDescription>> registered;
    return registered;
}

}  // namespace

void registerVoucherFamily(const FamilyDescription& family)
{
    // The views of current or of archived rows alone: one row of the line or
    // header table each (a header is unique per tenant and number), so the
    // lists over them page by key.
    for (const QString* view : {&family.historyLineViews.current, &family.historyLineViews.archive,
                                &family.statisticsHeaders.current, &family.statisticsHeaders.archive,
                                &family.statisticsLines.current, &family.statisticsLines.archive, &family.owingView})
        if (!view->isEmpty()) declareKeyedView(*view);
    auto& kept = families()[family.id];
    if (kept) *kept = family;
    else kept = std::make_unique<FamilyDescription>(family);
}

const FamilyDescription& voucherFamily(VoucherFamily id)
{
    const auto found = families().find(id);
    if (found == families().end())
        throw UnregisteredFamily("voucher family " + std::to_string(static_cast<int>(id)) + " is not registered");
    return *found->second;
}

const FamilyKind& familyKind(VoucherFamily id, const QString& prefix)
{
    for (const FamilyKind& kind : voucherFamily(id).kinds)
        if (kind.prefix == prefix) return kind;
    throw UnregisteredFamily("voucher kind " + prefix.toStdString() + " is not registered");
}

const FamilyKind& familyKind(VoucherFamily id, KindRole role)
{
    for (const FamilyKind& kind : voucherFamily(id).kinds)
        if (kind.role == role) return kind;
    throw UnregisteredFamily("voucher kind role " + std::to_string(static_cast<int>(role)) + " is not registered");
}

const FamilyKind& familyKind(KindRef kind) { return familyKind(kind.family, kind.role); }

}  // namespace axle
