/*
 * Checks the part name lookup, the purchase history and the voucher lines viewer, each by seeding
 * tables, setting a search text or presets and comparing what the list shows, order included. Some
 * tests build the windows directly; others go through the openers that registerPurchasePopups()
 * fills, as the opening stock window does. In those the modal handler must be queued before the
 * key press or open() call that brings the window up.
 */
#include "catalogue/PartsPartnersFixture.h"

#include "stock/StockPopups.h"
#include "stock/TForm_jcda_qckcdj.h"
#include "purchasing/PurchasePopupCommands.h"
#include "purchasing/TForm_jhgl_pjmx.h"
#include "purchasing/TForm_jhgl_rkd_lscx.h"
#include "purchasing/TForm_jhgl_rkd_pjcx.h"

#include <QTest>

namespace axle::test {
namespace {

using namespace axle::catalogue;
using namespace axle::stock;
using namespace axle::purchasing;
using namespace Qt::StringLiterals;

HistoryPresets presets(const QString& gysmc, const QString& pjbm, const QString& pjmc, const QString& ck = {})
{
    HistoryPresets p;
    p.gysmc = gysmc;
    p.pjbm = pjbm;
    p.pjmc = pjmc;
    p.ck = ck;
    return p;
}

class PurchasePopupsTest : public PartsPartnersTest {
protected:
    void TearDown() override
    {
        // The openers outlive a single test, so they are emptied here; otherwise a later test
        // would find the popups registered without having asked for them.
        partNameLookupOpener.install({});
        purchaseHistoryOpener.install({});
        PartsPartnersTest::TearDown();
    }

    void partName(const QString& name, const QString& pinyin, const QString& wubi = {})
    {
        insert(u"JCDA003"_s, {{u"pjmc"_s, name}, {u"pjmc_jm"_s, pinyin}, {u"pjmc_wbjm"_s, wubi}});
    }

    static QStringList listed(const TForm_jhgl_rkd_pjcx& lookup)
    {
        QStringList names;
        for (int i = 0; i < lookup.GridEh_pjmc->count(); ++i) names << lookup.GridEh_pjmc->item(i)->text();
        return names;
    }

    // A purchase voucher, current (JHGL001/2) or archived (JHGL004/5), with one line.
    void voucherLine(bool archived, const QString& ywdh, const QString& ywrq, const QString& supplier,
                     const QString& part, const QString& store = u"一号库"_s)
    {
        // The header is written once per number, so repeated calls with the same number add lines
        // to one voucher.
        if (count(archived ? u"JHGL004"_s : u"JHGL001"_s, u"ywdh = :ywdh"_s, {{u"ywdh"_s, ywdh}}) == 0)
            insert(archived ? u"JHGL004"_s : u"JHGL001"_s,
                   {{u"ywdh"_s, ywdh}, {u"ywrq"_s, ywrq}, {u"gysmc"_s, supplier}, {u"rk_bs"_s, u"2"_s}});
        // Every line gets the code P01 whatever its part, so a search for P01 and 刹车片 can leave
        // out a 机油 line only by its name.
        Binds line{{u"ywdh"_s, ywdh}, {u"pjbm"_s, u"P01"_s}, {u"pjmc"_s, part}, {u"ck"_s, store}, {u"sl"_s, 1}};
        // Archived ids of their own, after the current ones.
        if (archived) line.insert(u"id"_s, 100 + count(u"JHGL005"_s));
        insert(archived ? u"JHGL005"_s : u"JHGL002"_s, line);
    }

