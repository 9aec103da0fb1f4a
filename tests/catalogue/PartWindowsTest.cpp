#include "PartsPartnersFixture.h"

#include "catalogue/TForm_jcda_pjmcdy.h"
#include "catalogue/TForm_jcda_pjzldy.h"
#include "catalogue/TForm_jcda_pjzldy_add.h"

#include "support/PrintProgress.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace axle::test {
namespace {

using namespace axle::catalogue;

class PartWindowsTest : public PartsPartnersTest {
protected:
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    qint64 part(const QString& code, const QString& name, const QString& initials, const QString& tenant = {})
    {
        return insert(QStringLiteral("JCDA001"), {{QStringLiteral("pjbm"), code},
                                                  {QStringLiteral("pjmc"), name},
                                                  {QStringLiteral("pjmc_jm"), initials},
                                                  {QStringLiteral("SOFT_ZFDMC"), tenant.isEmpty() ? context().TenantCode : tenant}});
    }

    static QStringList gridColumn(const DataGrid& grid, const QString& field)
    {
        QStringList values;
        for (int row = 0; row < grid.recordCount(); ++row) values << grid.value(row, field).toString();
        return values;
    }
};

TEST_P(PartWindowsTest, NewPartsKeepTheDialogOpenAnEditClosesItAndTheListFollows)
{
    insert(QStringLiteral("JCDA002"), {{QStringLiteral("lx"), QStringLiteral("单位")}, {QStringLiteral("mc"), QStringLiteral("个")}});
    TForm_jcda_pjzldy list;
    list.show();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("配件属性定义"));
    EXPECT_FALSE(list.GridEh_pjzldy->isOpen());  // empty until the first search or save

    platform().onModal<TForm_jcda_pjzldy_add>([](TForm_jcda_pjzldy_add& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("配件属性定义[新增]"));
        EXPECT_EQ(d.EditRecordId, QStringLiteral("0"));
        EXPECT_EQ(d.dw->count(), 1);
        d.pjbm->setText(QStringLiteral("P-1"));
        d.pjmc->setText(QStringLiteral("配件"));
        EXPECT_EQ(d.pjmc_jm->text(), QStringLiteral("PJ"));
        EXPECT_EQ(d.pjmc_wbjm->text(), QStringLiteral("SW"));
        d.cx->setEditText(QStringLiteral("奥迪"));
        d.dw->setEditText(QStringLiteral("个"));
        d.ckjj->setText(QStringLiteral("12.50"));
        click(d.BtnSave);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.pjbm->text().isEmpty());
        EXPECT_TRUE(d.pjmc_jm->text().isEmpty());
        EXPECT_TRUE(d.dw->currentText().isEmpty());
        click(d.BtnSave);  // every field may be empty
        click(d.BtnClose);
    });
    click(list.BtnNew);
    ASSERT_EQ(list.GridEh_pjzldy->recordCount(), 2);
    EXPECT_EQ(list.GridEh_pjzldy->footerText(0), QStringLiteral("记录数(2)"));
    const Row saved = row(QStringLiteral("JCDA001"), list.GridEh_pjzldy->value(0, QStringLiteral("id")).toLongLong());
    EXPECT_EQ(saved.value("pjmc_jm").toString(), QStringLiteral("PJ"));
    EXPECT_EQ(saved.value("pjmc_wbjm").toString(), QStringLiteral("SW"));
    EXPECT_EQ(saved.value("cx_jm").toString(), QStringLiteral("AD"));
    EXPECT_EQ(saved.value("dw").toString(), QStringLiteral("个"));

    // Edit the first row by double-click: the dialog closes after its save.
    list.GridEh_pjzldy->setCurrentRow(0);
    platform().onModal<TForm_jcda_pjzldy_add>([](TForm_jcda_pjzldy_add& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("配件属性定义[修改]"));
        EXPECT_NE(d.EditRecordId, QStringLiteral("0"));
        EXPECT_EQ(d.pjmc->text(), QStringLiteral("配件"));
        EXPECT_EQ(d.cx->currentText(), QStringLiteral("奥迪"));
        EXPECT_EQ(d.ckjj->text(), QStringLiteral("12.50"));
        d.bz->setText(QStringLiteral("改"));
        click(d.BtnSave);
        EXPECT_FALSE(d.isVisible());
    });
    Q_EMIT list.GridEh_pjzldy->rowDoubleClicked(0);
    EXPECT_EQ(count(QStringLiteral("JCDA001")), 2);
    EXPECT_EQ(list.GridEh_pjzldy->currentRow(), 0);
    EXPECT_EQ(list.GridEh_pjzldy->value(QStringLiteral("bz")).toString(), QStringLiteral("改"));

    // Delete asks first; No keeps the row, Yes deletes and logs the name.
    platform().answer(MessageAnswer::No, QStringLiteral("您确定要删除此条记录吗？"));
    click(list.BtnDelete);
    EXPECT_EQ(count(QStringLiteral("JCDA001")), 2);
    platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要删除此条记录吗？"));
    click(list.BtnDelete);
    EXPECT_EQ(count(QStringLiteral("JCDA001")), 1);
    EXPECT_EQ(list.GridEh_pjzldy->recordCount(), 1);
    EXPECT_EQ(logDescriptions(), QStringList{QStringLiteral("删除:删除配件资料,配件名称为[配件]")});
}

