#include "WorkbookFiles.h"

#include "common/TData.h"
#include "common/TextRoutines.h"
#include "purchasing/ExcelImport.h"
#include "purchasing/ExcelImportPage.h"
#include "support/Session.h"

#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace axle::test {
namespace {

using namespace axle::purchasing;

// A sheet of parts with names, models, store, quantity and four prices; its
// first and third rows are the same new part (in two stores), the second one
// the catalogue already knows.
SheetCells partsSheet()
{
    return {{QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("车型"), QStringLiteral("仓库"),
             QStringLiteral("数量"), QStringLiteral("进价"), QStringLiteral("售价"), QStringLiteral("批发"),
             QStringLiteral("调拨"), QStringLiteral("说明")},
            {QStringLiteral("P-01"), QStringLiteral("刹车片"), QStringLiteral("捷达"), QStringLiteral("主库"), 5.0, 10.0,
             15.0, 12.0, 11.0, QStringLiteral("不导入")},
            {QStringLiteral("P-02"), QStringLiteral("机油滤"), QStringLiteral("桑塔纳"), QStringLiteral("主库"), 2.0,
             20.5, 30.0, 25.0, 22.0},
            {QStringLiteral("P-01"), QStringLiteral("刹车片"), QStringLiteral("捷达"), QStringLiteral("副库"), 1.0, 10.0,
             15.0, 12.0, 11.0}};
}

const ImportMapping kFullMapping{{"pjbm", "编码"}, {"pjmc", "名称"}, {"cx", "车型"},  {"ck", "仓库"}, {"sl", "数量"},
                                 {"jhdj", "进价"}, {"xsdj", "售价"}, {"pfdj", "批发"}, {"dbdj", "调拨"}};

class ExcelImportTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO JCDA001 (pjbm, pjmc, SOFT_ZFDMC) VALUES ('P-02', '机油滤', :t)"),
                  {{QStringLiteral("t"), context().TenantCode}});
        // The shop's default store, as a new shop has it.
        store(QStringLiteral("配件库"), QStringLiteral("0"), true);
    }

    void store(const QString& name, const QString& kind, bool isDefault)
    {
        db().exec(QStringLiteral(
                      "INSERT INTO JCDA002 (lx, mc, ck_bs, mc_mr, SOFT_ZFDMC) VALUES ('仓库', :mc, :kind, :mr, :t)"),
                  {{QStringLiteral("mc"), name},
                   {QStringLiteral("kind"), kind},
                   {QStringLiteral("mr"), isDefault ? QStringLiteral("1") : QStringLiteral("0")},
                   {QStringLiteral("t"), context().TenantCode}});
    }

    QString workbook(WorkbookFormat format, const SheetCells& cells, const QString& base = QStringLiteral("book"))
    {
        const QString path = folder_.filePath(base + workbookSuffix(format));
        writeWorkbook(format, path, cells);
        return path;
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Chooses the file through the browse button and uploads it.
    void upload(ExcelImportPage& page, const QString& path)
    {
        platform().answerFile(path);
        click(page.SpeedButton1);
        click(page.Btn_sc_dr);
    }

    static void map(ExcelImportPage& page, const ImportMapping& mapping)
    {
        for (auto it = mapping.cbegin(); it != mapping.cend(); ++it) page.combo(it.key())->setEditText(it.value());
    }

    std::vector<Row> lines(const QString& ywdh)
    {
        return db().rows(QStringLiteral("SELECT * FROM JHGL002 WHERE ywdh = :n ORDER BY id"), {{QStringLiteral("n"), ywdh}});
    }

    int catalogueCount(const QString& code)
    {
        return db().scalar(QStringLiteral("SELECT count(*) FROM JCDA001 WHERE pjbm = :c"), {{QStringLiteral("c"), code}}).toInt();
    }

    QTemporaryDir folder_;
};

