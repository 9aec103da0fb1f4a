/*
 * Drives the system parameters window the way a user does and compares three things after each
 * step: what the widgets show, what the SJWH003 and SJWH002 rows hold, and what the session's
 * context has in effect. open() shows the window through the platform and hands it to a callback,
 * save() selects a page and clicks its button, and the platform collects messages and supplies
 * answers to questions. An answer must be queued before the step that asks, since the question is
 * put within that step. Tables of pointers to members let one loop run the same check over many
 * widgets.
 */
#include "common/Passwords.h"
#include "common/StockMatch.h"
#include "platform/Platform.h"
#include "schema/Rows.h"
#include "shell/TForm_sjwh_xtcs.h"
#include "support/NumberTexts.h"
#include "support/Session.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <type_traits>

namespace axle::test {
namespace {

using W = TForm_sjwh_xtcs;

// The columns each page writes. The lists are kept apart so that a test can require the columns of
// the other two pages to stay NULL after one page is saved.
const QStringList kPurchaseColumns = {"bl_xsdj", "bl_ycdj", "bl_pfdj", "bl_dbdj",  "bl_wbdj",  "rkppbz",
                                      "rksfsh",  "rkjgbz",  "rkmrjdsz", "rk_dydj", "rk_kcsxsz"};
const QStringList kSalesColumns = {"ckslsz", "ckjgsz",   "ckcxsz",  "cbjmm_bs", "cbjmm",
                                   "cbjjs",  "cksfsh",   "ckmrjdsz", "ck_dydj", "ck_jjxsz"};
const QStringList kOtherColumns = {"djbhsz",     "bmcxsz",     "mccxsz",     "jqmhsz",   "dysz",       "print_dydk",
                                   "print_zzhs", "print_tzhs", "print_btdx", "print_tz", "printpreview"};

// The text written when only part code and part name are ticked. The two spaces before
// a.SOFT_ZFDMC belong to it, as the comparisons are exact.
const QString kDefaultMatch = QStringLiteral("a.pjbm=b.pjbm and a.pjmc=b.pjmc and  a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1");

// A null variant that still carries the string type, so it is bound as SQL NULL and not as an
// empty text.
QVariant null() { return QVariant(QMetaType::fromType<QString>()); }

// One radio group: the codes it writes and the code shown for any other value.
struct RadioGroup {
    // A pointer to member, so the table can be built without a window; each use applies it to the
    // window at hand with w.*.
    CodeRadios* W::*member;
    const char* column;
    QStringList codes;
    const char* fallback;
};

// The fallback is for a stored row with an unknown or NULL code and is not always what a tenant
// without a row sees: rksfsh falls back to "1" but starts as "0", djbhsz to "0" but starts as "3",
// printpreview to "N" but starts as "Y".
const RadioGroup kRadioGroups[] = {
    {&W::rkjgbz, "rkjgbz", {"JJRK", "FJJRK", "XRWZ", "HRWZ"}, "FJJRK"},
    {&W::rksfsh, "rksfsh", {"0", "1"}, "1"},
    {&W::rkmrjdsz, "rkmrjdsz", {"M", "B", "K"}, "K"},
    {&W::rk_kcsxsz, "rk_kcsxsz", {"KC", "SX"}, "KC"},
    {&W::ckslsz, "ckslsz", {"N", "Y"}, "N"},
    {&W::ckjgsz, "ckjgsz", {"Y", "N"}, "N"},
    {&W::ckcxsz, "ckcxsz", {"0", "1"}, "0"},
    {&W::cksfsh, "cksfsh", {"0", "1"}, "0"},
    {&W::ckmrjdsz, "ckmrjdsz", {"M", "B", "K"}, "K"},
    {&W::djbhsz, "djbhsz", {"3", "2", "1", "0"}, "0"},
    {&W::bmcxsz, "bmcxsz", {"S", "E", "M"}, "M"},
    {&W::mccxsz, "mccxsz", {"S", "E", "M"}, "M"},
    {&W::jqmhsz, "jqmhsz", {"J", "M"}, "M"},
    {&W::dysz, "dysz", {"TZ", "BG"}, "BG"},
    {&W::printpreview, "printpreview", {"Y", "N"}, "N"},
};

// A check box stored as text: only "1" ticks it, while "0", NULL and a stray "Y" leave it clear.
struct Flag {
    QCheckBox* W::*member;
    const char* column;
};

const Flag kFlags[] = {{&W::rk_dydj, "rk_dydj"}, {&W::cbjmm_bs, "cbjmm_bs"}, {&W::ck_dydj, "ck_dydj"},
                       {&W::ck_jjxsz, "ck_jjxsz"}, {&W::print_tz, "print_tz"}};

// Runs on a logged-in session whose tenant already has a parameter row; tests that need an empty
// start call makeFreshTenant() first.
class ParametersWindowTest : public SessionTest {
protected:
    // Shows the window through the platform as the menu does; drive works it
    // and the window is closed afterwards.
    void open(std::function<void(W&)> drive)
    {
        // The callback has to be registered before execModal, which runs it while the window is
        // shown. An assertion that stops the callback early still leads to the closing step here.
        platform().onModal<W>([drive = std::move(drive)](W& w) {
            drive(w);
            // The callback may have closed the window itself. If it leaves changes unsaved, this
            // reject() asks about them, so the callback must have queued an answer by then.
            if (w.isVisible()) w.reject();
        });
        W window;
        Platform::instance().execModal(&window);
    }

