#pragma once

// Booked, parked and waiting sales and purchase vouchers with lines, current
// and archived (one of each side in both, as a transfer to the archive cut
// short leaves it), a quotation, an order inquiry and another tenant's
// vouchers, written directly.

#include "catalogue/PartsPartnersFixture.h"

#include "platform/DataGrid.h"

namespace axle::test {

class StatisticsTest : public PartsPartnersTest {
protected:
    struct Voucher {
        const char* table;
        const char* ywdh;
        const char* state;
        const char* date;
        const char* partner;
        double total, cost, paid;  // cost only on sales
        bool otherTenant = false;
    };
    struct Line {
        const char* table;
        const char* ywdh;
        const char* pjbm;
        const char* pjmc;
        const char* initials;
        double sl, price, cost;  // price is the sale price on sales, the cost on purchases
        bool otherTenant = false;
    };

    void SetUp() override
    {
        PartsPartnersTest::SetUp();
        platform().setToday(QDate(2024, 3, 20));
        const Voucher sales[] = {
            {"XSGL001", "XS-0001", "2", "2024-03-01", "华通汽修", 100, 60, 100},
            {"XSGL001", "XS-0002", "4", "2024-03-05", "华通汽修", 200, 150, 50},
            {"XSGL001", "DB-0001", "2", "2024-03-10", "远大车行", 300, 280, 0},
            {"XSGL001", "TH-0001", "2", "2024-03-10", "华通汽修", 40, 30, 0},
            {"XSGL001", "BJ-0001", "2", "2024-03-10", "华通汽修", 500, 0, 0},
            {"XSGL001", "XS-0003", "1", "2024-03-10", "华通汽修", 70, 0, 0},
            {"XSGL001", "XS-0004", "3", "2024-03-10", "华通汽修", 70, 0, 0},
            {"XSGL001", "XS-0099", "2", "2024-03-10", "华通汽修", 1, 0, 0, true},
            {"XSGL006", "XS-0090", "4", "2023-01-10", "华通汽修", 90, 50, 90},
            {"XSGL006", "XS-0002", "4", "2024-03-05", "华通汽修", 200, 150, 50},
        };
        for (const Voucher& v : sales) voucher(v, "khmc", "yisje");
        const Line saleLines[] = {
            {"XSGL002", "XS-0001", "P-1", "刹车片", "SCP", 2, 50, 30},
            {"XSGL002", "XS-0002", "P-2", "机油滤芯", "JYLX", 4, 50, 37.5},
            {"XSGL002", "TH-0001", "P-1", "刹车片", "SCP", 1, 40, 30},
            {"XSGL002", "XS-0003", "P-1", "刹车片", "SCP", 1, 70, 30},
            {"XSGL002", "XS-0099", "P-1", "刹车片", "SCP", 1, 1, 0, true},
            {"XSGL007", "XS-0090", "P-9", "火花塞", "HHS", 3, 30, 20},
            {"XSGL007", "XS-0002", "P-2", "机油滤芯", "JYLX", 4, 50, 37.5},
        };
        for (const Line& l : saleLines) line(l, "xsdj");
        const Voucher purchases[] = {
            {"JHGL001", "RK-0001", "2", "2024-03-01", "东风配件", 100, 0, 100},
            {"JHGL001", "RD-0001", "4", "2024-03-05", "东风配件", 200, 0, 50},
            {"JHGL001", "RT-0001", "2", "2024-03-10", "东风配件", 20, 0, 0},
            {"JHGL001", "DH-0001", "2", "2024-03-10", "东风配件", 900, 0, 0},
            {"JHGL001", "RK-0002", "3", "2024-03-10", "东风配件", 70, 0, 0},
            {"JHGL001", "RK-0099", "2", "2024-03-10", "东风配件", 1, 0, 0, true},
            {"JHGL004", "RK-0090", "4", "2023-01-10", "东风配件", 90, 0, 90},
            {"JHGL004", "RK-0001", "2", "2024-03-01", "东风配件", 100, 0, 100},
        };
        for (const Voucher& v : purchases) voucher(v, "gysmc", "sfje");
        const Line purchaseLines[] = {
            {"JHGL002", "RK-0001", "P-1", "刹车片", "SCP", 10, 10, 0},
            {"JHGL002", "RT-0001", "P-1", "刹车片", "SCP", 2, 10, 0},
            {"JHGL002", "RK-0002", "P-1", "刹车片", "SCP", 7, 10, 0},
            {"JHGL005", "RK-0090", "P-9", "火花塞", "HHS", 9, 10, 0},
            {"JHGL005", "RK-0001", "P-1", "刹车片", "SCP", 10, 10, 0},
        };
        for (const Line& l : purchaseLines) line(l, "jhdj");
    }

