#pragma once

// The report designer: a hidden tool (Ctrl+Alt+R on the main window) that
// opens a report template, edits its text with a live preview of the pages,
// and saves it to the same file or another one.
//
//     TForm_Report designer;
//     Platform::instance().execModal(&designer);

#include "platform/ReportRenderer.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace axle {

class TForm_Report : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Report(QWidget* parent = nullptr);

    QPushButton* BtnOpen;
    QPushButton* BtnSave;
    QPushButton* BtnSaveAs;
    QPushButton* BtnClose;
    QPlainTextEdit* Designer;  // the template's text
    QScrollArea* Preview;      // its pages, rendered with sample values
    QLabel* PreviewStatus;     // what is wrong with the text, when something is

    // The template being edited; empty until one is opened.
    QString fileName() const { return fileName_; }
    // The last preview that rendered, if any.
    const RenderedReport* preview() const { return preview_ ? &*preview_ : nullptr; }

    void FormCreate();
    void BtnOpenClick();
    void BtnSaveClick();
    void BtnSaveAsClick();
    void BtnCloseClick();
    // Renders the preview again from the edited text.
    void DesignerChange();

private:
    QString templateFolder() const;
    bool saveTo(const QString& path);
    void showPages(const RenderedReport& report);

    QString folder_;  // where the open dialog starts
    QString fileName_;
    std::optional<RenderedReport> preview_;
};

}  // namespace axle
