#include "support/TestPlatform.h"

#include "catalogue/PartnerTargets.h"

#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

#include <memory>

namespace axle::test {
namespace {

using namespace axle::catalogue;

// A stand-in for a voucher window with a partner edit and its drop-down.
struct VoucherWindow {
    VoucherWindow() : window(std::make_unique<QDialog>()), name(new QLineEdit(window.get())),
                      dropDown(new QTableWidget(window.get()))
    {
    }
    PartnerTargetGuard attach(PartnerKind kind, const QString& code)
    {
        return attachPartnerTarget(kind, code, window.get(), {name, dropDown, [this](const NewPartner& p) { kept.push_back(p); }});
    }
    std::unique_ptr<QDialog> window;
    QLineEdit* name;
    QTableWidget* dropDown;
    std::vector<NewPartner> kept;
};

const NewPartner kPartner{QStringLiteral("配件城"), QStringLiteral("PJC"), QStringLiteral("swf"), QStringLiteral("张三"),
                          QStringLiteral("0571-1234")};

TEST(PartnerTargets, WritesOnlyIntoTheOpenWindowOfTheCode)
{
    VoucherWindow sale, quotation;
    auto saleGuard = sale.attach(PartnerKind::Customer, QStringLiteral("1"));
    auto quotationGuard = quotation.attach(PartnerKind::Customer, QStringLiteral("3"));
    sale.window->show();
    sale.dropDown->show();

    // A hidden window, another kind's code and an unknown code get nothing.
    EXPECT_FALSE(handBackNewPartner(PartnerKind::Customer, QStringLiteral("3"), kPartner));
    EXPECT_FALSE(handBackNewPartner(PartnerKind::Supplier, QStringLiteral("1"), kPartner));
    EXPECT_FALSE(handBackNewPartner(PartnerKind::Customer, QStringLiteral("9"), kPartner));
    EXPECT_TRUE(quotation.kept.empty());
    EXPECT_TRUE(sale.kept.empty());

    ASSERT_TRUE(handBackNewPartner(PartnerKind::Customer, QStringLiteral("1"), kPartner));
    EXPECT_EQ(sale.name->text(), kPartner.name);
    ASSERT_EQ(sale.kept.size(), 1u);
    EXPECT_EQ(sale.kept.front().wubi, kPartner.wubi);
    EXPECT_EQ(sale.kept.front().phone, kPartner.phone);
    EXPECT_TRUE(sale.dropDown->isHidden());
    EXPECT_TRUE(quotation.name->text().isEmpty());
}

TEST(PartnerTargets, AClosedOrDetachedWindowGetsNothing)
{
    auto sale = std::make_unique<VoucherWindow>();
    auto guard = sale->attach(PartnerKind::Supplier, QStringLiteral("RK"));
    sale->window->show();
    sale->window.reset();  // the window is gone, its guard still lives
    EXPECT_FALSE(handBackNewPartner(PartnerKind::Supplier, QStringLiteral("RK"), kPartner));

    VoucherWindow receipt;
    receipt.window->show();
    {
        auto scoped = receipt.attach(PartnerKind::Supplier, QStringLiteral("RK"));
        // The older guard going does not detach the newer registration.
        guard = PartnerTargetGuard();
        EXPECT_TRUE(handBackNewPartner(PartnerKind::Supplier, QStringLiteral("RK"), kPartner));
    }
    receipt.name->clear();
    EXPECT_FALSE(handBackNewPartner(PartnerKind::Supplier, QStringLiteral("RK"), kPartner));
    EXPECT_TRUE(receipt.name->text().isEmpty());
}

}  // namespace
}  // namespace axle::test
