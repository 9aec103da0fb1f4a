#pragma once

// A signed-in session with one parked receipt: two lines, one of a part in
// stock (10 at 4.00, store A) and one of a new part, from a supplier the
// supplier file does not know yet; and a fake voucher window.

#include "common/StockMatch.h"
#include "vouchers/VoucherDocument.h"
#include "support/Session.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

namespace axle::test {

class PurchaseVoucherTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        SystemParameters& p = context().Parameters;
        p.rkppbz = stockMatchText({MatchField::pjbm, MatchField::pjmc, MatchField::ck});
        p.rkjgbz = QStringLiteral("JJRK");
        p.rksfsh = QStringLiteral("2");
        p.rk_dydj = QStringLiteral("0");
        makeVoucher();
    }

    // The voucher, its stock and no supplier, afresh.
    void makeVoucher()
    {
        for (const char* table : {"KCGL001", "JHGL001", "JHGL002", "KHGL002"})
            db().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));

        vouchers::VoucherHeader& h = voucher;
        h.ywdh = QStringLiteral("RK-240315-0001");
        h.ywrq = QDate(2024, 3, 14);
        h.partner = QStringLiteral("华通配件");
        h.partnerPinyin = QStringLiteral("HTPJ");
        h.partnerCode = QStringLiteral("G001");
        h.contact = QStringLiteral("王五");
        h.phone = QStringLiteral("0571-8888");
        h.paymentKind = QStringLiteral("现金");
        h.paymentFlag = QStringLiteral("0");
        h.invoiceKind = QStringLiteral("增值税发票");
        h.taxRate = 17_money;
        h.clerk = context().CurrentUserName;
        h.salesman = QStringLiteral("张三");
        h.note = QStringLiteral("急件");
        h.total = 100_money;

        db().exec(QStringLiteral("INSERT INTO JHGL001 (ywdh, rk_bs, zjje, SOFT_ZFDMC, sys_Code, sys_Name) "
                                 "VALUES (:ywdh, '1', 0, :tenant, 'X', '别人')"),
                  {{"ywdh", h.ywdh}, {"tenant", kTenantCode}});
        addLine(QStringLiteral("P-1"), QStringLiteral("刹车片"), 10, 5);
        addLine(QStringLiteral("P-2"), QStringLiteral("机油滤芯"), 2, 25);
        db().exec(QStringLiteral("INSERT INTO KCGL001 (pjbm, pjmc, ck, ck_bs, sl, jhdj, SOFT_ZFDMC) "
                                 "VALUES ('P-1', '刹车片', 'A', '0', 10, 4, :tenant)"),
                  {{"tenant", kTenantCode}});
    }

    void addLine(const QString& pjbm, const QString& pjmc, double sl, double jhdj)
    {
        db().exec(QStringLiteral("INSERT INTO JHGL002 (ywdh, pjbm, pjmc, cx, cd, dw, ck, hw, sl, jhdj, rk_bs, "
                                 "SOFT_ZFDMC, sys_Code, sys_Name) VALUES (:ywdh, :pjbm, :pjmc, '桑塔纳', '上海', '个', "
                                 "'A', 'A-01', :sl, :jhdj, '0', :tenant, 'X', '别人')"),
                  {{"ywdh", voucher.ywdh}, {"pjbm", pjbm}, {"pjmc", pjmc}, {"sl", sl}, {"jhdj", jhdj},
                   {"tenant", kTenantCode}});
    }

    void setHeaderState(const QString& state)
    {
        db().exec(QStringLiteral("UPDATE JHGL001 SET rk_bs = :s"), {{"s", state}});
    }

    Row headerRow()
    {
        return db().rows(QStringLiteral("SELECT * FROM JHGL001 WHERE ywdh = :ywdh"), {{"ywdh", voucher.ywdh}})
            .at(0);
    }
    // "rk_bs/zzsl" of every line in id order, e.g. "1/17".
    QStringList lineStates()
    {
        QStringList states;
        for (const Row& r : db().rows(QStringLiteral("SELECT rk_bs, zzsl FROM JHGL002 ORDER BY id")))
            states << r.value("rk_bs").toString() + u'/' + QString::number(r.value("zzsl").toDouble());
        return states;
    }
    // "pjmc sl@jhdj" of every stock row in id order.
    QStringList stockRows()
    {
        QStringList rows;
        for (const Row& r : db().rows(QStringLiteral("SELECT pjmc, sl, jhdj FROM KCGL001 ORDER BY id")))
            rows << r.value("pjmc").toString() + u' ' + QString::number(r.value("sl").toDouble()) + u'@'
                        + QString::number(r.value("jhdj").toDouble());
        return rows;
    }
    QStringList suppliers()
    {
        QStringList names;
        for (const Row& r : db().rows(QStringLiteral("SELECT mc, mc_jm FROM KHGL002 ORDER BY id")))
            names << r.value("mc").toString() + u'/' + r.value("mc_jm").toString();
        return names;
    }

    // Shows an issue dialog over the voucher as a voucher window does and
    // lets drive work in it; a dialog that drive leaves open is cancelled.
    // The dialog's result.
    template <class Dialog>
    int runDialog(const std::function<void(Dialog&)>& drive)
    {
        Dialog dialog(voucher, Dialog::issueStep(voucher));
        platform().onModal<Dialog>([&](Dialog& d) {
            drive(d);
            if (d.isVisible()) d.reject();
        });
        return Platform::instance().execModal(&dialog);
    }
    static void type(QLineEdit* edit, const char* text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }

    // The stock and lines before any issue, and after a direct one.
    const QStringList unpostedStock{QStringLiteral("刹车片 10@4")};
    const QStringList postedStock{QStringLiteral("刹车片 20@4.5"), QStringLiteral("机油滤芯 2@25")};
    const QStringList registeredSupplier{QStringLiteral("华通配件/HTPJ")};

    vouchers::VoucherHeader voucher;  // as its window hands it to the issue dialog
};

}  // namespace axle::test
