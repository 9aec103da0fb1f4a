#include "purchasing/ExcelImportPage.h"

#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "platform/EngineErrors.h"
#include "platform/Platform.h"
#include "purchasing/ExcelImport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace axle::purchasing {

namespace {

const QString kUploadCaption = QStringLiteral("上传");
const QString kImportCaption = QStringLiteral("导入");

void notice(const QString& text) { ShowMessageKind(text, QStringLiteral("1")); }

}  // namespace

ExcelImportPage::ExcelImportPage(ExcelImportTarget target, QWidget* parent)
    : QWidget(parent), target_(std::move(target))
{
    excel_path = makeLineEdit(this, QStringLiteral("excel_path"));
    excel_path->setReadOnly(true);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    e_page = new QSpinBox(this);
    e_page->setObjectName(QStringLiteral("e_page"));
    e_page->setRange(1, 100);
    e_page->setValue(1);
    Btn_sc_dr = makeButton(this, kUploadCaption, QStringLiteral("Btn_sc_dr"));

    auto* file = new QHBoxLayout;
    file->addWidget(excel_path, 1);
    file->addWidget(SpeedButton1);
    file->addWidget(e_page);
    file->addWidget(Btn_sc_dr);

    auto* fields = new QGridLayout;
    int position = 0;
    for (const ImportField& field : importFields()) {
        QComboBox* box = makeEditableCombo(this, field.column);
        mapping.emplace(field.column, box);
        fields->addWidget(new QLabel(field.caption, this), position / 4, (position % 4) * 2);
        fields->addWidget(box, position / 4, (position % 4) * 2 + 1);
        ++position;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addLayout(fields);
    layout->addStretch();

    connect(SpeedButton1, &QToolButton::clicked, this, &ExcelImportPage::SpeedButton1Click);
    connect(Btn_sc_dr, &QPushButton::clicked, this, &ExcelImportPage::Btn_sc_drClick);
    if (target_.VoucherKind == QLatin1String("RK"))
        connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete), this), &QShortcut::activated, this,
                &ExcelImportPage::DropSheet);
}

ExcelImportPage::~ExcelImportPage() = default;

void ExcelImportPage::SpeedButton1Click()
{
    const std::optional<FileChoice> choice = Platform::instance().openFile(
        FileRequest({}, {}, QStringLiteral("*.xls"),
                    {QStringLiteral("Microsoft Excel 工作薄(*.xls)"), QStringLiteral("Microsoft Excel 工作薄(*.xlsx)")}));
    if (choice && QFileInfo::exists(choice->path)) excel_path->setText(QFileInfo(choice->path).absoluteFilePath());
}

void ExcelImportPage::Btn_sc_drClick()
{
    if (Btn_sc_dr->text() == kUploadCaption) upload();
    else import();
}

void ExcelImportPage::upload()
{
    if (excel_path->text().isEmpty()) {
        notice(QStringLiteral("请选择您要导入的Excel文件！"));
        excel_path->setFocus();
        return;
    }
    try {
        sheet_ = std::make_unique<SheetTable>(readSheet(excel_path->text(), e_page->value()));
    } catch (const SheetUnfit& unfit) {
        notice(unfit.reason() + QStringLiteral("！"));
        return;
    } catch (const SheetError& error) {
        notice(QStringLiteral("Excel保存错误，请关闭Excel表重新导入！\n") + error.reason());
        return;
    }
    for (auto& [column, box] : mapping) {
        box->clear();
        box->addItems(sheet_->columns);
        box->setCurrentIndex(-1);
    }
    notice(QStringLiteral("Excel数据保存成功，请设置对应字段！"));
    Btn_sc_dr->setText(kImportCaption);
}

void ExcelImportPage::import()
{
    if (!sheet_) return;
    ImportMapping chosen;
    for (const auto& [column, box] : mapping) chosen.insert(column, box->currentText().trimmed());
    const QString missing = missingCompulsoryField(chosen);
    if (!missing.isEmpty()) {
        notice(compulsoryFieldMessage(missing));
        combo(missing)->setFocus();
        return;
    }
    QWidget* dialog = window();
    const QString caption = dialog->windowTitle();
    // The running count shows in the caption; input waits until the import is
    // done, so nothing can start a second import or close the dialog meanwhile.
    const auto progress = [dialog](int row) {
        dialog->setWindowTitle(QStringLiteral("正在导入Excel数据...%1").arg(row));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
        importSheetLines(Data().Conn(), userContext(), target_.ywdh, *sheet_, chosen, progress);
    } catch (const ImportFailure& failure) {
        dialog->setWindowTitle(caption);
        ShowMessageKind(failure.message(), failure.sheetRow() > 0 ? QStringLiteral("3") : QStringLiteral("1"));
        return;
    } catch (const DbError& error) {
        dialog->setWindowTitle(caption);
        ShowMessageKind(userMessage(error), QStringLiteral("3"));
        return;
    }
    dialog->setWindowTitle(caption);
    if (target_.Imported) target_.Imported();
    notice(QStringLiteral("Excel表数据导入成功！"));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (auto* modal = qobject_cast<QDialog*>(dialog)) modal->accept();
    else dialog->close();
}

void ExcelImportPage::DropSheet()
{
    sheet_.reset();
    for (auto& [column, box] : mapping) box->clear();
    Btn_sc_dr->setText(kUploadCaption);
}

ExcelImportDialog::ExcelImportDialog(ExcelImportTarget target, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExcelImportDialog"));
    setWindowTitle(QStringLiteral("Excel转入"));
    Page = new ExcelImportPage(std::move(target), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Page);
}

}  // namespace axle::purchasing
