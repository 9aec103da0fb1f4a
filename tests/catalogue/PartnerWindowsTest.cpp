#include "PartsPartnersFixture.h"

#include "common/TextRoutines.h"
#include "catalogue/PartnerCommands.h"
#include "catalogue/TForm_jcda_pjmcdy.h"
#include "catalogue/TForm_jcda_pjzldy.h"
#include "catalogue/TForm_khgl_gysda.h"
#include "catalogue/TForm_khgl_gysda_add.h"
#include "catalogue/TForm_khgl_khda.h"
#include "catalogue/TForm_khgl_khda_add.h"
#include "platform/PasswordDialog.h"
#include "shell/MenuCommands.h"

#include <QLabel>
#include <QTest>

namespace axle::test {
namespace {

using namespace axle::catalogue;

class PartnerWindowsTest : public PartsPartnersTest {
protected:
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    qint64 customer(const QString& name, Binds more = {})
    {
        more.insert(QStringLiteral("mc"), name);
        return insert(QStringLiteral("KHGL001"), more);
    }

    // Answers the top-up's input box with text (nothing: Cancel).
    void answerTopUp(const std::optional<QString>& text)
    {
        platform().onModal<PasswordInputDialog>([text](PasswordInputDialog& box) {
            EXPECT_EQ(box.windowTitle(), QStringLiteral("追加预存款"));
            EXPECT_EQ(box.promptLabel()->text(), QStringLiteral("请输入本次追加的预存款金额："));
            EXPECT_EQ(box.edit()->echoMode(), QLineEdit::Normal);
            if (!text) return box.reject();
            box.edit()->setText(*text);
            click(box.okButton());
        });
    }
};

// The list window of a kind with its named delete and print buttons.
struct AnyPartnerList {
    explicit AnyPartnerList(PartnerKind kind)
    {
        if (kind == PartnerKind::Customer) {
            auto* w = new TForm_khgl_khda;
            deleteButton = w->BtnDel;
            printButton = w->BtnPr;
            window.reset(w);
        } else {
            auto* w = new TForm_khgl_gysda;
            deleteButton = w->BtnDelete;
            printButton = w->BtnPrint;
            window.reset(w);
        }
    }
    std::unique_ptr<PartnerListWindow> window;
    QToolButton* deleteButton;
    QToolButton* printButton;
};

template <class Dialog>
void onPartnerDialog(TestPlatform& platform, std::function<void(PartnerRecordDialog&)> drive)
{
    platform.onModal<Dialog>([drive](Dialog& d) { drive(d); });
}

void onDialogOf(TestPlatform& platform, PartnerKind kind, std::function<void(PartnerRecordDialog&)> drive)
{
    if (kind == PartnerKind::Customer) onPartnerDialog<TForm_khgl_khda_add>(platform, std::move(drive));
    else onPartnerDialog<TForm_khgl_gysda_add>(platform, std::move(drive));
}

TEST_P(PartnerWindowsTest, ListsAddEditDeletePrintAndSearchTheirPartners)
{
    const struct {
        PartnerKind kind;
        const char *caption, *dialogCaption, *other, *printTitle, *log;
    } sides[] = {
        {PartnerKind::Customer, "客户档案", "客户档案[新增]", "KHGL002", "客户清单", "删除:删除客户档案中客户名称为[配件城]的记录"},
        {PartnerKind::Supplier, "供应商档案", "供应商档案[新增]", "KHGL001", "供应商清单",
         "删除:删除供应商档案中供应商名称为[配件城]的记录"},
    };
    for (const auto& side : sides) {
        const QString table = partnerTable(side.kind);
        SCOPED_TRACE(table.toStdString());
        db().exec(QStringLiteral("DELETE FROM KHGL001"));
        db().exec(QStringLiteral("DELETE FROM KHGL002"));
        db().exec(QStringLiteral("DELETE FROM SJWH005"));
        insert(table, {{QStringLiteral("mc"), QStringLiteral("外商")}, {QStringLiteral("SOFT_ZFDMC"), kOtherTenant}});
        AnyPartnerList list(side.kind);
        PartnerListWindow& w = *list.window;
        w.show();
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(side.caption));
        EXPECT_FALSE(w.grid()->isOpen());

        // New: the pinyin field follows the name; the mirror partner is kept.
        onDialogOf(platform(), side.kind, [&](PartnerRecordDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(side.dialogCaption));
            d.bm->setText(QStringLiteral("K01"));
            d.mc->setText(QStringLiteral("配件城"));
            EXPECT_EQ(d.mc_jm->text(), QStringLiteral("PJC"));
            d.xm->setText(QStringLiteral("张三"));
            d.CheckBox_khgys->setChecked(true);
            d.CheckBox_tzwl->setChecked(true);
            if (d.CheckBox_xyed) d.CheckBox_xyed->setChecked(true);
            click(d.BtnSave);
            EXPECT_FALSE(d.isVisible());
        });
        click(w.BtnNew);
        ASSERT_EQ(w.grid()->recordCount(), 1);  // the tenant's partners only
        EXPECT_EQ(w.grid()->value(QStringLiteral("mc")).toString(), QStringLiteral("配件城"));
        EXPECT_EQ(w.grid()->value(QStringLiteral("mc_wbjm")).toString(), WubiInitials(db(), QStringLiteral("配件城")));
        EXPECT_EQ(w.grid()->value(QStringLiteral("tzwl_bs")).toString(), QStringLiteral("己停止"));
        EXPECT_EQ(count(QString::fromLatin1(side.other), QStringLiteral("mc = '配件城' AND khgys_bs = '1'")), 1);

