/*
 * Draws a small icon in place of a code, both in grid cells and in legend labels. Both go through
 * codeIcon, so a legend shows the same picture as the cells it explains. A grid column gets its
 * icons from a delegate, and the type of that delegate is also how showsCodeIcons recognises such
 * a column later.
 */
#include "vouchers/CodeIcons.h"

#include "platform/DataGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

#include <array>

namespace axle::vouchers {

namespace {

// The icon of a code, or a null icon for any other value. Made once: the
// style reads a standard icon's pictures anew for each one it gives.
QIcon codeIcon(const QString& code)
{
    // The comparison is exact: "1" gives index 1, while " 1" or an empty text gives -1 and so no
    // icon.
    const int which = code == QLatin1String("0") ? 0 : code == QLatin1String("1") ? 1 : code == QLatin1String("2") ? 2 : -1;
    if (which < 0) return {};
    // Left to the end of the process: a picture must not go after the application.
    static const auto* const icons = new std::array<QIcon, 3>{QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton),
                                                             QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                                             QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton)};
    return (*icons)[static_cast<size_t>(which)];
}

class CodeIconDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // initStyleOption has just filled in the code as text. Clearing it lets the style still
        // draw the background and selection, but not the code under the icon.
        plain.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        const QIcon icon = codeIcon(index.data().toString());
        if (icon.isNull()) return;
        // The smaller side less 4 keeps the icon square and inside the cell: a cell 30 wide and 24
        // high gives 20, starting 10 left of and 10 above the centre.
        const int side = qMin(option.rect.height(), option.rect.width()) - 4;
        icon.paint(painter, QRect(option.rect.center() - QPoint(side / 2, side / 2), QSize(side, side)));
    }
};

}  // namespace

void showCodeIcons(DataGrid& grid, const QString& field)
{
    const int column = grid.columnOf(field);
    if (column < 0) return;
    // The view does not take ownership of a delegate set this way, so the view is made its parent
    // and deletes it.
    grid.view()->setItemDelegateForColumn(column, new CodeIconDelegate(grid.view()));
}

bool showsCodeIcons(const DataGrid& grid, const QString& field)
{
    const int column = grid.columnOf(field);
    // A column without a delegate of its own yields null here, which the cast passes on as false.
    return column >= 0 && dynamic_cast<CodeIconDelegate*>(grid.view()->itemDelegateForColumn(column));
}

QWidget* codeIconLegend(QWidget* parent, const QString& code, const QString& text)
{
    auto* legend = new QWidget(parent);
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(legend);
    picture->setPixmap(codeIcon(code).pixmap(16, 16));
    row->addWidget(picture);
    row->addWidget(new QLabel(text, legend));
    return legend;
}

}  // namespace axle::vouchers
