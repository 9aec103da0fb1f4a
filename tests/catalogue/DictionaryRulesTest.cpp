/*
 * Checks the dictionary's rules below the window: plain functions that list the kinds, refuse an
 * entry, word the default question and recognise a built-in store, then the writes and deletes in
 * JCDA002. The plain functions run on tables of cases and need no database. The write tests share
 * a fixture that empties JCDA002 first, so a test sees just the rows it plants with addItem or
 * writes through writeDictionaryItem. Results are read back by the list query of the window's grid
 * or by direct SQL, which can also look at another tenant's rows.
 */
#include "catalogue/Dictionary.h"

#include "PartsPartnersFixture.h"

#include <gtest/gtest.h>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::catalogue;

// The lookup result is dereferenced unchecked, so lx must be one of the existing kinds; a text
// such as 颜色, for which the lookup finds nothing, must not be passed here.
DictionaryKind kindOf(const QString& lx) { return *dictionaryKind(lx); }

// Each comparison adds 0 or 1, so one kind raises at most one counter. The expected 11 + 2 + 6
// make the nineteen kinds; a new kind or a move to another page has to be followed here.
TEST(DictionaryKinds, NineteenKindsOnThreePages)
{
    int parts = 0, customers = 0, employees = 0;
    for (const DictionaryKind& kind : dictionaryKinds()) {
        parts += kind.page == DictionaryPage::Parts;
        customers += kind.page == DictionaryPage::Customers;
        employees += kind.page == DictionaryPage::Employees;
    }
    EXPECT_EQ(parts, 11);
    EXPECT_EQ(customers, 2);
    EXPECT_EQ(employees, 6);
    EXPECT_EQ(dictionaryKinds().front().lx, u"车型"_s);
    EXPECT_FALSE(dictionaryKind(u"颜色"_s));
}

// One row per rule. An accepted row leaves the refusal text empty, and its field column is then
// not compared. A 付款方式 needs a value of 1 or 0, so a missing value is refused like a 2, while a 仓库
// is accepted without any value. The wording of a missing name depends on the action: Save asks
// for the name, Edit says it may not be empty.
TEST(DictionaryEntryRefusal, Cases)
{
    const auto S = DictionaryAction::Save;
    const auto E = DictionaryAction::Edit;
    const struct {
        QString lx;
        DictionaryAction action;
        DictionaryEntry entry;
        QString refusal;  // empty: accepted
        DictionaryField field;
    } cases[] = {
        {u"车型"_s, S, {u"桑塔纳"_s, {}, {}}, {}, DictionaryField::Name},
        {u"车型"_s, S, {u" "_s, {}, {}}, u"请输入您要保存的[车型]名称!"_s, DictionaryField::Name},
        {u"学历"_s, E, {{}, {}, {}}, u"[学历]不能为空!"_s, DictionaryField::Name},
        {u"付款方式"_s, S, {u"现金"_s, u"1"_s, u"0"_s}, {}, DictionaryField::Name},
        {u"付款方式"_s, S, {u"现金"_s, u"2"_s, u"0"_s}, u"[标识]只能为 1 或 0 "_s, DictionaryField::Value},
        {u"付款方式"_s, E, {u"现金"_s, {}, u"0"_s}, u"[标识]只能为 1 或 0 "_s, DictionaryField::Value},
        {u"付款方式"_s, S, {u"现金"_s, u"0"_s, u"2"_s}, u"[是否默认]只能为 1 或 0 "_s, DictionaryField::Default},
        {u"付款方式"_s, S, {{}, u"0"_s, u"0"_s}, u"请输入您要保存的[付款方式]名称!"_s, DictionaryField::Name},
        {u"发票类型"_s, S, {u"增值税票"_s, u"17"_s, u""_s}, u"[是否默认]只能为 1 或 0 "_s, DictionaryField::Default},
        {u"仓库"_s, S, {u"总库"_s, {}, u"1"_s}, {}, DictionaryField::Name},
        {u"仓库"_s, E, {u"总库"_s, {}, u"x"_s}, u"[默认]只能为 1 或 0 "_s, DictionaryField::Default},
        {u"仓库"_s, E, {{}, {}, u"1"_s}, u"[仓库]不能为空!"_s, DictionaryField::Name},
    };
    for (const auto& c : cases) {
        // All rows fail on the same few lines, so the trace carries the kind and the three entry
        // texts to tell them apart.
        SCOPED_TRACE(QString(c.lx + u" "_s + c.entry.mc + u"/"_s + c.entry.bs + u"/"_s + c.entry.mc_mr).toStdString());
        const auto refusal = dictionaryEntryRefusal(kindOf(c.lx), c.entry, c.action);
        if (c.refusal.isEmpty()) {
            EXPECT_FALSE(refusal);
        } else {
            // A fatal check, because the next two lines dereference the refusal. It ends the whole
            // test, and the cases after the failing one are not run.
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->text, c.refusal);
            EXPECT_EQ(refusal->field, c.field);
        }
    }
}