    // Selects the page of the button and clicks it.
    static void save(W& w, QPushButton* button)
    {
        // A click only reaches a button on the page in view, hence the switch first. The button's
        // direct parent is taken as its page. If the page being left has changes, the switch asks
        // about them before the click happens.
        w.PageControl->setCurrentWidget(button->parentWidget());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The tenant's parameter rows, oldest first.
    std::vector<Row> parameterRows()
    {
        return db().rows(QStringLiteral("SELECT * FROM SJWH003 WHERE SOFT_ZFDMC = 'TARNIK' ORDER BY id"));
    }

    // The row with the highest id, which is last in the ascending order, or an empty Row when the
    // tenant has none.
    Row newestParameters()
    {
        const auto rows = parameterRows();
        return rows.empty() ? Row{} : rows.back();
    }

    // Changes the row behind the window's back; an open window shows the new values only after
    // xtcs_fresh(). A row must exist. A failed assertion ends this helper alone, and the calling
    // test goes on.
    void storeParameters(const Binds& values)
    {
        const qint64 id = newestParameters().value("id").toLongLong();
        ASSERT_EQ(schema::updateRowById(db(), "SJWH003", id, values), 1);
    }

    // A fresh tenant: no parameter or company row, and an empty record.
    void makeFreshTenant()
    {
        db().exec(QStringLiteral("DELETE FROM SJWH003"));
        db().exec(QStringLiteral("DELETE FROM SJWH002"));
        // The records in the context are emptied with the tables, so a later check of what is in
        // effect cannot pass on values left from the login.
        context().Parameters = SystemParameters{};
        context().Company = CompanyInfo{};
    }

    // The platform keeps adding to one message list for the whole test. Callers note its size
    // before an action and pass it here to get only the texts that came after.
    QStringList savedMessages(size_t from) const
    {
        QStringList texts;
        const auto& all = axle::test::platform().messages();
        for (size_t i = from; i < all.size(); ++i) texts << all[i].text;
        return texts;
    }
};

// ---- a fresh tenant -----------------------------------------------------------

TEST_P(ParametersWindowTest, FreshTenantShowsTheDefaults)
{
    makeFreshTenant();
    open([&](W& w) {
        // The id "0" stands for no stored row; it is what makes the next save insert instead of
        // update.
        EXPECT_EQ(w.CompanyRowId, QStringLiteral("0"));
        EXPECT_EQ(w.ParameterRowId, QStringLiteral("0"));
        EXPECT_EQ(w.PageControl->currentIndex(), 0);
        for (QLineEdit* edit : {w.dwmc, w.ywmc, w.dwdz, w.dh, w.cz, w.yb, w.wz, w.yx, w.khyh, w.yhzh, w.sh, w.zjxx})
            EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
        for (QLineEdit* edit : {w.bl_xsdj, w.bl_ycdj, w.bl_pfdj, w.bl_dbdj, w.bl_wbdj, w.cbjmm, w.cbjjs})
            EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
        // These defaults come from the window, since no row exists to read. Several differ from
        // the codes shown for an unreadable stored value, so the two sets must not be merged.
        const std::pair<CodeRadios*, const char*> radios[] = {
            {w.rkjgbz, "FJJRK"}, {w.rksfsh, "0"},   {w.rkmrjdsz, "K"}, {w.rk_kcsxsz, "KC"}, {w.ckslsz, "N"},
            {w.ckjgsz, "N"},     {w.ckcxsz, "0"},   {w.cksfsh, "0"},   {w.ckmrjdsz, "K"},   {w.djbhsz, "3"},
            {w.bmcxsz, "M"},     {w.mccxsz, "M"},   {w.jqmhsz, "M"},   {w.dysz, "BG"},      {w.printpreview, "Y"}};
        for (const auto& [group, code] : radios) EXPECT_EQ(group->code(), QString::fromLatin1(code)) << group->column().toStdString();
        const std::pair<QCheckBox*, bool> boxes[] = {
            {w.ppbz_pjbm, true}, {w.ppbz_pjmc, true},  {w.ppbz_cx, false},  {w.ppbz_cd, false},
            {w.ppbz_ck, false},  {w.rk_dydj, false},   {w.cbjmm_bs, false}, {w.ck_dydj, false},
            {w.ck_jjxsz, false}, {w.print_tz, true}};
        for (const auto& [box, ticked] : boxes) EXPECT_EQ(box->isChecked(), ticked) << box->objectName().toStdString();
        EXPECT_EQ(w.print_dydk->text(), QStringLiteral("LPT1"));
        EXPECT_EQ(w.print_zzhs->text(), QStringLiteral("15"));
        EXPECT_EQ(w.print_tzhs->text(), QStringLiteral("20"));
        EXPECT_EQ(w.print_btdx->currentText(), QStringLiteral("中号字体"));
    });
}

TEST_P(ParametersWindowTest, FirstSaveInsertsOneRowWithThePagesColumnsAndLaterSavesUpdateIt)
{
    const QString tenantCode = context().TenantCode;
    // One case per page: its button is pressed first on an empty tenant, then another page's
    // button, which must find and update the row the first one inserted.
    const struct {
        QPushButton* W::*first;
        QStringList columns;
        // A null value here means the column must be NULL; the rest are compared as text, which
        // spares the test the column types of the two engines.
        std::map<QString, QVariant> written;  // the defaults of the page
        QPushButton* W::*second;
        std::function<QString(const SystemParameters&)> inEffect;
        const char* effect;
    } cases[] = {
        {&W::BtnSave_rkcs,
         kPurchaseColumns,
         {{"rkppbz", kDefaultMatch}, {"rksfsh", "0"}, {"rkjgbz", "FJJRK"}, {"rkmrjdsz", "K"}, {"rk_dydj", "0"},
          {"rk_kcsxsz", "KC"}, {"bl_xsdj", null()}, {"bl_wbdj", null()}},
         &W::BtnSave_ckcs,
         [](const SystemParameters& p) { return p.rkppbz; },
         "a.pjbm=b.pjbm and a.pjmc=b.pjmc and  a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1"},
        {&W::BtnSave_ckcs,
         kSalesColumns,
         {{"ckslsz", "N"}, {"ckjgsz", "N"}, {"ckcxsz", "0"}, {"cbjmm_bs", "0"}, {"cbjmm", null()}, {"cbjjs", null()},
          {"cksfsh", "0"}, {"ckmrjdsz", "K"}, {"ck_dydj", "0"}, {"ck_jjxsz", "0"}},
         &W::BtnSave_qtcs,
         [](const SystemParameters& p) { return p.ckmrjdsz; },
         "K"},
        {&W::BtnSave_qtcs,
         kOtherColumns,
         {{"djbhsz", "3"}, {"bmcxsz", "M"}, {"mccxsz", "M"}, {"jqmhsz", "M"}, {"dysz", "BG"}, {"print_dydk", "LPT1"},
          {"print_zzhs", "15"}, {"print_tzhs", "20"}, {"print_btdx", "中号字体"}, {"print_tz", "1"},
          {"printpreview", "Y"}},
         &W::BtnSave_ckcs,
         [](const SystemParameters& p) { return p.print_dydk; },
         "LPT1"},
    };
    // Each case starts from an empty tenant again, otherwise the first save would update the row
    // of the case before and the insert would go untested.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns.first().toStdString());
        makeFreshTenant();
        const size_t before = platform().messages().size();
        open([&](W& w) {
            save(w, w.*c.first);
            auto rows = parameterRows();
            ASSERT_EQ(rows.size(), 1u);
            // A copy, kept to compare with the row after the second save.
            const Row row = rows.front();
            // The window must take over the new row's id right after the insert; with "0" kept,
            // the save of the second page would insert a second row.
            EXPECT_EQ(w.ParameterRowId, row.value("id").toString());
            // The inserted row carries the tenant as well as the code and name of the user who
            // saved it.
            EXPECT_EQ(row.value("soft_zfdmc").toString(), tenantCode);
            EXPECT_EQ(row.value("sys_code").toString(), context().CurrentUserCode);
            EXPECT_EQ(row.value("sys_name").toString(), context().CurrentUserName);
            for (const auto& [column, value] : c.written) {
                if (value.isNull()) {
                    EXPECT_TRUE(row.value(column).isNull()) << column.toStdString();
                } else {
                    EXPECT_EQ(row.value(column).toString(), value.toString()) << column.toStdString();
                }
            }
            // Saving one page must not write the defaults shown on the others: after the purchase
            // page is saved, djbhsz for example is still NULL although its radio already shows
            // "3".
            for (const QString& column : kPurchaseColumns + kSalesColumns + kOtherColumns) {
                if (!c.columns.contains(column)) {
                    EXPECT_TRUE(row.value(column).isNull()) << column.toStdString();
                }
            }
            // The saved values reach the context without a new login. One column per page is
            // checked, chosen by the case's function.
            EXPECT_EQ(c.inEffect(context().Parameters), QString::fromUtf8(c.effect));

            save(w, w.*c.second);
            rows = parameterRows();
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows.front().value("id"), row.value("id"));
            // The second page's save may only add its own columns; what the first page wrote has
            // to be unchanged.
            for (const auto& [column, value] : c.written) EXPECT_EQ(rows.front().value(column), row.value(column));
        });
        // One message for each of the two saves, and no question in between, because a page just
        // saved counts as unchanged when it is left.
        EXPECT_EQ(savedMessages(before), (QStringList{QStringLiteral("数据保存成功！"), QStringLiteral("数据保存成功！")}));
    }
}

// ---- a stored row ---------------------------------------------------------------

TEST_P(ParametersWindowTest, StoredRowShowsTheStoredCodesAndTheFallbacks)
{
    // Six rounds are enough for the longest group: djbhsz has 4 codes, so rounds 0 to 3 store
    // them, round 4 the unknown "Q" and round 5 NULL. Shorter groups start over.
    open([&](W& w) {
        // Round r stores, in every radio column, its r-th code, then a value
        // of no code, then NULL.
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(round);
            Binds values;
            std::vector<std::pair<const RadioGroup*, QString>> expected;
            for (const RadioGroup& g : kRadioGroups) {
                const int n = g.codes.size();
                // For a group of two codes such as rksfsh, n + 2 is 4: rounds 0 and 1 take its
                // codes, 2 stores "Q", 3 stores NULL, and 4 and 5 repeat the codes.
                const int k = round % (n + 2);
                const QVariant stored = k < n ? QVariant(g.codes[k]) : k == n ? QVariant(QStringLiteral("Q")) : null();
                values.insert(g.column, stored);
                expected.emplace_back(&g, k < n ? g.codes[k] : QString::fromLatin1(g.fallback));
            }
            const QVariant flagValues[] = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("Y"), null()};
            // The flags go round in steps of four, so "1" is stored in rounds 0 and 4, and those
            // are the rounds in which the boxes must be ticked.
            for (const Flag& f : kFlags) values.insert(f.column, flagValues[round % 4]);
            storeParameters(values);
            // Reads the stored row into the window already open. It must set each group afresh,
            // since the widgets still show the codes of the round before.
            w.xtcs_fresh();
            for (const auto& [g, code] : expected) EXPECT_EQ((w.*(g->member))->code(), code) << g->column;
            for (const Flag& f : kFlags) EXPECT_EQ((w.*(f.member))->isChecked(), round % 4 == 0) << f.column;
        }
    });
}

