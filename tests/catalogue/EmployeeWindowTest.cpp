/*
 * Drives the employee list and its add and edit dialog on a real database, and calls the save,
 * delete and salesman functions directly where no window is needed. Most tests plant rows with
 * employee, open the list through withList and fill it with search, for the list is empty until
 * the first search. A modal dialog is driven by a callback that has to be registered before the
 * click that opens it. Each test runs in a temporary program folder, so templates can be removed
 * and exports written without touching the source tree.
 */
#include "PartsPartnersFixture.h"

#include "common/Settings.h"
#include "catalogue/Employees.h"
#include "common/ListPrint.h"
#include "catalogue/TForm_jcda_ygzldy.h"
#include "catalogue/TForm_jcda_ygzldy_add.h"
#include "platform/ReportRenderer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::catalogue;

const QString kDeleteQuestion = u"您确定要删除此条记录吗？"_s;

// Keeps the temporary folder and the path of the real one; the folder is removed with the fixture
// object, which is after TearDown has switched back.
class EmployeeWindowTest : public PartsPartnersTest {
protected:
    void SetUp() override
    {
        PartsPartnersTest::SetUp();
        // A program folder of the test's own, with a copy of the source tree's template.
        sourceFolder_ = programFolder();
        ASSERT_TRUE(QDir().mkpath(home_.filePath(u"Report"_s)));
        ASSERT_TRUE(QFile::copy(QDir(sourceFolder_).filePath(u"Report/ygzl.grf"_s), home_.filePath(u"Report/ygzl.grf"_s)));
        setProgramFolder(home_.path());
    }
    void TearDown() override
    {
        // The program folder is not part of the fixture and would otherwise still point to a
        // deleted directory in the next test.
        setProgramFolder(sourceFolder_);
        PartsPartnersTest::TearDown();
    }

    // Sets no tenant; the tests count such rows as the current tenant's. Rows of another tenant
    // are inserted directly, with SOFT_ZFDMC given.
    qint64 employee(const QString& name, const Binds& more = {})
    {
        Binds values = more;
        values.insert(u"ygxm"_s, name);
        return insert(u"JCDA004"_s, values);
    }
    // Reads what the grid holds, which may differ from the table until the list is refreshed.
    QStringList listedNames(TForm_jcda_ygzldy& list)
    {
        QStringList names;
        for (int r = 0; r < list.DBGrid->recordCount(); ++r) names << list.DBGrid->value(r, u"ygxm"_s).toString();
        return names;
    }
    // Opens the list, lets drive work in it, closes it.
    void withList(const std::function<void(TForm_jcda_ygzldy&)>& drive)
    {
        // The list lives only inside this call, so checks placed after withList see the database
        // with the window gone. A fatal check inside drive leaves only the callback: the list is
        // still closed and the test continues after the call.
        TForm_jcda_ygzldy list;
        list.show();
        drive(list);
        list.close();
    }
    // Leaves the number and category fields as they are, so a test that wants them in the
    // condition sets them first.
    static void search(TForm_jcda_ygzldy& list, const QString& name, bool exact = false)
    {
        list.ygxm->setText(name);
        (exact ? list.RadioExact : list.RadioFuzzy)->setChecked(true);
        QTest::mouseClick(list.Btn_cx, Qt::LeftButton);
    }

private:
    QTemporaryDir home_;
    QString sourceFolder_;
};