TEST_P(ExcelImportTest, ImportsXlsAndXlsxSheetsIntoEachPurchaseVoucher)
{
    const struct {
        const char* ywdh;
        const char* kind;
        WorkbookFormat format;
    } cases[] = {
        {"RK-000101", "RK", WorkbookFormat::Xls}, {"RK-000102", "RK", WorkbookFormat::Xlsx},
        {"DH-000101", "DH", WorkbookFormat::Xls}, {"DH-000102", "DH", WorkbookFormat::Xlsx},
        {"RD-000101", "RD", WorkbookFormat::Xls}, {"RD-000102", "RD", WorkbookFormat::Xlsx},
    };
    for (const auto& c : cases) {
        const QString ywdh = QString::fromLatin1(c.ywdh);
        SCOPED_TRACE(c.ywdh);
        db().exec(QStringLiteral("DELETE FROM JCDA001 WHERE pjbm = 'P-01'"));
        const QString path = workbook(c.format, partsSheet());
        const size_t messagesBefore = platform().messages().size();
        int reloads = 0;
        QStringList captions;
        ExcelImportDialog dialog({ywdh, QString::fromLatin1(c.kind), [&] { ++reloads; }});
        QObject::connect(&dialog, &QWidget::windowTitleChanged, [&](const QString& title) { captions << title; });
        platform().onModal<ExcelImportDialog>([&](ExcelImportDialog& d) {
            ExcelImportPage& page = *d.Page;
            upload(page, path);
            EXPECT_EQ(page.excel_path->text(), path);
            EXPECT_EQ(page.Btn_sc_dr->text(), QStringLiteral("导入"));
            ASSERT_EQ(page.combo("dbdj")->count(), 10);  // every combo offers every column, none chosen
            EXPECT_EQ(page.combo("dbdj")->itemText(9), QStringLiteral("说明"));
            EXPECT_EQ(page.combo("dbdj")->currentText(), QString());
            map(page, kFullMapping);
            click(page.Btn_sc_dr);
        });
        EXPECT_EQ(Platform::instance().execModal(&dialog), QDialog::Accepted);
        EXPECT_EQ(reloads, 1);
        EXPECT_TRUE(captions.contains(QStringLiteral("正在导入Excel数据...3")));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Excel转入"));
        const QStringList texts = platform().messageTexts().mid(int(messagesBefore));
        EXPECT_EQ(texts, (QStringList{QStringLiteral("Excel数据保存成功，请设置对应字段！"), QStringLiteral("Excel表数据导入成功！")}));

        const auto imported = lines(ywdh);
        ASSERT_EQ(imported.size(), 3u);
        const Row& first = imported[0];
        EXPECT_EQ(first.value("pjbm").toString(), QStringLiteral("P-01"));
        EXPECT_EQ(first.value("pjmc").toString(), QStringLiteral("刹车片"));
        EXPECT_EQ(first.value("pjmc_jm").toString(), PinyinInitials(QStringLiteral("刹车片")));
        EXPECT_EQ(first.value("cx").toString(), QStringLiteral("捷达"));
        EXPECT_EQ(first.value("ck").toString(), QStringLiteral("主库"));
        EXPECT_EQ(first.value("rk_bs").toString(), QStringLiteral("0"));
        EXPECT_EQ(first.value("soft_zfdmc").toString(), context().TenantCode);
        EXPECT_EQ(first.value("sys_code").toString(), context().CurrentUserCode);
        EXPECT_EQ(first.value("sys_name").toString(), context().CurrentUserName);
        EXPECT_TRUE(first.value("gg").isNull());  // not mapped: the table's default
        EXPECT_TRUE(first.value("pjmc_wbjm").isNull());
        for (const char* quantity : {"sl", "sl_yk", "sl_kt"}) EXPECT_DOUBLE_EQ(first.value(quantity).toDouble(), 5.0);
        EXPECT_DOUBLE_EQ(imported[1].value("jhdj").toDouble(), 20.5);
        EXPECT_DOUBLE_EQ(imported[1].value("xsdj").toDouble(), 30.0);
        EXPECT_DOUBLE_EQ(imported[1].value("pfdj").toDouble(), 25.0);
        EXPECT_DOUBLE_EQ(imported[1].value("dbdj").toDouble(), 22.0);
        EXPECT_EQ(imported[2].value("ck").toString(), QStringLiteral("副库"));

        // The new part once (from the first of its two rows), the known one not again.
        const auto registered = db().rows(QStringLiteral("SELECT * FROM JCDA001 WHERE pjbm = 'P-01' ORDER BY id"));
        ASSERT_EQ(registered.size(), 1u);
        EXPECT_DOUBLE_EQ(registered[0].value("ckjj").toDouble(), 10.0);
        EXPECT_DOUBLE_EQ(registered[0].value("cksj").toDouble(), 15.0);
        EXPECT_EQ(registered[0].value("sys_name").toString(), context().CurrentUserName);
        EXPECT_EQ(catalogueCount(QStringLiteral("P-02")), 1);
    }
    EXPECT_FALSE(db().tableExists(QStringLiteral("ExcelTable")));
}