TEST_P(ParametersWindowTest, StoredRowShowsNumbersTextsAndMatchBoxes)
{
    // Ratios are shown with two decimals, so 1.5 gives "1.50" and 1.256 gives "1.26", while the
    // base price is not padded: 2.5 stays "2.5" and 10 stays "10". The match text is recognised in
    // either case, and NULL numbers show as empty, not as 0.
    const struct {
        QVariant ratio;
        const char* ratioShown;
        QVariant base;
        const char* baseShown;
        const char* match;
        bool pjbm, pjmc, cx, cd, ck;
        const char* titleSize;
    } cases[] = {
        {1.5, "1.50", 2.5, "2.5", "a.pjmc=b.pjmc and a.ck=b.ck and a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1", false, true, false,
         false, true, "大号字体"},
        {1.256, "1.26", 10, "10", "A.PJBM=B.PJBM AND A.PJMC=B.PJMC AND A.CX=B.CX AND A.CD=B.CD AND A.SOFT_ZFDMC=B.SOFT_ZFDMC",
         true, true, true, true, false, "小号字体"},
        {null(), "", null(), "", "", false, false, false, false, false, ""},
    };
    open([&](W& w) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.match);
            Binds values{{"rkppbz", QString::fromUtf8(c.match)},
                         {"cbjjs", c.base},
                         {"cbjmm", hashPassword("stored")},
                         {"print_dydk", "LPT2"},
                         {"print_zzhs", "7"},
                         {"print_tzhs", "x9"},
                         {"print_btdx", QString::fromUtf8(c.titleSize)}};
            for (const char* ratio : {"bl_xsdj", "bl_ycdj", "bl_pfdj", "bl_dbdj", "bl_wbdj"}) values.insert(ratio, c.ratio);
            storeParameters(values);
            // Puts text in the edit first, so that the empty password below proves the reload
            // clears it and did not merely leave it alone.
            w.cbjmm->setText("typed before");
            w.xtcs_fresh();
            for (QLineEdit* edit : {w.bl_xsdj, w.bl_ycdj, w.bl_pfdj, w.bl_dbdj, w.bl_wbdj})
                EXPECT_EQ(edit->text(), QString::fromUtf8(c.ratioShown)) << edit->objectName().toStdString();
            EXPECT_EQ(w.cbjjs->text(), QString::fromUtf8(c.baseShown));
            EXPECT_EQ(w.cbjmm->text(), QString());
            EXPECT_EQ(w.ppbz_pjbm->isChecked(), c.pjbm);
            EXPECT_EQ(w.ppbz_pjmc->isChecked(), c.pjmc);
            EXPECT_EQ(w.ppbz_cx->isChecked(), c.cx);
            EXPECT_EQ(w.ppbz_cd->isChecked(), c.cd);
            EXPECT_EQ(w.ppbz_ck->isChecked(), c.ck);
            EXPECT_EQ(w.print_dydk->text(), QStringLiteral("LPT2"));
            EXPECT_EQ(w.print_zzhs->text(), QStringLiteral("7"));
            // The stored text is shown as it is, even though typing into this edit accepts digits
            // only.
            EXPECT_EQ(w.print_tzhs->text(), QStringLiteral("x9"));
            // "小号字体" is not among the two entries the box offers, yet a stored value outside the
            // list still has to be shown, or the next save would replace it.
            EXPECT_EQ(w.print_btdx->currentText(), QString::fromUtf8(c.titleSize));
        }
    });
}

