#include "catalogue/PartsPartnersFixture.h"

#include "common/TextRoutines.h"
#include "stock/OpeningStockCommands.h"
#include "stock/StockPopups.h"
#include "stock/TForm_jcda_qckcda_edit.h"
#include "stock/TForm_jcda_qckcda_search.h"
#include "stock/TForm_jcda_qckcdj.h"
#include "shell/MenuCommands.h"
#include "support/PrintProgress.h"

#include <QTest>

namespace axle::test {
namespace {

using namespace axle::catalogue;
using namespace axle::stock;
using namespace Qt::StringLiterals;

class OpeningStockWindowTest : public PartsPartnersTest {
protected:
    void TearDown() override
    {
        partNameLookupOpener.install({});
        PartsPartnersTest::TearDown();
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Types one part into the entry fields.
    static void typePart(TForm_jcda_qckcdj& w, const QString& name, const QString& quantity)
    {
        w.pjbm->setText(u"P01"_s);
        w.pjmc->setText(name);
        w.cx->setEditText(u"捷达"_s);
        w.cd->setEditText(u"长春"_s);
        w.ck->setEditText(u"一号库"_s);
        w.sl->setText(quantity);
        w.jhdj->setText(u"10"_s);
        w.wbdj->setText(u"1.5"_s);
        w.bz->setText(u"期初"_s);
    }

    qint64 stockRow(const QString& openingMark, const QString& name = u"刹车片"_s)
    {
        return insert(u"KCGL001"_s, {{u"pjbm"_s, u"P01"_s},
                                     {u"pjmc"_s, name},
                                     {u"pjmc_jm"_s, PinyinInitials(name)},
                                     {u"cx"_s, u"捷达"_s},
                                     {u"cd"_s, u"长春"_s},
                                     {u"ck"_s, u"一号库"_s},
                                     {u"qckc_bs"_s, openingMark},
                                     {u"sl"_s, 3},
                                     {u"qcsl"_s, 3},
                                     {u"jhdj"_s, 10}});
    }

    static QString focusName(const QWidget& window)
    {
        return window.focusWidget() ? window.focusWidget()->objectName() : QString();
    }
};

TEST_P(OpeningStockWindowTest, SaveWritesAnOpeningRowListsItAndClearsTheEntry)
{
    insert(u"KCGL001"_s, {{u"pjmc"_s, u"别家"_s}, {u"SOFT_ZFDMC"_s, kOtherTenant}});  // another tenant's stock
    TForm_jcda_qckcdj w;
    w.show();
    EXPECT_EQ(w.windowTitle(), u"期初库存登记"_s);
    EXPECT_TRUE(w.Btn_save->isEnabled());
    EXPECT_FALSE(w.GridEh_qckc->isOpen());

    typePart(w, u"刹车片"_s, u"4"_s);
    EXPECT_EQ(w.pjmc_jm->text(), u"SCP"_s);
    click(w.Btn_save);

    ASSERT_EQ(count(u"KCGL001"_s, u"SOFT_ZFDMC = 'TARNIK'"_s), 1);
    const Row saved = db().rows(u"SELECT * FROM KCGL001 WHERE SOFT_ZFDMC = 'TARNIK'"_s).front();
    EXPECT_EQ(saved.value("qckc_bs").toString(), u"1"_s);
    EXPECT_DOUBLE_EQ(saved.value("sl").toDouble(), 4);
    EXPECT_DOUBLE_EQ(saved.value("qcsl").toDouble(), 4);
    EXPECT_DOUBLE_EQ(saved.value("wbdj").toDouble(), 1.5);
    EXPECT_EQ(saved.value("cx_jm").toString(), u"JD"_s);
    EXPECT_EQ(saved.value("pjmc_jm").toString(), u"SCP"_s);
    EXPECT_EQ(saved.value("bz").toString(), u"期初"_s);
    EXPECT_EQ(saved.value("ck_bs").toString(), u"0"_s);
    EXPECT_EQ(saved.value("sys_name").toString(), context().CurrentUserName);

    ASSERT_EQ(w.GridEh_qckc->recordCount(), 1);
    EXPECT_EQ(w.GridEh_qckc->footerText(0), u"记录数(1)"_s);
    EXPECT_EQ(w.GridEh_qckc->footerText(w.GridEh_qckc->columnOf(u"qcjhje"_s)), u"40.00"_s);
    EXPECT_TRUE(w.pjmc->text().isEmpty());
    EXPECT_TRUE(w.ck->currentText().isEmpty());
    EXPECT_TRUE(platform().messages().empty());
}

TEST_P(OpeningStockWindowTest, SaveRefusesMissingNameZeroQuantityAndAPartAlreadyInStock)
{
    stockRow(u"1"_s);
    const struct {
        const char* name;
        const char* quantity;
        const char* text;
        const char* focus;
    } cases[] = {
        {"  ", "4", "[配件名称]不能为空!", "pjmc"},
        {"刹车片", "0", "入库[数量]不能为零!", "sl"},
        {"刹车片", "", "入库[数量]不能为零!", "sl"},
        {"刹车片", "2", "您期初库存中己录入相同配件,不能再录入!", nullptr},
    };
    TForm_jcda_qckcdj w;
    w.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        typePart(w, QString::fromUtf8(c.name), QString::fromLatin1(c.quantity));
        click(w.Btn_save);
        ASSERT_FALSE(platform().messageTexts().isEmpty());
        EXPECT_EQ(platform().messageTexts().back(), QString::fromUtf8(c.text));
        if (c.focus) {
            EXPECT_EQ(focusName(w), QString::fromLatin1(c.focus));
        }
        EXPECT_TRUE(w.isVisible());
    }
    EXPECT_EQ(count(u"KCGL001"_s), 1);
    // Another store is another holding.
    typePart(w, u"刹车片"_s, u"2"_s);
    w.ck->setEditText(u"二号库"_s);
    click(w.Btn_save);
    EXPECT_EQ(count(u"KCGL001"_s), 2);
}

TEST_P(OpeningStockWindowTest, AnyOtherStockRowOrTheCloseOutClosesEntryButNotTheList)
{
    const struct {
        const char* name;
        const char* otherRow;  // qckc_bs of a stock row already there; null: none
        const char* closeOut;  // csh_kc
        bool saveOpen, editOpen;
        bool closedMessage;
    } cases[] = {
        {"receipt row", "0", "N", false, true, true},
        {"opening rows only", "1", "N", true, true, false},
        {"close-out", nullptr, "Y", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(u"DELETE FROM KCGL001"_s);
        if (c.otherRow) stockRow(QString::fromLatin1(c.otherRow), u"机油"_s);
        db().exec(u"UPDATE SJWH003 SET csh_kc = :flag"_s, {{u"flag"_s, QString::fromLatin1(c.closeOut)}});
        reloadParameters();
        const std::size_t before = platform().messages().size();
        TForm_jcda_qckcdj w;
        w.show();
        EXPECT_EQ(w.Btn_save->isEnabled(), c.saveOpen);
        EXPECT_EQ(w.BtnEdit->isEnabled(), c.editOpen);
        EXPECT_EQ(w.BtnDelete->isEnabled(), c.editOpen);
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{w.BtnSearch, w.BtnXls, w.BtnPrint})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        const QStringList texts = platform().messageTexts().mid(qsizetype(before));
        EXPECT_EQ(texts, c.closedMessage ? QStringList{u"您己从入库单中做配件入库处理,期初库存不能再录入!"_s} : QStringList{});
        // Alt+S on a closed entry writes nothing.
        typePart(w, u"刹车片"_s, u"1"_s);
        w.Btn_saveClick();
        EXPECT_EQ(count(u"KCGL001"_s, u"pjmc = '刹车片'"_s), c.saveOpen ? 1 : 0);
    }
}

TEST_P(OpeningStockWindowTest, MissingRightsDisableTheirButtons)
{
    setRights(u"*qx36@,*qx38@"_s);
    TForm_jcda_qckcdj w;
    w.show();
    for (QToolButton* b : {w.BtnSearch, w.BtnEdit, w.BtnDelete, w.BtnXls, w.BtnPrint})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w.Btn_save->isEnabled());
    EXPECT_TRUE(w.BtnExit->isEnabled());
}

TEST_P(OpeningStockWindowTest, EditFromTheListReloadsItAndDeleteAsksAndLogs)
{
    const qint64 id = stockRow(u"1"_s);
    TForm_jcda_qckcdj w;
    w.show();
    w.qckc_fresh();
    ASSERT_EQ(w.GridEh_qckc->recordCount(), 1);

    platform().onModal<TForm_jcda_qckcda_edit>([&](TForm_jcda_qckcda_edit& editor) {
        EXPECT_EQ(editor.windowTitle(), u"期初库存修改"_s);
        EXPECT_EQ(editor.LineEditRowId, id);
        EXPECT_EQ(editor.LineEditTarget, LineEditKind::OpeningStock);
        EXPECT_EQ(editor.sl->text(), u"3.00"_s);
        EXPECT_EQ(editor.cd->currentText(), u"长春"_s);
        editor.sl->setText(u"6"_s);
        click(editor.Btn_edit);
    });
    Q_EMIT w.GridEh_qckc->rowDoubleClicked(0);
    EXPECT_DOUBLE_EQ(w.GridEh_qckc->value(u"qcsl"_s).toDouble(), 6);  // the list was reloaded
    EXPECT_EQ(w.GridEh_qckc->footerText(w.GridEh_qckc->columnOf(u"qcjhje"_s)), u"60.00"_s);

    platform().answer(MessageAnswer::No, u"您确定要删除此条记录吗？"_s);
    click(w.BtnDelete);
    EXPECT_EQ(count(u"KCGL001"_s), 1);
    platform().answer(MessageAnswer::Yes, u"您确定要删除此条记录吗？"_s);
    click(w.BtnDelete);
    EXPECT_EQ(count(u"KCGL001"_s), 0);
    EXPECT_EQ(w.GridEh_qckc->recordCount(), 0);
    EXPECT_EQ(logDescriptions(), QStringList{u"删除:删除期初库存,配件名称为[刹车片]"_s});

    // An empty list opens no editor and asks nothing.
    click(w.BtnEdit);
    click(w.BtnDelete);
    EXPECT_EQ(platform().shownWindows().size(), 1u);
}

TEST_P(OpeningStockWindowTest, SearchRebuildsTheListFromItsFields)
{
    stockRow(u"1"_s, u"刹车片"_s);
    stockRow(u"1"_s, u"机油"_s);
    stockRow(u"0"_s, u"刹车盘"_s);  // not an opening row
    const struct {
        const char* field;
        const char* text;
        QStringList names;
    } cases[] = {
        {"pjmc", "sc", {u"刹车片"_s}},
        {"pjmc", "油", {u"机油"_s}},
        {"pjbm", "P0", {u"刹车片"_s, u"机油"_s}},
        {"cx", "桑塔纳", {}},
        {"ck", "一号", {u"刹车片"_s, u"机油"_s}},
        {"", "", {u"刹车片"_s, u"机油"_s}},
    };
    TForm_jcda_qckcdj w;
    w.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        platform().onModal<TForm_jcda_qckcda_search>([&](TForm_jcda_qckcda_search& s) {
            EXPECT_EQ(s.windowTitle(), u"查询"_s);
            const QString field = QString::fromLatin1(c.field);
            const QString text = QString::fromUtf8(c.text);
            if (field == u"pjmc"_s) s.pjmc->setText(text);
            if (field == u"pjbm"_s) s.pjbm->setText(text);
            if (field == u"cx"_s) s.cx->setEditText(text);
            if (field == u"ck"_s) s.ck->setEditText(text);
            closeLookupList();
            click(s.Btn_cx);
            EXPECT_FALSE(s.isVisible());
        });
        click(w.BtnSearch);
        QStringList names;
        for (int row = 0; row < w.GridEh_qckc->recordCount(); ++row)
            names << w.GridEh_qckc->value(row, u"pjmc"_s).toString();
        EXPECT_EQ(names, c.names);
    }
}

