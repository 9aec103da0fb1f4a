#include "shell/TForm_Report.h"
#include "common/WidgetParts.h"

#include "common/Messages.h"
#include "common/Settings.h"
#include "platform/Platform.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace axle {

namespace {

const QString kFilter = QStringLiteral("Report Files (*.grf)");
constexpr double kPreviewDpi = 96;

// Values that show where everything goes: each parameter as its own name in
// brackets, and three detail rows (numbers in formatted fields, the field's
// name elsewhere).
ReportData sampleData(const ReportTemplate& report)
{
    ReportData data;
    for (const QString& name : report.parameterNames()) data.parameters.insert(name, QStringLiteral("[%1]").arg(name));
    if (const ReportSection* detail = report.detail()) {
        for (int row = 1; row <= 3; ++row) {
            QVariantMap values;
            for (const ReportField& field : detail->fields)
                values.insert(field.name, field.format.isEmpty() ? QVariant(field.name) : QVariant(row));
            data.rows.push_back(values);
        }
    }
    return data;
}

QImage pageImage(const RenderedReport& report, int page)
{
    const QSizeF paper = report.pageLayout().fullRect(QPageLayout::Point).size() * (kPreviewDpi / 72);
    QImage image(paper.toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(kPreviewDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kPreviewDpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(kPreviewDpi / 72, kPreviewDpi / 72);
    report.paintPage(painter, page);
    return image;
}

}  // namespace

TForm_Report::TForm_Report(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Report"));
    setWindowTitle(QStringLiteral("报表设计器"));
    resize(1100, 720);

    const auto button = [this](const char* name, const QString& caption) {
        return makeButton(this, caption, QString::fromLatin1(name));
    };
    BtnOpen = button("BtnOpen", QStringLiteral("打开"));
    BtnSave = button("BtnSave", QStringLiteral("保存"));
    BtnSaveAs = button("BtnSaveAs", QStringLiteral("另存为"));
    BtnClose = button("BtnClose", QStringLiteral("关闭"));

    Designer = new QPlainTextEdit(this);
    Designer->setObjectName(QStringLiteral("Designer"));
    Designer->setLineWrapMode(QPlainTextEdit::NoWrap);
    Preview = new QScrollArea(this);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->setAlignment(Qt::AlignHCenter);
    PreviewStatus = new QLabel(this);
    PreviewStatus->setObjectName(QStringLiteral("PreviewStatus"));
    PreviewStatus->setWordWrap(true);

    auto* bar = new QHBoxLayout;
    for (QPushButton* each : {BtnOpen, BtnSave, BtnSaveAs, BtnClose}) bar->addWidget(each);
    bar->addStretch();
    auto* previewPane = new QWidget(this);
    auto* previewLayout = new QVBoxLayout(previewPane);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(Preview, 1);
    previewLayout->addWidget(PreviewStatus);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(Designer);
    splitter->addWidget(previewPane);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);

    connect(BtnOpen, &QPushButton::clicked, this, &TForm_Report::BtnOpenClick);
    connect(BtnSave, &QPushButton::clicked, this, &TForm_Report::BtnSaveClick);
    connect(BtnSaveAs, &QPushButton::clicked, this, &TForm_Report::BtnSaveAsClick);
    connect(BtnClose, &QPushButton::clicked, this, &TForm_Report::BtnCloseClick);
    connect(Designer, &QPlainTextEdit::textChanged, this, &TForm_Report::DesignerChange);
    FormCreate();
}

void TForm_Report::FormCreate() { folder_ = programFolder(); }

QString TForm_Report::templateFolder() const
{
    return fileName_.isEmpty() ? folder_ : QFileInfo(fileName_).absolutePath();
}

void TForm_Report::BtnOpenClick()
{
    const auto choice = Platform::instance().openFile(
        FileRequest(QStringLiteral("打开"), folder_, QFileInfo(fileName_).fileName(), {kFilter}));
    if (!choice) return;
    QString text;
    try {
        text = readReportFile(choice->path);
        ReportTemplate::parse(text, QFileInfo(choice->path).absolutePath(), QFileInfo(choice->path).fileName());
    } catch (const ReportError& error) {
        ShowMessageKind(error.text(), QStringLiteral("3"));
        return;
    }
    fileName_ = choice->path;
    Designer->setPlainText(text);
}

void TForm_Report::BtnSaveClick()
{
    if (fileName_.isEmpty()) return;
    saveTo(fileName_);
}

void TForm_Report::BtnSaveAsClick()
{
    const auto choice = Platform::instance().saveFile(
        FileRequest(QStringLiteral("另存为"), templateFolder(), QFileInfo(fileName_).fileName(), {kFilter}));
    if (choice && saveTo(choice->path)) fileName_ = choice->path;
}

void TForm_Report::BtnCloseClick() { close(); }

// Only text that reads as a template is written: the file keeps what it had
// otherwise.
bool TForm_Report::saveTo(const QString& path)
{
    try {
        ReportTemplate::parse(Designer->toPlainText(), QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
        writeReportFile(path, Designer->toPlainText());
        return true;
    } catch (const ReportError& error) {
        ShowMessageKind(error.text(), QStringLiteral("3"));
        return false;
    }
}

void TForm_Report::DesignerChange()
{
    try {
        const ReportTemplate report =
            ReportTemplate::parse(Designer->toPlainText(), templateFolder(), QFileInfo(fileName_).fileName());
        preview_.emplace(renderReport(report, sampleData(report)));
        PreviewStatus->clear();
        showPages(*preview_);
    } catch (const ReportError& error) {
        PreviewStatus->setText(error.text());
    }
}

void TForm_Report::showPages(const RenderedReport& report)
{
    auto* pages = new QWidget;
    auto* layout = new QVBoxLayout(pages);
    for (int page = 0; page < report.pageCount(); ++page) {
        auto* label = new QLabel(pages);
        label->setPixmap(QPixmap::fromImage(pageImage(report, page)));
        layout->addWidget(label);
    }
    Preview->setWidget(pages);
}

}  // namespace axle
