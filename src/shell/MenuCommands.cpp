#include "shell/MenuCommands.h"

#include "common/VoucherFamily.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace axle {

namespace {

constexpr KindRef kReceipt{VoucherFamily::Purchase, KindRole::Trade};
constexpr KindRef kOrderInquiry{VoucherFamily::Purchase, KindRole::Offer};
constexpr KindRef kInboundTransfer{VoucherFamily::Purchase, KindRole::Transfer};
constexpr KindRef kPurchaseReturn{VoucherFamily::Purchase, KindRole::Return};
constexpr KindRef kSale{VoucherFamily::Sales, KindRole::Trade};
constexpr KindRef kQuotation{VoucherFamily::Sales, KindRole::Offer};
constexpr KindRef kOutboundTransfer{VoucherFamily::Sales, KindRole::Transfer};
constexpr KindRef kSalesReturn{VoucherFamily::Sales, KindRole::Return};

enum Flag : unsigned { Hidden = 1, BuiltInSetOnly = 2, AsksAdministrator = 4 };

struct Row {
    const char* name;
    const char* caption;
    const char* right;
    unsigned flags = 0;
    std::optional<KindRef> voucherKind = std::nullopt;  // its prefix is handed to the window
    const char* windowCaption = "";
    const char* auditFilter = "";
    const char* chaseCondition = "";
};

// clang-format off
constexpr Row kMenu[] = {
    {"W1", "数据维护(&W)", ""},
    {"W1_1", "1.系统帐套", "qx1", BuiltInSetOnly},
    {"W1_2", "2.系统参数", "qx2"},
    {"W1_3", "3.系统用户", "qx3"},
    {"W1_4", "4.修改密码", "qx8"},
    {"W1_5", "5.系统日志", "qx9"},
    {"W1_6", "6.数据库备份", "qx13"},
    {"W1_7", "7.数据库备份列表", "qx14"},
    {"W1_8", "8.业务数据设置", "qx15"},
    {"W1_8_1", "① 转移历史记录", "qx16", AsksAdministrator},
    {"W1_8_2", "② 清除业务数据", "qx17", AsksAdministrator},
    {"W1_8_3", "③ 库存月未结存", "qx18", AsksAdministrator},
    {"W1_9", "9.设置主窗体图片及背景", "qx19"},
    {"W1_10", "10.更换用户", ""},
    {"W1_11", "11.锁定系统", ""},

    {"D2", "基础档案(&D)", ""},
    {"D2_1", "1.配件属性定义", "qx20"},
    {"D2_2", "2.配件名称定义", "qx26"},
    {"D2_3", "3.基本信息设置", "qx29"},
    {"D2_4", "4.员工资料定义", "qx30"},
    {"D2_5", "5.期初库存登记", "qx36"},
    {"D2_6", "6.期初应收款登记", "qx43"},
    {"D2_7", "7.期初应付款登记", "qx50"},
    {"D2_8", "8.期初数据初始化", "qx57"},

    {"J3", "进货管理(&J)", ""},
    {"J3_1", "1.入库单", "qx58"},
    {"J3_2", "2.入库查询", "qx66"},
    {"J3_2_1", "① 己入库历史查询", "qx67", 0, kReceipt, "己入库历史查询"},
    {"J3_2_2", "② 待审核入库单据", "qx68", 0, kReceipt, "未审核入库单据"},
    {"J3_2_3", "③ 暂存未入库单据", "qx69", 0, kReceipt, "暂存未入库单据"},
    {"J3_3", "3.订货询价单", "qx70"},
    {"J3_4", "4.订货询价查询", "qx78"},
    {"J3_4_1", "① 己订货历史查询", "qx79"},
    {"J3_4_2", "② 待审核订货单据", "qx80", 0, kOrderInquiry, "待审核订货单据"},
    {"J3_4_3", "③ 暂存未订货单据", "qx81", 0, kOrderInquiry, "暂存未订货单据"},
    {"J3_5", "5.调拨单", "qx82"},
    {"J3_6", "6.调拨查询", "qx90"},
    {"J3_6_1", "① 己调拨历史查询", "qx91", 0, kInboundTransfer, "己入库调拨历史查询"},
    {"J3_6_2", "② 待审核调拨单据", "qx92", 0, kInboundTransfer, "未审核入库调拨单据"},
    {"J3_6_3", "③ 暂存未调拨单据", "qx93", 0, kInboundTransfer, "暂存未入库调拨单据"},
    {"J3_7", "7.入库退货单", "qx94"},
    {"J3_8", "8.入库退货查询", "qx101"},
    {"J3_8_1", "① 己退货历史查询", "qx102", 0, kPurchaseReturn, "己退货历史查询"},
    {"J3_8_2", "② 待审核退货单据", "qx103", 0, kPurchaseReturn, "未审核退货单据"},
    {"J3_8_3", "③ 暂存未退货单据", "qx104", 0, kPurchaseReturn, "暂存未退货单据"},

    {"X4", "销售管理(&X)", ""},
    {"X4_1", "1.销售单", "qx105"},
    {"X4_2", "2.销售查询", "qx113"},
    {"X4_2_1", "① 己销售历史查询", "qx114", 0, kSale, "己销售历史查询"},
    {"X4_2_2", "② 待审核出库单据", "qx115", 0, kSale, "待审核出库单据"},
    {"X4_2_3", "③ 暂存未出库单据", "qx116", 0, kSale, "暂存未出库单据"},
    {"X4_3", "3.报价单", "qx117"},
    {"X4_4", "4.报价查询", "qx125"},
    {"X4_4_1", "① 己报价历史查询", "qx126"},
    {"X4_4_2", "② 待审核报价单据", "qx127", 0, kQuotation, "待审核报价单据"},
    {"X4_4_3", "③ 暂存未报价单据", "qx128", 0, kQuotation, "暂存未报价单据"},
    {"X4_5", "5.调拨单", "qx129"},
    {"X4_6", "6.调拨查询", "qx137"},
    {"X4_6_1", "① 己调拨历史查询", "qx138", 0, kOutboundTransfer, "己调拨历史查询"},
    {"X4_6_2", "② 待审核调拨单据", "qx139", 0, kOutboundTransfer, "待审核调拨单据"},
    {"X4_6_3", "③ 暂存未调拨单据", "qx140", 0, kOutboundTransfer, "暂存未调拨单据"},
    {"X4_7", "7.销售退货单", "qx141"},
    {"X4_8", "8.销售退货查询", "qx148"},
    {"X4_8_1", "① 己退货历史查询", "qx149", 0, kSalesReturn, "己退货历史查询"},
    {"X4_8_2", "② 待审核退货单据", "qx150", 0, kSalesReturn, "待审核退货单据"},
    {"X4_8_3", "③ 暂存未退货单据", "qx151", 0, kSalesReturn, "暂存未退货单据"},
    {"X4_9", "9.销售追款查询", "qx152", 0, {}, "", "", "1=1"},
    {"X4_10", "10.配件借入查询", "qx155", Hidden},
    {"X4_11", "11.配件借出查询", "qx159", Hidden},
    {"X4_12", "10.急件处理", "qx163"},

    {"K5", "库存管理(&K)", ""},
    {"K5_1", "1.库存查询", "qx168"},
    {"K5_2", "2.库存修改", "qx172"},
    {"K5_3", "3.库存结存查询", "qx185"},
    {"K5_4", "4.库存盘点", "qx188"},
    {"K5_5", "5.库存盘点查询", "qx194"},
    {"K5_6", "6.配件调仓查询", "qx195"},
    {"K5_7", "7.配件报损查询", "qx200"},
    {"K5_8", "8.库存缺货查询", "qx205"},
    {"K5_9", "9.库存积压查询", "qx206"},

    {"Z6", "帐务管理(&Z)", ""},
    {"Z6_3", "1.应收款结算", "qx211"},
    {"Z6_4", "2.应付款结算", "qx216"},
    {"Z6_1", "3.销售财务审核", "qx207", 0, {}, "", "1=1"},
    {"Z6_2", "4.入库财务审核", "qx209", 0, {}, "", "1=1"},
    {"Z6_5", "5.应收款历史查询", "qx220"},
    {"Z6_6", "6.应付款历史查询", "qx224"},
    {"Z6_7", "- 工资核算", "qx228", Hidden},
    {"Z6_7_1", "① 支付工资", "qx229"},
    {"Z6_7_2", "② 支付历史查询", "qx230"},
    {"Z6_8", "- 固定资产", "qx234", Hidden},
    {"Z6_8_1", "① 资产列表", "qx235"},
    {"Z6_8_2", "② 资产减少查询", "qx242"},
    {"Z6_9", "7.费用开支", "qx245"},
    {"Z6_10", "8.其它收入", "qx251"},

    {"T7", "统计报表(&T)", ""},
    {"T7_1", "1.销售统计报表", "qx257"},
    {"T7_2", "2.入库统计报表", "qx258"},
    {"T7_3", "3.出、入库对帐单", "qx259"},
    {"T7_4", "4.库存总资产", "qx260"},
    {"T7_5", "5.资金流水帐", "qx261"},
    {"T7_6", "6.客户排行榜", "qx262"},
    {"T7_7", "7.销售配件排行", "qx263"},

    {"U8", "客户管理(&U)", ""},
    {"U8_1", "1.客户档案", "qx264"},
    {"U8_2", "2.供应商档案", "qx270"},

    {"H9", "帮助(&H)", ""},
    {"H9_1", "1.帮助", ""},
    {"H9_2", "2.关于软件", ""},
    {"H9_3", "3.鼎川互联网站", ""},
    {"H9_4", "4.业务导航     Ctrl+O", ""},
};
// clang-format on

// "J3_2_1" belongs to "J3_2", "J3_2" to "J3"; "J3" to the menu bar.
QString parentOf(const QString& name)
{
    const qsizetype cut = name.lastIndexOf(QLatin1Char('_'));
    return cut < 0 ? QString() : name.left(cut);
}

QList<MenuItem> buildMenu()
{
    QList<MenuItem> items;
    for (const Row& row : kMenu) {
        MenuItem item;
        item.name = QString::fromLatin1(row.name);
        item.caption = QString::fromUtf8(row.caption);
        item.right = QString::fromLatin1(row.right);
        item.parent = parentOf(item.name);
        item.hidden = (row.flags & Hidden) != 0;
        item.builtInSetOnly = (row.flags & BuiltInSetOnly) != 0;
        item.asksAdministrator = (row.flags & AsksAdministrator) != 0;
        item.pass = {row.voucherKind ? familyKind(*row.voucherKind).prefix : QString(), QString::fromUtf8(row.windowCaption),
                     QString::fromLatin1(row.auditFilter), QString::fromLatin1(row.chaseCondition)};
        items.append(item);
    }
    return items;
}

QHash<QString, MenuOpener>& openers()
{
    static QHash<QString, MenuOpener> registry;
    return registry;
}

}  // namespace

