#pragma once

// The part-name lookup "配件名称查询": lists the standard part names
// (JCDA003) whose name or initials begin with the typed text, as many as the
// list shows, and hands the picked name back to the window that opened it.

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>

#include <optional>

namespace axle::purchasing {

// The first limit of the tenant's part names, by name, whose name, pinyin or
// wubi initials begin with the text (letters in any case); nothing for an
// empty text. Throws DbError.
QStringList partNamesBeginningWith(const QString& text, int limit);

class TForm_jhgl_rkd_pjcx : public QDialog {
    Q_OBJECT
public:
    explicit TForm_jhgl_rkd_pjcx(QWidget* parent = nullptr);

    QLineEdit* Edit_jm;          // "简码:"
    QListWidget* GridEh_pjmc;    // "配件名称"

    void FormShow();
    void Edit_jmChange();
    void GridEh_pjmcDblClick();
    // The names the list shows without scrolling: what a search lists.
    int rowsOnScreen() const;
    // The name a double-click or Enter picked; none before.
    const std::optional<QString>& picked() const { return picked_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QString> picked_;
};

// Opens the lookup modally: the picked name, none when it was closed without a pick.
std::optional<QString> pickPartName();

}  // namespace axle::purchasing