// A new employee: the initials follow the name, the salesman tick, every
// field saved; the dialog stays open for the next entry and the list shows it.
TEST_P(EmployeeWindowTest, AddAnEmployee)
{
    // Planted before the dialog opens, because its department drop-down is expected to offer this
    // text.
    insert(u"JCDA002"_s, {{u"lx"_s, u"部门"_s}, {u"mc"_s, u"销售部"_s}});
    withList([&](TForm_jcda_ygzldy& list) {
        EXPECT_EQ(list.windowTitle(), u"员工资料定义"_s);
        EXPECT_EQ(list.DBGrid->recordCount(), 0);  // empty until the first search
        // Registered now, run by the click on BtnNew further down. That click returns only when
        // the dialog has closed, so everything done in the dialog must be in this callback.
        platform().onModal<TForm_jcda_ygzldy_add>([&](TForm_jcda_ygzldy_add& d) {
            EXPECT_EQ(d.windowTitle(), u"员工资料定义[新增]"_s);
            EXPECT_EQ(d.bm->itemText(0), u"销售部"_s);
            d.ygxm->setText(u"张三"_s);
            EXPECT_EQ(d.ygxm_jm->text(), u"ZS"_s);
            d.ygbh->setText(u"E01"_s);
            d.bm->setEditText(u"销售部"_s);
            d.xb->setCurrentText(u"女"_s);
            d.zz->setText(u"广州"_s);
            d.jbgz->setText(u"3000.5"_s);
            d.ywy_bs->setChecked(true);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
            // The cleared name and tick matter for the second entry, which sets neither department
            // nor tick: 李四 must not become a salesman through what was left of 张三.
            EXPECT_TRUE(d.ygxm->text().isEmpty());
            EXPECT_FALSE(d.ywy_bs->isChecked());
            d.ygxm->setText(u"李四"_s);
            // Must come after the name, since setting the name fills in the initials and would
            // overwrite these.
            d.ygxm_jm->setText(u"LSI"_s);  // the initials may be changed by hand
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
            QTest::mouseClick(d.BtnExit, Qt::LeftButton);
        });
        QTest::mouseClick(list.BtnNew, Qt::LeftButton);
        EXPECT_EQ(listedNames(list), (QStringList{u"张三"_s, u"李四"_s}));
        EXPECT_EQ(list.DBGrid->footerText(0), u"记录数(2)"_s);
        // xh is the running number of the line and starts at 1, so grid row 1 shows 2.
        EXPECT_EQ(list.DBGrid->value(1, u"xh"_s).toInt(), 2);
    });
    // Ordered by id, so front() is 张三, saved first, and back() is 李四.
    const auto rows = db().rows(u"SELECT * FROM JCDA004 ORDER BY id"_s);
    ASSERT_EQ(rows.size(), 2u);
    const Row& r = rows.front();
    EXPECT_EQ(r.value(u"ygxm_jm"_s).toString(), u"ZS"_s);
    EXPECT_EQ(r.value(u"ygbh"_s).toString(), u"E01"_s);
    EXPECT_EQ(r.value(u"bm"_s).toString(), u"销售部"_s);
    EXPECT_EQ(r.value(u"xb"_s).toString(), u"女"_s);
    EXPECT_EQ(r.value(u"zz"_s).toString(), u"广州"_s);
    EXPECT_DOUBLE_EQ(r.value(u"jbgz"_s).toDouble(), 3000.5);
    EXPECT_EQ(r.value(u"ywy_bs"_s).toString(), u"1"_s);
    EXPECT_EQ(r.value(u"soft_zfdmc"_s).toString(), context().TenantCode);
    EXPECT_EQ(r.value(u"sys_name"_s).toString(), context().CurrentUserName);
    EXPECT_EQ(rows.back().value(u"ygxm_jm"_s).toString(), u"LSI"_s);
    EXPECT_EQ(rows.back().value(u"ywy_bs"_s).toString(), u"0"_s);
    // Only employees with ywy_bs 1 are offered as salesmen; 李四 was saved with 0.
    EXPECT_EQ(salesmanNames(db(), context()), QStringList{u"张三"_s});
}

