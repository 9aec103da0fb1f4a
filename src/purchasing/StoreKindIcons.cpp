/*
 * Draws the store kind codes of a grid column as small style icons instead of text.
 * showStoreKindIcons puts a delegate on the field's column, and the view then calls its paint for
 * the cells it draws.
 */
#include "purchasing/StoreKindIcons.h"

#include "platform/DataGrid.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

namespace axle::purchasing {

namespace {

class StoreKindIconDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // Without its text the item still draws its background and selection, and the code does
        // not show beneath the icon.
        plain.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        const QString kind = index.data().toString();
        const QStyle::StandardPixmap pictures[] = {QStyle::SP_DialogApplyButton, QStyle::SP_MessageBoxWarning,
                                                   QStyle::SP_DialogCancelButton};
        // Any other value, an empty one included, gives -1 and leaves just the background.
        const int which = kind == QLatin1String("0") ? 0 : kind == QLatin1String("1") ? 1 : kind == QLatin1String("2") ? 2 : -1;
        if (which < 0) return;
        const QIcon icon = QApplication::style()->standardIcon(pictures[which]);
        // Leaves a small margin: a cell 24 wide and 20 high gets an icon of 16 pixels.
        const int side = qMin(option.rect.height(), option.rect.width()) - 4;
        icon.paint(painter, QRect(option.rect.center() - QPoint(side / 2, side / 2), QSize(side, side)));
    }
};

}  // namespace

void showStoreKindIcons(DataGrid& grid, const QString& field)
{
    const int column = grid.columnOf(field);
    if (column < 0) return;
    // A view does not own its delegates, so the view is passed as the parent that deletes this
    // one.
    grid.view()->setItemDelegateForColumn(column, new StoreKindIconDelegate(grid.view()));
}

}  // namespace axle::purchasing
