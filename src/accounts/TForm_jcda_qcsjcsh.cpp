/*
 * Lets the user close out opening stock, receivables and payables and set the first bookkeeping
 * date. Each show reads the system parameters and disables the box of a part already closed; once
 * all three are closed, the date and the OK button are locked too. OK gathers the ticked parts,
 * passes them with the date to closeOutOpening, refreshes the main window and closes the dialog,
 * in that order.
 */
#include "accounts/TForm_jcda_qcsjcsh.h"

#include "common/Messages.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "accounts/OpeningCloseOut.h"
#include "platform/Platform.h"
#include "shell/TForm_main.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace axle::accounts {

TForm_jcda_qcsjcsh::TForm_jcda_qcsjcsh(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_jcda_qcsjcsh"));
    setWindowTitle(QStringLiteral("期初数据初始化"));
    auto* layout = new QVBoxLayout(this);

    auto* date = new QHBoxLayout;
    layout->addLayout(date);
    jzrq = new QDateEdit(this);
    jzrq->setObjectName(QStringLiteral("jzrq"));
    jzrq->setCalendarPopup(true);
    jzrq->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date->addWidget(new QLabel(QStringLiteral("开始记帐日期:"), this));
    date->addWidget(jzrq, 1);

    auto* group = new QGroupBox(QStringLiteral("执行数据初始化时以下事务需己完成:"), this);
    layout->addWidget(group);
    auto* ticks = new QVBoxLayout(group);
    ticks->addWidget(new QLabel(QStringLiteral("[执行完毕后不能再录入、修改、删除相应信息]"), group));
    const auto tick = [&](const QString& name, const QString& caption) {
        auto* box = new QCheckBox(caption, group);
        box->setObjectName(name);
        ticks->addWidget(box);
        return box;
    };
    CheckBox1 = tick(QStringLiteral("CheckBox1"), QStringLiteral("期初库存己录入完毕"));
    CheckBox2 = tick(QStringLiteral("CheckBox2"), QStringLiteral("期初应收款己录入完毕"));
    CheckBox3 = tick(QStringLiteral("CheckBox3"), QStringLiteral("期初应付款己录入完毕"));

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    BtnOk = makeButton(this, QStringLiteral("确定[&S]"), QStringLiteral("BtnOk"));
    BtnClose = makeButton(this, QStringLiteral("关闭[&E]"), QStringLiteral("BtnClose"));
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnClose);
    connect(BtnOk, &QPushButton::clicked, this, &TForm_jcda_qcsjcsh::BtnOkClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_jcda_qcsjcsh::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_jcda_qcsjcsh::FormShow()
{
    const SystemParameters& parameters = userContext().Parameters;
    // Today is only a proposal; it is replaced below once all parts are closed.
    jzrq->setDate(Platform::instance().today());
    const std::pair<OpeningPart, QCheckBox*> boxes[] = {
        {OpeningPart::Stock, CheckBox1}, {OpeningPart::Receivables, CheckBox2}, {OpeningPart::Payables, CheckBox3}};
    // Turns false at the first open part and stays so: with stock and payables closed but
    // receivables open it ends false, and OK stays usable.
    bool allClosed = true;
    for (const auto& [part, box] : boxes) {
        const bool closed = openingPartClosed(part, parameters);
        // The tick is cleared for closed parts too. As their box is then disabled, the user can't
        // tick it, and BtnOkClick leaves the part out.
        box->setChecked(false);
        box->setEnabled(!closed);
        allClosed = allClosed && closed;
    }
    if (allClosed) {
        BtnOk->setEnabled(false);
        // left(10) cuts a stored date with time, such as "yyyy-MM-dd hh:mm:ss", down to the date
        // that Qt::ISODate reads. If the text yields no valid date, QDateEdit ignores it and today
        // stays shown.
        jzrq->setDate(QDate::fromString(parameters.csh_jzrq.left(10), Qt::ISODate));
        jzrq->setEnabled(false);
    }
}

void TForm_jcda_qcsjcsh::BtnOkClick()
{
    // A disabled button sends no clicks, but this method is public and can be called directly, so
    // the lock is checked again.
    if (!BtnOk->isEnabled()) return;
    if (!ShowMessageKind(QStringLiteral("您确认执行期初数据初始化吗？"), QString(), QStringLiteral("2"))) return;
    std::vector<OpeningPart> parts;
    if (CheckBox1->isChecked()) parts.push_back(OpeningPart::Stock);
    if (CheckBox2->isChecked()) parts.push_back(OpeningPart::Receivables);
    if (CheckBox3->isChecked()) parts.push_back(OpeningPart::Payables);
    // On failure the error has been shown and the dialog stays open with its ticks, so the user
    // can try again.
    if (!runShowingErrors([&] { closeOutOpening(Data().Conn(), userContext(), parts, jzrq->date()); })) return;
    mainWindow().xtcs_fresh();
    ShowMessageKind(QStringLiteral("期初数据初始化成功！"), QStringLiteral("1"));
    accept();
}

}  // namespace axle::accounts
