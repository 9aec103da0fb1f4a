// Clearing a form's inputs, filling combos from a table and with the user's
// branches (both engines), and the password box over the platform.

#include "common/FormRoutines.h"
#include "support/TestPlatform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

QStringList items(const QComboBox& combo)
{
    QStringList result;
    for (int i = 0; i < combo.count(); ++i) result.append(combo.itemText(i));
    return result;
}

// ---- clearing --------------------------------------------------------------

class ClearFormInputsTest : public WindowTest {
protected:
    void SetUp() override { userContext().TenantCode = kTenantCode; }
    void TearDown() override
    {
        userContext() = UserContext{};
        WindowTest::TearDown();
    }
};

TEST_F(ClearFormInputsTest, EmptiesEditsAndCombosAndSetsDatesToToday)
{
    QWidget form;
    auto* edit = new QLineEdit(u"刹车片"_s, &form);
    auto* editable = new QComboBox(&form);
    editable->setEditable(true);
    editable->addItems({u"东店"_s, u"西店"_s});
    editable->setEditText(u"随便"_s);
    auto* list = new QComboBox(&form);
    list->addItems({u"现金"_s, u"支票"_s});
    list->setCurrentIndex(1);
    auto* branch = new QComboBox(&form);
    branch->setEditable(true);
    markBranchCombo(branch);
    branch->setEditText(u"东店"_s);
    auto* date = new QDateEdit(QDate(2020, 1, 1), &form);
    auto* spin = new QSpinBox(&form);
    spin->setValue(7);
    platform().setToday(QDate(2024, 5, 6));

    ClearFormInputs(&form);

    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(editable->currentText(), QString());
    EXPECT_EQ(items(*editable), (QStringList{u"东店"_s, u"西店"_s}));
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(branch->currentText(), kTenantCode);
    EXPECT_EQ(date->date(), QDate(2024, 5, 6));
    EXPECT_EQ(spin->value(), 7);
    EXPECT_EQ(spin->text(), u"7"_s);
}

// ---- the password box ----------------------------------------------------------

TEST_F(ClearFormInputsTest, PasswordInputBoxHandsBackTheTypedTextOnlyWhenConfirmed)
{
    QString value = u"old"_s;
    platform().answerPassword(u"s3cret"_s);
    EXPECT_TRUE(PasswordInputBox(u"口令"_s, u"请输入口令"_s, value));
    EXPECT_EQ(value, u"s3cret"_s);

    platform().cancelPassword();
    EXPECT_FALSE(PasswordInputBox(u"口令"_s, u"请输入口令"_s, value));
    EXPECT_EQ(value, u"s3cret"_s);
}

// ---- combos from the database ----------------------------------------------------

class ComboFillTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        userContext().TenantCode = kTenantCode;
    }
    void TearDown() override
    {
        userContext() = UserContext{};
        DbTest::TearDown();
    }

    void dictionary(int id, const QString& kind, const QString& name, const QString& tenant = kTenantCode)
    {
        db().exec(u"INSERT INTO JCDA002 (id, lx, mc, SOFT_ZFDMC) VALUES (:id, :lx, :mc, :t)"_s,
                  {{u"id"_s, id}, {u"lx"_s, kind}, {u"mc"_s, name}, {u"t"_s, tenant}});
    }
};

TEST_P(ComboFillTest, FillsTheTenantsRowsOfTheConditionInIdOrder)
{
    db().exec(u"DELETE FROM JCDA002"_s);
    dictionary(30, u"单位"_s, u"套"_s);
    dictionary(10, u"单位"_s, u"个"_s);
    dictionary(20, u"产地"_s, u"上海"_s);
    dictionary(5, u"单位"_s, u"箱"_s, u"OTHER"_s);
    const BoundCondition units{u"lx = :kind"_s, {{u"kind"_s, u"单位"_s}}};

    QComboBox list;
    list.addItem(u"旧"_s);
    FillComboFromTable(db(), u"JCDA002"_s, u"mc"_s, &list, units);
    EXPECT_EQ(items(list), (QStringList{u"个"_s, u"套"_s}));
    EXPECT_EQ(list.currentIndex(), -1);

    QComboBox editable;
    editable.setEditable(true);
    editable.setEditText(u"打"_s);
    FillComboFromTable(db(), u"JCDA002"_s, u"mc"_s, &editable);
    EXPECT_EQ(items(editable), (QStringList{u"个"_s, u"上海"_s, u"套"_s}));
    EXPECT_EQ(editable.currentText(), u"打"_s);

    EXPECT_THROW(FillComboFromTable(db(), u"JCDA002 t"_s, u"mc"_s, &list), std::invalid_argument);
    EXPECT_THROW(FillComboFromTable(db(), u"JCDA002"_s, u"mc, yhmm"_s, &list), std::invalid_argument);
}

TEST_P(ComboFillTest, BranchComboListsTheBranchesOfTheQueryScope)
{
    db().exec(u"DELETE FROM SJWH001"_s);
    const QStringList branches = {u"总店"_s, u"东店"_s, u"西店"_s, u"北店东"_s};
    for (int i = 0; i < branches.size(); ++i) {
        db().exec(u"INSERT INTO SJWH001 (id, zfdjc) VALUES (:id, :name)"_s,
                  {{u"id"_s, i + 1}, {u"name"_s, branches.at(i)}});
    }
    const struct {
        QString scope;
        QStringList items;
    } cases[] = {
        {u"@西店@,@总店@,东店"_s, {u"总店"_s, u"东店"_s, u"西店"_s}},
        {u"@东@"_s, {}},
        {QString(), {}},
    };
    for (const auto& c : cases) {
        UserContext context;
        context.QueryScope = c.scope;
        QComboBox combo;
        combo.addItem(u"旧"_s);
        FillBranchCombo(&combo, db(), context);
        EXPECT_EQ(items(combo), c.items) << c.scope.toStdString();
        EXPECT_TRUE(isBranchCombo(&combo));
    }
}

AXLE_ON_BOTH_ENGINES(ComboFillTest);

}  // namespace
}  // namespace axle::test
