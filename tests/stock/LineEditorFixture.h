#pragma once

// The line editor's fixture: a session with parts and partners, a purchase
// line and an opening-stock row to edit, and openers that count the reloads
// the editor asks of them.

#include "catalogue/PartsPartnersFixture.h"

#include "stock/LineEditTargets.h"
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

    // A shown window attached under the code, counting its reloads.
    struct Opener {
        QWidget window;
        int reloads = 0;
        AttachedWindowGuard guard;
        explicit Opener(const QString& code)
        {
            guard = stock::attachLineEditTarget(code, &window, [this] { ++reloads; });
            window.show();
        }
    };
};

}  // namespace axle::test