TEST_P(PartWindowsTest, SearchFindsCodeNameOrInitialsOfTheTenantOnly)
{
    part(QStringLiteral("P-100"), QStringLiteral("配件"), QStringLiteral("PJ"));
    part(QStringLiteral("P-200"), QStringLiteral("刹车片"), QStringLiteral("SCP"));
    part(QStringLiteral("X-100"), QStringLiteral("配件"), QStringLiteral("PJ"), kOtherTenant);
    TForm_jcda_pjzldy list;
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));  // F1 is a shortcut of the active window
    EXPECT_TRUE(list.RadioButton_mh->isChecked());  // jqmhsz "M"

    const struct {
        const char *code, *name;
        bool exact;
        QStringList found;
    } cases[] = {
        {"P-100", "", true, {"P-100"}},
        {"", "PJ", true, {"P-100"}},
        {"", "刹车", false, {"P-200"}},
        {"100", "", false, {"P-100"}},
        {"", "", false, {"P-200", "P-100"}},  // by name: 刹 before 配
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        list.pjbm->setText(QString::fromUtf8(c.code));
        list.pjmc->setText(QString::fromUtf8(c.name));
        (c.exact ? list.RadioButton_jq : list.RadioButton_mh)->setChecked(true);
        QTest::keyClick(&list, Qt::Key_F1);
        EXPECT_EQ(gridColumn(*list.GridEh_pjzldy, QStringLiteral("pjbm")), c.found);
    }
    click(list.Btn_qc);
    EXPECT_TRUE(list.pjbm->text().isEmpty());
    EXPECT_TRUE(list.pjmc->text().isEmpty());
}

TEST_P(PartWindowsTest, MissingRightsDisableTheButtonsAndTheDoubleClick)
{
    setRights(QStringLiteral("*qx20@"));
    part(QStringLiteral("P-1"), QStringLiteral("配件"), QStringLiteral("PJ"));
    TForm_jcda_pjzldy list;
    list.show();
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(list.BtnNew), static_cast<QAbstractButton*>(list.BtnEdit),
                               static_cast<QAbstractButton*>(list.BtnDelete), static_cast<QAbstractButton*>(list.BtnXls),
                               static_cast<QAbstractButton*>(list.BtnPrint)})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    click(list.Btn_cx);
    Q_EMIT list.GridEh_pjzldy->rowDoubleClicked(0);  // no dialog opens (none is scripted)
    EXPECT_TRUE(platform().shownWindows().empty());

    TForm_jcda_pjmcdy names;
    names.show();
    EXPECT_FALSE(names.BtnEdit->isEnabled());
    EXPECT_FALSE(names.BtnDelete->isEnabled());
    EXPECT_TRUE(names.BtnSave->isEnabled());
}

