#include "accounts/StatisticsReports.h"

#include "common/Money.h"
#include "common/TextRoutines.h"
#include "common/SearchCondition.h"
#include "common/VoucherStates.h"
#include "purchasing/PurchaseFamily.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "sales/SalesFamily.h"
#include "sales/SalesVoucherKind.h"

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

BoundCondition tenantDates(const UserContext& context, const HistoryDates& dates, const QString& partner = {},
                           const QString& name = {}, bool exact = true)
{
    SearchCondition fields(context.TenantCode, exact);
    if (!partner.isEmpty()) fields.field({partner}, name);
    fields.dates(u"ywrq"_s, dates.from, dates.to);
    return fields.condition();
}

// The GBK byte count of a text (a Chinese character counts two).
int gbkWidth(const QString& text) { return int(toGbk(text).size()); }

// The text and blanks up to the width; a text at or beyond it gets none.
QString padded(const QString& text, int width) { return text + QString(qMax(0, width - gbkWidth(text)), u' '); }

struct Section {
    const char16_t* title;
    const char16_t* dateCaption;
    const char16_t* nameCaption;
    int nameBlanks;
    const char16_t* amountCaption;
    const char* condition;

    QString header() const
    {
        return u" "_s + QString::fromUtf16(dateCaption) + QString(23, u' ') + QString::fromUtf16(nameCaption)
             + QString(nameBlanks, u' ') + u"结算方式"_s + QString(24, u' ') + QString::fromUtf16(amountCaption);
    }
};

const Section kSections[] = {
    {u" [配件销售收入]", u"结算日期", u"客户名称", 48, u"收款金额",
     "(charindex('XS', ywdh) > 0 OR charindex('DB', ywdh) > 0 OR charindex('TH', ywdh) > 0)"},
    {u" [配件入库支出]", u"结算日期", u"供应商名称", 46, u"付款金额",
     "(charindex('RK', ywdh) > 0 OR charindex('RD', ywdh) > 0 OR charindex('RT', ywdh) > 0)"},
    {u" [营业外收入]", u"收入日期", u"项目名称", 48, u"收入金额", "ywdh = 'SR'"},
    {u" [营业外支出]", u"支出日期", u"项目名称", 48, u"支出金额", "ywdh = 'ZC'"},
};

}  // namespace

StatementQueries partnerStatementQueries(const UserContext& context, const QString& name, bool exact,
                                         const HistoryDates& dates)
{
    // The family's booked vouchers but its offers (quotations, order inquiries).
    const auto side = [&](const FamilyDescription& family, const QString& excluded) {
        BoundCondition c = tenantDates(context, dates, family.partner, name, exact);
        vouchers::addVoucherKind(c, excluded, false);
        // Every column of the view: its rows page by key (newest first).
        return BoundCondition{u"SELECT * FROM "_s + family.statisticsHeaders.current + u" WHERE "_s + c.text
                                  + u" AND "_s + bookedCondition() + u" ORDER BY id DESC"_s,
                              c.binds};
    };
    return {side(sales::salesFamily(), sales::quotationKind().prefix),
            side(purchasing::purchaseFamily(), purchasing::orderInquiryKind().prefix)};
}

BoundCondition customerRankingQuery(const UserContext& context, const HistoryDates& dates)
{
    BoundCondition c = tenantDates(context, dates);
    vouchers::addVoucherKind(c, sales::quotationKind().prefix, false);
    const FamilyDescription& family = sales::salesFamily();
    return {u"SELECT %1, SUM(COALESCE(%2, 0) - COALESCE(hxje, 0)) AS xsje FROM %3 WHERE "_s.arg(
                family.partner, family.dueColumn, family.statisticsHeaders.current)
                + c.text + u" AND "_s + bookedCondition() + u" GROUP BY %1 ORDER BY xsje DESC"_s.arg(family.partner),
            c.binds};
}

BoundCondition partRankingQuery(const UserContext& context, const PartGrouping& grouping, const HistoryDates& dates)
{
    // A column not grouped by is selected empty, so the list keeps its columns.
    QStringList groups{u"pjbm"_s, u"pjmc"_s};
    QStringList columns = groups;
    const std::pair<QString, bool> optional[] = {{u"cx"_s, grouping.cx}, {u"cd"_s, grouping.cd}, {u"ck"_s, grouping.ck}};
    for (const auto& [column, grouped] : optional) {
        if (grouped) groups << column;
        columns << (grouped ? column : QString(u"'' AS "_s + column));
    }
    const QString list = groups.join(u", "_s);
    BoundCondition c = tenantDates(context, dates);
    vouchers::addVoucherKind(c, sales::quotationKind().prefix, false);
    return {u"SELECT "_s + columns.join(u", "_s)
                + u", SUM(sl) AS sl, "_s + centsSql(quotientSql(u"SUM(xsje)"_s, u"NULLIF(SUM(sl), 0)"_s))
                + u" AS xsdj, SUM(xsje) AS xsje, "_s + centsSql(quotientSql(u"SUM(jhje)"_s, u"NULLIF(SUM(sl), 0)"_s))
                + u" AS jhdj, SUM(jhje) AS jhje, SUM(xsje) - SUM(jhje) AS lr FROM "_s
                + sales::salesFamily().statisticsLines.current + u" WHERE "_s + c.text + u" GROUP BY "_s + list + u" HAVING SUM(sl) <> 0 ORDER BY sl DESC"_s,
            c.binds};
}

Money stockValue(Database& db, const UserContext& context)
{
    return Money::fromVariant(db.scalar(u"SELECT COALESCE(SUM(jhje), 0) FROM KCGL001 WHERE SOFT_ZFDMC = :tenant"_s,
                                        {{u"tenant"_s, context.TenantCode}}));
}

CashJournal cashJournal(Database& db, const UserContext& context, const HistoryDates& dates)
{
    CashJournal journal;
    const QString rule = u" "_s + QString(64, u'─');
    QStringList lines{u" "_s, rule};
    for (std::size_t i = 0; i < std::size(kSections); ++i) {
        const Section& section = kSections[i];
        BoundCondition c = tenantDates(context, dates);
        journal.sections[i] = {u"SELECT * FROM VIEW_XSGL_JHGL_ZYGL_TJ WHERE "_s + c.text + u" AND "_s
                                   + QString::fromLatin1(section.condition) + u" ORDER BY ywrq ASC"_s,
                               c.binds};
        lines << QString::fromUtf16(section.title) << section.header() << rule;
        // Summed to the cent as shown, so that the subtotal is the sum of the lines.
        Money sum;
        for (const Row& row : db.rows(journal.sections[i].text, journal.sections[i].binds)) {
            const Money amount = Money::fromVariant(row.value(u"je"_s)).cents();
            sum += amount;
            lines << u" "_s + row.value(u"ywrq"_s).toString() + QString(21, u' ')
                         + padded(row.value(u"mc"_s).toString(), 56) + padded(row.value(u"fkfs"_s).toString(), 32)
                         + amount.text(Money::kCents);
        }
        journal.sums[i] = sum;
        lines << QString(113, u' ') + u"小计:"_s + sum.yuan() << rule;
    }
    lines << u" 销售收入总金额:"_s + padded(journal.sums[0].yuan(), 24) + u"入库支出总金额:"_s + journal.sums[1].yuan()
          << u" 营业外收入总额:"_s + padded(journal.sums[2].yuan(), 24) + u"营业外支出总额:"_s + journal.sums[3].yuan()
          << u" 经营情况总利润:"_s + journal.profit().yuan();
    journal.text = lines.join(u'\n');
    return journal;
}

}  // namespace axle::accounts