    static QStringList column(const DataGrid& grid, const QString& field)
    {
        QStringList values;
        for (int row = 0; row < grid.recordCount(); ++row) values << grid.value(row, field).toString();
        return values;
    }
};

TEST_P(PurchasePopupsTest, NameLookupListsNamesBeginningWithTheTextOrItsInitials)
{
    partName(u"刹车片"_s, u"SCP"_s, u"RAT"_s);
    partName(u"刹车盘"_s, u"SCP"_s);
    partName(u"机油"_s, u"JY"_s);
    // Its initials would match "sc" and its name begins with 刹车, so its absence from the results
    // shows that the lookup keeps to the current tenant.
    insert(u"JCDA003"_s, {{u"pjmc"_s, u"刹车线"_s}, {u"pjmc_jm"_s, u"SCX"_s}, {u"SOFT_ZFDMC"_s, kOtherTenant}});
    // Small letters match codes stored in capitals, and "ra" finds 刹车片 through its third column,
    // RAT. A percent sign is taken literally instead of matching everything, and an empty text
    // lists nothing rather than all names.
    const struct {
        const char* text;
        QStringList names;
    } cases[] = {
        {"sc", {u"刹车片"_s, u"刹车盘"_s}},
        {"SCP", {u"刹车片"_s, u"刹车盘"_s}},
        {"刹车片", {u"刹车片"_s}},
        {"ra", {u"刹车片"_s}},
        {"CP", {}},  // inside, not at the start
        {"%", {}},
        {"", {}},
    };
    // One window serves all cases, so each new text must also clear the names left by the one
    // before.
    TForm_jhgl_rkd_pjcx lookup;
    lookup.show();
    EXPECT_EQ(lookup.windowTitle(), u"配件名称查询"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        lookup.Edit_jm->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(listed(lookup), c.names);
    }
}

TEST_P(PurchasePopupsTest, NameLookupListsTheFirstNamesThatFitOnTheList)
{
    QStringList names;
    // Two padded digits, 刹车00 to 刹车59, make the order of the names the same as the order of the
    // numbers.
    for (int i = 0; i < 60; ++i) names << u"刹车%1"_s.arg(i, 2, 10, QLatin1Char('0'));
    // Names go in backwards, so insertion order cannot pass for sorting. The codes are not padded:
    // sorted by code, SC10 would come before SC2, so the "sc" search also has to sort by name.
    for (qsizetype i = names.size() - 1; i >= 0; --i) partName(names.at(i), u"SC%1"_s.arg(i));
    TForm_jhgl_rkd_pjcx lookup;
    lookup.show();
    for (const char* text : {"刹车", "sc"}) {
        SCOPED_TRACE(text);
        lookup.Edit_jm->setText(QString::fromUtf8(text));
        const QStringList shown = listed(lookup);
        // The list must be cut short of all 60 names. An empty list would get past this check and
        // the next, but not the height check that follows them.
        ASSERT_LT(shown.size(), names.size());
        EXPECT_EQ(shown, names.mid(0, shown.size()));
        // The list is filled to its bottom.
        EXPECT_GE(shown.size() * lookup.GridEh_pjmc->sizeHintForRow(0), lookup.GridEh_pjmc->viewport()->height());
    }
}

TEST_P(PurchasePopupsTest, KeysInTheListEditTheSearchTextAndEnterPicksIntoTheOpeningStockWindow)
{
    partName(u"刹车片"_s, u"SCP"_s);
    partName(u"机油"_s, u"JY"_s);
    registerPurchasePopups();
    TForm_jcda_qckcdj opening;
    opening.show();
    opening.activateWindow();
    opening.pjmc->setFocus();
    // The keys go to the list, not to the edit field, and must still change the search text. With
    // 机油 stored as JY, "jx" finds nothing and removing the x leaves "j", which finds it. Return
    // then picks that name although the test selected no row.
    platform().onModal<TForm_jhgl_rkd_pjcx>([](TForm_jhgl_rkd_pjcx& lookup) {
        lookup.activateWindow();
        lookup.GridEh_pjmc->setFocus();
        QTest::keyClick(lookup.GridEh_pjmc, Qt::Key_Backspace);  // nothing to remove
        EXPECT_TRUE(lookup.Edit_jm->text().isEmpty());
        QTest::keyClick(lookup.GridEh_pjmc, Qt::Key_Return);  // no list: no pick
        EXPECT_TRUE(lookup.isVisible());
        QTest::keyClicks(lookup.GridEh_pjmc, "jx");
        EXPECT_EQ(lookup.Edit_jm->text(), u"jx"_s);
        EXPECT_TRUE(listed(lookup).isEmpty());
        QTest::keyClick(lookup.GridEh_pjmc, Qt::Key_Backspace);
        EXPECT_EQ(lookup.Edit_jm->text(), u"j"_s);
        EXPECT_EQ(listed(lookup), QStringList{u"机油"_s});
        QTest::keyClick(lookup.GridEh_pjmc, Qt::Key_Return);
        EXPECT_FALSE(lookup.isVisible());
    });
    QTest::keyClick(opening.pjmc, Qt::Key_Return);

    EXPECT_EQ(opening.pjmc->text(), u"机油"_s);
    EXPECT_EQ(opening.pjmc_jm->text(), u"JY"_s);
    // The name was seeded without this code, so the value cannot have come from the stored row.
    EXPECT_FALSE(opening.pjmc_wbjm->text().isEmpty());
}

TEST_P(PurchasePopupsTest, TheLookupHandsBackItsPickAndNothingWhenClosedWithoutOne)
{
    partName(u"刹车片"_s, u"SCP"_s);
    const struct {
        const char* typed;
        std::optional<QString> picked;
    } cases[] = {{"s", u"刹车片"_s}, {"x", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        platform().onModal<TForm_jhgl_rkd_pjcx>([&c](TForm_jhgl_rkd_pjcx& lookup) {
            lookup.Edit_jm->setText(QString::fromLatin1(c.typed));
            QTest::keyClick(lookup.Edit_jm, Qt::Key_Return);
            // The window stays open exactly when no pick is expected: "x" matches nothing and the
            // empty text lists nothing.
            EXPECT_EQ(lookup.isVisible(), !c.picked);  // nothing listed: no pick
            // Return did not end the window in these cases, so it is rejected here to let
            // pickPartName() come back with no value.
            if (lookup.isVisible()) lookup.reject();
        });
        EXPECT_EQ(pickPartName(), c.picked);
    }
}

TEST_P(PurchasePopupsTest, OpeningStockWindowOpensTheRealLookupOnceThePopupsAreRegistered)
{
    partName(u"刹车片"_s, u"SCP"_s);
    registerPurchasePopups();
    TForm_jcda_qckcdj opening;
    opening.show();
    opening.activateWindow();
    opening.pjmc->setFocus();
    platform().onModal<TForm_jhgl_rkd_pjcx>([](TForm_jhgl_rkd_pjcx& lookup) {
        lookup.Edit_jm->setText(u"SC"_s);
        // The signal is emitted directly, so no mouse position is needed, but the text must be set
        // first because item(0) exists only once the list is filled.
        Q_EMIT lookup.GridEh_pjmc->itemDoubleClicked(lookup.GridEh_pjmc->item(0));
    });
    QTest::keyClick(opening.pjmc, Qt::Key_Return);
    EXPECT_EQ(opening.pjmc->text(), u"刹车片"_s);
}

TEST_P(PurchasePopupsTest, HistoryListsCurrentAndArchivedLinesByPresetsSupplierAndDates)
{
    voucherLine(false, u"RK-000001"_s, u"2024-03-01"_s, u"甲商"_s, u"刹车片"_s);
    voucherLine(false, u"RK-000002"_s, u"2024-03-10"_s, u"乙商"_s, u"刹车片"_s, u"二号库"_s);
    voucherLine(true, u"RK-000003"_s, u"2024-01-05"_s, u"甲商"_s, u"刹车片"_s);
    voucherLine(false, u"RT-000001"_s, u"2024-03-12"_s, u"甲商"_s, u"机油"_s);
    // This voucher of another tenant fits the part and date cases, yet its number appears in no
    // expected list.
    insert(u"JHGL001"_s, {{u"ywdh"_s, u"RK-000009"_s}, {u"ywrq"_s, u"2024-03-01"_s}, {u"SOFT_ZFDMC"_s, kOtherTenant}});
    insert(u"JHGL002"_s, {{u"ywdh"_s, u"RK-000009"_s}, {u"pjmc"_s, u"刹车片"_s}, {u"SOFT_ZFDMC"_s, kOtherTenant}});
    // A null date leaves its box unticked. Both ends of a range count: 03-01 to 03-10 finds the
    // vouchers of both days. A start date alone means that one day, while an end date alone means
    // everything up to it, archive included. Current vouchers come before archived ones, so
    // RK-000003 stands last despite its January date.
    const struct {
        const char* name;
        HistoryPresets presets;
        const char *from, *to;
        QStringList numbers;
    } cases[] = {
        {"nothing set", {}, nullptr, nullptr, {u"RK-000001"_s, u"RK-000002"_s, u"RT-000001"_s, u"RK-000003"_s}},
        {"part", presets({}, u"P01"_s, u"刹车片"_s), nullptr, nullptr, {u"RK-000001"_s, u"RK-000002"_s, u"RK-000003"_s}},
        {"supplier and store", presets(u"甲商"_s, {}, u"刹车片"_s, u"一号库"_s), nullptr, nullptr,
         {u"RK-000001"_s, u"RK-000003"_s}},
        {"from and to", {}, "2024-03-01", "2024-03-10", {u"RK-000001"_s, u"RK-000002"_s}},
        {"that day", {}, "2024-03-10", nullptr, {u"RK-000002"_s}},
        {"up to", {}, nullptr, "2024-03-01", {u"RK-000001"_s, u"RK-000003"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TForm_jhgl_rkd_lscx history;
        history.PurchaseHistoryPresets = c.presets;
        history.CheckBox_ywrq1->setChecked(c.from != nullptr);
        history.CheckBox_ywrq2->setChecked(c.to != nullptr);
        if (c.from) history.ywrq1->setDate(QDate::fromString(QString::fromLatin1(c.from), Qt::ISODate));
        if (c.to) history.ywrq2->setDate(QDate::fromString(QString::fromLatin1(c.to), Qt::ISODate));
        // Typed before the query to show that the presets win, even when their supplier is empty.
        // If this text survived, the first case would list RK-000002 alone.
        history.gysmc->setText(u"乙商"_s);  // replaced by the preset
        QTest::mouseClick(history.Btn_cx, Qt::LeftButton);
        EXPECT_EQ(history.gysmc->text(), c.presets.gysmc);
        EXPECT_EQ(column(*history.GridEh_lscx, u"ywdh"_s), c.numbers);
    }
}

TEST_P(PurchasePopupsTest, HistoryOpensQueriedWithBothDatesUntickedAroundToday)
{
    // This line lies years before the default dates, so finding it shows that unticked dates do
    // not filter. The other line lies within them and is dropped for its part name.
    voucherLine(false, u"RK-000001"_s, u"2020-01-01"_s, u"甲商"_s, u"刹车片"_s);
    voucherLine(false, u"RK-000002"_s, u"2024-03-10"_s, u"乙商"_s, u"机油"_s);
    registerPurchasePopups();
    platform().onModal<TForm_jhgl_rkd_lscx>([](TForm_jhgl_rkd_lscx& history) {
        EXPECT_EQ(history.windowTitle(), u"入库历史"_s);
        EXPECT_EQ(history.ywrq1->date(), QDate(2024, 2, 15));
        EXPECT_EQ(history.ywrq2->date(), QDate(2024, 3, 15));
        EXPECT_FALSE(history.CheckBox_ywrq1->isChecked());
        EXPECT_FALSE(history.CheckBox_ywrq2->isChecked());
        EXPECT_EQ(column(*history.GridEh_lscx, u"ywdh"_s), QStringList{u"RK-000001"_s});
        history.reject();
    });
    EXPECT_NO_THROW(purchaseHistoryOpener.open(presets({}, u"P01"_s, u"刹车片"_s)));
}

TEST_P(PurchasePopupsTest, LinesViewerListsTheLinesOfOneVoucherCurrentOrArchived)
{
    // The first two calls share a number and give one voucher with two lines. The third is a
    // different voucher in the same tables and must not show up in the viewer.
    voucherLine(false, u"RK-000001"_s, u"2024-03-01"_s, u"甲商"_s, u"刹车片"_s);
    voucherLine(false, u"RK-000001"_s, u"2024-03-01"_s, u"甲商"_s, u"机油"_s);
    voucherLine(false, u"RK-000002"_s, u"2024-03-01"_s, u"甲商"_s, u"刹车盘"_s);
    voucherLine(true, u"RK-000003"_s, u"2024-01-05"_s, u"甲商"_s, u"火花塞"_s);
    const struct {
        const char* number;
        QStringList parts;
    } cases[] = {{"RK-000001", {u"刹车片"_s, u"机油"_s}}, {"RK-000003", {u"火花塞"_s}}, {"RK-999999", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        TForm_jhgl_pjmx viewer;
        // The number is set before show(), since the grid is read right after it with no separate
        // query step.
        viewer.LinesVoucherNo = QString::fromLatin1(c.number);
        viewer.show();
        EXPECT_EQ(viewer.windowTitle(), u"单据配件明细"_s);
        EXPECT_EQ(column(*viewer.GridEh_pjmx, u"pjmc"_s), c.parts);
    }
}

AXLE_ON_BOTH_ENGINES(PurchasePopupsTest);

}  // namespace
}  // namespace axle::test