TEST_P(ExcelImportTest, ASheetWithABadRowImportsNothingAndNamesTheRow)
{
    SheetCells cells = partsSheet();
    cells[2][4] = QStringLiteral("两个");  // sheet row 3, the quantity
    for (WorkbookFormat format : {WorkbookFormat::Xls, WorkbookFormat::Xlsx}) {
        SCOPED_TRACE(int(format));
        ExcelImportDialog dialog({QStringLiteral("RK-000201"), QStringLiteral("RK"), [] { ADD_FAILURE() << "reloaded"; }});
        dialog.show();
        ExcelImportPage& page = *dialog.Page;
        upload(page, workbook(format, cells));
        map(page, kFullMapping);
        click(page.Btn_sc_dr);
        const Message& shown = platform().messages().back();
        EXPECT_EQ(shown.icon, MessageIcon::Error);
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Excel表第3行数据有误,没有导入任何数据！"))) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(QStringLiteral("[数量]不是数字:两个")));
        EXPECT_TRUE(lines(QStringLiteral("RK-000201")).empty());
        EXPECT_EQ(catalogueCount(QStringLiteral("P-01")), 0);
        EXPECT_TRUE(dialog.isVisible());  // stays, with its sheet, for another mapping
        EXPECT_EQ(page.Btn_sc_dr->text(), QStringLiteral("导入"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Excel转入"));
        dialog.reject();
    }
}

TEST_P(ExcelImportTest, NumbersBeyondTheColumnsRefuseTheirRow)
{
    // Qt reads all of these as numbers; none fits a NUMERIC(18,4) column.
    const struct {
        const char* cell;
        const char* reason;
    } cases[] = {
        {"nan", "不是数字"}, {"NaN", "不是数字"},     {"inf", "不是数字"},   {"-inf", "不是数字"},
        {"infinity", "不是数字"}, {"1e20", "超出范围"}, {"-1e14", "超出范围"}, {"100000000000000", "超出范围"},
    };
    const ImportMapping mapping{{"pjbm", "编码"}, {"pjmc", "名称"}, {"sl", "数量"}, {"jhdj", "进价"}};
    for (const auto& c : cases) {
        // The quantity and the purchase price, each by its caption in the message.
        for (const auto& [quantity, caption] : {std::pair{true, "数量"}, std::pair{false, "进货单价"}}) {
            SCOPED_TRACE(std::string(c.cell) + " as " + caption);
            const QString bad = QString::fromUtf8(c.cell);
            SheetTable sheet{{QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("进价")},
                             {{2, {QStringLiteral("P-01"), QStringLiteral("刹车片"), QStringLiteral("5"), QStringLiteral("-12.5")}},
                              {3, {QStringLiteral("P-03"), QStringLiteral("火花塞"), quantity ? bad : QStringLiteral("2"),
                                   quantity ? QStringLiteral("8") : bad}}}};
            try {
                importSheetLines(db(), context(), QStringLiteral("RK-000401"), sheet, mapping);
                ADD_FAILURE() << "imported";
            } catch (const ImportFailure& failure) {
                EXPECT_EQ(failure.sheetRow(), 3);
                EXPECT_EQ(failure.message(), QStringLiteral("Excel表第3行数据有误,没有导入任何数据！\n[%1]%2:%3")
                                                 .arg(QString::fromUtf8(caption), QString::fromUtf8(c.reason), bad));
            }
            EXPECT_TRUE(lines(QStringLiteral("RK-000401")).empty());
            EXPECT_EQ(catalogueCount(QStringLiteral("P-01")), 0);
        }
    }
    // The largest and smallest numbers the columns hold are taken as they are;
    // more places are rounded to the four both engines store.
    const SheetTable edge{{QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("进价")},
                          {{2, {QStringLiteral("P-01"), QStringLiteral("刹车片"), QStringLiteral("99999999999999"),
                                QStringLiteral("-0.0001")}},
                           {3, {QStringLiteral("P-02"), QStringLiteral("火花塞"), QStringLiteral("1e-20"),
                                QStringLiteral("1.23456")}},
                           {4, {QStringLiteral("P-03"), QStringLiteral("机油"), QStringLiteral("2.5E+1"),
                                QStringLiteral("-0.00004")}}}};
    EXPECT_EQ(importSheetLines(db(), context(), QStringLiteral("RK-000402"), edge, mapping), 3);
    const std::vector<Row> written = lines(QStringLiteral("RK-000402"));
    ASSERT_EQ(written.size(), 3u);
    const struct {
        double sl, jhdj;
    } stored[] = {{99999999999999.0, -0.0001}, {0, 1.2346}, {25, 0}};
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(written[i].value("sl").toDouble(), stored[i].sl);
        EXPECT_EQ(written[i].value("sl_kt").toDouble(), stored[i].sl);
        EXPECT_EQ(written[i].value("jhdj").toDouble(), stored[i].jhdj);
    }
}

TEST_P(ExcelImportTest, RefusedMappingsAndSheetsWriteNothing)
{
    const QString full = workbook(WorkbookFormat::Xlsx, partsSheet());
    const QString headerOnly = workbook(WorkbookFormat::Xls, {partsSheet().front()}, QStringLiteral("header"));
    const struct {
        const char* name;
        const QString& path;
        ImportMapping mapping;
        const char* message;
        const char* focused;
    } cases[] = {
        {"code missing", full, {{"pjmc", "名称"}}, "[配件编码]不能为空！", "pjbm"},
        {"name missing", full, {{"pjbm", "编码"}, {"sl", "数量"}}, "[配件名称]不能为空！", "pjmc"},
        {"header only", headerOnly, {{"pjbm", "编码"}, {"pjmc", "名称"}}, "Excel表中没有任何数据！", nullptr},
        {"typed column", full, {{"pjbm", "编码"}, {"pjmc", "名称"}, {"gg", "规格"}}, "Excel表中没有[规格]列,请重新设置对应字段！",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExcelImportDialog dialog({QStringLiteral("RK-000301"), QStringLiteral("RK"), [] { ADD_FAILURE() << "reloaded"; }});
        dialog.show();
        ExcelImportPage& page = *dialog.Page;
        upload(page, c.path);
        map(page, c.mapping);
        click(page.Btn_sc_dr);
        EXPECT_EQ(platform().messageTexts().back(), QString::fromUtf8(c.message));
        if (c.focused) {
            EXPECT_EQ(dialog.focusWidget(), page.combo(QString::fromLatin1(c.focused)));
        }
        EXPECT_EQ(page.Btn_sc_dr->text(), QStringLiteral("导入"));
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    }
    EXPECT_TRUE(lines(QStringLiteral("RK-000301")).empty());
}

TEST_P(ExcelImportTest, OnlyCodeAndNameMappedLeaveQuantityAndPricesToTheTable)
{
    ExcelImportDialog dialog({QStringLiteral("DH-000401"), QStringLiteral("DH"), {}});
    dialog.show();
    upload(*dialog.Page, workbook(WorkbookFormat::Xls, partsSheet()));
    map(*dialog.Page, {{"pjbm", "编码"}, {"pjmc", "名称"}});
    click(dialog.Page->Btn_sc_dr);
    EXPECT_FALSE(dialog.isVisible());
    const auto imported = lines(QStringLiteral("DH-000401"));
    ASSERT_EQ(imported.size(), 3u);
    EXPECT_EQ(imported[0].value("pjmc_jm").toString(), PinyinInitials(QStringLiteral("刹车片")));
    EXPECT_DOUBLE_EQ(imported[0].value("sl").toDouble(), 0.0);
    EXPECT_TRUE(imported[0].value("sl_kt").isNull());
    EXPECT_DOUBLE_EQ(imported[0].value("jhdj").toDouble(), 0.0);
    EXPECT_TRUE(imported[0].value("cx").isNull());
    for (const Row& line : imported)
        EXPECT_EQ(line.value("ck").toString(), QStringLiteral("配件库"));  // the preset store
}

// Without a store column each line takes the store a typed line is preset
// to: the default ordinary store, else the first ordinary one.
TEST_P(ExcelImportTest, WithoutAStoreColumnTheLinesTakeTheStoreTheEntryRowPresets)
{
    const struct {
        const char* name;
        std::vector<std::tuple<const char*, const char*, bool>> stores;  // name, kind, default
        const char* taken;
    } cases[] = {
        {"the default", {{"主库", "0", false}, {"配件库", "0", true}, {"三包", "SBK", true}}, "配件库"},
        {"no default: the first ordinary",
         {{"三包", "SBK", false}, {"主库", "0", false}, {"副库", "0", false}},
         "主库"},
    };
    const QString path = workbook(WorkbookFormat::Xlsx, partsSheet());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("DELETE FROM JCDA002 WHERE lx = '仓库'"));
        db().exec(QStringLiteral("DELETE FROM JHGL002"));
        for (const auto& [name, kind, isDefault] : c.stores)
            store(QString::fromUtf8(name), QString::fromLatin1(kind), isDefault);
        ExcelImportDialog dialog({QStringLiteral("RK-000411"), QStringLiteral("RK"), {}});
        dialog.show();
        upload(*dialog.Page, path);
        map(*dialog.Page, {{"pjbm", "编码"}, {"pjmc", "名称"}, {"sl", "数量"}});
        click(dialog.Page->Btn_sc_dr);
        EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("Excel表数据导入成功！"));
        QStringList stores;
        for (const Row& line : lines(QStringLiteral("RK-000411"))) stores << line.value("ck").toString();
        const QString taken = QString::fromUtf8(c.taken);
        EXPECT_EQ(stores, (QStringList{taken, taken, taken}));
    }
}

