#include "LedgerFixture.h"

#include "accounts/Ledger.h"

#include <cmath>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;

TEST(LedgerAmount, TypedTexts)
{
    const struct {
        QString text;
        std::optional<double> amount;
    } cases[] = {{u""_s, 0.0},          {u"  "_s, 0.0},        {u"0"_s, 0.0},
                 {u" 12.5 "_s, 12.5},   {u"-30"_s, -30.0},     {u"12.346"_s, 12.35},
                 {u"abc"_s, std::nullopt}, {u"1,200"_s, 1200.0}, {u"12元"_s, std::nullopt},
                 {u"inf"_s, std::nullopt}, {u"nan"_s, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ledgerAmount(c.text), c.amount ? std::optional(Money::fromDouble(*c.amount)) : std::nullopt);
    }
}

TEST(LedgerEntryRefusal, NameAndAmount)
{
    const struct {
        const LedgerKind& kind;
        QString name, amount;
        std::optional<QString> refusal;
    } cases[] = {
        {expenseLedger(), u""_s, u"5"_s, u"[费用名称]不能为空!"_s},
        {incomeLedger(), u" "_s, u"5"_s, u"[收入名称]不能为空!"_s},
        {expenseLedger(), u"电费"_s, u"五元"_s, u"支付金额必须是数字!"_s},
        {incomeLedger(), u"租金"_s, u"1e"_s, u"收入金额必须是数字!"_s},
        {expenseLedger(), u"电费"_s, u""_s, std::nullopt},
        {incomeLedger(), u"租金"_s, u"300.5"_s, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.name + u"|"_s + c.amount).toStdString());
        EXPECT_EQ(ledgerEntryRefusal(c.kind, c.name, c.amount), c.refusal);
    }
}

class LedgerRulesTest : public LedgerTest {};

// The list: the tenant's entries of one kind, the name contained, the
// ticked dates, newest first.
TEST_P(LedgerRulesTest, ListCondition)
{
    entry(u"ZC"_s, u"电费"_s, u"2024-03-01"_s);
    entry(u"ZC"_s, u"水费"_s, u"2024-03-10"_s);
    entry(u"ZC"_s, u"电话费"_s, u"2024-03-15"_s);
    entry(u"SR"_s, u"电费返还"_s, u"2024-03-10"_s);
    entry(u"ZC"_s, u"电费"_s, u"2024-03-10"_s, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
    const QDate d1(2024, 3, 1), d10(2024, 3, 10), d15(2024, 3, 15);
    const struct {
        const LedgerKind& kind;
        QString name;
        std::optional<QDate> from, to;
        QStringList listed;
    } cases[] = {
        {expenseLedger(), u""_s, {}, {}, {u"电话费"_s, u"水费"_s, u"电费"_s}},
        {expenseLedger(), u"电"_s, {}, {}, {u"电话费"_s, u"电费"_s}},
        {expenseLedger(), u""_s, d10, d15, {u"电话费"_s, u"水费"_s}},
        {expenseLedger(), u""_s, d10, {}, {u"水费"_s}},
        {expenseLedger(), u""_s, {}, d10, {u"水费"_s, u"电费"_s}},
        {expenseLedger(), u"电"_s, d1, d1, {u"电费"_s}},
        {expenseLedger(), u"'"_s, {}, {}, {}},
        {incomeLedger(), u""_s, {}, {}, {u"电费返还"_s}},
        {incomeLedger(), u"水"_s, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.kind.code + u"|"_s + c.name + u"|"_s + (c.from ? c.from->toString() : u"-"_s) + u"|"_s
                             + (c.to ? c.to->toString() : u"-"_s))
                         .toStdString());
        const BoundCondition query = ledgerQuery(c.kind, {c.name, c.from, c.to}, context());
        EXPECT_EQ(names(query.text, query.binds), c.listed);
    }
}

// A new entry carries its kind, tenant and creator; a change leaves them.
TEST_P(LedgerRulesTest, SaveInsertsAndChanges)
{
    const LedgerEntry first{u"电费"_s, Money::fromDouble(88.5), u"现金"_s, u"外人"_s, QDate(2024, 3, 2), u"三月"_s};
    saveLedgerEntry(db(), context(), incomeLedger(), 0, first);
    const qint64 id = db().scalar(u"SELECT max(id) FROM ZYGL005"_s).toLongLong();
    Row r = entryRow(id);
    EXPECT_EQ(r.value(u"bs"_s).toString(), u"SR"_s);
    expectEntry(r, first);

    db().exec(u"UPDATE ZYGL005 SET sys_Name = '原作者'"_s);
    saveLedgerEntry(db(), context(), expenseLedger(), id, {u"水费"_s, Money(), u""_s, u""_s, QDate(2024, 4, 1), u""_s});
    r = entryRow(id);
    EXPECT_EQ(r.value(u"fymc"_s).toString(), u"水费"_s);
    EXPECT_DOUBLE_EQ(r.value(u"je"_s).toDouble(), 0);
    EXPECT_EQ(dateOf(r), u"2024-04-01"_s);
    EXPECT_EQ(r.value(u"bs"_s).toString(), u"SR"_s);
    EXPECT_EQ(r.value(u"sys_name"_s).toString(), u"原作者"_s);
}

// Changing an entry that is gone, or another tenant's, is refused and changes nothing.
TEST_P(LedgerRulesTest, ChangeOfAMissingEntryIsRefused)
{
    const qint64 foreign = entry(u"ZC"_s, u"电费"_s, u"2024-03-01"_s, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
    for (const qint64 id : {foreign, foreign + 100}) {
        EXPECT_THROW(saveLedgerEntry(db(), context(), expenseLedger(), id, {u"改名"_s, Money::fromDouble(1), {}, {}, QDate(2024, 3, 1), {}}),
                     DbError);
    }
    EXPECT_EQ(entryRow(foreign).value(u"fymc"_s).toString(), u"电费"_s);
}

// The log names the deleted entry; a second delete, or another tenant's
// entry, deletes and logs nothing.
TEST_P(LedgerRulesTest, DeleteLogsTheDeletedName)
{
    entry(u"SR"_s, u"租金"_s, u"2024-03-01"_s);
    const qint64 last = entry(u"SR"_s, u"利息"_s, u"2024-03-02"_s);
    const qint64 foreign = entry(u"SR"_s, u"利息"_s, u"2024-03-02"_s, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
    EXPECT_TRUE(deleteLedgerEntry(db(), context(), incomeLedger(), last));
    EXPECT_FALSE(deleteLedgerEntry(db(), context(), incomeLedger(), last));
    EXPECT_FALSE(deleteLedgerEntry(db(), context(), incomeLedger(), foreign));
    EXPECT_EQ(names(u"SELECT fymc FROM ZYGL005 ORDER BY id"_s), (QStringList{u"租金"_s, u"利息"_s}));
    EXPECT_EQ(logDescriptions(), QStringList{u"删除:删除其它收入中收入名称为[利息]记录"_s});
    deleteLedgerEntry(db(), context(), expenseLedger(), entry(u"ZC"_s, u"电费"_s, u"2024-03-01"_s));
    EXPECT_EQ(logDescriptions().back(), u"删除:删除费用开支中费用名称为[电费]记录"_s);
}

AXLE_ON_BOTH_ENGINES(LedgerRulesTest);

}  // namespace
}  // namespace axle::test
