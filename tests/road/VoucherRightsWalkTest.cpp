// The rights of every voucher window, walked: a user who holds only the
// window's own right (its menu item's) opens it with a line on its voucher,
// and every command that has a right of its own is disabled, and its button,
// its key and (for the line edit) a double-click on the line run nothing: no
// message, no window, no file dialog, no report, and the voucher unchanged.

#include "catalogue/PartsPartnersFixture.h"

#include "purchasing/TForm_jhgl_dbd.h"
#include "purchasing/TForm_jhgl_dhd.h"
#include "purchasing/TForm_jhgl_rkd.h"
#include "purchasing/TForm_jhgl_thd.h"
#include "sales/TForm_xsgl_bjd.h"
#include "sales/TForm_xsgl_dbd.h"
#include "sales/TForm_xsgl_thd.h"
#include "sales/TForm_xsgl_xsd.h"

#include <QAbstractButton>
#include <QAction>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using vouchers::VoucherWindow;

// A command under its own right: the button's (or hidden menu item's)
// object name, and the keys that stand for it.
struct RightCommand {
    QString control;
    QList<QKeyCombination> keys;
};

struct WindowRights {
    const char* name;
    std::function<std::unique_ptr<VoucherWindow>()> open;
    QString ownRight;   // the menu item's
    QString lineTable;  // where the voucher's line goes
    QList<RightCommand> commands;
};

template <class Window>
std::function<std::unique_ptr<VoucherWindow>()> opener()
{
    return [] { return std::make_unique<Window>(); };
}

const QKeyCombination F1(Qt::Key_F1);
constexpr QKeyCombination ctrl(Qt::Key key) { return Qt::ControlModifier | key; }

// The commands the receipt-like purchase windows share: issue, void,
// line edit and delete, take-over, export, supplier list, dictionary.
QList<RightCommand> purchaseCommands(bool keys)
{
    const auto k = [keys](QList<QKeyCombination> combos) { return keys ? combos : QList<QKeyCombination>{}; };
    return {{u"Btn_kd"_s, {F1}},
            {u"Btn_3"_s, k({Qt::ShiftModifier | Qt::Key_Delete})},
            {u"Btn_4"_s, k({ctrl(Qt::Key_E)})},
            {u"Btn_5"_s, k({ctrl(Qt::Key_D)})},
            {u"Btn_6"_s, k({ctrl(Qt::Key_Z)})},
            {u"Btn_7"_s, k({ctrl(Qt::Key_X)})},
            {u"Btn_8"_s, k({ctrl(Qt::Key_1)})},
            {u"Btn_9"_s, k({ctrl(Qt::Key_2)})}};
}

// The commands of the sales windows: issue, take-over, line edit and
// delete, export, customer list, dictionary; urgent parts where the kind has
// them; the hidden print button where its right is given.
QList<RightCommand> salesCommands(bool urgent, bool print)
{
    QList<RightCommand> commands{{u"Btn_kd"_s, {F1}},
                                 {u"Btn_2"_s, {ctrl(Qt::Key_Z)}},
                                 {u"Btn_4"_s, {ctrl(Qt::Key_E)}},
                                 {u"Btn_5"_s, {ctrl(Qt::Key_D)}},
                                 {u"Btn_7"_s, {ctrl(Qt::Key_X)}},
                                 {u"Btn_8"_s, {ctrl(Qt::Key_1)}},
                                 {u"Btn_9"_s, {ctrl(Qt::Key_2)}}};
    if (urgent) commands << RightCommand{u"Btn_3"_s, {ctrl(Qt::Key_J)}};
    if (print) commands << RightCommand{u"Btn_11"_s, {}};
    return commands;
}