TEST_P(ParametersWindowTest, SavesWriteTheShownCodesBackToTheSameRow)
{
    // The row from the session's setup; the saves below must update this one and leave the tenant
    // with a single row.
    const Row seeded = newestParameters();
    open([&](W& w) {
        EXPECT_EQ(w.ParameterRowId, seeded.value("id").toString());
        w.rkjgbz->radio("HRWZ")->click();
        w.rk_kcsxsz->radio("SX")->click();
        w.rk_dydj->click();
        save(w, w.BtnSave_rkcs);
        // The sales page is changed only after the purchase page has been saved, so moving from
        // one to the other raises no question. The same order holds for the last page.
        w.ckslsz->radio("Y")->click();
        w.ckcxsz->radio("1")->click();
        w.ckmrjdsz->radio("B")->click();
        // The blanks around the number must be ignored: the column ends up holding 3.5.
        w.cbjjs->setText(" 3.5 ");
        save(w, w.BtnSave_ckcs);
        w.djbhsz->radio("1")->click();
        w.printpreview->radio("N")->click();
        // Index 1 is "大号字体"; the text is stored, not the index.
        w.print_btdx->setCurrentIndex(1);
        w.print_dydk->setText("LPT3");
        save(w, w.BtnSave_qtcs);
    });
    const auto rows = parameterRows();
    ASSERT_EQ(rows.size(), 1u);
    const Row& row = rows.front();
    // The changed codes stand beside some that were never touched, such as rksfsh, bmcxsz and
    // rkppbz: a save writes the whole page as shown, so those must come back with the values they
    // had.
    const std::pair<const char*, const char*> stored[] = {
        {"rkjgbz", "HRWZ"}, {"rk_kcsxsz", "SX"}, {"rk_dydj", "1"},   {"rksfsh", "0"},         {"rkppbz", "a.pjbm=b.pjbm and a.pjmc=b.pjmc and  a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1"},
        {"ckslsz", "Y"},    {"ckcxsz", "1"},     {"ckmrjdsz", "B"},  {"djbhsz", "1"},         {"printpreview", "N"},
        {"print_dydk", "LPT3"}, {"print_btdx", "大号字体"}, {"bmcxsz", "M"}};
    for (const auto& [column, value] : stored) EXPECT_EQ(row.value(column).toString(), QString::fromUtf8(value)) << column;
    EXPECT_DOUBLE_EQ(row.value("cbjjs").toDouble(), 3.5);
    // In effect at once.
    const SystemParameters& p = context().Parameters;
    EXPECT_EQ(p.rkjgbz, QStringLiteral("HRWZ"));
    EXPECT_EQ(p.ckslsz, QStringLiteral("Y"));
    EXPECT_DOUBLE_EQ(p.cbjjs, 3.5);
    EXPECT_EQ(p.djbhsz, QStringLiteral("1"));
    EXPECT_EQ(p.print_btdx, QStringLiteral("大号字体"));
}

// ---- the match standard ---------------------------------------------------------

TEST_P(ParametersWindowTest, MatchTextOfEachTickCombination)
{
    // The spacing is part of each text: with the warehouse box (ck) ticked one space precedes
    // a.SOFT_ZFDMC, without it two. The tenant comparison and the closing 1=1 are there whatever
    // is ticked.
    const struct {
        bool pjbm, pjmc, cx, cd, ck;
        const char* text;
    } cases[] = {
        {false, true, false, false, false, "a.pjmc=b.pjmc and  a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1"},
        {true, true, false, false, false, "a.pjbm=b.pjbm and a.pjmc=b.pjmc and  a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1"},
        {false, true, false, false, true, "a.pjmc=b.pjmc and a.ck=b.ck and a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1"},
        {false, true, true, true, false, "a.pjmc=b.pjmc and a.cx=b.cx and a.cd=b.cd and  a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1"},
        {true, true, true, true, true,
         "a.pjbm=b.pjbm and a.pjmc=b.pjmc and a.cx=b.cx and a.cd=b.cd and a.ck=b.ck and a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1"},
    };
    open([&](W& w) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            const std::pair<QCheckBox*, bool> ticks[] = {
                {w.ppbz_pjbm, c.pjbm}, {w.ppbz_pjmc, c.pjmc}, {w.ppbz_cx, c.cx}, {w.ppbz_cd, c.cd}, {w.ppbz_ck, c.ck}};
            w.PageControl->setCurrentWidget(w.TabSheet_rkcs);
            for (const auto& [box, ticked] : ticks) {
                // A click toggles, so it is made only where the box differs from the wanted state
                // left by the case before.
                if (box->isChecked() != ticked) box->click();
            }
            save(w, w.BtnSave_rkcs);
            // The same text must be in the row and in the context, since stock posting reads the
            // standard from the parameters in effect.
            EXPECT_EQ(newestParameters().value("rkppbz").toString(), QString::fromUtf8(c.text));
            EXPECT_EQ(context().Parameters.rkppbz, QString::fromUtf8(c.text));
            // The reload ticks the same boxes again.
            for (const auto& [box, ticked] : ticks) EXPECT_EQ(box->isChecked(), ticked) << box->objectName().toStdString();
            // Every text the window writes is one the stock posting reads.
            EXPECT_TRUE(parseStockMatchText(context().Parameters.rkppbz).has_value());
        }

        // Without the part name nothing at all is written.
        const Row before = newestParameters();
        const size_t messages = platform().messages().size();
        // A second, valid change beside the missing part name: had the refused save written
        // anything, JJRK would show up in the row comparison below.
        w.rkjgbz->radio("JJRK")->click();
        w.ppbz_pjmc->click();
        save(w, w.BtnSave_rkcs);
        EXPECT_EQ(savedMessages(messages), QStringList{QStringLiteral("入库匹配标准中【配件名称】为必选项!")});
        EXPECT_EQ(platform().messages().back().icon, MessageIcon::Information);
        // Compares the full row, so even a partial write would be noticed.
        EXPECT_EQ(newestParameters(), before);
        // Closing asks about the refused changes; No drops them.
        platform().answer(MessageAnswer::No, QStringLiteral("【入库参数】的修改尚未保存,是否保存?"));
    });
}

// ---- numbers ----------------------------------------------------------------------

