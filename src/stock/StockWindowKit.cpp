/*
 * Builds the grid columns, drop-down buttons, pick lists and key filters that the stock windows
 * share. For a kind of grid, fields gives the column names in order and column turns each name
 * into a GridColumn, so a new column needs both a caption and a place in the field lists. The two
 * key filters are children of the widget they watch and live as long as it does. Apart from
 * constant tables nothing is kept between calls.
 */
#include "stock/StockWindowKit.h"

#include "common/FormRoutines.h"
#include "common/TData.h"
#include "common/ListWindowKit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace axle::stock {

using namespace Qt::StringLiterals;

namespace {

// Captions of every column the stock grids show.
QString caption(const QString& field)
{
    // A field without an entry here gets an empty caption, not an error.
    static const QHash<QString, QString> captions{
        {u"pjbm"_s, u"配件编码"_s}, {u"pjmc"_s, u"配件名称"_s}, {u"cx"_s, u"车型"_s},       {u"cd"_s, u"产地"_s},
        {u"dw"_s, u"单位"_s},       {u"sl"_s, u"数量"_s},       {u"jhdj"_s, u"进货单价"_s}, {u"jhje"_s, u"进货金额"_s},
        {u"ck"_s, u"仓库"_s},       {u"hw"_s, u"货位"_s},       {u"xsdj"_s, u"销售单价"_s}, {u"xsje"_s, u"销售金额"_s},
        {u"ycdj"_s, u"原厂单价"_s}, {u"ycje"_s, u"原厂金额"_s}, {u"pfdj"_s, u"批发单价"_s}, {u"pfje"_s, u"批发金额"_s},
        {u"dbdj"_s, u"调拨单价"_s}, {u"dbje"_s, u"调拨金额"_s}, {u"wbdj"_s, u"外币单价"_s}, {u"wbje"_s, u"外币金额"_s},
        {u"qcsl"_s, u"期初库存"_s}, {u"ycbm"_s, u"原厂编码"_s}, {u"hhm"_s, u"互换码"_s},    {u"pjfl"_s, u"配件分类"_s},
        {u"gg"_s, u"规格"_s},       {u"tycx"_s, u"通用车型"_s}, {u"kcsx"_s, u"库存上限"_s}, {u"kcxx"_s, u"库存下限"_s},
        {u"bz"_s, u"备注"_s},       {u"pjmc_jm"_s, u"配件简码"_s}, {u"nf"_s, u"年份"_s},    {u"yf"_s, u"月份"_s},
        {u"jcrq"_s, u"结存日期"_s}};
    return captions.value(field);
}

// Visibility, width, format and sum follow from the name alone, so a field starts out the same in
// each kind of grid: jhje is hidden, shown to two places and summed, while jhdj is hidden and
// formatted but has no sum.
GridColumn column(const QString& field)
{
    static const QStringList money{u"jhdj"_s, u"jhje"_s, u"xsdj"_s, u"xsje"_s, u"ycdj"_s, u"ycje"_s, u"pfdj"_s,
                                   u"pfje"_s, u"dbdj"_s, u"dbje"_s, u"wbdj"_s, u"wbje"_s, u"sl"_s,   u"qcsl"_s};
    static const QStringList summed{u"sl"_s, u"jhje"_s, u"xsje"_s, u"qcsl"_s};
    const bool hidden = kStockCostFields.contains(field);
    const int width = field == u"pjmc"_s ? 140 : 80;
    return GridColumn(field, caption(field), !hidden, width, money.contains(field) ? u"0.00"_s : QString(),
                      summed.contains(field));
}

QStringList fields(StockGridKind kind)
{
    const QStringList head{u"pjbm"_s, u"pjmc"_s, u"cx"_s, u"cd"_s, u"dw"_s, u"sl"_s, u"jhdj"_s, u"jhje"_s};
    const QStringList prices{u"xsdj"_s, u"xsje"_s, u"ycdj"_s, u"ycje"_s, u"pfdj"_s, u"pfje"_s,
                             u"dbdj"_s, u"dbje"_s, u"wbdj"_s, u"wbje"_s, u"qcsl"_s, u"ycbm"_s,
                             u"hhm"_s,  u"pjfl"_s, u"gg"_s};
    const QStringList place{u"ck"_s, u"hw"_s};
    const QStringList limits{u"kcsx"_s, u"kcxx"_s, u"bz"_s};
    switch (kind) {
    case StockGridKind::Correction: return head + place + prices + limits + QStringList{u"pjmc_jm"_s};
    case StockGridKind::Query: return head + place + prices + QStringList{u"tycx"_s} + limits + QStringList{u"pjmc_jm"_s};
    case StockGridKind::Limits: return head + prices + place + limits;
    case StockGridKind::MonthEnd: {
        QStringList front{u"nf"_s, u"yf"_s, u"jcrq"_s, u"pjbm"_s, u"pjmc"_s, u"pjmc_jm"_s};
        // front already holds pjbm and pjmc, followed by pjmc_jm, so the first two names of head
        // are dropped and the list goes on from cx.
        return front + head.mid(2) + prices + place + limits;
    }
    }
    return head;
}

// Filters single key presses before the edit sees them: returning true swallows the key, returning
// false lets the edit handle it.
class NumberKeys final : public QObject {
public:
    explicit NumberKeys(QLineEdit* edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Arrow keys carry no text, and Backspace or Ctrl+C carry a control character; swallowing
        // them would make the edit impossible to correct or copy from.
        if (text.isEmpty() || !text.at(0).isPrint()) return false;  // editing and moving keys
        const QChar c = text.at(0);
        if (c.isDigit()) return false;
        // Both signs hang on the same test, whether the text already holds a ".": "12" still takes
        // a "." or a "-", "12.5" takes neither.
        if ((c == u'.' || c == u'-') && !edit_->text().contains(u'.')) return false;
        return true;
    }

private:
    QLineEdit* edit_;
};

// Keys that would change a pick list's choice other than by picking.
class PickOnly final : public QObject {
public:
    explicit PickOnly(QComboBox* combo) : QObject(combo) { combo->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Delete and Backspace are named because their text is not printable. Swallowing printable
        // keys stops the combo from jumping to an item by its first letters; arrows, Tab and Enter
        // still pass, so the choice can be moved by keyboard.
        return key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace
            || (!key->text().isEmpty() && key->text().at(0).isPrint());
    }
};

}  // namespace

