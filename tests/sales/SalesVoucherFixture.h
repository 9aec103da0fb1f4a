/*
 * Gives the sales tests short ways to put rows into the tables and to read them back, without
 * going through the windows under test. Writers return the id of the new row, which row() and link
 * columns such as glkc_id take, while headers, lines and locks belong together by the voucher
 * number alone. Optional columns travel in the Binds argument, including SOFT_ZFDMC when a row
 * should belong to another tenant.
 */
#pragma once

// A signed-in session for the sales voucher tests (system log on), with
// sales headers, lines, stock rows, customers and dictionary items written
// directly.

#include "catalogue/PartsPartnersFixture.h"

#include "sales/SalesIssue.h"
#include "sales/SalesVoucherRules.h"

namespace axle::test {

// The amounts of a sales issue: total, discount, freight, received, write-off.
inline sales::SalesIssueAmounts issueAmounts(double total, double discount, double freight, double received,
                                             double writeOff)
{
    return {Money::fromDouble(total), Money::fromDouble(discount), Money::fromDouble(freight),
            Money::fromDouble(received), Money::fromDouble(writeOff)};
}

class SalesVoucherTest : public PartsPartnersTest {
protected:
    static constexpr const char* kOtherIp = "192.168.1.99";

    qint64 header(const QString& ywdh, const QString& state, Binds more = {})
    {
        more.insert(QStringLiteral("ywdh"), ywdh);
        more.insert(QStringLiteral("rk_bs"), state);
        return insert(QStringLiteral("XSGL001"), more);
    }

    // Quantity first, then price: line(n, 2, 10) is two pieces at 10. No header is needed for the
    // insert, and the part name is filled in only when the caller gave none.
    qint64 line(const QString& ywdh, double sl, double xsdj, Binds more = {})
    {
        more.insert(QStringLiteral("ywdh"), ywdh);
        more.insert(QStringLiteral("sl"), sl);
        more.insert(QStringLiteral("xsdj"), xsdj);
        if (!more.contains(QStringLiteral("pjmc"))) more.insert(QStringLiteral("pjmc"), QStringLiteral("刹车片"));
        return insert(QStringLiteral("XSGL002"), more);
    }

    qint64 stock(double sl) { return insert(QStringLiteral("KCGL001"), {{"pjmc", "刹车片"}, {"ck", "总库"}, {"sl", sl}}); }
    double stockOf(qint64 id) { return row(QStringLiteral("KCGL001"), id).value("sl").toDouble(); }

    qint64 customer(const QString& mc, Binds more = {})
    {
        more.insert(QStringLiteral("mc"), mc);
        return insert(QStringLiteral("KHGL001"), more);
    }

    qint64 dictionaryItem(const QString& lx, const QString& mc, const QString& bs = QStringLiteral("0"),
                          const QString& mc_mr = QStringLiteral("0"))
    {
        return insert(QStringLiteral("JCDA002"), {{"lx", lx}, {"mc", mc}, {"bs", bs}, {"mc_mr", mc_mr}});
    }

    // The header row of a number of the tenant, empty when there is none.
    Row headerRow(const QString& ywdh)
    {
        const auto rows = db().rows(QStringLiteral("SELECT * FROM XSGL001 WHERE ywdh = :n AND SOFT_ZFDMC = :t"),
                                    {{"n", ywdh}, {"t", context().TenantCode}});
        return rows.empty() ? Row{} : rows.front();
    }

    // Counts by number across tenants, whereas headerRow() asks for the signed-in tenant's row.
    int lines(const QString& ywdh) { return count(QStringLiteral("XSGL002"), QStringLiteral("ywdh = :n"), {{"n", ywdh}}); }

    // Who holds the open-lock of a number ("" when nobody).
    QString lockHolder(const QString& ywdh)
    {
        return db().scalar(QStringLiteral("SELECT myip FROM TempTable WHERE ywdh = :n"), {{"n", ywdh}}).toString();
    }

    // Writes the row directly instead of using VoucherOpenLock, as the lock must carry a
    // workstation other than the session's own.
    void lockElsewhere(const QString& ywdh)
    {
        db().exec(QStringLiteral("INSERT INTO TempTable (ywdh, SOFT_ZFDMC, myip) VALUES (:n, :t, :ip)"),
                  {{"n", ywdh}, {"t", context().TenantCode}, {"ip", QString::fromLatin1(kOtherIp)}});
    }

    void lockHere(const QString& ywdh) { VoucherOpenLock(db(), context(), VoucherFamily::Sales).take(ywdh, QString()); }

    // Only builds the header in memory and stores nothing. The repayment date lies four days after
    // the voucher date, so the two cannot be mistaken for each other in a check.
    vouchers::VoucherHeader voucherHeader(const QString& ywdh)
    {
        vouchers::VoucherHeader h;
        h.ywdh = ywdh;
        h.ywrq = QDate(2024, 3, 14);
        h.partner = QStringLiteral("华通汽修");
        h.partnerPinyin = QStringLiteral("HTQX");
        h.partnerCode = QStringLiteral("K01");
        h.contact = QStringLiteral("王五");
        h.paymentKind = QStringLiteral("现金");
        h.paymentFlag = QStringLiteral("1");
        h.invoiceKind = QStringLiteral("增值税发票");
        h.taxRate = 17_money;
        h.clerk = context().CurrentUserName;
        h.transport = QStringLiteral("自提");
        h.repayment = sales::Repayment{true, QDate(2024, 3, 18)};
        return h;
    }
};

}  // namespace axle::test