TEST_P(OpeningStockWindowTest, PrintPutsOutTheListAsShown)
{
    stockRow(u"1"_s);
    TForm_jcda_qckcdj w;
    w.show();
    click(w.BtnPrint);
    EXPECT_TRUE(platform().reports().empty());  // nothing listed yet
    w.qckc_fresh();
    click(w.BtnPrint);
    ASSERT_EQ(platform().reports().size(), 1u);
    EXPECT_TRUE(platform().reports().back().plainText.contains(u"刹车片"_s));
    EXPECT_TRUE(platform().reports().back().plainText.contains(u"记录数(1)"_s));
}

// A long list's print shows its progress, captioned by the window's title,
// its rows read as the grid fetches them, and stops at "取消".
TEST_P(OpeningStockWindowTest, ALongListsPrintShowsItsProgressAndItsCancelPrintsNothing)
{
    TForm_jcda_qckcdj w;
    w.show();
    const auto listed = [&](int rows) {
        db().exec(u"DELETE FROM KCGL001"_s);
        db().exec(
            u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            u"INSERT INTO KCGL001 (pjbm, pjmc, qckc_bs, sl, qcsl, jhdj, SOFT_ZFDMC) "
            u"SELECT 'P' || i, '刹车片', '1', 3, 3, 10, :t FROM n"_s.arg(rows),
            {{u"t"_s, context().TenantCode}});
        w.GridEh_qckc->closeQuery();
        w.qckc_fresh();
        ASSERT_EQ(w.GridEh_qckc->recordCount(), rows);
    };
    expectPrintProgress(
        u"期初库存登记"_s, listed, [&] { click(w.BtnPrint); }, [](int rows) { return u"记录数(%1)"_s.arg(rows); });
}

