#include "schema/RightsCatalogue.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace axle::schema {

namespace {

using Buttons = std::initializer_list<std::pair<int, const char*>>;

// Collects one tab's boxes in the order they are added.
class Tab {
public:
    explicit Tab(const char* caption) { tab_.caption = QString::fromUtf8(caption); }

    Tab& command(int number, const char* caption, bool hidden = false)
    {
        tab_.items.append({number, QString::fromUtf8(caption), 0, hidden});
        return *this;
    }
    Tab& buttons(int command, Buttons buttons, bool hidden = false)
    {
        for (const auto& [number, caption] : buttons)
            tab_.items.append({number, QString::fromUtf8(caption), command, hidden});
        return *this;
    }
    operator RightsTab() const { return tab_; }

private:
    RightsTab tab_;
};

QList<RightsTab> buildCatalogue()
{
    constexpr bool hidden = true;
    return {
        Tab("数据维护")
            .command(1, "系统帐套")
            .command(2, "系统参数")
            .command(3, "系统用户")
            .command(8, "修改密码")
            .command(9, "系统日志")
            .command(13, "数据库备份")
            .command(14, "数据库备份列表")
            .command(15, "业务数据设置")
            .command(19, "设置主窗体图片及背景")
            .buttons(15, {{16, "转移历史记录"}, {17, "清除业务数据"}, {18, "库存月未结存"}})
            .buttons(3, {{4, "新增"}, {5, "修改"}, {6, "删除"}, {7, "权限"}})
            .buttons(9, {{10, "删除"}, {11, "清空"}, {12, "导出"}}),
        Tab("基础档案")
            .command(20, "配件属性定义")
            .command(26, "配件名称定义")
            .command(29, "基本信息设置")
            .command(30, "员工资料定义")
            .command(36, "期初库存登记")
            .command(43, "期初应收款登记")
            .command(50, "期初应付款登记")
            .command(57, "期初数据初始化")
            .buttons(20, {{21, "新增"}, {22, "修改"}, {23, "删除"}, {24, "导出"}, {25, "打印"}})
            .buttons(26, {{27, "修改"}, {28, "删除"}})
            .buttons(30, {{31, "新增"}, {32, "修改"}, {33, "删除"}, {34, "导出"}, {35, "打印"}})
            .buttons(36, {{37, "查询"}, {38, "保存"}, {39, "修改"}, {40, "删除"}, {41, "导出"}, {42, "打印"}})
            .buttons(43, {{44, "查询"}, {45, "保存"}, {46, "修改"}, {47, "删除"}, {48, "导出"}, {49, "打印"}})
            .buttons(50, {{51, "查询"}, {52, "保存"}, {53, "修改"}, {54, "删除"}, {55, "导出"}, {56, "打印"}})
            .buttons(50, {{802, "付款"}})
            .buttons(43, {{801, "结款"}}),
        Tab("进货管理")
            .command(58, "入库单")
            .buttons(58, {{59, "作废"}, {60, "修改配件"}, {61, "删除配件"}, {62, "旧单转入"}, {63, "导出"},
                          {64, "打印"}, {65, "开单"}})
            .command(66, "入库查询")
            .buttons(66, {{67, "己入库历史查询"}, {68, "待审核入库单据"}, {69, "暂存未入库单据"}})
            .command(70, "订货询价单")
            .buttons(70, {{71, "作废"}, {72, "修改配件"}, {73, "删除配件"}, {74, "旧单转入"}, {75, "导出"},
                          {76, "打印"}, {77, "开单"}})
            .command(78, "订货询价查询")
            .buttons(78, {{79, "己订货历史查询"}, {80, "待审核订货单据"}, {81, "暂存未订货单据"}})
            .command(82, "调拨单")
            .buttons(82, {{83, "作废"}, {84, "修改配件"}, {85, "删除配件"}, {86, "旧单转入"}, {87, "导出"},
                          {88, "打印"}, {89, "开单"}})
            .command(90, "调拨查询")
            .buttons(90, {{91, "己调拨历史查询"}, {92, "待审核调拨单据"}, {93, "暂存未调拨单据"}})
            .command(94, "入库退货单")
            .buttons(94, {{95, "旧单转入"}, {96, "修改配件"}, {97, "删除配件"}, {98, "导出"}, {99, "打印"},
                          {100, "开单"}})
            .command(101, "入库退货查询")
            .buttons(101, {{102, "己退货历史查询"}, {103, "待审核退货单据"}, {104, "暂存未退货单据"}})
            .command(860, "旧单转入中[未审核]"),
        Tab("销售管理")
            .command(105, "销售单")
            .buttons(105, {{106, "急件"}, {107, "旧单转入"}, {108, "修改配件"}, {109, "删除配件"}, {110, "导出"},
                           {111, "打印"}, {112, "开单"}})
            .command(113, "销售查询")
            .buttons(113, {{114, "己销售历史查询"}})
            .buttons(113, {{115, "待审核出库单据"}}, hidden)
            .buttons(113, {{116, "暂存未出库单据"}})
            .command(117, "报价单")
            .buttons(117, {{118, "急件"}, {119, "旧单转入"}, {120, "修改配件"}, {121, "删除配件"}, {122, "导出"},
                           {123, "打印"}, {124, "开单"}})
            .command(125, "报价查询")
            .buttons(125, {{126, "己报价历史查询"}})
            .buttons(125, {{127, "待审核报价单据"}}, hidden)
            .buttons(125, {{128, "暂存未报价单据"}})
            .command(129, "调拨单")
            .buttons(129, {{130, "急件"}, {131, "旧单转入"}, {132, "修改配件"}, {133, "删除配件"}, {134, "导出"},
                           {135, "打印"}, {136, "开单"}})
            .command(137, "调拨查询")
            .buttons(137, {{138, "己调拨历史查询"}})
            .buttons(137, {{139, "待审核调拨单据"}}, hidden)
            .buttons(137, {{140, "暂存未调拨单据"}})
            .command(141, "销售退货单")
            .buttons(141, {{142, "旧单转入"}, {143, "修改配件"}, {144, "删除配件"}, {145, "导出"}, {146, "打印"},
                           {147, "开单"}})
            .command(148, "销售退货查询")
            .buttons(148, {{149, "己退货历史查询"}})
            .buttons(148, {{150, "待审核退货单据"}}, hidden)
            .buttons(148, {{151, "暂存未退货单据"}})
            .command(152, "销售追款查询")
            .command(155, "配件借入查询", hidden)
            .command(159, "配件借出查询", hidden)
            .command(163, "急件处理")
            .buttons(152, {{153, "重设日期"}, {154, "停止追款"}})
            .buttons(155, {{156, "删除"}, {157, "打印"}, {158, "导出"}}, hidden)
            .buttons(159, {{160, "删除"}, {161, "打印"}, {162, "导出"}}, hidden)
            .buttons(163, {{164, "急件入库"}, {165, "删除"}, {166, "打印"}, {167, "导出"}})
            .buttons(105, {{500, "配件借入"}, {501, "配件借出"}, {502, "查看各店价格"}}, hidden)
            .buttons(152, {{503, "导出"}})
            .command(861, "旧单转入中[未审核]")
            .command(862, "旧单转入中[己开单]"),
        Tab("库存管理")
            .command(168, "库存查询")
            .buttons(168, {{169, "合并相同配件"}, {170, "导出"}, {171, "打印"}})
            .command(172, "库存修改")
            .buttons(172, {{173, "修改全部"}, {174, "修改数量"}, {175, "修改价格"}, {176, "修改车型"},
                           {177, "修改产地"}, {178, "修改货位"}, {179, "删除"}, {180, "整批调价"},
                           {181, "配件调仓"}, {182, "配件报损"}, {183, "导出"}, {184, "打印"}})
            .command(185, "库存结存查询")
            .buttons(185, {{186, "打印"}, {187, "导出"}})
            .command(188, "库存盘点")
            .buttons(188, {{189, "旧单"}, {190, "删除"}, {191, "导出"}, {192, "打印"}, {193, "审核"}})
            .command(194, "库存盘点查询")
            .command(195, "配件调仓查询")
            .buttons(195, {{196, "还原"}, {197, "删除"}, {198, "打印"}, {199, "导出"}})
            .command(200, "配件报损查询")
            .buttons(200, {{201, "还原"}, {202, "删除"}, {203, "打印"}, {204, "导出"}})
            .command(205, "库存缺货查询")
            .command(206, "库存积压查询"),
        Tab("帐务管理")
            .command(207, "销售财务审核")
            .buttons(207, {{208, "审核"}})
            .command(209, "入库财务审核")
            .buttons(209, {{210, "审核"}})
            .command(211, "应收款结算")
            .buttons(211, {{212, "结算"}, {213, "追款"}, {214, "打印"}, {215, "导出"}})
            .command(216, "应付款结算")
            .buttons(216, {{217, "付款"}, {218, "打印"}, {219, "导出"}})
            .command(220, "应收款历史查询")
            .buttons(220, {{221, "删除"}, {222, "打印"}, {223, "导出"}})
            .command(224, "应付款历史查询")
            .buttons(224, {{225, "删除"}, {226, "打印"}, {227, "导出"}})
            .command(228, "工资核算", hidden)
            .buttons(228, {{229, "支付工资"}, {230, "支付历史查询"}}, hidden)
            .buttons(230, {{231, "删除"}, {232, "打印"}, {233, "导出"}}, hidden)
            .command(234, "固定资产", hidden)
            .buttons(234, {{235, "资产列表"}}, hidden)
            .buttons(235, {{236, "新增"}, {237, "修改"}, {238, "删除"}, {239, "资产减少"}, {240, "打印"}, {241, "导出"}},
                     hidden)
            .buttons(234, {{242, "资产减少查询"}}, hidden)
            .buttons(242, {{243, "删除"}, {244, "导出"}}, hidden)
            .command(245, "费用开支")
            .buttons(245, {{246, "新增"}, {247, "修改"}, {248, "删除"}, {249, "打印"}, {250, "导出"}})
            .command(251, "其它收入")
            .buttons(251, {{252, "新增"}, {253, "修改"}, {254, "删除"}, {255, "打印"}, {256, "导出"}}),
        Tab("统计报表")
            .command(257, "销售统计报表")
            .command(258, "入库统计报表")
            .command(259, "出、入库对帐单")
            .command(260, "库存总资产")
            .command(261, "资金流水帐")
            .command(262, "客户排行榜")
            .command(263, "销售配件排行"),
        Tab("客户管理")
            .command(264, "客户档案")
            .command(270, "供应商档案")
            .buttons(264, {{265, "新增"}, {266, "修改"}, {267, "删除"}, {268, "导出"}, {269, "打印"}})
            .buttons(270, {{271, "新增"}, {272, "修改"}, {273, "删除"}, {274, "导出"}, {275, "打印"}})
            .buttons(264, {{600, "预存款"}}),
    };
}

}  // namespace

const QList<RightsTab>& rightsCatalogue()
{
    static const QList<RightsTab> catalogue = buildCatalogue();
    return catalogue;
}

QString rightCode(int number) { return QStringLiteral("qx") + QString::number(number); }

QString rightEntry(int number) { return QLatin1Char('*') + rightCode(number) + QLatin1Char('@'); }

QString rightsString(const QList<int>& numbers)
{
    QStringList entries;
    entries.reserve(numbers.size());
    for (int number : numbers) entries << rightEntry(number);
    return entries.join(QLatin1Char(','));
}

QString allRightsString()
{
    QList<int> numbers;
    for (const RightsTab& tab : rightsCatalogue())
        for (const RightItem& item : tab.items) numbers << item.number;
    return rightsString(numbers);
}

bool grantsRight(const QString& rights, int number) { return rights.contains(rightEntry(number), Qt::CaseInsensitive); }

}  // namespace axle::schema
