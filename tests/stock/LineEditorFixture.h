#pragma once

// The line editor's fixture: a session with parts and partners, a purchase
// line and an opening-stock row to edit, and openers that count the reloads
// the editor's answer asks of them.

#include "catalogue/PartsPartnersFixture.h"

#include "stock/TForm_jcda_qckcda_edit.h"

#include <QAbstractButton>
#include <QTest>

namespace axle::test {

class LineEditorTest : public PartsPartnersTest {
protected:
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    qint64 purchaseLine()
    {
        return insert(QStringLiteral("JHGL002"), {{QStringLiteral("ywdh"), QStringLiteral("RK-000001")},
                                                  {QStringLiteral("pjbm"), QStringLiteral("P01")},
                                                  {QStringLiteral("pjmc"), QStringLiteral("刹车片")},
                                                  {QStringLiteral("cx"), QStringLiteral("捷达")},
                                                  {QStringLiteral("ck"), QStringLiteral("一号库")},
                                                  {QStringLiteral("sl"), 2},
                                                  {QStringLiteral("sl_yk"), 2},
                                                  {QStringLiteral("sl_kt"), 2},
                                                  {QStringLiteral("jhdj"), 10},
                                                  {QStringLiteral("pjbz"), QStringLiteral("旧备注")}});
    }

    qint64 openingRow()
    {
        return insert(QStringLiteral("KCGL001"), {{QStringLiteral("pjbm"), QStringLiteral("P01")},
                                                  {QStringLiteral("pjmc"), QStringLiteral("刹车片")},
                                                  {QStringLiteral("ck"), QStringLiteral("一号库")},
                                                  {QStringLiteral("qckc_bs"), QStringLiteral("1")},
                                                  {QStringLiteral("sl"), 7},
                                                  {QStringLiteral("qcsl"), 5},
                                                  {QStringLiteral("wbdj"), 3.5},
                                                  {QStringLiteral("bz"), QStringLiteral("旧备注")}});
    }

    // A window that opens the editor and reloads its list when the editor saved.
    struct Opener {
        int reloads = 0;
        void edit(stock::LineEditKind target, const Row& row, const QString& caption = QString(), stock::LineSave save = {})
        {
            if (stock::editPartLine(target, row, caption, std::move(save))) ++reloads;
        }
    };
};

}  // namespace axle::test
