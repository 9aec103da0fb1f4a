// The report designer: open a template, edit it with the preview following,
// save it back or elsewhere; faulty text and files are refused with the
// engine's message and nothing is lost.

#include "common/Settings.h"
#include "platform/ReportTemplate.h"
#include "shell/TForm_Report.h"
#include "support/TestPlatform.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace axle {
namespace {

const QString kTemplate = QStringLiteral(R"(<report title="示例">
  <band><text>{gsmc} 库存清单</text></band>
  <detail><field name="pjbm" caption="零件编码"/><field name="sl" caption="数量" format="0" sum="yes"/></detail>
</report>
)");

class ReportDesignerTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        setProgramFolder(dir_.path());
        writeReportFile(kc(), kTemplate);
        form_ = std::make_unique<TForm_Report>();
        form_->show();
    }
    void TearDown() override
    {
        form_.reset();
        setProgramFolder({});
        test::WindowTest::TearDown();
    }

    QString kc() const { return dir_.filePath(QStringLiteral("kc.grf")); }
    static QString fileText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void open(const QString& path)
    {
        platform().answerFile(path);
        click(form_->BtnOpen);
    }
    QString previewText() const { return form_->preview() ? form_->preview()->plainText() : QString(); }

    QTemporaryDir dir_;
    std::unique_ptr<TForm_Report> form_;  // made once the program folder is set
};

TEST_F(ReportDesignerTest, OpensEditsWithPreviewAndSaves)
{
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("报表设计器"));
    open(kc());
    ASSERT_EQ(platform().fileDialogs().size(), 1u);
    const FileRequest& request = platform().fileDialogs()[0].request;
    EXPECT_EQ(request.directory, dir_.path());
    EXPECT_EQ(request.filters, QStringList{QStringLiteral("Report Files (*.grf)")});
    EXPECT_EQ(form_->fileName(), kc());
    EXPECT_EQ(form_->Designer->toPlainText(), kTemplate);
    EXPECT_EQ(previewText(), QStringLiteral("[gsmc] 库存清单\n零件编码\t数量\npjbm\t1\npjbm\t2\npjbm\t3\n\t6"));

    QString edited = kTemplate;
    edited.replace(QStringLiteral("库存清单"), QStringLiteral("盘点清单"));
    form_->Designer->setPlainText(edited);
    EXPECT_TRUE(previewText().startsWith(QStringLiteral("[gsmc] 盘点清单\n")));

    click(form_->BtnSave);
    EXPECT_EQ(fileText(kc()), edited);
    EXPECT_TRUE(platform().messages().empty());
}

TEST_F(ReportDesignerTest, SaveBeforeOpenDoesNothing)
{
    form_->Designer->setPlainText(kTemplate);
    click(form_->BtnSave);
    EXPECT_TRUE(platform().fileDialogs().empty());
    EXPECT_TRUE(platform().messages().empty());
    EXPECT_TRUE(form_->fileName().isEmpty());
}

TEST_F(ReportDesignerTest, FaultyTextKeepsThePreviewAndTheFile)
{
    open(kc());
    const QString before = previewText();
    form_->Designer->setPlainText(QStringLiteral("<report><band><text>{gsmc</text></band></report>"));
    EXPECT_EQ(previewText(), before);
    EXPECT_TRUE(form_->PreviewStatus->text().contains(QStringLiteral("表达式缺少右括号"))) << form_->PreviewStatus->text().toStdString();

    click(form_->BtnSave);
    EXPECT_EQ(fileText(kc()), kTemplate);
    ASSERT_EQ(platform().messages().size(), 1u);
    EXPECT_TRUE(platform().messages()[0].text.startsWith(QStringLiteral("报表模板[kc.grf]格式错误，第1行")));
    EXPECT_EQ(platform().messages()[0].icon, MessageIcon::Error);

    form_->Designer->setPlainText(kTemplate);
    EXPECT_TRUE(form_->PreviewStatus->text().isEmpty());
}

TEST_F(ReportDesignerTest, AFaultyFileIsNotOpened)
{
    open(kc());
    const QString broken = dir_.filePath(QStringLiteral("broken.grf"));
    writeReportFile(broken, QStringLiteral("<report><detail/></report>"));
    for (const QString& path : {broken, dir_.filePath(QStringLiteral("missing.grf"))}) {
        open(path);
        EXPECT_EQ(form_->fileName(), kc());
        EXPECT_EQ(form_->Designer->toPlainText(), kTemplate);
    }
    ASSERT_EQ(platform().messages().size(), 2u);
    EXPECT_TRUE(platform().messages()[0].text.contains(QStringLiteral("<detail>至少要有一个<field>")));
    EXPECT_TRUE(platform().messages()[1].text.contains(QStringLiteral("missing.grf]不存在！")));
}

TEST_F(ReportDesignerTest, SaveAsWritesTheChosenFileAndEditsGoOnThere)
{
    open(kc());
    platform().cancelFile();
    click(form_->BtnSaveAs);
    EXPECT_EQ(form_->fileName(), kc());

    const QString copy = dir_.filePath(QStringLiteral("kc_copy.grf"));
    platform().answerFile(copy);
    click(form_->BtnSaveAs);
    EXPECT_EQ(fileText(copy), kTemplate);
    EXPECT_EQ(form_->fileName(), copy);

    QString edited = kTemplate;
    edited.replace(QStringLiteral("示例"), QStringLiteral("副本"));
    form_->Designer->setPlainText(edited);
    click(form_->BtnSave);
    EXPECT_EQ(fileText(copy), edited);
    EXPECT_EQ(fileText(kc()), kTemplate);  // the opened file keeps its text
}

TEST_F(ReportDesignerTest, CloseAndEscapeCloseTheWindow)
{
    for (const bool escape : {false, true}) {
        form_->show();
        if (escape)
            QTest::keyClick(form_->Designer, Qt::Key_Escape);
        else
            click(form_->BtnClose);
        EXPECT_FALSE(form_->isVisible()) << escape;
    }
}

}  // namespace
}  // namespace axle