TEST_P(PartWindowsTest, PrintAndExportTheListOnlyWhenItHoldsRows)
{
    part(QStringLiteral("P-1"), QStringLiteral("配件"), QStringLiteral("PJ"));
    insert(QStringLiteral("SJWH002"), {{QStringLiteral("dwmc"), QStringLiteral("鼎川汽配城")}, {QStringLiteral("zjxx"), QStringLiteral("谢谢惠顾")}});
    reloadParameters();
    TForm_jcda_pjzldy list;
    list.show();
    click(list.BtnPrint);
    click(list.BtnXls);
    EXPECT_TRUE(platform().reports().empty());
    EXPECT_TRUE(platform().fileDialogs().empty());

    click(list.Btn_cx);
    click(list.BtnPrint);
    ASSERT_EQ(platform().reports().size(), 1u);
    const ReportRecord& report = platform().reports().front();
    EXPECT_EQ(report.target, ReportTarget::Preview);  // printpreview "Y"
    EXPECT_TRUE(report.plainText.contains(QStringLiteral("配件资料")));
    EXPECT_TRUE(report.plainText.contains(QStringLiteral("鼎川汽配城")));
    EXPECT_TRUE(report.plainText.contains(QStringLiteral("P-1")));
    EXPECT_TRUE(report.plainText.contains(QStringLiteral("***谢谢惠顾***")));
    expectPdf(report);

    db().exec(QStringLiteral("UPDATE SJWH003 SET printpreview = 'N'"));
    reloadParameters();
    click(list.BtnPrint);
    ASSERT_EQ(platform().reports().size(), 2u);
    EXPECT_EQ(platform().reports().back().target, ReportTarget::Printer);

    QTemporaryDir folder;
    platform().answerFile(folder.filePath(QStringLiteral("parts")), 4);  // csv
    click(list.BtnXls);
    QFile file(folder.filePath(QStringLiteral("parts.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("配件")));
    EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("数据导出成功！"));
}

// A long list's print shows its progress, captioned by the print's title,
// and stops at "取消".
TEST_P(PartWindowsTest, ALongListsPrintShowsItsProgressAndItsCancelPrintsNothing)
{
    TForm_jcda_pjzldy list;
    list.show();
    const auto listed = [&](int parts) {
        db().exec(QStringLiteral("DELETE FROM JCDA001"));
        db().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                 "INSERT INTO JCDA001 (pjbm, pjmc, SOFT_ZFDMC) SELECT 'P' || i, '配件', :t FROM n")
                      .arg(parts),
                  {{QStringLiteral("t"), context().TenantCode}});
        click(list.Btn_cx);
        ASSERT_EQ(list.GridEh_pjzldy->recordCount(), parts);
    };
    expectPrintProgress(
        QStringLiteral("配件资料"), listed, [&] { click(list.BtnPrint); },
        [](int parts) { return QStringLiteral("P%1").arg(parts); });
}

TEST_P(PartWindowsTest, PartNamesAreRefusedEmptyAndWrittenWithTheirInitials)
{
    insert(QStringLiteral("JCDA003"), {{QStringLiteral("pjmc"), QStringLiteral("外件")}, {QStringLiteral("SOFT_ZFDMC"), kOtherTenant}});
    insert(QStringLiteral("JCDA003"), {{QStringLiteral("pjmc"), QStringLiteral("火花塞")}, {QStringLiteral("pjmc_jm"), QStringLiteral("HHS")}});
    TForm_jcda_pjmcdy w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("配件名称定义"));
    EXPECT_EQ(gridColumn(*w.GridEh_pjmc, QStringLiteral("pjmc")), QStringList{QStringLiteral("火花塞")});

    for (QPushButton* button : {w.BtnSave, w.BtnEdit}) {
        w.pjmc->setText(QStringLiteral("  "));
        click(button);
        EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("[配件名称]不能为空!"));
        EXPECT_EQ(platform().messages().back().icon, MessageIcon::Information);
    }
    EXPECT_EQ(count(QStringLiteral("JCDA003")), 2);

    w.pjmc->setText(QStringLiteral("刹车片"));
    EXPECT_EQ(w.pjmc_jm->text(), QStringLiteral("SCP"));
    click(w.BtnSave);
    EXPECT_EQ(gridColumn(*w.GridEh_pjmc, QStringLiteral("pjmc")), (QStringList{QStringLiteral("刹车片"), QStringLiteral("火花塞")}));
    EXPECT_EQ(gridColumn(*w.GridEh_pjmc, QStringLiteral("pjmc_jm")), (QStringList{QStringLiteral("SCP"), QStringLiteral("HHS")}));

    // A double-click copies the row; an edit changes the current row.
    w.GridEh_pjmc->setCurrentRow(1);
    Q_EMIT w.GridEh_pjmc->rowDoubleClicked(1);
    EXPECT_EQ(w.pjmc->text(), QStringLiteral("火花塞"));
    EXPECT_EQ(w.pjmc_jm->text(), QStringLiteral("HHS"));
    w.pjmc->setText(QStringLiteral("火花塞头"));
    w.pjmc_jm->setText(QStringLiteral("hhst"));  // editable
    click(w.BtnEdit);
    EXPECT_EQ(w.GridEh_pjmc->currentRow(), 1);
    EXPECT_EQ(w.GridEh_pjmc->value(QStringLiteral("pjmc_jm")).toString(), QStringLiteral("hhst"));

    platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要删除此条记录吗？"));
    click(w.BtnDelete);
    EXPECT_EQ(gridColumn(*w.GridEh_pjmc, QStringLiteral("pjmc")), QStringList{QStringLiteral("刹车片")});
    EXPECT_EQ(count(QStringLiteral("JCDA003")), 2);  // the other tenant's name stays
    EXPECT_TRUE(logDescriptions().isEmpty());
}

AXLE_ON_BOTH_ENGINES(PartWindowsTest);

}  // namespace
}  // namespace axle::test
