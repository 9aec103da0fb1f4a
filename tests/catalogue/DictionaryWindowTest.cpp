/*
 * Drives the dictionary window by mouse clicks and key strokes, then compares the table, the grids
 * and the recorded messages. A test usually plants rows with item, calls reload so that the grids
 * read them, takes a tab with tab and fills it with enter. Answers to questions are queued before
 * the click that raises them. The message record grows through a test, so checks look at its last
 * entry or at how far it has grown.
 */
#include "PartsPartnersFixture.h"

#include "catalogue/TForm_jcda_jbxxsz.h"

#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::catalogue;

const QString kDeleteQuestion = u"您确定要删除此条记录吗？"_s;

// Owns the window for the length of one test; the tabs, edits and buttons handed out by the
// helpers belong to that window and must not be kept beyond it.
class DictionaryWindowTest : public PartsPartnersTest {
protected:
    void SetUp() override
    {
        PartsPartnersTest::SetUp();
        db().exec(u"DELETE FROM JCDA002"_s);  // without the shop's built-in stores: each test makes its own rows
        // Created and shown only after the table is emptied, so that the grids start without rows.
        window_ = std::make_unique<TForm_jcda_jbxxsz>();
        window_->show();
    }
    void TearDown() override
    {
        // The window goes first, while what the base fixture set up for it still exists.
        window_.reset();
        PartsPartnersTest::TearDown();
    }

    TForm_jcda_jbxxsz& window() { return *window_; }
    // Brings the kind's tab forward, as the user does, and hands it over.
    DictionaryKindTab& tab(const QString& lx)
    {
        // The pointer is used unchecked, so lx must be a kind that has a tab.
        DictionaryKindTab* t = window_->tab(lx);
        const DictionaryPage page = t->kind().page;
        // A page that is neither Parts nor Customers ends at BtnYgzd, so a fourth page would need
        // its own branch here.
        QTest::mouseClick(page == DictionaryPage::Parts       ? window_->BtnPjzd
                          : page == DictionaryPage::Customers ? window_->BtnKhzd
                                                              : window_->BtnYgzd,
                          Qt::LeftButton);
        // Must follow the click, which decides the current page of the outer control. The cast is
        // unchecked and relies on each outer page being a tab widget itself.
        static_cast<QTabWidget*>(window_->PageControl->currentWidget())->setCurrentWidget(t);
        return *t;
    }

    // Writes to the database only; a grid shows the row after reload. The id returned lets a test
    // find the row again whatever its text becomes.
    qint64 item(const QString& lx, const QString& mc, const QString& bs = {}, const QString& mc_mr = {},
                const QString& tenant = kTenantCode)
    {
        return insert(u"JCDA002"_s, {{u"lx"_s, lx}, {u"mc"_s, mc}, {u"bs"_s, bs}, {u"mc_mr"_s, mc_mr},
                                     {u"SOFT_ZFDMC"_s, tenant}});
    }
    // Runs the show routine directly, without hiding the window. Call it before tab, because a
    // show goes back to the part lists.
    void reload() { window_->FormShow(); }