TEST_P(OpeningStockWindowTest, EnterInTheEmptyNameOpensTheNameLookupAndItsPickLandsInTheName)
{
    int opened = 0;
    partNameLookupOpener.install([&] {
        ++opened;
        return std::optional<QString>(u"刹车片"_s);
    });
    TForm_jcda_qckcdj w;
    w.show();
    w.activateWindow();
    w.pjmc->setFocus();
    QTest::keyClick(w.pjmc, Qt::Key_Return);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w.pjmc->text(), u"刹车片"_s);
    EXPECT_EQ(w.pjmc_jm->text(), u"SCP"_s);
    EXPECT_FALSE(w.pjmc_wbjm->text().isEmpty());
    // Enter in a filled name edit only moves on.
    w.pjmc->setFocus();
    QTest::keyClick(w.pjmc, Qt::Key_Return);
    EXPECT_EQ(opened, 1);
}

TEST_P(OpeningStockWindowTest, MenuItemOpensTheWindow)
{
    registerOpeningStockCommands();
    platform().onModal<TForm_jcda_qckcdj>([](TForm_jcda_qckcdj& w) { w.reject(); });
    menuCommand(u"D2_5"_s)(MenuPass{});
    ASSERT_EQ(platform().shownWindows().size(), 1u);
    EXPECT_EQ(platform().shownWindows().front().title, u"期初库存登记"_s);
    registerMenuCommand(u"D2_5"_s, {});
}

AXLE_ON_BOTH_ENGINES(OpeningStockWindowTest);

}  // namespace
}  // namespace axle::test