// Every voucher takes its tax rate from here: a percentage from 0 to 100, on
// save and on edit alike.
TEST(DictionaryEntryRefusal, TaxRate)
{
    // Both ends of the range are accepted, 0 and 100, and so is a fraction such as 13.5. A lone
    // point and an empty text are no numbers and are refused along with -1 and 101.
    const struct {
        QString rate;
        bool accepted;
    } cases[] = {{u"abc"_s, false}, {u"-1"_s, false}, {u"101"_s, false}, {u"."_s, false}, {u""_s, false},
                 {u"0"_s, true},    {u"17"_s, true},  {u"100"_s, true},  {u"13.5"_s, true}};
    for (const auto action : {DictionaryAction::Save, DictionaryAction::Edit}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.rate.toStdString());
            const auto refusal = dictionaryEntryRefusal(kindOf(u"发票类型"_s), {u"增值税票"_s, c.rate, u"0"_s}, action);
            EXPECT_EQ(!refusal, c.accepted);
            if (refusal) {
                EXPECT_EQ(refusal->text, u"[税率]填写的不正确,请重新输入!"_s);
                EXPECT_EQ(refusal->field, DictionaryField::Value);
            }
        }
    }
}

// The question opens with the kind's lx, and its two answers depend on the action: on Save they
// concern the new item, on Edit the item being changed.
TEST(DictionaryQuestions, NameTheKind)
{
    EXPECT_EQ(otherDefaultQuestion(kindOf(u"仓库"_s), DictionaryAction::Save),
              u"仓库中己经有一个默认值,你是把新增项设为默认值还是保留还有默认值?\n\n是-新增项设为默认值  否-保留还有默认值"_s);
    EXPECT_EQ(otherDefaultQuestion(kindOf(u"发票类型"_s), DictionaryAction::Edit),
              u"发票类型中己经有一个默认值,您是否把你正在修改的此项设为默认值?\n\n是-设为默认值  否-不设为默认值"_s);
}

// The mark counts as a number, not as a text: 0.0 is as unmarked as 0, and 2 marks a store just as
// 1 does. A null or empty value means an ordinary store.
TEST(DictionaryStores, BuiltInMark)
{
    EXPECT_FALSE(isBuiltInStore(QVariant()));
    EXPECT_FALSE(isBuiltInStore(u""_s));
    EXPECT_FALSE(isBuiltInStore(u"0"_s));
    EXPECT_FALSE(isBuiltInStore(u"0.0"_s));
    EXPECT_TRUE(isBuiltInStore(u"1"_s));
    EXPECT_TRUE(isBuiltInStore(u"2"_s));
}