    void voucher(const Voucher& v, const char* partner, const char* paid)
    {
        const QString name = QString::fromUtf8(v.partner);
        Binds row{{QStringLiteral("ywdh"), QString::fromLatin1(v.ywdh)},
                  {QStringLiteral("rk_bs"), QString::fromLatin1(v.state)},
                  {QStringLiteral("ywrq"), QDate::fromString(QString::fromLatin1(v.date), Qt::ISODate)},
                  {QString::fromLatin1(partner), name},
                  {QString::fromLatin1(partner) + QStringLiteral("_jm"), initialsOf(name)},
                  {QStringLiteral("fkfs"), QStringLiteral("现金")},
                  {QStringLiteral("zjje"), v.total},
                  {QString::fromLatin1(paid), v.paid}};
        if (v.cost != 0) row.insert(QStringLiteral("jhje"), v.cost);
        if (v.otherTenant) row.insert(QStringLiteral("SOFT_ZFDMC"), kOtherTenant);
        insert(QString::fromLatin1(v.table), row);
    }

    void line(const Line& l, const char* priceColumn)
    {
        Binds row{{QStringLiteral("ywdh"), QString::fromLatin1(l.ywdh)},
                  {QStringLiteral("pjbm"), QString::fromLatin1(l.pjbm)},
                  {QStringLiteral("pjmc"), QString::fromUtf8(l.pjmc)},
                  {QStringLiteral("pjmc_jm"), QString::fromLatin1(l.initials)},
                  {QStringLiteral("sl"), l.sl},
                  {QString::fromLatin1(priceColumn), l.price},
                  {QStringLiteral("ck"), QStringLiteral("总库")}};
        if (l.cost != 0) row.insert(QStringLiteral("jhdj"), l.cost);
        if (QString::fromLatin1(l.table).startsWith(QStringLiteral("XSGL"))) row.insert(QStringLiteral("ck_dd"), QStringLiteral("0"));
        if (l.otherTenant) row.insert(QStringLiteral("SOFT_ZFDMC"), kOtherTenant);
        insert(QString::fromLatin1(l.table), row);
    }

    static QString initialsOf(const QString& name)
    {
        static const QMap<QString, QString> initials{{QStringLiteral("华通汽修"), QStringLiteral("HTQX")},
                                                     {QStringLiteral("远大车行"), QStringLiteral("YDCH")},
                                                     {QStringLiteral("东风配件"), QStringLiteral("DFPJ")}};
        return initials.value(name);
    }

    // The numbers of the rows, sorted (each once per row).
    QStringList numbers(const QString& sql, const Binds& binds)
    {
        QStringList found;
        for (const Row& r : db().rows(sql, binds)) found << r.value(QStringLiteral("ywdh")).toString();
        found.sort();
        return found;
    }

    static QStringList numbers(const DataGrid& grid)
    {
        QStringList found;
        for (int row = 0; row < grid.recordCount(); ++row) found << grid.value(row, QStringLiteral("ywdh")).toString();
        return found;
    }
};

}  // namespace axle::test