const QList<MenuItem>& mainMenuItems()
{
    static const QList<MenuItem> items = buildMenu();
    return items;
}

const QList<HiddenKeyItem>& hiddenKeyItems()
{
    static const QList<HiddenKeyItem> items = {
        {QStringLiteral("Esc1"), {QKeySequence(Qt::Key_Escape)}, {}},
        {QStringLiteral("CtrlAltR1"), {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R)}, {}},
        {QStringLiteral("Space1"), {QKeySequence(Qt::Key_Space)}, QStringLiteral("X4_1")},
        {QStringLiteral("Enter1"), {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, QStringLiteral("J3_1")},
        {QStringLiteral("CtrlO1"), {QKeySequence(Qt::CTRL | Qt::Key_O)}, QStringLiteral("H9_4")},
    };
    return items;
}

void registerMenuCommand(const QString& itemName, MenuOpener opener)
{
    if (opener) openers().insert(itemName, std::move(opener));
    else openers().remove(itemName);
}

MenuOpener menuCommand(const QString& itemName) { return openers().value(itemName); }

QStringList registeredMenuCommands() { return openers().keys(); }

void placeVoucherWindow(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const int top = qRound((area.height() - window->height() - 34) / 2.0);
    const int left = qRound((area.width() - window->width()) / 2.0);
    window->move(area.left() + left, area.top() + top);
}

}  // namespace axle