class DictionaryWriteTest : public PartsPartnersTest {
protected:
    void SetUp() override
    {
        PartsPartnersTest::SetUp();
        db().exec(u"DELETE FROM JCDA002"_s);  // without the shop's built-in stores: each test makes its own rows
    }
    // Inserts straight into the table, past the rules of writeDictionaryItem: no other default is
    // reset, and a row can be given to another tenant.
    void addItem(const QString& lx, const QString& mc, const QString& bs, const QString& mc_mr,
                 const QString& tenant = kTenantCode)
    {
        insert(u"JCDA002"_s, {{u"lx"_s, lx}, {u"mc"_s, mc}, {u"bs"_s, bs}, {u"mc_mr"_s, mc_mr}, {u"SOFT_ZFDMC"_s, tenant}});
    }
    // The kind is not part of the condition, so a test that uses this must keep mc unique within
    // the tenant.
    qint64 idOf(const QString& mc, const QString& tenant = kTenantCode)
    {
        return db().scalar(u"SELECT id FROM JCDA002 WHERE mc = :mc AND SOFT_ZFDMC = :t"_s,
                           {{u"mc"_s, mc}, {u"t"_s, tenant}})
            .toLongLong();
    }
    // The kind's list as the window's grid reads it.
    std::vector<Row> items(const QString& lx)
    {
        const BoundCondition query = dictionaryListQuery(context(), lx);
        return db().rows(query.text, query.binds);
    }
    // mc of every item of the kind and tenant marked default, in id order.
    QStringList defaults(const QString& lx, const QString& tenant = kTenantCode)
    {
        return column(u"SELECT mc FROM JCDA002 WHERE lx = :lx AND SOFT_ZFDMC = :t AND mc_mr = '1' ORDER BY id"_s,
                      u"mc"_s, {{u"lx"_s, lx}, {u"t"_s, tenant}});
    }
    // Makes every insert of an item with this text fail in the database.
    void refuseInsertOf(const QString& mc)
    {
        // The text is pasted into the statement and must hold no single quote. SQLite takes the
        // refusal in the trigger body; the other branch needs a function first, which the trigger
        // then calls. The names are fixed, so a test can call this once only.
        if (engine() == Engine::Sqlite) {
            db().exec(u"CREATE TRIGGER refuse_item BEFORE INSERT ON JCDA002 WHEN NEW.mc = '%1' "
                      u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(mc));
        } else {
            db().exec(u"CREATE FUNCTION refuse_item() RETURNS trigger AS $f$ BEGIN RAISE EXCEPTION 'refused'; END "
                      u"$f$ LANGUAGE plpgsql"_s);
            db().exec(u"CREATE TRIGGER refuse_item BEFORE INSERT ON JCDA002 FOR EACH ROW WHEN (NEW.mc = '%1') "
                      u"EXECUTE FUNCTION refuse_item()"_s.arg(mc));
        }
    }
};

// An id of 0 inserts, any other id edits that row. The foreign row is planted first, so the
// expected size of 2 also shows that the list leaves it out.
TEST_P(DictionaryWriteTest, ItemsOfTheTenantOnly)
{
    addItem(u"车型"_s, u"他家车型"_s, {}, {}, kOtherTenant);
    writeDictionaryItem(db(), context(), kindOf(u"车型"_s), 0, {u"桑塔纳"_s, {}, {}});
    writeDictionaryItem(db(), context(), kindOf(u"车型"_s), 0, {u"桑塔纳"_s, {}, {}});  // texts may repeat
    const auto listed = items(u"车型"_s);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed.back().value(u"mc"_s).toString(), u"桑塔纳"_s);

    const Row row = items(u"车型"_s).front();
    EXPECT_EQ(row.value(u"lx"_s).toString(), u"车型"_s);
    const auto creator = db().rows(u"SELECT sys_Code, sys_Name FROM JCDA002 WHERE id = :id"_s,
                                   {{u"id"_s, row.value(u"id"_s)}}).front();
    EXPECT_EQ(creator.value(u"sys_code"_s).toString(), context().CurrentUserCode);
    EXPECT_EQ(creator.value(u"sys_name"_s).toString(), context().CurrentUserName);

    // Another tenant's row is neither changed nor deleted through its id.
    const qint64 foreign = idOf(u"他家车型"_s, kOtherTenant);
    // The edit and the delete must pass without an exception and simply match no row, since the
    // condition includes the tenant as well as the id.
    writeDictionaryItem(db(), context(), kindOf(u"车型"_s), foreign, {u"改名"_s, {}, {}});
    deleteDictionaryItem(db(), context(), foreign);
    EXPECT_EQ(db().scalar(u"SELECT mc FROM JCDA002 WHERE id = :id"_s, {{u"id"_s, foreign}}).toString(), u"他家车型"_s);
}