TEST_P(EmployeeWindowTest, SaveRefusals)
{
    employee(u"张三"_s);
    insert(u"JCDA004"_s, {{u"ygxm"_s, u"王五"_s}, {u"SOFT_ZFDMC"_s, kOtherTenant}});
    // Blanks alone count as no name. The duplicate check looks at the own tenant only, so 王五 is
    // accepted although such a row exists.
    const struct {
        QString name;
        QString refusal;  // empty: saved
    } cases[] = {{u""_s, u"[员工姓名]不能为空!"_s},
                 {u"  "_s, u"[员工姓名]不能为空!"_s},
                 {u"张三"_s, u"[员工姓名]己存在,请重新输入!"_s},
                 {u"王五"_s, u""_s}};  // another tenant's name is no duplicate
    withList([&](TForm_jcda_ygzldy& list) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            platform().onModal<TForm_jcda_ygzldy_add>([&](TForm_jcda_ygzldy_add& d) {
                d.ygxm->setText(c.name);
                // A marker value: finding it again after a refusal shows that the dialog was not
                // cleared, as it is after a successful save.
                d.sjhm->setText(u"139"_s);
                QTest::mouseClick(d.BtnSave, Qt::LeftButton);
                if (!c.refusal.isEmpty()) {
                    EXPECT_EQ(platform().messageTexts().back(), c.refusal);
                    EXPECT_EQ(d.sjhm->text(), u"139"_s);  // the fields stay
                }
                // Needed in each case, because the dialog stays open after a refusal and after a
                // saved new employee alike, and the click on BtnNew would not return.
                d.reject();
            });
            QTest::mouseClick(list.BtnNew, Qt::LeftButton);
        }
    });
    // The planted 张三 and the accepted 王五. The other tenant's row is outside the condition.
    EXPECT_EQ(count(u"JCDA004"_s, u"SOFT_ZFDMC = :t"_s, {{u"t"_s, context().TenantCode}}), 2);
}

// Editing fills the dialog from the row; the own unchanged name is accepted
// and unticking the salesman takes the name off the salesman drop-downs.
TEST_P(EmployeeWindowTest, EditAnEmployee)
{
    employee(u"张三"_s, {{u"ywy_bs"_s, u"1"_s}, {u"jbgz"_s, 2500}, {u"bz"_s, u"老员工"_s}});
    employee(u"李四"_s);
    withList([&](TForm_jcda_ygzldy& list) {
        // An empty name sets no condition, so all employees of the tenant are listed and row 0 is
        // 张三.
        search(list, {});
        list.DBGrid->setCurrentRow(0);
        platform().onModal<TForm_jcda_ygzldy_add>([&](TForm_jcda_ygzldy_add& d) {
            EXPECT_EQ(d.windowTitle(), u"员工资料定义[修改]"_s);
            EXPECT_EQ(d.ygxm->text(), u"张三"_s);
            EXPECT_EQ(d.jbgz->text(), u"2500.00"_s);
            EXPECT_EQ(d.bz->text(), u"老员工"_s);
            EXPECT_TRUE(d.ywy_bs->isChecked());
            // First the name of the other row, which must be refused, then the row's own name
            // again. The duplicate check therefore has to leave out the row being edited, or no
            // edit could keep its name.
            d.ygxm->setText(u"李四"_s);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
            EXPECT_EQ(platform().messageTexts().back(), u"[员工姓名]己存在,请重新输入!"_s);
            d.ygxm->setText(u"张三"_s);
            d.ywy_bs->setChecked(false);
            d.bz->setText(u"转岗"_s);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
            EXPECT_EQ(d.result(), QDialog::Accepted);  // an edit closes
        });
        Q_EMIT list.DBGrid->rowDoubleClicked(0);
        // Read from the grid without a new search, so the list must refresh itself after the
        // dialog was accepted.
        EXPECT_EQ(list.DBGrid->value(0, u"bz"_s).toString(), u"转岗"_s);
    });
    // Still two rows: the edit changed the existing row and added none.
    EXPECT_EQ(count(u"JCDA004"_s), 2);
    EXPECT_TRUE(salesmanNames(db(), context()).isEmpty());
}

