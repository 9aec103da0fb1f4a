#include "PurchaseVoucherFixture.h"

#include "purchasing/PurchaseIssue.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::purchasing;
using namespace axle::vouchers;

class PurchaseIssueTest : public PurchaseVoucherTest {
protected:
    void issue(IssueMode mode, const IssueAmounts& amounts = {Money::fromUnits(100000), Money::fromUnits(900000), Money::fromUnits(200000)})
    {
        issuePurchaseVoucher(db(), context(), voucher, amounts, mode, clockTime());
    }
};

struct ModeCase {
    IssueMode mode;
    const char* state;
    QStringList lines;
    bool posted;
};

const ModeCase kModes[] = {
    {IssueMode::Direct, "2", {u"1/17"_s, u"1/17"_s}, true},
    {IssueMode::Submit, "3", {u"0/17"_s, u"0/17"_s}, false},
};

// Either button books the whole header with the issuing user and the dialog's
// amounts, stamps the tax rate on the lines and registers the supplier; only
// the direct issue posts stock.
TEST_P(PurchaseIssueTest, BooksTheHeaderAndTheLines)
{
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.state);
        makeVoucher();
        issue(c.mode);
        const Row h = headerRow();
        EXPECT_EQ(h.value("rk_bs").toString(), QString::fromLatin1(c.state));
        const std::pair<const char*, QVariant> texts[] = {
            {"ywrq", u"2024-03-14"_s}, {"ywsj", u"10:30:00"_s}, {"gysmc", u"华通配件"_s}, {"gysmc_jm", u"HTPJ"_s},
            {"gysdm", u"G001"_s}, {"lxr", u"王五"_s}, {"lxdh", u"0571-8888"_s}, {"fkfs", u"现金"_s},
            {"fkfs_bs", u"0"_s}, {"fplx", u"增值税发票"_s}, {"ywy", u"张三"_s}, {"bz", u"急件"_s},
            {"zdy", context().CurrentUserName}, {"sys_code", context().CurrentUserCode},
            {"sys_name", context().CurrentUserName},
        };
        for (const auto& [column, value] : texts) {
            const QVariant stored = h.value(QString::fromLatin1(column));
            EXPECT_EQ(stored.typeId() == QMetaType::QDate ? stored.toDate().toString(u"yyyy-MM-dd"_s) : stored.toString(),
                      value.toString())
                << column;
        }
        const std::pair<const char*, double> amounts[] = {{"sl", 17}, {"zjje", 100}, {"yfyf", 10}, {"sfje", 90},
                                                          {"dsfke", 90}, {"hxje", 20}, {"yfje", 110}, {"sqje", 0}};
        for (const auto& [column, value] : amounts)
            EXPECT_DOUBLE_EQ(h.value(QString::fromLatin1(column)).toDouble(), value) << column;
        EXPECT_EQ(lineStates(), c.lines);
        EXPECT_EQ(stockRows(), c.posted ? postedStock : unpostedStock);
        EXPECT_EQ(suppliers(), registeredSupplier);
    }
}

// Texts the window leaves empty are stored empty, never NULL, as the header
// save stores them, so that the issued header compares as the saved one.
TEST_P(PurchaseIssueTest, EmptyTextsAreStoredEmptyAsTheSaveStoresThem)
{
    makeVoucher();
    voucher.partnerCode = QString();
    voucher.contact = QString();
    voucher.note = QString();
    issue(IssueMode::Direct);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM JHGL001 WHERE ywdh = :ywdh AND gysdm = '' AND lxr = '' AND bz = ''"_s,
                          {{u"ywdh"_s, voucher.ywdh}})
                  .toInt(),
              1);
}

// Only a parked voucher or one awaiting audit is issued: a voucher issued,
// audited or reserved meanwhile is refused and nothing is written.
TEST_P(PurchaseIssueTest, OnlyParkedOrSubmittedVouchersAreIssued)
{
    const struct {
        const char* state;
        bool issued;
    } cases[] = {{"1", true}, {"3", true}, {"0", false}, {"2", false}, {"4", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        makeVoucher();
        setHeaderState(QString::fromLatin1(c.state));
        if (c.issued) {
            EXPECT_NO_THROW(issue(IssueMode::Direct));
        } else {
            EXPECT_THROW(issue(IssueMode::Direct), IssueRefused);
            EXPECT_EQ(headerRow().value("rk_bs").toString(), QString::fromLatin1(c.state));
            EXPECT_EQ(headerRow().value("sys_name").toString(), u"别人"_s);
            EXPECT_EQ(lineStates(), (QStringList{u"0/0"_s, u"0/0"_s}));
            EXPECT_EQ(stockRows(), unpostedStock);
            EXPECT_TRUE(suppliers().isEmpty());
        }
    }
}

// A second issue of the same voucher (a second window, a repeated click)
// posts nothing again, with a message that names the voucher.
TEST_P(PurchaseIssueTest, AVoucherIsPostedOnce)
{
    issue(IssueMode::Direct);
    try {
        issue(IssueMode::Direct);
        FAIL() << "issued twice";
    } catch (const IssueRefused& refused) {
        EXPECT_EQ(refused.text(), u"业务单号为【RK-240315-0001】的单据己开单或己不存在,您不能再开单!"_s);
    }
    EXPECT_EQ(stockRows(), postedStock);
    EXPECT_EQ(suppliers(), registeredSupplier);
}

// A failure anywhere (here the supplier registration, the last step) leaves
// header, lines, stock and suppliers as they were; issuing again once the
// fault is gone posts once.
TEST_P(PurchaseIssueTest, AFailureLeavesNothingHalfDone)
{
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.state);
        makeVoucher();
        db().exec(u"ALTER TABLE KHGL002 RENAME TO KHGL002_away"_s);
        EXPECT_THROW(issue(c.mode), DbError);
        db().exec(u"ALTER TABLE KHGL002_away RENAME TO KHGL002"_s);
        EXPECT_EQ(headerRow().value("rk_bs").toString(), u"1"_s);
        EXPECT_EQ(lineStates(), (QStringList{u"0/0"_s, u"0/0"_s}));
        EXPECT_EQ(stockRows(), unpostedStock);

        issue(c.mode);
        EXPECT_EQ(headerRow().value("rk_bs").toString(), QString::fromLatin1(c.state));
        EXPECT_EQ(lineStates(), c.lines);
        EXPECT_EQ(stockRows(), c.posted ? postedStock : unpostedStock);
        EXPECT_EQ(suppliers(), registeredSupplier);
    }
}

AXLE_ON_BOTH_ENGINES(PurchaseIssueTest);

}  // namespace
}  // namespace axle::test