    // Types the entries and clicks a button of the tab.
    static void enter(DictionaryKindTab& t, const DictionaryEntry& entry, QPushButton* button)
    {
        // setText does not pass through the key filter of the edits, so texts like abc, which
        // cannot be typed, still reach the check behind the button. Kinds without a value or
        // default edit have null pointers there, and those parts of the entry are dropped.
        t.mc->setText(entry.mc);
        if (t.bs) t.bs->setText(entry.bs);
        if (t.mc_mr) t.mc_mr->setText(entry.mc_mr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Unlike the grid, this and defaults read the rows of all tenants.
    QStringList texts(const QString& lx) { return column(u"SELECT mc FROM JCDA002 WHERE lx = :lx ORDER BY id"_s,
                                                         u"mc"_s, {{u"lx"_s, lx}}); }
    QStringList defaults(const QString& lx)
    {
        return column(u"SELECT mc FROM JCDA002 WHERE lx = :lx AND mc_mr = '1' ORDER BY id"_s, u"mc"_s, {{u"lx"_s, lx}});
    }
    QStringList gridTexts(DictionaryKindTab& t)
    {
        QStringList result;
        for (int r = 0; r < t.grid->recordCount(); ++r) result << t.grid->value(r, u"mc"_s).toString();
        return result;
    }

private:
    std::unique_ptr<TForm_jcda_jbxxsz> window_;
};

// The first checks hold before any click: the part lists in front, each page on its first kind.
// The hide and show come while the customer page is in front, so a show that kept the last page
// would be noticed.
TEST_P(DictionaryWindowTest, PagesAndTabs)
{
    EXPECT_EQ(window().windowTitle(), u"基本信息设置"_s);
    EXPECT_EQ(window().PageControl->currentWidget(), window().PageControlPj);
    EXPECT_EQ(window().PageControlPj->tabText(0), u"车型"_s);
    EXPECT_EQ(window().PageControlPj->count(), 11);
    EXPECT_EQ(window().PageControlKh->tabText(window().PageControlKh->currentIndex()), u"客户类别"_s);
    EXPECT_EQ(window().PageControlYg->tabText(window().PageControlYg->currentIndex()), u"部门"_s);
    QTest::mouseClick(window().BtnYgzd, Qt::LeftButton);
    EXPECT_EQ(window().PageControl->currentWidget(), window().PageControlYg);
    QTest::mouseClick(window().BtnKhzd, Qt::LeftButton);
    EXPECT_EQ(window().PageControl->currentWidget(), window().PageControlKh);
    window().hide();
    window().show();  // every show starts on the part lists
    EXPECT_EQ(window().PageControl->currentWidget(), window().PageControlPj);

    const QStringList captions = [&] {
        QStringList result;
        DataGrid* grid = tab(u"仓库"_s).grid;
        for (const GridColumn& c : grid->columns()) result << c.caption;
        return result;
    }();
    EXPECT_EQ(captions, (QStringList{u"仓库"_s, u"标识(0-配件库 SBK-三包库 CCK-残次库)"_s, u"是否默认"_s}));
}

// Save, edit and delete on every kind; the refusals name the kind.
TEST_P(DictionaryWindowTest, EveryKindSavesEditsAndDeletes)
{
    for (const DictionaryKind& kind : dictionaryKinds()) {
        SCOPED_TRACE(kind.lx.toStdString());
        DictionaryKindTab& t = tab(kind.lx);
        // 13 is a valid rate but would break the 1-or-0 rule, while 1 satisfies that rule for the
        // kinds that have it. Kinds without a value edit ignore it.
        const QString bs = kind.extra == DictionaryExtra::TaxRate ? u"13"_s : u"1"_s;
        enter(t, {{}, bs, u"0"_s}, t.BtnSave);
        EXPECT_EQ(platform().messageTexts().back(), u"请输入您要保存的["_s + kind.lx + u"]名称!"_s);
        enter(t, {u"甲"_s, bs, u"0"_s}, t.BtnSave);
        enter(t, {u"乙"_s, bs, u"0"_s}, t.BtnSave);
        EXPECT_EQ(gridTexts(t), (QStringList{u"甲"_s, u"乙"_s}));

        // The current row decides what Edit changes: row 0 holds 甲, so the table reads 丙, 乙
        // afterwards, with the order by id unchanged.
        t.grid->setCurrentRow(0);
        enter(t, {{}, bs, u"0"_s}, t.BtnEdit);
        EXPECT_EQ(platform().messageTexts().back(), u"["_s + kind.lx + u"]不能为空!"_s);
        enter(t, {u"丙"_s, bs, u"0"_s}, t.BtnEdit);
        EXPECT_EQ(texts(kind.lx), (QStringList{u"丙"_s, u"乙"_s}));

        t.grid->setCurrentRow(1);
        // The question comes up inside the click, so its answer has to be waiting. Both clicks aim
        // at 乙 in row 1; the first is declined, the second removes it.
        platform().answer(MessageAnswer::No, kDeleteQuestion);
        QTest::mouseClick(t.BtnDelete, Qt::LeftButton);
        platform().answer(MessageAnswer::Yes, kDeleteQuestion);
        QTest::mouseClick(t.BtnDelete, Qt::LeftButton);
        EXPECT_EQ(texts(kind.lx), QStringList{u"丙"_s});
        EXPECT_EQ(gridTexts(t), QStringList{u"丙"_s});
    }
    EXPECT_EQ(count(u"SJWH005"_s), 0);  // the dictionary writes no log
}

// The entry itself is valid, so it is the lack of a current row that stops Edit. It must not fall
// back to inserting, hence the count of 0.
TEST_P(DictionaryWindowTest, EmptyGridEditsAndDeletesNothing)
{
    DictionaryKindTab& t = tab(u"产地"_s);
    enter(t, {u"广州"_s, {}, {}}, t.BtnEdit);
    QTest::mouseClick(t.BtnDelete, Qt::LeftButton);  // asks nothing
    EXPECT_EQ(count(u"JCDA002"_s), 0);
    EXPECT_TRUE(platform().messages().empty());
}

TEST_P(DictionaryWindowTest, DoubleClickCopiesTheRow)
{
    item(u"付款方式"_s, u"现金"_s, u"1"_s, u"1"_s);
    reload();
    DictionaryKindTab& t = tab(u"付款方式"_s);
    t.grid->setCurrentRow(0);
    // The signal is emitted by hand, with the row as its argument, instead of aiming a mouse at a
    // cell.
    Q_EMIT t.grid->rowDoubleClicked(0);
    EXPECT_EQ(t.mc->text(), u"现金"_s);
    EXPECT_EQ(t.bs->text(), u"1"_s);
    EXPECT_EQ(t.mc_mr->text(), u"1"_s);
}

// No row is planted and none may appear, so the count of 0 at the end shows that no Save got
// through. The store's text names the field [默认], the other kinds call it [是否默认].
TEST_P(DictionaryWindowTest, PaymentAndStoreRefusals)
{
    const struct {
        QString lx;
        DictionaryEntry entry;
        QString text;
    } cases[] = {
        {u"付款方式"_s, {u"现金"_s, u"2"_s, u"0"_s}, u"[标识]只能为 1 或 0 "_s},
        {u"付款方式"_s, {u"现金"_s, u""_s, u"0"_s}, u"[标识]只能为 1 或 0 "_s},
        {u"付款方式"_s, {u"现金"_s, u"1"_s, u"3"_s}, u"[是否默认]只能为 1 或 0 "_s},
        {u"发票类型"_s, {u"普票"_s, u"3"_s, u""_s}, u"[是否默认]只能为 1 或 0 "_s},
        {u"仓库"_s, {u"总库"_s, {}, u"5"_s}, u"[默认]只能为 1 或 0 "_s},
    };
    for (const auto& c : cases) {
        DictionaryKindTab& t = tab(c.lx);
        for (QPushButton* button : {t.BtnSave, t.BtnEdit}) {
            enter(t, c.entry, button);
            EXPECT_EQ(platform().messageTexts().back(), c.text);
            EXPECT_EQ(platform().messages().back().icon, MessageIcon::Information);
        }
    }
    EXPECT_EQ(count(u"JCDA002"_s), 0);
}

// An invoice kind's tax rate is a number from 0 to 100, on save and on edit.
TEST_P(DictionaryWindowTest, TaxRateRefusals)
{
    const qint64 id = item(u"发票类型"_s, u"普票"_s, u"3"_s, u"0"_s);
    reload();
    DictionaryKindTab& t = tab(u"发票类型"_s);
    const struct {
        QString rate;
        bool accepted;
    } cases[] = {{u"abc"_s, false}, {u"-1"_s, false}, {u"101"_s, false},
                 {u"0"_s, true},    {u"17"_s, true},  {u"100"_s, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate.toStdString());
        // The record keeps the messages of earlier rates, so each round compares only what was
        // added after this point: nothing for an accepted rate, two refusals for a bad one, from
        // Save and from Edit.
        const size_t before = platform().messages().size();
        enter(t, {u"增值税票"_s, c.rate, u"0"_s}, t.BtnSave);
        // New rows are listed after the planted one, so row 0 remains the row whose id is read
        // back below.
        t.grid->setCurrentRow(0);
        enter(t, {u"普票"_s, c.rate, u"0"_s}, t.BtnEdit);
        if (c.accepted) {
            EXPECT_EQ(platform().messages().size(), before);
            EXPECT_EQ(db().scalar(u"SELECT bs FROM JCDA002 WHERE id = :id"_s, {{u"id"_s, id}}).toString(), c.rate);
        } else {
            EXPECT_EQ(platform().messageTexts().mid(int(before)),
                      QStringList(2, u"[税率]填写的不正确,请重新输入!"_s));
        }
    }
    EXPECT_EQ(count(u"JCDA002"_s), 4);  // the first row and the three accepted saves
}

// The payment value takes digits only: 1a-.2 leaves 12. The tax rate also takes a leading minus
// and one point: of -1x3.5.-7 the x, the second point and the later minus are dropped, which
// leaves -13.57. The filter does not judge the range; that is left to the buttons.
TEST_P(DictionaryWindowTest, KeysOfTheValueEdits)
{
    DictionaryKindTab& payment = tab(u"付款方式"_s);
    QTest::keyClicks(payment.bs, u"1a-.2"_s);
    EXPECT_EQ(payment.bs->text(), u"12"_s);
    QTest::keyClick(payment.bs, Qt::Key_Backspace);
    EXPECT_EQ(payment.bs->text(), u"1"_s);
    DictionaryKindTab& invoice = tab(u"发票类型"_s);
    QTest::keyClicks(invoice.bs, u"-1x3.5.-7"_s);
    EXPECT_EQ(invoice.bs->text(), u"-13.57"_s);
    QTest::keyClicks(invoice.mc_mr, u"y1"_s);
    EXPECT_EQ(invoice.mc_mr->text(), u"1"_s);
}

// No saves the new item without the default mark, Yes moves the mark to it. The grid therefore
// ends with 普票, 收据 and 增值税票 in rows 0 to 2, and the row numbers below depend on that.
TEST_P(DictionaryWindowTest, SecondDefaultAsksWhichStays)
{
    item(u"发票类型"_s, u"普票"_s, u"3"_s, u"1"_s);
    reload();
    DictionaryKindTab& t = tab(u"发票类型"_s);
    const QString saveQuestion = u"发票类型中己经有一个默认值,你是把新增项设为默认值还是保留还有默认值?\n\n"
                                 u"是-新增项设为默认值  否-保留还有默认值"_s;
    platform().answer(MessageAnswer::No, saveQuestion);
    enter(t, {u"收据"_s, u"0"_s, u"1"_s}, t.BtnSave);
    EXPECT_EQ(defaults(u"发票类型"_s), QStringList{u"普票"_s});
    platform().answer(MessageAnswer::Yes, saveQuestion);
    enter(t, {u"增值税票"_s, u"17"_s, u"1"_s}, t.BtnSave);
    EXPECT_EQ(defaults(u"发票类型"_s), QStringList{u"增值税票"_s});
    EXPECT_EQ(platform().messages().back().icon, MessageIcon::Question);

    // Editing the default itself asks nothing; editing another one asks the edit question.
    t.grid->setCurrentRow(2);
    enter(t, {u"增值税票"_s, u"13"_s, u"1"_s}, t.BtnEdit);
    // The two messages are the questions of the two saves, so the edit of the default added none.
    EXPECT_EQ(platform().messages().size(), 2u);
    t.grid->setCurrentRow(0);
    platform().answer(MessageAnswer::Yes,
                      u"发票类型中己经有一个默认值,您是否把你正在修改的此项设为默认值?\n\n是-设为默认值  否-不设为默认值"_s);
    enter(t, {u"普票"_s, u"3"_s, u"1"_s}, t.BtnEdit);
    EXPECT_EQ(defaults(u"发票类型"_s), QStringList{u"普票"_s});
}

TEST_P(DictionaryWindowTest, StoresKeepTheirKindAndBuiltInsStay)
{
    // bs marks these two as built-in and ck_bs holds their kind. They are planted directly because
    // a store written through the window becomes an ordinary one.
    insert(u"JCDA002"_s, {{u"lx"_s, u"仓库"_s}, {u"mc"_s, u"三包库"_s}, {u"bs"_s, u"1"_s}, {u"ck_bs"_s, kWarrantyStore}});
    insert(u"JCDA002"_s, {{u"lx"_s, u"仓库"_s}, {u"mc"_s, u"残次库"_s}, {u"bs"_s, u"1"_s}, {u"ck_bs"_s, kDefectiveStore}});
    reload();
    DictionaryKindTab& t = tab(u"仓库"_s);
    enter(t, {u"总库"_s, {}, u"1"_s}, t.BtnSave);
    ASSERT_EQ(t.grid->recordCount(), 3);
    EXPECT_EQ(t.grid->footerText(0), u"记录数(3)"_s);
    const int kindColumn = t.grid->columnOf(u"ck_bs"_s);
    EXPECT_EQ(t.grid->model().index(0, kindColumn).data().toString(), kWarrantyStore);
    EXPECT_EQ(t.grid->model().index(1, kindColumn).data().toString(), kDefectiveStore);
    EXPECT_EQ(t.grid->model().index(2, kindColumn).data().toString(), kOrdinaryStore);

    // No answer is queued for these rows: the refusal takes the place of the delete question.
    for (int row : {0, 1}) {
        t.grid->setCurrentRow(row);
        QTest::mouseClick(t.BtnDelete, Qt::LeftButton);
        EXPECT_EQ(platform().messageTexts().back(), u"标识为SBK和CCK是系统内置仓库,不能删除!"_s);
    }
    t.grid->setCurrentRow(2);
    platform().answer(MessageAnswer::Yes, kDeleteQuestion);
    QTest::mouseClick(t.BtnDelete, Qt::LeftButton);
    EXPECT_EQ(texts(u"仓库"_s), (QStringList{u"三包库"_s, u"残次库"_s}));
}

TEST_P(DictionaryWindowTest, OnlyTheTenantsItems)
{
    item(u"车型"_s, u"他家车型"_s, {}, {}, kOtherTenant);
    item(u"仓库"_s, u"他家库"_s, u"0"_s, u"1"_s, kOtherTenant);
    item(u"车型"_s, u"本店车型"_s);
    reload();
    EXPECT_EQ(gridTexts(tab(u"车型"_s)), QStringList{u"本店车型"_s});
    // The other tenant's default is no default of ours: no question.
    DictionaryKindTab& stores = tab(u"仓库"_s);
    enter(stores, {u"总库"_s, {}, u"1"_s}, stores.BtnSave);
    EXPECT_TRUE(platform().messages().empty());
    // Read without a tenant condition, to show that the new default left the other tenant's mark
    // in place.
    EXPECT_EQ(column(u"SELECT mc FROM JCDA002 WHERE mc_mr = '1' ORDER BY id"_s, u"mc"_s),
              (QStringList{u"他家库"_s, u"总库"_s}));
}

AXLE_ON_BOTH_ENGINES(DictionaryWindowTest);

}  // namespace
}  // namespace axle::test