TEST_P(ParametersWindowTest, NonNumericEntryIsRefusedAndNothingWritten)
{
    // Each edit with its page's save button and the message that must name that edit. The sales
    // entry comes last, which gives the loop a single change of page.
    const struct {
        QLineEdit* W::*edit;
        QPushButton* W::*button;
        const char* message;
    } entries[] = {
        {&W::bl_xsdj, &W::BtnSave_rkcs, "【销售单价比率】必须是数字!"},
        {&W::bl_ycdj, &W::BtnSave_rkcs, "【原厂单价比率】必须是数字!"},
        {&W::bl_pfdj, &W::BtnSave_rkcs, "【批发单价比率】必须是数字!"},
        {&W::bl_dbdj, &W::BtnSave_rkcs, "【调拨单价比率】必须是数字!"},
        {&W::bl_wbdj, &W::BtnSave_rkcs, "【外币单价比率】必须是数字!"},
        {&W::cbjjs, &W::BtnSave_ckcs, "【成本价基数】必须是数字!"},
    };
    std::vector<QString> refused{QStringLiteral("1,5"), QStringLiteral("1.5元"), QStringLiteral("'; DROP TABLE SJWH003; --")};
    // Adds the shared list of texts that are not accepted as numbers, so this window refuses the
    // same ones as the other users of that list.
    refused.insert(refused.end(), kRefusedNumberTexts.begin(), kRefusedNumberTexts.end());
    open([&](W& w) {
        // One valid change on each of the two pages, so that a save which wrote the radios before
        // checking the numbers would alter the row and be caught.
        w.rkjgbz->radio("JJRK")->click();
        w.cksfsh->radio("1")->click();
        for (const auto& e : entries) {
            // Leaving the purchase page for the sales page's entry saves its
            // changes, now numbers, when asked.
            QWidget* page = (w.*e.button)->parentWidget();
            // An answer is queued only when a question will really come. For the first entry the
            // page left is the unchanged company page, and for the next four the page stays the
            // same; the switch to cbjjs is the one that asks.
            if (w.PageControl->currentWidget() != page && w.pageChanged(w.PageControl->currentWidget()))
                platform().answer(MessageAnswer::Yes, QStringLiteral("【入库参数】的修改尚未保存,是否保存?"));
            w.PageControl->setCurrentWidget(page);
            // Read after the switch, because answering Yes there saves the purchase page and
            // changes the row.
            const Row before = newestParameters();
            for (const QString& text : refused) {
                SCOPED_TRACE(std::string(e.message) + " " + text.toStdString());
                // Taken anew for each text, so exactly one message per refused save is expected.
                const size_t messages = platform().messages().size();
                (w.*e.edit)->setText(text);
                save(w, w.*e.button);
                EXPECT_EQ(savedMessages(messages), QStringList{QString::fromUtf8(e.message)});
                // The focus goes to the refused entry. Each edit is set to "2" once its texts are
                // done, so the next refusal can only concern the next edit.
                EXPECT_EQ(w.focusWidget(), w.*e.edit);
                EXPECT_EQ(newestParameters(), before);
            }
            (w.*e.edit)->setText("2");
        }

        // Empty entries store NULL and read as 0; numbers are stored as numbers.
        w.bl_xsdj->setText("1.35");
        w.bl_ycdj->clear();
        w.cbjjs->clear();
        // The sales page is in view with its changes, so the next save() has to leave it and is
        // asked about them; Yes writes the sales page first, and the purchase page is then saved
        // by its own button.
        platform().answer(MessageAnswer::Yes, QStringLiteral("【出库参数】的修改尚未保存,是否保存?"));
        save(w, w.BtnSave_rkcs);
        save(w, w.BtnSave_ckcs);
        const Row after = newestParameters();
        EXPECT_DOUBLE_EQ(after.value("bl_xsdj").toDouble(), 1.35);
        EXPECT_TRUE(after.value("bl_ycdj").isNull());
        // Still the "2" typed in the loop, and it shows that clearing one ratio leaves the others
        // alone.
        EXPECT_DOUBLE_EQ(after.value("bl_wbdj").toDouble(), 2);
        EXPECT_TRUE(after.value("cbjjs").isNull());
        EXPECT_EQ(w.bl_xsdj->text(), QStringLiteral("1.35"));
        EXPECT_EQ(w.bl_ycdj->text(), QString());
        EXPECT_DOUBLE_EQ(context().Parameters.bl_xsdj, 1.35);
        // The column is NULL but the record in effect holds a plain number, so an empty ratio has
        // to read as 0 there.
        EXPECT_DOUBLE_EQ(context().Parameters.bl_ycdj, 0);
        EXPECT_DOUBLE_EQ(context().Parameters.cbjjs, 0);
    });
}

// ---- numbering layout -------------------------------------------------------------

TEST_P(ParametersWindowTest, NumberFormatIsFixedOnceAnyBusinessNumberExists)
{
    // Gives the tenant a layout other than the default "3", so that a reset to the default would
    // be seen later on.
    storeParameters({{"djbhsz", "2"}});
    // The state of the four radios in the order of the codes 3, 2, 1, 0.
    const auto radiosEnabled = [](W& w) {
        QList<bool> enabled;
        for (const char* code : {"3", "2", "1", "0"}) enabled << w.djbhsz->radio(code)->isEnabled();
        return enabled;
    };
    open([&](W& w) { EXPECT_EQ(radiosEnabled(w), (QList<bool>{true, true, true, true})); });

    // A business number of another tenant counts as well.
    db().exec(QStringLiteral("INSERT INTO JHGL001 (ywdh, SOFT_ZFDMC) VALUES ('RK-000001', 'OTHER')"));
    open([&](W& w) {
        // The radios are locked but must still show the stored layout, here "2", since the page is
        // saved from what it shows.
        EXPECT_EQ(radiosEnabled(w), (QList<bool>{false, false, false, false}));
        EXPECT_EQ(w.djbhsz->code(), QStringLiteral("2"));
        // Locking the layout must not block the page: the printer port next to it can still be
        // changed and saved.
        w.print_dydk->setText("LPT2");
        save(w, w.BtnSave_qtcs);
    });
    EXPECT_EQ(newestParameters().value("djbhsz").toString(), QStringLiteral("2"));
    EXPECT_EQ(newestParameters().value("print_dydk").toString(), QStringLiteral("LPT2"));
    EXPECT_EQ(context().Parameters.djbhsz, QStringLiteral("2"));

    // A stored layout that no radio stands for (numbering reads it as the
    // full date) shows "流水号" but is kept as it is.
    storeParameters({{"djbhsz", "9"}});
    open([&](W& w) {
        EXPECT_EQ(w.djbhsz->code(), QStringLiteral("0"));
        // Writing back the code on view would turn the stored "9" into "0", so this save, made
        // without touching anything, is the step that would do the damage.
        save(w, w.BtnSave_qtcs);
    });
    EXPECT_EQ(newestParameters().value("djbhsz").toString(), QStringLiteral("9"));
}

// ---- the cost-price password ------------------------------------------------------

