#include "SettlementFixture.h"

#include "accounts/OpeningBalances.h"
#include "catalogue/Employees.h"
#include "catalogue/Partners.h"
#include "purchasing/PurchaseVoucherRules.h"
#include "sales/SalesLines.h"
#include "sales/SalesVoucherKind.h"
#include "stock/StockCorrections.h"

#include <functional>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

class AmountRangeTest : public SettlementTest {
protected:
    qint64 stockRow(double sl, double jhdj)
    {
        return insert(u"KCGL001"_s, {{u"pjbm"_s, u"P-1"_s}, {u"pjmc"_s, u"刹车片"_s}, {u"ck"_s, u"总库"_s}, {u"sl"_s, sl},
                                     {u"jhdj"_s, jhdj}});
    }
    QString text(const QString& sql) { return db().scalar(sql).toString(); }
};

// Every path that writes an amount, typed or computed by the database from
// what is typed, one step past the top of the stored range: refused with the
// program's message before anything is written, on both engines alike.
TEST_P(AmountRangeTest, AnAmountPastTheStoredRangeIsRefusedBeforeAnythingIsWritten)
{
    const Money top = *Money::parse(u"99999999999999"_s);
    const Money tenth = *Money::parse(u"10000000000000"_s);  // ten of them reach 10^14
    const auto beyond = [](const char* name) -> QString {
        return u"["_s + QString::fromUtf8(name) + u"]超出可保存的范围,数据没有改变!"_s;
    };

    const qint64 depositor = customer(u"东风汽修"_s, 0);
    db().exec(u"UPDATE KHGL001 SET yck = :top WHERE id = :id"_s, {{u"top"_s, top.bound()}, {u"id"_s, depositor}});
    voucher(accounts::receivableSide(), u"XS-1"_s, u"东风汽修"_s, 100, {{u"js_bs"_s, u"1"_s}});
    const qint64 opening = insert(u"JCDA005"_s, {{u"khmc"_s, u"东风汽修"_s}, {u"yszk"_s, top.bound()}});
    insert(u"XSGL001"_s, {{u"ywdh"_s, u"XS-2"_s}, {u"rk_bs"_s, u"0"_s}});
    insert(u"JHGL001"_s, {{u"ywdh"_s, u"RK-1"_s}, {u"rk_bs"_s, u"0"_s}});
    const qint64 sold = stockRow(100, 1);
    const qint64 counted = stockRow(1, 10);
    vouchers::VoucherHeader sale;
    sale.ywdh = u"XS-2"_s;
    vouchers::VoucherHeader receipt;
    receipt.ywdh = u"RK-1"_s;

    const struct {
        const char* path;
        std::function<void()> write;
        QString refusal;
        QString state;  // a statement whose answer the refusal leaves as it was
    } cases[] = {
        {"a top-up from beyond the range, which Money holds at its edge",
         [&] { catalogue::topUpPrepaid(db(), context(), depositor, Money::fromDouble(1e20)); }, beyond("预存款"),
         u"SELECT yck FROM KHGL001"_s},
        {"the change of a settlement kept as deposit",
         [&] {
             accounts::settle(db(), context(), accounts::receivableSide(),
                              depositEntry({{u"XS-1"_s, money(100)}}, 100, 150));
         },
         beyond("预存款"), u"SELECT COALESCE(yisje, 0) FROM XSGL001 WHERE ywdh = 'XS-1'"_s},
        {"the opening settlement, by what is still owed after it",
         [&] {
             accounts::settleOpeningEntry(db(), context(), accounts::BalanceSide::Receivable, opening,
                                          {.discount = Money(), .paid = money(-1), .date = QDate(2024, 3, 20), .settler = {}});
         },
         beyond("未结金额"), u"SELECT COALESCE(ssje, 0) FROM JCDA005"_s},
        {"the wage due of an employee",
         [&] {
             catalogue::saveEmployee(db(), context(), 0,
                                     {{u"ygxm"_s, u"张三"_s}, {u"jbgz"_s, top.bound()}, {u"jj"_s, money(1).bound()}}, {});
         },
         beyond("应付金额"), u"SELECT count(*) FROM JCDA004"_s},
        {"a sales line's amount",
         [&] {
             sales::addSalesLine(db(), context(), sales::salesKind(), sale, sold,
                                 {{.pjmc = u"刹车片"_s, .sl = money(10), .price = tenth}});
         },
         beyond("销售金额"), u"SELECT count(*) FROM XSGL002"_s},
        {"a receipt line's amount",
         [&] {
             purchasing::savePurchaseLine(db(), context(), receipt,
                                          {{.pjmc = u"刹车片"_s, .ck = u"总库"_s, .sl = money(10), .price = tenth}});
         },
         beyond("进货金额"), u"SELECT count(*) FROM JHGL002"_s},
        {"the stock quantity, by the row's value",
         [&] {
             stock::StockRowValues values;
             values.sl = tenth;
             stock::saveStockEdit(db(), context(), counted, stock::StockEditMode::Quantity, values);
         },
         beyond("进货金额"), u"SELECT sl FROM KCGL001 WHERE id = "_s + QString::number(counted)},
        {"the bulk repricing, by the row's value at the new price",
         [&] {
             stock::repriceStockRows(db(), context(), {sold}, {u"xsdj"_s, u"销售单价"_s}, stock::RepriceOperator::Times,
                                     tenth);
         },
         stock::kRepriceValueRefusal, u"SELECT COALESCE(xsdj, 0) FROM KCGL001 WHERE id = "_s + QString::number(sold)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString before = text(c.state);
        try {
            c.write();
            ADD_FAILURE() << "written";
        } catch (const DbError& refused) {
            EXPECT_EQ(refused.text(), c.refusal);
        }
        EXPECT_EQ(text(c.state), before);
    }
    EXPECT_EQ(Money::fromVariant(db().scalar(u"SELECT yck FROM KHGL001"_s)), top);
}

AXLE_ON_BOTH_ENGINES(AmountRangeTest);

}  // namespace
}  // namespace axle::test