QToolButton* addDropDownButton(QHBoxLayout* bar, const QString& objectName, const QString& caption,
                               const QList<std::pair<QString, QString>>& entries, QList<QAction*>& actions)
{
    QToolButton* button = addToolButton(bar, objectName, caption);
    button->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership, so the menu is made a child of the button; the actions in
    // turn belong to the menu, and the pointers handed out in actions are valid only as long as
    // the button lives.
    auto* menu = new QMenu(button);
    actions.clear();
    for (const auto& [name, text] : entries) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        actions.append(action);
    }
    button->setMenu(menu);
    return button;
}

QComboBox* makePickList(QWidget* parent, const QString& objectName, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setEditable(false);
    combo->addItems(items);
    // Filling an empty combo selects its first item, so the pick is cleared after the items are
    // added, not before.
    combo->setCurrentIndex(-1);
    new PickOnly(combo);
    return combo;
}

QList<GridColumn> stockGridColumns(StockGridKind kind)
{
    QList<GridColumn> columns;
    for (const QString& field : fields(kind)) columns.append(column(field));
    return columns;
}

void printStockList(const DataGrid& grid, const QString& title)
{
    QVariantMap extra;
    // Without a title the report gets no kc_title entry at all, rather than an empty one.
    if (!title.isEmpty()) extra.insert(u"kc_title"_s, title);
    printGridList(u"kc.grf"_s, grid, extra);
}

void acceptNumberKeysOnly(QLineEdit* edit) { new NumberKeys(edit); }

void fillOperatorCombo(QComboBox* combo) { FillComboWithUsers(Data().Conn(), combo, UserNames::InUseNotAdmin); }

void refreshShowingErrors(DataGrid& grid)
{
    runShowingErrors([&] { grid.refresh(); });
}

}  // namespace axle::stock