TEST_P(ParametersWindowTest, CostPasswordIsStoredHashedAndKeptWhenLeftEmpty)
{
    open([&](W& w) {
        // Key clicks need the edit on the page in view, unlike the setText further down.
        w.PageControl->setCurrentWidget(w.TabSheet_ckcs);
        EXPECT_EQ(w.cbjmm->echoMode(), QLineEdit::Password);
        QTest::keyClicks(w.cbjmm, "s3cret");
        save(w, w.BtnSave_ckcs);
        // The edit is emptied after the save, so a second save of the page does not take the typed
        // text for a new password.
        EXPECT_EQ(w.cbjmm->text(), QString());
    });
    const QString first = newestParameters().value("cbjmm").toString();
    // The column holds a hash, which is why the checks go through verifyPassword and not through a
    // comparison of texts.
    EXPECT_NE(first, QStringLiteral("s3cret"));
    EXPECT_TRUE(verifyPassword(first, "s3cret"));
    // The context gets the hash as well, not the typed text.
    EXPECT_EQ(context().Parameters.cbjmm, first);

    open([&](W& w) {
        EXPECT_EQ(w.cbjmm->text(), QString());
        // Changes something else on the page, so the save is a real one while the password edit
        // stays empty. The old hash must survive it unchanged.
        w.cbjmm_bs->click();
        save(w, w.BtnSave_ckcs);
    });
    EXPECT_EQ(newestParameters().value("cbjmm").toString(), first);
    EXPECT_EQ(newestParameters().value("cbjmm_bs").toString(), QStringLiteral("1"));

    open([&](W& w) {
        // A text outside ASCII, to show that hashing and checking agree on how it is turned into
        // bytes.
        w.cbjmm->setText("新密码");
        save(w, w.BtnSave_ckcs);
    });
    const QString second = newestParameters().value("cbjmm").toString();
    EXPECT_TRUE(verifyPassword(second, "新密码"));
    // The new password replaces the old one; the old one must no longer be accepted.
    EXPECT_FALSE(verifyPassword(second, "s3cret"));
}

// ---- the company block ------------------------------------------------------------

TEST_P(ParametersWindowTest, CompanyBlockOnAFreshTenantAndOnAStoredRow)
{
    makeFreshTenant();
    // Reads the rows again at each call, oldest first, so rows[0] is the first one inserted and
    // rows[1] the one that counts.
    const auto companyRows = [&] {
        return db().rows(QStringLiteral("SELECT * FROM SJWH002 WHERE SOFT_ZFDMC = 'TARNIK' ORDER BY id"));
    };
    open([&](W& w) {
        // Blanks alone count as an empty name: the save is refused, the focus returns to the edit
        // and no row appears.
        w.dwmc->setText("   ");
        const size_t messages = platform().messages().size();
        save(w, w.BtnSave_dwxx);
        EXPECT_EQ(savedMessages(messages), QStringList{QStringLiteral("【单位名称】不能为空!")});
        EXPECT_EQ(w.focusWidget(), w.dwmc);
        EXPECT_TRUE(companyRows().empty());

        w.dwmc->setText("鼎川汽配城");
        w.dwdz->setText("长春市");
        w.zjxx->setText("谢谢惠顾");
        w.sh->setText("220100");
        save(w, w.BtnSave_dwxx);
        // The company data is in effect as soon as it is saved, with the window still open.
        EXPECT_EQ(context().Company.dwmc, QStringLiteral("鼎川汽配城"));
        EXPECT_EQ(context().Company.zjxx, QStringLiteral("谢谢惠顾"));
        // The row id is not read again: the next save inserts another row, which counts.
        w.dwmc->setText("鼎川汽配二店");
        save(w, w.BtnSave_dwxx);
        EXPECT_EQ(w.CompanyRowId, QStringLiteral("0"));
    });
    auto rows = companyRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("dwmc").toString(), QStringLiteral("鼎川汽配城"));
    EXPECT_EQ(rows[1].value("dwmc").toString(), QStringLiteral("鼎川汽配二店"));
    EXPECT_EQ(rows[1].value("sh").toString(), QStringLiteral("220100"));
    // Fields left empty read back as empty text, whichever way they are stored.
    EXPECT_EQ(rows[1].value("ywmc").toString(), QString());
    EXPECT_EQ(rows[1].value("sys_name").toString(), context().CurrentUserName);
    EXPECT_EQ(context().Company.dwmc, QStringLiteral("鼎川汽配二店"));
    // The parameter pages were not touched.
    EXPECT_TRUE(parameterRows().empty());

    // A window opened anew reads the id of the newest of the two rows, so its saves update that
    // row.
    open([&](W& w) {
        EXPECT_EQ(w.CompanyRowId, rows[1].value("id").toString());
        EXPECT_EQ(w.dwmc->text(), QStringLiteral("鼎川汽配二店"));
        EXPECT_EQ(w.dwdz->text(), QStringLiteral("长春市"));
        EXPECT_EQ(w.sh->text(), QStringLiteral("220100"));
        w.yx->setText("shop@example.com");
        save(w, w.BtnSave_dwxx);
        // Saving twice shows the difference from the window opened without a row: the count below
        // stays at 2.
        save(w, w.BtnSave_dwxx);
    });
    rows = companyRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].value("yx").toString(), QStringLiteral("shop@example.com"));
    // The older row must not receive the new mail address; the update goes by row id, not by
    // tenant.
    EXPECT_EQ(rows[0].value("yx").toString(), QString());
}

TEST_P(ParametersWindowTest, RefusedStatementShowsTheDatabaseTextAndKeepsTheWindowOpen)
{
    open([&](W& w) {
        // Dropped only once the window is open, because loading it reads this table. The save that
        // follows then fails inside the database.
        db().exec(QStringLiteral("DROP TABLE SJWH003"));
        const size_t messages = platform().messages().size();
        save(w, w.BtnSave_qtcs);
        // Exactly one message may appear: an error and no success text after it. The assertion
        // also stops the test before back() describes some earlier message.
        ASSERT_EQ(platform().messages().size(), messages + 1);
        EXPECT_EQ(platform().messages().back().icon, MessageIcon::Error);
        // The wording comes from the database and differs between the engines, so the test only
        // requires that it is not the success text.
        EXPECT_NE(platform().messages().back().text, QStringLiteral("数据保存成功！"));
        EXPECT_TRUE(w.isVisible());
    });
}

// ---- changes not saved --------------------------------------------------------------