// A database error while saving: the save-failure box, and the dialog closes.
TEST_P(EmployeeWindowTest, FailedSaveClosesTheDialog)
{
    withList([&](TForm_jcda_ygzldy& list) {
        platform().onModal<TForm_jcda_ygzldy_add>([&](TForm_jcda_ygzldy_add& d) {
            // Dropped while the dialog is already open, so opening it succeeds and the error comes
            // up only on Save.
            db().exec(u"DROP TABLE JCDA004"_s);
            d.ygxm->setText(u"张三"_s);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
        QTest::mouseClick(list.BtnNew, Qt::LeftButton);
    });
    // Compares the whole message record, so exactly one box may appear, and returning to the list
    // must not add another.
    EXPECT_EQ(platform().messageTexts(), QStringList{u"数据保存失败,请检查您是否输入了非法字符如:单引号 ' 等！"_s});
}

TEST_P(EmployeeWindowTest, DeleteAsksAndLogsTheName)
{
    // The row exists already, but the list has not been searched yet. The first click on Delete
    // thus finds nothing selected, although the table is not empty.
    employee(u"张三"_s);
    withList([&](TForm_jcda_ygzldy& list) {
        QTest::mouseClick(list.BtnDelete, Qt::LeftButton);  // an empty list asks nothing
        search(list, {});
        platform().answer(MessageAnswer::No, kDeleteQuestion);
        QTest::mouseClick(list.BtnDelete, Qt::LeftButton);
        EXPECT_EQ(list.DBGrid->recordCount(), 1);
        platform().answer(MessageAnswer::Yes, kDeleteQuestion);
        QTest::mouseClick(list.BtnDelete, Qt::LeftButton);
        EXPECT_EQ(list.DBGrid->recordCount(), 0);
    });
    EXPECT_EQ(count(u"JCDA004"_s), 0);
    // One line for two answered questions: the declined delete writes no log.
    EXPECT_EQ(logDescriptions(), QStringList{u"删除:删除员工资料,员工姓名为[张三]"_s});
}

TEST_P(EmployeeWindowTest, SearchOfTheTenantsEmployees)
{
    employee(u"张三"_s, {{u"ygxm_jm"_s, u"ZS"_s}, {u"ygbh"_s, u"E01"_s}, {u"yglb"_s, u"正式工"_s}});
    employee(u"张三丰"_s, {{u"ygxm_jm"_s, u"ZSF"_s}, {u"ygbh"_s, u"E02"_s}, {u"yglb"_s, u"临时工"_s}});
    insert(u"JCDA004"_s, {{u"ygxm"_s, u"张三"_s}, {u"ygxm_jm"_s, u"ZS"_s}, {u"SOFT_ZFDMC"_s, kOtherTenant}});
    // The name field matches the name or the initials, in either case of letters: zsf finds ZSF
    // exactly, and s finds both employees by part of their initials. Exact needs the whole text,
    // so E0 finds nobody, while fuzzy finds it in E01 and E02. Filled fields are combined: E0 with
    // 临时 leaves only 张三丰. The other tenant's 张三 must not turn up in any row.
    const struct {
        QString name, number, category;
        bool exact;
        QStringList found;
    } cases[] = {
        {u""_s, u""_s, u""_s, false, {u"张三"_s, u"张三丰"_s}},
        {u"张三"_s, u""_s, u""_s, true, {u"张三"_s}},
        {u"张三"_s, u""_s, u""_s, false, {u"张三"_s, u"张三丰"_s}},
        {u"zsf"_s, u""_s, u""_s, true, {u"张三丰"_s}},
        {u"s"_s, u""_s, u""_s, false, {u"张三"_s, u"张三丰"_s}},
        {u""_s, u"E0"_s, u""_s, true, {}},
        {u""_s, u"E0"_s, u"临时"_s, false, {u"张三丰"_s}},
        {u""_s, u""_s, u"正式工"_s, true, {u"张三"_s}},
    };
    withList([&](TForm_jcda_ygzldy& list) {
        EXPECT_TRUE(list.RadioFuzzy->isChecked());  // jqmhsz is not "J"
        for (const auto& c : cases) {
            SCOPED_TRACE(QString(c.name + u"|"_s + c.number + u"|"_s + c.category).toStdString());
            list.ygbh->setText(c.number);
            list.yglb->setEditText(c.category);
            search(list, c.name, c.exact);
            EXPECT_EQ(listedNames(list), c.found);
        }
        QTest::mouseClick(list.Btn_qc, Qt::LeftButton);
        EXPECT_TRUE(list.ygxm->text().isEmpty() && list.ygbh->text().isEmpty() && list.yglb->currentText().isEmpty());
    });
}

TEST_P(EmployeeWindowTest, ExactSearchPresetAndRights)
{
    db().exec(u"UPDATE SJWH003 SET jqmhsz = 'J'"_s);
    // Without this the changed setting would stay unread. It has to happen before the list opens,
    // which takes its preset from the parameters.
    reloadParameters();
    setRights(u"*qx30@,*qx31@,*qx35@"_s);
    employee(u"张三"_s);
    withList([&](TForm_jcda_ygzldy& list) {
        EXPECT_TRUE(list.RadioExact->isChecked());
        EXPECT_TRUE(list.BtnNew->isEnabled());
        EXPECT_FALSE(list.BtnEdit->isEnabled());
        EXPECT_FALSE(list.BtnDelete->isEnabled());
        EXPECT_FALSE(list.BtnXls->isEnabled());
        EXPECT_TRUE(list.BtnPrint->isEnabled());
        search(list, u"张三"_s, true);
        // A double click is a second way to the edit command and has to obey the same right as the
        // disabled button. No callback is registered, as no dialog may open.
        Q_EMIT list.DBGrid->rowDoubleClicked(0);  // the edit command is not granted: no dialog
    });
    EXPECT_TRUE(platform().shownWindows().empty());
}

// The print takes the list as it stands, with the company block.
TEST_P(EmployeeWindowTest, PrintTheList)
{
    db().exec(u"INSERT INTO SJWH002 (dwmc, dwdz, dh, cz, zjxx, SOFT_ZFDMC) VALUES ('鼎川汽配行', '广州路1号', '020-1', "
              u"'020-2', '谢谢惠顾', :t)"_s,
              {{u"t"_s, context().TenantCode}});
    // The company block of the report comes from the loaded context, so the row just inserted
    // needs a reload.
    reloadParameters();
    employee(u"张三"_s, {{u"ygbh"_s, u"E01"_s}, {u"jbgz"_s, 3000}});
    employee(u"李四"_s, {{u"ygbh"_s, u"E02"_s}, {u"jbgz"_s, 2000}});
    withList([&](TForm_jcda_ygzldy& list) {
        QTest::mouseClick(list.BtnPrint, Qt::LeftButton);  // an empty list prints nothing
        EXPECT_TRUE(platform().reports().empty());
        // Narrows the list to 李四. The report must follow this condition, which is why 张三 may not
        // appear in its text.
        search(list, u"李"_s);
        QTest::mouseClick(list.BtnPrint, Qt::LeftButton);
        ASSERT_EQ(platform().reports().size(), 1u);
        EXPECT_EQ(platform().reports().back().target, ReportTarget::Preview);  // printpreview "Y"
        expectPdf(platform().reports().back());

        const QString pdf = QDir::temp().filePath(u"ygzl-test.pdf"_s);
        // The texts are checked on a second report, printed to PDF with the same template and with
        // the rows of the list's own SQL and binds.
        ReportData data;
        data.parameters = companyReportParameters(context().Company);
        for (Row& r : db().rows(list.DBGrid->sql(), list.DBGrid->binds())) data.rows.push_back(std::move(r));
        QString error;
        ASSERT_TRUE(printReport(QDir(programFolder()).filePath(u"Report/ygzl.grf"_s), data, ReportTarget::Pdf, &error,
                                pdf))
            << error.toStdString();
        // Taken after the second print, so back() is now the PDF and no longer the preview. Its
        // text shows the sum with two decimals and the closing line framed by asterisks.
        const ReportRecord& record = platform().reports().back();
        EXPECT_EQ(record.target, ReportTarget::Pdf);
        EXPECT_EQ(record.pdfPath, pdf);
        EXPECT_EQ(record.title, u"员工资料"_s);
        for (const QString& text : {u"鼎川汽配行"_s, u"广州路1号"_s, u"***谢谢惠顾***"_s, u"李四"_s, u"2000.00"_s})
            EXPECT_TRUE(record.plainText.contains(text)) << text.toStdString();
        EXPECT_FALSE(record.plainText.contains(u"张三"_s));

        // The list stays open during the change, so the target is chosen at the click on Print and
        // not when the window opens.
        db().exec(u"UPDATE SJWH003 SET printpreview = 'N'"_s);
        reloadParameters();
        QTest::mouseClick(list.BtnPrint, Qt::LeftButton);
        EXPECT_EQ(platform().reports().back().target, ReportTarget::Printer);
    });
}

TEST_P(EmployeeWindowTest, MissingTemplateIsReported)
{
    // Removes the copy in the temporary folder; the source tree keeps its template.
    QFile::remove(QDir(programFolder()).filePath(u"Report/ygzl.grf"_s));
    employee(u"张三"_s);
    withList([&](TForm_jcda_ygzldy& list) {
        // The search is needed to reach the template at all, as an empty list prints nothing and
        // reports nothing.
        search(list, {});
        QTest::mouseClick(list.BtnPrint, Qt::LeftButton);
    });
    EXPECT_TRUE(platform().reports().empty());
    ASSERT_EQ(platform().messages().size(), 1u);
    EXPECT_EQ(platform().messages().back().icon, MessageIcon::Error);
}

TEST_P(EmployeeWindowTest, ExportTheList)
{
    employee(u"张三"_s, {{u"ygbh"_s, u"E01"_s}});
    // Given without an extension. The export adds .csv for the chosen format, which is why the
    // file is opened below under the longer name.
    const QString file = QDir(programFolder()).filePath(u"ygzl"_s);
    withList([&](TForm_jcda_ygzldy& list) {
        list.DBGrid->sortByColumn(1);  // a title click before any search: still empty, no error
        EXPECT_EQ(list.DBGrid->recordCount(), 0);
        QTest::mouseClick(list.BtnXls, Qt::LeftButton);  // nothing to export: no dialog
        EXPECT_TRUE(platform().fileDialogs().empty());
        search(list, {});
        platform().answerFile(file, 4);  // CSV
        QTest::mouseClick(list.BtnXls, Qt::LeftButton);
    });
    EXPECT_EQ(platform().messageTexts(), QStringList{u"数据导出成功！"_s});
    QFile csv(file + u".csv"_s);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    // Checks a column title as well as the values, so the header line has to be exported too.
    EXPECT_TRUE(text.contains(u"员工编号"_s) && text.contains(u"张三"_s) && text.contains(u"E01"_s));
}

// Another tenant's employee is neither changed nor deleted through its id.
TEST_P(EmployeeWindowTest, ForeignRowsAreNotTouched)
{
    // Both calls must pass quietly without matching the row. The delete must also write no log,
    // since nothing was deleted.
    const qint64 foreign = insert(u"JCDA004"_s, {{u"ygxm"_s, u"王五"_s}, {u"SOFT_ZFDMC"_s, kOtherTenant}});
    saveEmployee(db(), context(), foreign, {{u"ygxm"_s, u"改名"_s}});
    deleteEmployee(db(), context(), foreign);
    EXPECT_EQ(row(u"JCDA004"_s, foreign).value(u"ygxm"_s).toString(), u"王五"_s);
    EXPECT_TRUE(logDescriptions().isEmpty());
}

AXLE_ON_BOTH_ENGINES(EmployeeWindowTest);

}  // namespace
}  // namespace axle::test