// Three defaults stand at the start: this kind's, the same kind's of another tenant, and another
// kind's. A new default may reset only the first of them.
TEST_P(DictionaryWriteTest, NewDefaultReplacesTheOldOneOfTheTenant)
{
    addItem(u"发票类型"_s, u"普通发票"_s, u"0"_s, u"1"_s);
    addItem(u"发票类型"_s, u"他家发票"_s, u"0"_s, u"1"_s, kOtherTenant);
    addItem(u"付款方式"_s, u"现金"_s, u"1"_s, u"1"_s);
    // With id 0 no row is left out of the search, which is what a new item needs.
    EXPECT_TRUE(hasOtherDefault(db(), context(), u"发票类型"_s, 0));
    // The row being edited is no other default.
    EXPECT_FALSE(hasOtherDefault(db(), context(), u"发票类型"_s, idOf(u"普通发票"_s)));

    writeDictionaryItem(db(), context(), kindOf(u"发票类型"_s), 0, {u"增值税票"_s, u"17"_s, u"1"_s});
    EXPECT_EQ(defaults(u"发票类型"_s), QStringList{u"增值税票"_s});
    EXPECT_EQ(defaults(u"发票类型"_s, kOtherTenant), QStringList{u"他家发票"_s});
    EXPECT_EQ(defaults(u"付款方式"_s), QStringList{u"现金"_s});
    // back() here and front() further down rely on the list showing the earlier row first: 普通发票,
    // then 增值税票.
    const Row added = items(u"发票类型"_s).back();
    EXPECT_EQ(added.value(u"bs"_s).toString(), u"17"_s);

    // Editing the old one back to default, and its rate.
    writeDictionaryItem(db(), context(), kindOf(u"发票类型"_s), idOf(u"普通发票"_s), {u"普通发票"_s, u"3"_s, u"1"_s});
    EXPECT_EQ(defaults(u"发票类型"_s), QStringList{u"普通发票"_s});
    EXPECT_EQ(items(u"发票类型"_s).front().value(u"bs"_s).toString(), u"3"_s);

    // A default "0" may leave the kind without one.
    writeDictionaryItem(db(), context(), kindOf(u"发票类型"_s), idOf(u"普通发票"_s), {u"普通发票"_s, u"3"_s, u"0"_s});
    EXPECT_TRUE(defaults(u"发票类型"_s).isEmpty());
}

// The reset of the old default and the write of the new one stand or fall together.
TEST_P(DictionaryWriteTest, FailedNewDefaultKeepsTheOldOne)
{
    addItem(u"仓库"_s, u"总库"_s, u"0"_s, u"1"_s);
    refuseInsertOf(u"坏库"_s);
    // The trigger lets the insert fail after the test has planted 总库 as default. Were the reset
    // committed on its own, the kind would now have no default at all.
    EXPECT_THROW(writeDictionaryItem(db(), context(), kindOf(u"仓库"_s), 0, {u"坏库"_s, {}, u"1"_s}), DbError);
    EXPECT_EQ(defaults(u"仓库"_s), QStringList{u"总库"_s});
}

// The entry carries a 9 that must not reach bs: a number other than zero there would turn the new
// store into a built-in one. The store's kind is set by the write itself, in ck_bs.
TEST_P(DictionaryWriteTest, StoresAreWrittenAsOrdinaryStores)
{
    writeDictionaryItem(db(), context(), kindOf(u"仓库"_s), 0, {u"二号库"_s, u"9"_s, u"0"_s});
    const Row row = items(u"仓库"_s).front();
    EXPECT_EQ(row.value(u"ck_bs"_s).toString(), kOrdinaryStore);
    EXPECT_FALSE(isBuiltInStore(row.value(u"bs"_s)));  // the value edit is not the store's
}

AXLE_ON_BOTH_ENGINES(DictionaryWriteTest);

}  // namespace
}  // namespace axle::test
