/*
 * Exercises lookup in the voucher family registry by family, by prefix and by role, using
 * Stocktake alone. The steps share that registry and depend on their order: the refusals at the
 * top hold only while nothing in the same process has registered Stocktake.
 */
#include "common/VoucherFamily.h"

#include <gtest/gtest.h>

namespace axle::test {
namespace {

// A family or kind asked for before its registration throws; once
// registered it is found, and a registration again keeps its place.
TEST(VoucherFamilyTest, AFamilyOrKindNotRegisteredIsRefusedLoudly)
{
    EXPECT_THROW(voucherFamily(VoucherFamily::Stocktake), UnregisteredFamily);
    EXPECT_THROW(familyKind(VoucherFamily::Stocktake, QStringLiteral("PD")), UnregisteredFamily);
    EXPECT_THROW(familyKind(VoucherFamily::Stocktake, KindRole::Trade), UnregisteredFamily);

    FamilyDescription family{.id = VoucherFamily::Stocktake,
                             .header = QStringLiteral("H1"),
                             .kinds = {{QStringLiteral("AA"), QStringLiteral("甲单"), KindRole::Trade},
                                       {QStringLiteral("CC"), QStringLiteral("丙单"), KindRole::Return}}};
    registerVoucherFamily(family);
    const FamilyDescription& found = voucherFamily(VoucherFamily::Stocktake);
    EXPECT_EQ(found.header, QStringLiteral("H1"));
    EXPECT_EQ(familyKind(VoucherFamily::Stocktake, QStringLiteral("AA")).caption, QStringLiteral("甲单"));
    // "BB" sorts between the registered "AA" and "CC", so a lookup that settled for a neighbouring
    // prefix would fail here.
    EXPECT_THROW(familyKind(VoucherFamily::Stocktake, QStringLiteral("BB")), UnregisteredFamily);
    EXPECT_EQ(familyKind({VoucherFamily::Stocktake, KindRole::Return}).prefix, QStringLiteral("CC"));
    EXPECT_THROW(familyKind(VoucherFamily::Stocktake, KindRole::Offer), UnregisteredFamily);

    // The reference taken before the second registration must see "H2", so registering again
    // overwrites the entry in place and references already handed out stay valid.
    family.header = QStringLiteral("H2");
    registerVoucherFamily(family);
    EXPECT_EQ(&voucherFamily(VoucherFamily::Stocktake), &found);
    EXPECT_EQ(found.header, QStringLiteral("H2"));
}

}  // namespace
}  // namespace axle::test