const WindowRights kWindows[] = {
    {"入库单", opener<purchasing::TForm_jhgl_rkd>(), u"qx58"_s, u"JHGL002"_s, purchaseCommands(true)},
    {"订货询价单", opener<purchasing::TForm_jhgl_dhd>(), u"qx70"_s, u"JHGL002"_s, purchaseCommands(false)},
    {"入库调拨单", opener<purchasing::TForm_jhgl_dbd>(), u"qx82"_s, u"JHGL002"_s, purchaseCommands(true)},
    {"入库退货单", opener<purchasing::TForm_jhgl_thd>(), u"qx94"_s, u"JHGL002"_s,
     {{u"Btn_kd"_s, {F1}},
      {u"Btn_2"_s, {ctrl(Qt::Key_Z)}},
      {u"Btn_3"_s, {Qt::ShiftModifier | Qt::Key_Delete, Qt::ShiftModifier | Qt::Key_D}},
      {u"Btn_4"_s, {ctrl(Qt::Key_E)}},
      {u"Btn_5"_s, {ctrl(Qt::Key_D)}},
      {u"Btn_6"_s, {ctrl(Qt::Key_R)}},
      {u"Btn_7"_s, {ctrl(Qt::Key_X)}},
      {u"Btn_8"_s, {ctrl(Qt::Key_1)}},
      {u"Btn_9"_s, {ctrl(Qt::Key_2)}}}},
    {"销售单", opener<sales::TForm_xsgl_xsd>(), u"qx105"_s, u"XSGL002"_s,
     salesCommands(true, false) + QList<RightCommand>{{u"CtrlR1"_s, {ctrl(Qt::Key_R)}},
                                                      {u"CtrlC1"_s, {ctrl(Qt::Key_C)}},
                                                      {u"CtrlK1"_s, {ctrl(Qt::Key_K)}}}},
    {"报价单", opener<sales::TForm_xsgl_bjd>(), u"qx117"_s, u"XSGL002"_s, salesCommands(true, true)},
    {"销售调拨单", opener<sales::TForm_xsgl_dbd>(), u"qx129"_s, u"XSGL002"_s, salesCommands(true, true)},
    {"销售退货单", opener<sales::TForm_xsgl_thd>(), u"qx141"_s, u"XSGL002"_s, salesCommands(false, true)},
};

class VoucherRightsWalkTest : public PartsPartnersTest {
protected:
    // Nothing ran: no message, window, file dialog or report, and the voucher
    // still has its one line.
    void expectNothingRan(const VoucherWindow& w, const QString& lineTable, const QString& what)
    {
        SCOPED_TRACE(what.toStdString());
        EXPECT_TRUE(platform().messages().empty());
        EXPECT_TRUE(platform().shownWindows().empty());
        EXPECT_TRUE(platform().fileDialogs().empty());
        EXPECT_TRUE(platform().reports().empty());
        EXPECT_EQ(count(lineTable, u"ywdh = :n"_s, {{u"n"_s, w.ywdh->text()}}), 1);
    }
};

TEST_P(VoucherRightsWalkTest, NoCommandRunsWithoutItsRight)
{
    for (const WindowRights& window : kWindows) {
        SCOPED_TRACE(window.name);
        setRights(u"*"_s + window.ownRight + u"@"_s);
        std::unique_ptr<VoucherWindow> w = window.open();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->partnerName->setText(u"华通配件"_s);
        insert(window.lineTable, {{u"ywdh"_s, w->ywdh->text()}, {u"pjbm"_s, u"P-1"_s}, {u"pjmc"_s, u"刹车片"_s},
                                  {u"sl"_s, 1}, {u"ck"_s, u"总库"_s}});
        w->reloadLines();
        ASSERT_EQ(w->lineGrid->recordCount(), 1);
        w->lineGrid->setCurrentRow(0);

        for (const RightCommand& c : window.commands) {
            SCOPED_TRACE(c.control.toStdString());
            if (auto* button = w->findChild<QAbstractButton*>(c.control)) {
                EXPECT_FALSE(button->isEnabled());
                QTest::mouseClick(button, Qt::LeftButton);
                expectNothingRan(*w, window.lineTable, u"click"_s);
            } else {
                auto* item = w->findChild<QAction*>(c.control);
                ASSERT_NE(item, nullptr);
                EXPECT_FALSE(item->isEnabled());
            }
            for (const QKeyCombination key : c.keys) {
                for (QWidget* target : {static_cast<QWidget*>(w->lineGrid->view()), static_cast<QWidget*>(w->partnerName)}) {
                    target->setFocus();
                    QTest::keyClick(target, key.key(), key.keyboardModifiers());
                    expectNothingRan(*w, window.lineTable, QKeySequence(key).toString() + u" in "_s + target->objectName());
                }
            }
        }
        // A double-click on the line stands for the line edit.
        QTableView* lines = w->lineGrid->view();
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, lines->visualRect(lines->model()->index(0, 1)).center());
        expectNothingRan(*w, window.lineTable, u"double-click"_s);
        w->close();
    }
}

AXLE_ON_BOTH_ENGINES(VoucherRightsWalkTest);

}  // namespace
}  // namespace axle::test