        // Edit: the ticks come from the marks; clearing them stores empty marks.
        onDialogOf(platform(), side.kind, [&](PartnerRecordDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(side.dialogCaption));  // also when editing
            EXPECT_EQ(d.bm->text(), QStringLiteral("K01"));
            EXPECT_EQ(d.mc_jm->text(), QStringLiteral("PJC"));
            EXPECT_TRUE(d.CheckBox_tzwl->isChecked());
            EXPECT_TRUE(d.CheckBox_khgys->isChecked());
            if (d.CheckBox_xyed) {
                EXPECT_TRUE(d.CheckBox_xyed->isChecked());
                d.CheckBox_xyed->setChecked(false);
            }
            d.CheckBox_tzwl->setChecked(false);
            d.dh->setText(QStringLiteral("0571-1234"));
            click(d.BtnSave);
        });
        Q_EMIT w.grid()->rowDoubleClicked(0);
        EXPECT_EQ(w.grid()->value(QStringLiteral("dh")).toString(), QStringLiteral("0571-1234"));
        EXPECT_EQ(w.grid()->value(QStringLiteral("tzwl_bs")).toString(), QString());
        if (side.kind == PartnerKind::Customer) {
            EXPECT_EQ(w.grid()->value(QStringLiteral("xyed_bs")).toString(), QString());
        }

        // Typing a name offers the tenant's names matching it or its initials.
        w.mc->setText(QStringLiteral("pj"));
        QCoreApplication::sendPostedEvents();  // the lookup runs from the event loop
        ASSERT_TRUE(lookupListVisible());
        EXPECT_EQ(currentLookupList()->values(), QStringList{QStringLiteral("配件城")});
        w.mc->setText(QStringLiteral("外"));
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(lookupListVisible());

        // Search by the initials in exact mode; the other tenant's partner is never listed.
        w.RadioButton_jq->setChecked(true);
        w.mc->setText(QStringLiteral("PJC"));
        click(w.Btn_cx);
        EXPECT_EQ(w.grid()->recordCount(), 1);
        w.mc->setText(QStringLiteral("外商"));
        click(w.Btn_cx);
        EXPECT_EQ(w.grid()->recordCount(), 0);
        click(w.Btn_qc);
        EXPECT_TRUE(w.mc->text().isEmpty());
        click(w.Btn_cx);
        ASSERT_EQ(w.grid()->recordCount(), 1);

        click(list.printButton);
        ASSERT_FALSE(platform().reports().empty());
        EXPECT_TRUE(platform().reports().back().plainText.contains(QString::fromUtf8(side.printTitle)));
        EXPECT_TRUE(platform().reports().back().plainText.contains(QStringLiteral("0571-1234")));
        expectPdf(platform().reports().back());

        platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要删除此条记录吗？"));
        click(list.deleteButton);
        EXPECT_EQ(w.grid()->recordCount(), 0);
        EXPECT_EQ(count(table), 1);  // the other tenant's
        EXPECT_EQ(logDescriptions(), QStringList{QString::fromUtf8(side.log)});
        w.close();
    }
    EXPECT_EQ(platform().reports().size(), 2u);
}

TEST_P(PartnerWindowsTest, MissingRightsDisableTheButtonsTheDoubleClickAndTheTopUp)
{
    setRights(QStringLiteral("*qx264@,*qx270@"));
    customer(QStringLiteral("配件城"));
    TForm_khgl_khda list;
    list.show();
    for (QToolButton* b : {list.BtnNew, list.BtnEdit, list.BtnDel, list.BtnXls, list.BtnPr})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(list.BtnE->isEnabled());
    click(list.Btn_cx);
    Q_EMIT list.GridEh_khda->rowDoubleClicked(0);
    EXPECT_TRUE(platform().shownWindows().empty());

    TForm_khgl_khda_add dialog;
    dialog.show();
    EXPECT_FALSE(dialog.SpeedButton_yck->isEnabled());
    EXPECT_EQ(dialog.SpeedButton_yck->toolTip(), QStringLiteral("增加预存款"));
    EXPECT_TRUE(dialog.yck->isReadOnly());
}

