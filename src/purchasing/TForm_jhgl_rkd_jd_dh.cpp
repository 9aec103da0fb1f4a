#include "purchasing/TForm_jhgl_rkd_jd_dh.h"

#include "common/Messages.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "purchasing/PurchaseTakeOver.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QVBoxLayout>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

struct LineColumn {
    const char* field;
    const char* caption;
};
const LineColumn kColumns[] = {{"pjbm", "配件编码"}, {"pjmc", "配件名称"}, {"cx", "车型"},     {"sl", "数量"},
                               {"sl_yr", "己入数量"}, {"sl_wr", "未入数量"}, {"sl_bc", "本次入库数"},
                               {"jhdj", "进货单价"}, {"jhje", "进货金额"}, {"cd", "产地"},     {"dw", "单位"},
                               {"ycbm", "原厂编码"}, {"hhm", "互换码"},   {"pjfl", "配件分类"}, {"gg", "规格"},
                               {"pjbz", "备注"}};
constexpr int kTypedColumn = 6;

bool isNumber(const char* field)
{
    for (const char* n : {"sl", "sl_yr", "sl_wr", "sl_bc", "jhdj", "jhje"})
        if (qstrcmp(n, field) == 0) return true;
    return false;
}

}  // namespace

TForm_jhgl_rkd_jd_dh::TForm_jhgl_rkd_jd_dh(QString receipt, qint64 orderId, QString order, QWidget* parent)
    : QDialog(parent), receipt_(std::move(receipt)), orderId_(orderId), order_(std::move(order))
{
    setObjectName(u"Form_jhgl_rkd_jd_dh"_s);
    setWindowTitle(u"订货单待转入配件"_s);
    resize(900, 420);

    GridEh_dhpj = new QTableWidget(0, int(std::size(kColumns)), this);
    GridEh_dhpj->setObjectName(u"GridEh_dhpj"_s);
    QStringList captions;
    for (const LineColumn& c : kColumns) captions << QString::fromUtf8(c.caption);
    GridEh_dhpj->setHorizontalHeaderLabels(captions);
    C_show = new QCheckBox(u"显示己全部入库配件"_s, this);
    C_show->setObjectName(u"C_show"_s);
    Btn_1 = makeButton(this, u"转入库存[F1]"_s, u"Btn_1"_s);
    Btn_2 = makeButton(this, u"关闭窗口[Esc]"_s, u"Btn_2"_s);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(C_show);
    buttons->addStretch(1);
    buttons->addWidget(Btn_1);
    buttons->addWidget(Btn_2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GridEh_dhpj, 1);
    layout->addLayout(buttons);

    connect(C_show, &QCheckBox::clicked, this, &TForm_jhgl_rkd_jd_dh::C_showClick);
    connect(Btn_1, &QPushButton::clicked, this, &TForm_jhgl_rkd_jd_dh::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, &TForm_jhgl_rkd_jd_dh::Btn_1Click);
    FormShow();
}

void TForm_jhgl_rkd_jd_dh::FormShow() { listLines(); }

void TForm_jhgl_rkd_jd_dh::C_showClick()
{
    listLines();
    GridEh_dhpj->setFocus();
}

void TForm_jhgl_rkd_jd_dh::listLines()
{
    // Quantities typed so far stay with their lines.
    QHash<qint64, QString> typed;
    for (int r = 0; r < GridEh_dhpj->rowCount(); ++r)
        typed.insert(GridEh_dhpj->item(r, 0)->data(Qt::UserRole).toLongLong(), GridEh_dhpj->item(r, kTypedColumn)->text());
    std::vector<Row> lines;
    runShowingErrors(
        [&] { lines = orderLinesToTake(Data().Conn(), userContext(), order_, C_show->isChecked()); });
    GridEh_dhpj->setRowCount(int(lines.size()));
    for (int r = 0; r < int(lines.size()); ++r) {
        const qint64 id = lines[r].value(u"id"_s).toLongLong();
        for (int c = 0; c < int(std::size(kColumns)); ++c) {
            const QString field = QLatin1String(kColumns[c].field);
            const QVariant value = lines[r].value(field);
            auto* item = new QTableWidgetItem(isNumber(kColumns[c].field) ? QString::number(value.toDouble())
                                                                           : value.toString());
            if (c == kTypedColumn && typed.contains(id)) item->setText(typed.value(id));
            if (c != kTypedColumn) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == 0) item->setData(Qt::UserRole, id);
            GridEh_dhpj->setItem(r, c, item);
        }
    }
    if (GridEh_dhpj->rowCount() > 0) GridEh_dhpj->setCurrentCell(0, kTypedColumn);
}

void TForm_jhgl_rkd_jd_dh::Btn_1Click()
{
    // An emptied cell counts as 0.
    std::vector<OrderLineQuantity> quantities;
    double sum = 0;
    for (int r = 0; r < GridEh_dhpj->rowCount(); ++r) {
        const double q = GridEh_dhpj->item(r, kTypedColumn)->text().trimmed().toDouble();
        sum += q;
        quantities.push_back({GridEh_dhpj->item(r, 0)->data(Qt::UserRole).toLongLong(), q});
    }
    if (sum == 0) {
        ShowMessageKind(u"本次入库数全部为零，不能转入库！"_s, u"1"_s);
        return;
    }
    if (!ShowMessageKind(u"您确定要将配件转入库存吗？"_s, QString(), u"2"_s)) return;
    std::optional<Row> order;
    if (!runShowingErrors(
            [&] { order = takeOverOrderPart(Data().Conn(), userContext(), receipt_, orderId_, quantities); }))
        return;
    if (!order) return;
    takenOrder = order;
    accept();
}

}  // namespace axle::purchasing
