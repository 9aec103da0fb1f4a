/*
 * Writes and reads the tables behind a purchase voucher directly: headers in JHGL001, lines in
 * JHGL002, choices in JCDA002 and open-locks in TempTable. Tests use it to set up states without
 * going through a window, and to check what a window stored.
 */
#pragma once

// A signed-in session for the purchase voucher tests (system log on), with
// vouchers, lines, dictionary items and catalogue parts written directly.

#include "catalogue/PartsPartnersFixture.h"

#include "purchasing/PurchaseVoucherRules.h"

namespace axle::test {

class ReceiptVoucherTest : public PartsPartnersTest {
protected:
    // Has to differ from the session's own WorkstationIP, or a lock written with it would look
    // like this workstation's.
    static constexpr const char* kOtherIp = "192.168.1.99";

    // The number and the state are put in after the caller's extra columns, so the arguments
    // decide both.
    qint64 header(const QString& ywdh, const QString& state, Binds more = {})
    {
        more.insert(QStringLiteral("ywdh"), ywdh);
        more.insert(QStringLiteral("rk_bs"), state);
        return insert(QStringLiteral("JHGL001"), more);
    }

    // A store given in `more` is kept, even an empty one; 总库 is filled in only when ck is absent.
    // No header is written along with the line.
    qint64 line(const QString& ywdh, const QString& pjmc, double sl, double jhdj, Binds more = {})
    {
        more.insert(QStringLiteral("ywdh"), ywdh);
        more.insert(QStringLiteral("pjmc"), pjmc);
        more.insert(QStringLiteral("sl"), sl);
        more.insert(QStringLiteral("jhdj"), jhdj);
        if (!more.contains(QStringLiteral("ck"))) more.insert(QStringLiteral("ck"), QStringLiteral("总库"));
        return insert(QStringLiteral("JHGL002"), more);
    }

    // bs carries what a choice stands for: the tax rate of an invoice kind, the payment flag of a
    // payment kind. An mc_mr of '1' marks the default choice, and ck_bs tells ordinary stores
    // ('0') from special ones.
    qint64 dictionaryItem(const QString& lx, const QString& mc, const QString& bs = QStringLiteral("0"),
                          const QString& mc_mr = QStringLiteral("0"), const QString& ck_bs = QStringLiteral("0"))
    {
        return insert(QStringLiteral("JCDA002"), {{QStringLiteral("lx"), lx},
                                                  {QStringLiteral("mc"), mc},
                                                  {QStringLiteral("bs"), bs},
                                                  {QStringLiteral("mc_mr"), mc_mr},
                                                  {QStringLiteral("ck_bs"), ck_bs}});
    }

    // The header row of a number, empty when there is none.
    Row headerRow(const QString& ywdh)
    {
        const auto rows = db().rows(QStringLiteral("SELECT * FROM JHGL001 WHERE ywdh = :n AND SOFT_ZFDMC = :t"),
                                {{QStringLiteral("n"), ywdh}, {QStringLiteral("t"), context().TenantCode}});
        // Callers test isEmpty() to see that a header is gone.
        return rows.empty() ? Row{} : rows.front();
    }

    // Who holds the open-lock of a number ("" when nobody).
    QString lockHolder(const QString& ywdh)
    {
        return db().scalar(QStringLiteral("SELECT myip FROM TempTable WHERE ywdh = :n"), {{QStringLiteral("n"), ywdh}})
            .toString();
    }

    // Writes only the lock, no header, as if another workstation had the number open.
    void lockElsewhere(const QString& ywdh)
    {
        db().exec(QStringLiteral("INSERT INTO TempTable (ywdh, SOFT_ZFDMC, myip) VALUES (:n, :t, :ip)"),
                  {{QStringLiteral("n"), ywdh}, {QStringLiteral("t"), context().TenantCode},
                   {QStringLiteral("ip"), QString::fromLatin1(kOtherIp)}});
    }

    int lines(const QString& ywdh) { return count(QStringLiteral("JHGL002"), QStringLiteral("ywdh = :n"), {{"n", ywdh}}); }

    // A filled header for calls that need no window. The flag and the rate fit the named kinds,
    // but the total is a fixed 30 and is not worked out from lines.
    vouchers::VoucherHeader voucherHeader(const QString& ywdh)
    {
        vouchers::VoucherHeader h;
        h.ywdh = ywdh;
        h.ywrq = QDate(2024, 3, 14);
        h.partner = QStringLiteral("东风配件");
        h.partnerPinyin = QStringLiteral("DFPJ");
        h.partnerCode = QStringLiteral("G01");
        h.paymentKind = QStringLiteral("现金");
        h.paymentFlag = QStringLiteral("1");
        h.invoiceKind = QStringLiteral("增值税发票");
        h.taxRate = 17_money;
        h.clerk = context().CurrentUserName;
        h.total = 30_money;
        return h;
    }
};

}  // namespace axle::test