TEST_P(PartnerWindowsTest, TopUpRaisesTheStoredBalanceAndRefusesNonNumbers)
{
    const qint64 id = customer(QStringLiteral("配件城"), {{QStringLiteral("yck"), 50}});
    TForm_khgl_khda list;
    list.show();
    click(list.Btn_cx);
    platform().onModal<TForm_khgl_khda_add>([&](TForm_khgl_khda_add& d) {
        EXPECT_EQ(d.yck->text(), QStringLiteral("50.00"));
        // A settlement on another workstation while the dialog is open.
        scratch().connect()->exec(QStringLiteral("UPDATE KHGL001 SET yck = yck + 30 WHERE id = :id"), {{QStringLiteral("id"), id}});
        answerTopUp(QStringLiteral("100"));
        click(d.SpeedButton_yck);
        EXPECT_EQ(d.yck->text(), QStringLiteral("180.00"));
        EXPECT_DOUBLE_EQ(list.GridEh_khda->value(QStringLiteral("yck")).toDouble(), 180);  // the list was reloaded

        answerTopUp(QStringLiteral("abc"));
        click(d.SpeedButton_yck);
        EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("输入格式不正确，只能输入数字！"));
        answerTopUp(std::nullopt);
        click(d.SpeedButton_yck);
        answerTopUp(QString());
        click(d.SpeedButton_yck);
        EXPECT_EQ(d.yck->text(), QStringLiteral("180.00"));

        // Another top-up meanwhile; the save keeps both.
        scratch().connect()->exec(QStringLiteral("UPDATE KHGL001 SET yck = yck - 5 WHERE id = :id"), {{QStringLiteral("id"), id}});
        click(d.BtnSave);
    });
    click(list.BtnEdit);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("KHGL001"), id).value("yck").toDouble(), 175);
    EXPECT_EQ(platform().messageTexts(), QStringList{QStringLiteral("输入格式不正确，只能输入数字！")});

    // A new customer: the top-up replaces the field and is stored with the customer.
    platform().onModal<TForm_khgl_khda_add>([this](TForm_khgl_khda_add& d) {
        d.mc->setText(QStringLiteral("新客户"));
        answerTopUp(QStringLiteral("100"));
        click(d.SpeedButton_yck);
        answerTopUp(QStringLiteral("100"));
        click(d.SpeedButton_yck);
        EXPECT_EQ(d.yck->text(), QStringLiteral("100.00"));
        click(d.BtnSave);
    });
    click(list.BtnNew);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT yck FROM KHGL001 WHERE mc = '新客户'")).toDouble(), 100);
}

TEST_P(PartnerWindowsTest, ANewPartnerIsHandedBackToItsOpenerOnlyWhenSaved)
{
    const struct {
        PartnerKind kind;
        bool saved;
    } cases[] = {
        {PartnerKind::Customer, true},
        {PartnerKind::Supplier, true},
        {PartnerKind::Customer, false},
        {PartnerKind::Supplier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(partnerTable(c.kind).toStdString() + (c.saved ? " saved" : " closed"));
        db().exec(QStringLiteral("DELETE FROM KHGL001"));
        db().exec(QStringLiteral("DELETE FROM KHGL002"));
        std::unique_ptr<PartnerRecordDialog> dialog;
        if (c.kind == PartnerKind::Customer) dialog = std::make_unique<TForm_khgl_khda_add>();
        else dialog = std::make_unique<TForm_khgl_gysda_add>();
        onDialogOf(platform(), c.kind, [&c](PartnerRecordDialog& d) {
            d.mc->setText(QStringLiteral("配件城"));
            d.xm->setText(QStringLiteral("张三"));
            d.dh->setText(QStringLiteral("0571-1234"));
            if (c.saved) click(d.BtnSave);
            else click(d.BtnClose);
        });
        EXPECT_EQ(Platform::instance().execModal(dialog.get()), c.saved ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(count(partnerTable(c.kind), QStringLiteral("mc = '配件城'")), c.saved ? 1 : 0);
        const std::optional<NewPartner>& partner = dialog->savedPartner();
        ASSERT_EQ(partner.has_value(), c.saved);
        if (!c.saved) continue;
        EXPECT_EQ(partner->name, QStringLiteral("配件城"));
        EXPECT_EQ(partner->pinyin, QStringLiteral("PJC"));
        EXPECT_EQ(partner->wubi, WubiInitials(db(), QStringLiteral("配件城")));
        EXPECT_EQ(partner->contact, QStringLiteral("张三"));
        EXPECT_EQ(partner->phone, QStringLiteral("0571-1234"));
    }
}

TEST_P(PartnerWindowsTest, MenuItemsOpenTheirWindows)
{
    registerPartAndPartnerCommands();
    QStringList titles;
    const auto closeShowing = [&titles](QDialog& w) {
        titles << w.windowTitle();
        w.reject();
    };
    platform().onModal<TForm_jcda_pjzldy>(closeShowing);
    platform().onModal<TForm_jcda_pjmcdy>(closeShowing);
    platform().onModal<TForm_khgl_khda>(closeShowing);
    platform().onModal<TForm_khgl_gysda>(closeShowing);
    for (const char* item : {"D2_1", "D2_2", "U8_1", "U8_2"}) {
        const MenuOpener open = menuCommand(QString::fromLatin1(item));
        ASSERT_TRUE(open) << item;
        open({});
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("配件属性定义"), QStringLiteral("配件名称定义"), QStringLiteral("客户档案"),
                                   QStringLiteral("供应商档案")}));
}

AXLE_ON_BOTH_ENGINES(PartnerWindowsTest);

}  // namespace
}  // namespace axle::test
