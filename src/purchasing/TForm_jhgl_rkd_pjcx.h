#pragma once

// The part-name lookup "配件名称查询": lists the standard part names
// (JCDA003) whose name or initials begin with the typed text, as many as the
// list shows, and writes the picked name into the part-name edit of the window
// attached under NameTarget (catalogue/PartNameTargets.h).

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>

namespace axle::purchasing {

// The first limit of the tenant's part names, by name, whose name, pinyin or
// wubi initials begin with the text (letters in any case); nothing for an
// empty text. Throws DbError.
QStringList partNamesBeginningWith(const QString& text, int limit);

class TForm_jhgl_rkd_pjcx : public QDialog {
    Q_OBJECT
public:
    explicit TForm_jhgl_rkd_pjcx(QWidget* parent = nullptr);

    QString NameTarget;

    QLineEdit* Edit_jm;          // "简码:"
    QListWidget* GridEh_pjmc;    // "配件名称"

    void FormShow();
    void Edit_jmChange();
    void GridEh_pjmcDblClick();
    // The names the list shows without scrolling: what a search lists.
    int rowsOnScreen() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Opens the lookup for the target modally; the picked name reaches the
// target's window before this returns.
void showPartNameLookup(const QString& nameTarget);

}  // namespace axle::purchasing