// Leaving a page with changes asks whether to save them: Cancel stays on the
// page with the changes, No shows the stored values again, Yes saves the
// page (a refused save stays there). Closing the window asks the same.
TEST_P(ParametersWindowTest, ChangesAreSavedOrDroppedOnlyWhenTheUserSaysSo)
{
    const QString purchaseQuestion = QStringLiteral("【入库参数】的修改尚未保存,是否保存?");
    // The row as it was before any change; answering No has to bring the widgets back to exactly
    // these values.
    const Row stored = newestParameters();
    open([&](W& w) {
        w.PageControl->setCurrentWidget(w.TabSheet_rkcs);  // nothing changed: no question
        EXPECT_TRUE(platform().messages().empty());
        // A check box and a radio group are changed together, so that both kinds of widget are
        // covered when the changes are detected and later dropped.
        w.rk_dydj->setChecked(!w.rk_dydj->isChecked());
        w.rkjgbz->radio("JJRK")->click();
        EXPECT_TRUE(w.pageChanged(w.TabSheet_rkcs));

        // Queued before the switch, because setCurrentWidget puts the question before it returns.
        platform().answer(MessageAnswer::Cancel, purchaseQuestion);
        w.PageControl->setCurrentWidget(w.TabSheet_ckcs);
        // After Cancel the page control must be back on the purchase page, with the chosen radio
        // still set.
        EXPECT_EQ(w.PageControl->currentWidget(), w.TabSheet_rkcs);
        EXPECT_TRUE(w.rkjgbz->radio("JJRK")->isChecked());

        platform().answer(MessageAnswer::No, purchaseQuestion);
        w.PageControl->setCurrentWidget(w.TabSheet_ckcs);
        EXPECT_EQ(w.PageControl->currentWidget(), w.TabSheet_ckcs);
        EXPECT_EQ(w.rkjgbz->code(), stored.value("rkjgbz").toString());
        EXPECT_EQ(w.rk_dydj->isChecked(), stored.value("rk_dydj").toString() == QLatin1String("1"));
        // Dropped changes also clear the page's changed state; otherwise the next page switch
        // would ask again.
        EXPECT_FALSE(w.pageChanged(w.TabSheet_rkcs));
        EXPECT_EQ(newestParameters(), stored);

        // Yes saves the page left; the page entered shows what it showed.
        w.ckslsz->radio("Y")->click();
        platform().answer(MessageAnswer::Yes, QStringLiteral("【出库参数】的修改尚未保存,是否保存?"));
        w.PageControl->setCurrentWidget(w.TabSheet_qtcs);
        EXPECT_EQ(w.PageControl->currentWidget(), w.TabSheet_qtcs);
        // The save belongs to the page being left, although the page entered is the one in view
        // afterwards.
        EXPECT_EQ(newestParameters().value("ckslsz").toString(), QStringLiteral("Y"));
        EXPECT_EQ(context().Parameters.ckslsz, QStringLiteral("Y"));
        EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("数据保存成功！"));

        // Yes on a page whose save is refused stays there with the changes.
        w.PageControl->setCurrentWidget(w.TabSheet_rkcs);
        // Without the part name the purchase page cannot be saved, which makes the save behind Yes
        // fail and keeps the user on the page.
        w.ppbz_pjmc->setChecked(false);
        platform().answer(MessageAnswer::Yes, purchaseQuestion);
        w.PageControl->setCurrentWidget(w.TabSheet_dwxx);
        EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("入库匹配标准中【配件名称】为必选项!"));
        EXPECT_EQ(w.PageControl->currentWidget(), w.TabSheet_rkcs);
        EXPECT_FALSE(w.ppbz_pjmc->isChecked());
        w.ppbz_pjmc->setChecked(true);
        // Ticking the box again is enough to make the page unchanged: changes are judged by
        // comparing with the loaded values, not by whether a widget was ever touched.
        EXPECT_FALSE(w.pageChanged(w.TabSheet_rkcs));

        // Closing: Cancel keeps the window open, Yes saves and closes.
        w.PageControl->setCurrentWidget(w.TabSheet_qtcs);
        w.print_dydk->setText(QStringLiteral("LPT2"));
        platform().answer(MessageAnswer::Cancel, QStringLiteral("【其它参数】的修改尚未保存,是否保存?"));
        // Escape goes through the same question as the close button, so neither way out loses the
        // typed port.
        QTest::keyClick(w.print_dydk, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        platform().answer(MessageAnswer::Yes, QStringLiteral("【其它参数】的修改尚未保存,是否保存?"));
        QTest::mouseClick(w.BtnClose_qtcs, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(newestParameters().value("print_dydk").toString(), QStringLiteral("LPT2"));
    EXPECT_EQ(newestParameters().value("ckslsz").toString(), QStringLiteral("Y"));
    // Still the original value: the JJRK chosen at the start was dropped by No and must not have
    // slipped in with a later save of another page.
    EXPECT_EQ(newestParameters().value("rkjgbz"), stored.value("rkjgbz"));

    // The company block the same; No closes without writing.
    const QVariant companies = db().scalar(QStringLiteral("SELECT count(*) FROM SJWH002"));
    open([&](W& w) {
        w.dwmc->setText(QStringLiteral("新名称"));
        platform().answer(MessageAnswer::No, QStringLiteral("【单位信息】的修改尚未保存,是否保存?"));
        w.reject();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SJWH002")), companies);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SJWH002 WHERE dwmc = '新名称'")).toInt(), 0);
}

// A save of one page keeps what another page shows unsaved.
TEST_P(ParametersWindowTest, ASaveKeepsAnotherPagesChanges)
{
    open([&](W& w) {
        w.print_dydk->setText(QStringLiteral("LPT3"));  // on a page not on view
        // Leaves the unchanged company page for the purchase page, so nothing is asked here about
        // the port typed on the page out of view.
        save(w, w.BtnSave_rkcs);
        // A save that reloaded the whole window would put the stored port back into this edit and
        // lose the typed one.
        EXPECT_EQ(w.print_dydk->text(), QStringLiteral("LPT3"));
        EXPECT_TRUE(w.pageChanged(w.TabSheet_qtcs));
        platform().answer(MessageAnswer::Yes, QStringLiteral("【其它参数】的修改尚未保存,是否保存?"));
        // Closing asks about changed pages that are not in view too; the page on view here is the
        // purchase page, just saved.
        w.reject();
    });
    EXPECT_EQ(newestParameters().value("print_dydk").toString(), QStringLiteral("LPT3"));
}

// ---- captions and keys ------------------------------------------------------------

TEST_P(ParametersWindowTest, PagesGroupsAndCaptions)
{
    // The second argument is never read. Callers pass a null pointer of the wanted type, and the
    // lambda searches the page for widgets of that class.
    const auto texts = [](QWidget* page, auto member) {
        QStringList list;
        // Texts come in the order of the object tree, so the lists below also fix the order in
        // which the widgets are created. Moving a widget in the window's construction can fail
        // this test.
        for (auto* widget : page->findChildren<std::remove_pointer_t<decltype(member)>*>()) list << widget->text();
        return list;
    };
    const auto titles = [](QWidget* page) {
        QStringList list;
        for (auto* box : page->findChildren<QGroupBox*>()) list << box->title();
        return list;
    };
    open([&](W& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("系统参数"));
        QStringList tabs;
        for (int i = 0; i < w.PageControl->count(); ++i) tabs << w.PageControl->tabText(i);
        EXPECT_EQ(tabs, (QStringList{"单位信息", "入库参数", "出库参数", "其它参数"}));
        // The buttons are looked up page by page, because each page must have its own pair and not
        // share one below the tabs.
        for (QWidget* page : {w.TabSheet_dwxx, w.TabSheet_rkcs, w.TabSheet_ckcs, w.TabSheet_qtcs})
            EXPECT_EQ(texts(page, static_cast<QPushButton*>(nullptr)), (QStringList{"保存[&S]", "关闭[&E]"}));

        EXPECT_EQ(texts(w.TabSheet_dwxx, static_cast<QLabel*>(nullptr)),
                  (QStringList{"单位名称:", "英文名称:", "单位地址:", "电话:", "传真:", "邮编:", "网址:", "邮箱:", "开户银行:",
                               "银行帐号:", "税号:", "注脚信息:"}));

        EXPECT_EQ(titles(w.TabSheet_rkcs), (QStringList{"价格比率", "入库匹配标准", "入库价格标准", "入库是否审核",
                                                        "入库默认焦点设置", "默认打印设置", "查询库存/属性入库"}));
        EXPECT_EQ(texts(w.TabSheet_rkcs, static_cast<QLabel*>(nullptr)),
                  (QStringList{"销售单价 ＝ 进货单价 × ", "原厂单价 ＝ 进货单价 × ", "批发单价 ＝ 进货单价 × ",
                               "调拨单价 ＝ 进货单价 × ", "外币单价 ＝ 进货单价 × ", "(必选项)", "(选定一标准后请不要随意修改)"}));
        EXPECT_EQ(texts(w.TabSheet_rkcs, static_cast<QCheckBox*>(nullptr)),
                  (QStringList{"配件编码", "配件名称", "车型", "产地", "仓库", "打印单据"}));
        EXPECT_EQ(texts(w.TabSheet_rkcs, static_cast<QRadioButton*>(nullptr)),
                  (QStringList{"移动加权平均", "非均价入库", "先入为主", "后入为主", "直接审核入库", "先审核后入库", "配件名称",
                               "配件编码", "供应商名称", "查询库存入库", "查询属性入库"}));

        EXPECT_EQ(titles(w.TabSheet_ckcs), (QStringList{"出库数量设置", "出库价格设置", "出库查询设置", "出库成本价设置",
                                                        "出库是否审核", "出库默认焦点设置", "默认打印设置", "出库库存警戒限设置"}));
        EXPECT_EQ(texts(w.TabSheet_ckcs, static_cast<QLabel*>(nullptr)), (QStringList{"成本价密码：", "成本价基数："}));
        EXPECT_EQ(texts(w.TabSheet_ckcs, static_cast<QCheckBox*>(nullptr)),
                  (QStringList{"使用成本价密码", "打印单据", "使用颜色显示"}));
        EXPECT_EQ(texts(w.TabSheet_ckcs, static_cast<QRadioButton*>(nullptr)),
                  (QStringList{"禁止零库存出库", "允许零库存出库", "低于成本价可以出库", "低于成本价不能出库",
                               "配件编码、名称、车型 分离查询", "配件编码、名称＋车型 联合查询", "直接审核出库", "先审核后出库",
                               "配件名称", "配件编码", "客户名称"}));

        EXPECT_EQ(titles(w.TabSheet_qtcs), (QStringList{"单据编号设置", "编码/名称查询设置", "精确/模糊查询设置",
                                                        "打印样式设置", "打印退纸设置", "打印是否预览"}));
        EXPECT_EQ(texts(w.TabSheet_qtcs, static_cast<QLabel*>(nullptr)),
                  (QStringList{"(软件开始正常使用时将不能修改,请在软件使用前设置)", "打印端口:", "走纸行数:", "退纸行数:",
                               "标题大小:"}));
        EXPECT_EQ(texts(w.TabSheet_qtcs, static_cast<QCheckBox*>(nullptr)), QStringList{"使用退纸"});
        EXPECT_EQ(texts(w.TabSheet_qtcs, static_cast<QRadioButton*>(nullptr)),
                  (QStringList{"年月日 + 流水号", "年月 + 流水号", "年 + 流水号", "流水号", "从起始位置查询编码",
                               "从末尾位置查询编码", "从任意位置查询编码", "从起始位置查询名称", "从末尾位置查询名称",
                               "从任意位置查询名称", "精确查询", "模糊查询", "退纸打印", "表格打印", "是", "否"}));
        QStringList titleSizes;
        for (int i = 0; i < w.print_btdx->count(); ++i) titleSizes << w.print_btdx->itemText(i);
        // Only two sizes are offered, although a different stored one is still shown when a row
        // holds it.
        EXPECT_EQ(titleSizes, (QStringList{"中号字体", "大号字体"}));
    });
}