// A row is held to the checks of a line typed in the entry row: refused
// before anything is written, with its row and the check's own text.
TEST_P(ExcelImportTest, ARowATypedLineWouldBeRefusedForImportsNothingAndNamesTheRow)
{
    const auto cellsWith = [](int sheetRow, int column, XlsCell value) {
        SheetCells cells = partsSheet();
        cells[size_t(sheetRow - 1)][size_t(column)] = std::move(value);
        return cells;
    };
    const ImportMapping withoutStore{{"pjbm", "编码"}, {"pjmc", "名称"}, {"sl", "数量"}, {"jhdj", "进价"}};
    const struct {
        const char* name;
        SheetCells cells;
        ImportMapping mapping;
        bool noOrdinaryStore;
        const char* message;
    } cases[] = {
        {"a store cell left empty", cellsWith(3, 3, QStringLiteral(" ")), kFullMapping, false,
         "Excel表第3行数据有误,没有导入任何数据！\n[仓库]不能为空!"},
        {"no store column and no ordinary store", partsSheet(), withoutStore, true,
         "Excel表第2行数据有误,没有导入任何数据！\n[仓库]不能为空!"},
        {"a name cell left empty", cellsWith(4, 1, QString()), kFullMapping, false,
         "Excel表第4行数据有误,没有导入任何数据！\n[配件名称]不能为空!"},
        {"an amount beyond the columns", cellsWith(3, 5, 60000000000000.0), kFullMapping, false,
         "Excel表第3行数据有误,没有导入任何数据！\n[进货金额]超出可保存的范围,数据没有改变!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("DELETE FROM JCDA002 WHERE lx = '仓库'"));
        if (c.noOrdinaryStore) store(QStringLiteral("三包库"), QStringLiteral("SBK"), true);
        else store(QStringLiteral("配件库"), QStringLiteral("0"), true);
        db().exec(QStringLiteral("INSERT INTO JHGL001 (ywdh, rk_bs, SOFT_ZFDMC) VALUES ('RK-000421', '0', :t)"),
                  {{QStringLiteral("t"), context().TenantCode}});
        ExcelImportDialog dialog(
            {QStringLiteral("RK-000421"), QStringLiteral("RK"), [] { ADD_FAILURE() << "reloaded"; }});
        dialog.show();
        ExcelImportPage& page = *dialog.Page;
        upload(page, workbook(WorkbookFormat::Xlsx, c.cells));
        map(page, c.mapping);
        click(page.Btn_sc_dr);
        const Message& shown = platform().messages().back();
        EXPECT_EQ(shown.text, QString::fromUtf8(c.message));
        EXPECT_EQ(shown.icon, MessageIcon::Error);
        EXPECT_TRUE(lines(QStringLiteral("RK-000421")).empty());
        EXPECT_EQ(catalogueCount(QStringLiteral("P-01")), 0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT rk_bs FROM JHGL001 WHERE ywdh = 'RK-000421'")).toString(),
                  QStringLiteral("0"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(page.Btn_sc_dr->text(), QStringLiteral("导入"));
        dialog.reject();
        db().exec(QStringLiteral("DELETE FROM JHGL001"));
    }
}

TEST_P(ExcelImportTest, UploadNeedsAFileAndTheNumberedSheet)
{
    ExcelImportDialog dialog({QStringLiteral("RK-000501"), QStringLiteral("RK"), {}});
    dialog.show();
    ExcelImportPage& page = *dialog.Page;
    EXPECT_TRUE(page.excel_path->isReadOnly());
    click(page.Btn_sc_dr);
    EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("请选择您要导入的Excel文件！"));

    platform().cancelFile();
    click(page.SpeedButton1);
    EXPECT_EQ(page.excel_path->text(), QString());
    const FileRequest& asked = platform().fileDialogs().back().request;
    EXPECT_EQ(asked.fileName, QStringLiteral("*.xls"));
    EXPECT_EQ(asked.filters.value(0), QStringLiteral("Microsoft Excel 工作薄(*.xls)"));

    const QString path = workbook(WorkbookFormat::Xls, partsSheet());
    page.e_page->setValue(2);  // "Sheet2": the workbook has only "Sheet1"
    upload(page, path);
    EXPECT_EQ(platform().messageTexts().back(),
              QStringLiteral("Excel文件中没有工作表[Sheet2],也没有第2个工作表,它只有1个工作表:Sheet1！"));
    EXPECT_EQ(page.Btn_sc_dr->text(), QStringLiteral("上传"));
    EXPECT_EQ(page.combo("pjbm")->count(), 0);

    page.e_page->setValue(1);
    click(page.Btn_sc_dr);
    EXPECT_EQ(page.Btn_sc_dr->text(), QStringLiteral("导入"));

    // Shift+Del forgets the read sheet: upload again.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_FALSE(page.sheetLoaded());
    EXPECT_EQ(page.Btn_sc_dr->text(), QStringLiteral("上传"));
}

TEST_P(ExcelImportTest, TwoDialogsHoldTheirOwnSheetsAtOnce)
{
    SheetCells other{{QStringLiteral("代码"), QStringLiteral("品名")}, {QStringLiteral("Q-9"), QStringLiteral("雨刮")}};
    ExcelImportDialog first({QStringLiteral("RK-000601"), QStringLiteral("RK"), {}});
    ExcelImportDialog second({QStringLiteral("RD-000601"), QStringLiteral("RD"), {}});
    first.show();
    second.show();
    upload(*first.Page, workbook(WorkbookFormat::Xls, partsSheet()));
    upload(*second.Page, workbook(WorkbookFormat::Xlsx, other, QStringLiteral("other")));
    EXPECT_FALSE(db().tableExists(QStringLiteral("ExcelTable")));
    map(*first.Page, {{"pjbm", "编码"}, {"pjmc", "名称"}});
    map(*second.Page, {{"pjbm", "代码"}, {"pjmc", "品名"}});
    click(first.Page->Btn_sc_dr);
    click(second.Page->Btn_sc_dr);
    EXPECT_EQ(lines(QStringLiteral("RK-000601")).size(), 3u);
    const auto theirs = lines(QStringLiteral("RD-000601"));
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(theirs[0].value("pjmc").toString(), QStringLiteral("雨刮"));
}

// The price lists that LibreOffice Calc 7.4 saved as .xls and .xlsx
// (tests/purchasing/sheets, whose README says how): 售价
// is 进价 * 1.3, 规格 a text formula and 数量 of the last row twice the first's.
TEST_P(ExcelImportTest, FormulasImportWithTheResultsTheSpreadsheetProgramStored)
{
    for (const auto& [file, number] :
         {std::pair{"prices-libreoffice.xls", "RK-000701"}, std::pair{"prices-libreoffice.xlsx", "RK-000702"}}) {
        SCOPED_TRACE(file);
        const QString ywdh = QString::fromLatin1(number);
        ExcelImportDialog dialog({ywdh, QStringLiteral("RK"), {}});
        dialog.show();
        upload(*dialog.Page, writtenSheet(file));
        map(*dialog.Page, {{"pjbm", "编码"}, {"pjmc", "名称"}, {"gg", "规格"}, {"sl", "数量"}, {"jhdj", "进价"}, {"xsdj", "售价"}});
        click(dialog.Page->Btn_sc_dr);
        EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("Excel表数据导入成功！"));
        const auto imported = lines(ywdh);
        ASSERT_EQ(imported.size(), 3u);
        const struct {
            const char* gg;
            double sl, jhdj, xsdj;
        } expected[] = {{"P-01-前", 5, 10, 13}, {"大号", 2, 20.5, 26.65}, {"", 10, 8, 10.4}};
        for (size_t i = 0; i < imported.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(imported[i].value("gg").toString(), QString::fromUtf8(expected[i].gg));
            EXPECT_DOUBLE_EQ(imported[i].value("sl").toDouble(), expected[i].sl);
            EXPECT_DOUBLE_EQ(imported[i].value("jhdj").toDouble(), expected[i].jhdj);
            EXPECT_DOUBLE_EQ(imported[i].value("xsdj").toDouble(), expected[i].xsdj);
        }
    }
}

TEST_P(ExcelImportTest, AMappedCellWithoutAValueRefusesTheImportNamingRowAndColumn)
{
    const struct {
        const char* file;  // tests/purchasing/sheets: LibreOffice Calc 7.4's, openpyxl 3.0.9's, xlsxwriter 3.0.2's
        int sheet;
        const char* column;  // mapped to 零售单价
        const char* message;
    } cases[] = {
        {"prices-libreoffice.xls", 1, "备注", "Excel表第2行数据有误,没有导入任何数据！\n[备注]列的值无法读取:错误值#DIV/0!"},
        {"prices-libreoffice.xlsx", 1, "备注", "Excel表第2行数据有误,没有导入任何数据！\n[备注]列的值无法读取:错误值#DIV/0!"},
        {"prices-libreoffice.xls", 2, "售价", "Excel表第3行数据有误,没有导入任何数据！\n[售价]列的值无法读取:错误值#DIV/0!"},
        {"prices-libreoffice.xlsx", 2, "售价", "Excel表第3行数据有误,没有导入任何数据！\n[售价]列的值无法读取:错误值#DIV/0!"},
        // openpyxl stores no result of any formula.
        {"prices-openpyxl.xlsx", 1, "售价", "Excel表第2行数据有误,没有导入任何数据！\n[售价]列的值无法读取:公式没有保存计算结果"},
        // xlsxwriter 3.0.2 stores 0 as the value and marks the workbook for recalculation.
        {"prices-xlsxwriter.xlsx", 1, "售价", "Excel表第2行数据有误,没有导入任何数据！\n[售价]列的值无法读取:公式没有保存计算结果"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.column);
        ExcelImportDialog dialog({QStringLiteral("RK-000801"), QStringLiteral("RK"), [] { ADD_FAILURE() << "reloaded"; }});
        dialog.show();
        ExcelImportPage& page = *dialog.Page;
        page.e_page->setValue(c.sheet);
        upload(page, writtenSheet(c.file));
        map(page, {{"pjbm", "编码"}, {"pjmc", "名称"}, {"jhdj", "进价"}, {"xsdj", QString::fromUtf8(c.column)}});
        click(page.Btn_sc_dr);
        const Message& shown = platform().messages().back();
        EXPECT_EQ(shown.icon, MessageIcon::Error);
        EXPECT_EQ(shown.text, QString::fromUtf8(c.message));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(page.Btn_sc_dr->text(), QStringLiteral("导入"));
        dialog.reject();
    }
    EXPECT_TRUE(lines(QStringLiteral("RK-000801")).empty());
    EXPECT_EQ(catalogueCount(QStringLiteral("P-01")), 0);
}

TEST_P(ExcelImportTest, AFileThatCannotBeReadSaysWhy)
{
    const auto written = [&](const QString& name, const QByteArray& bytes) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const auto firstBytes = [&](const char* sheet, qsizetype count) {
        QFile file(writtenSheet(sheet));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return written(QStringLiteral("cut-") + QString::fromLatin1(sheet), file.read(count));
    };
    const struct {
        const char* name;
        QString path;
        int sheet;
        const char* reason;
    } cases[] = {
        {"empty", written(QStringLiteral("empty.xls"), {}), 1, "文件为空"},
        {"csv", written(QStringLiteral("csv.xls"), "\xEF\xBB\xBF编码,名称\r\nP-01,刹车片\r\n"), 1, "不是Excel文件"},
        {"html", written(QStringLiteral("html.xls"), "<html><body><table><tr><td>编码</td><td>名称</td></tr></table></body></html>"),
         1, "不是Excel文件"},
        {"junk", written(QStringLiteral("junk.xls"), QByteArray(3000, '\x5A')), 1, "不是Excel文件"},
        {"cut xls", firstBytes("prices-libreoffice.xls", 3000), 1, "文件不完整"},
        {"cut xlsx", firstBytes("prices-libreoffice.xlsx", 3000), 1, "文件不完整"},
        // Saved with a password by LibreOffice Calc 7.4.
        {"encrypted xls", writtenSheet("encrypted-libreoffice.xls"), 1, "文件已加密"},
        {"encrypted xlsx", writtenSheet("encrypted-libreoffice.xlsx"), 1, "文件已加密"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExcelImportDialog dialog({QStringLiteral("RK-000901"), QStringLiteral("RK"), {}});
        dialog.show();
        ExcelImportPage& page = *dialog.Page;
        page.e_page->setValue(c.sheet);
        upload(page, c.path);
        EXPECT_EQ(platform().messageTexts().back(),
                  QStringLiteral("Excel保存错误，请关闭Excel表重新导入！\n") + QString::fromUtf8(c.reason));
        EXPECT_EQ(page.Btn_sc_dr->text(), QStringLiteral("上传"));
        EXPECT_FALSE(page.sheetLoaded());
        dialog.reject();
    }
}

AXLE_ON_BOTH_ENGINES(ExcelImportTest);

}  // namespace
}  // namespace axle::test
