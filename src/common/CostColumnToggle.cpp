#include "common/CostColumnToggle.h"

#include "common/FormRoutines.h"
#include "common/Passwords.h"
#include "common/UserContext.h"
#include "platform/DataGrid.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QTableView>

namespace axle {

using namespace Qt::StringLiterals;

CostColumnToggle::CostColumnToggle(DataGrid* grid, QStringList costFields)
    : QObject(grid), grid_(grid), fields_(std::move(costFields))
{
    grid_->view()->installEventFilter(this);
    setShown(false);
}

void CostColumnToggle::reset() { setShown(false); }

void CostColumnToggle::toggle()
{
    if (shown_) {
        setShown(false);
        return;
    }
    if (userContext().Parameters.cbjmm_bs == "0"_L1 || passwordAccepted()) setShown(true);
}

bool CostColumnToggle::passwordAccepted()
{
    QString typed;
    if (!PasswordInputBox(u"密码验证"_s, u"请输入查看成本价密码："_s, typed)) return false;
    return verifyPassword(userContext().Parameters.cbjmm, typed);
}

void CostColumnToggle::setShown(bool shown)
{
    shown_ = shown;
    int focus = -1;
    for (const QString& field : fields_) {
        const int column = grid_->columnOf(field);
        grid_->setColumnVisible(column, shown);
        if (column >= 0) focus = column;
    }
    // The current column: the last cost column when shown, else the first column.
    QTableView* view = grid_->view();
    const int row = grid_->currentRow();
    const int column = shown ? focus : grid_->visibleColumns().value(0, 0);
    if (row >= 0 && column >= 0) view->setCurrentIndex(view->model()->index(row, column));
}

bool CostColumnToggle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->view() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        toggle();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace axle