TEST_P(ParametersWindowTest, KeysOfTheEditsAndTheWindow)
{
    open([&](W& w) {
        // Enter moves on, the Left arrow back.
        EXPECT_EQ(w.focusWidget(), w.dwmc);
        // Moves from the company name to the English name; Left then goes the opposite way between
        // the same two edits.
        QTest::keyClick(w.dwmc, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.ywmc);
        QTest::keyClick(w.ywmc, Qt::Key_Left);
        EXPECT_EQ(w.focusWidget(), w.dwmc);

        // Line counts take digits and Backspace only.
        w.PageControl->setCurrentWidget(w.TabSheet_qtcs);
        for (QLineEdit* edit : {w.print_zzhs, w.print_tzhs}) {
            edit->clear();
            // The mixed text leaves "123": letters, the minus sign and the point are dropped one
            // by one, while the digits around them are kept.
            QTest::keyClicks(edit, "a1b2-3.");
            EXPECT_EQ(edit->text(), QStringLiteral("123"));
            QTest::keyClick(edit, Qt::Key_Backspace);
            EXPECT_EQ(edit->text(), QStringLiteral("12"));
        }
        // The title size takes no typing and no Delete.
        QTest::keyClicks(w.print_btdx, "xyz");
        QTest::keyClick(w.print_btdx, Qt::Key_Delete);
        // Backspace is tried as well as Delete, since either could otherwise empty the shown size,
        // which the page would then save.
        QTest::keyClick(w.print_btdx, Qt::Key_Backspace);
        EXPECT_EQ(w.print_btdx->currentText(), QStringLiteral("中号字体"));

        // Activation selects the first page, asking first about the changes
        // typed above; No drops them.
        platform().answer(MessageAnswer::No, QStringLiteral("【其它参数】的修改尚未保存,是否保存?"));
        QEvent activate(QEvent::WindowActivate);
        // Sent directly and handled before the call returns, so the page can be checked on the
        // next line without waiting for the window system.
        QCoreApplication::sendEvent(&w, &activate);
        EXPECT_EQ(w.PageControl->currentIndex(), 0);

        // Escape closes.
        QTest::keyClick(w.dwmc, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    // Makes sure there is a recorded window before back() is used on the list.
    ASSERT_FALSE(platform().shownWindows().empty());
    // Leaving by Escape must be reported to the caller as Rejected, not as an accepted dialog.
    EXPECT_EQ(platform().shownWindows().back().result, QDialog::Rejected);
}

// The TEST_P bodies above are only patterns; this line makes them run, once for each database
// engine.
AXLE_ON_BOTH_ENGINES(ParametersWindowTest);

}  // namespace
}  // namespace axle::test
