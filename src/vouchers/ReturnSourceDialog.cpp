#include "vouchers/ReturnSourceDialog.h"

#include "common/FormRoutines.h"
#include "common/LikePattern.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "platform/DataGrid.h"
#include "platform/Platform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTableView>
#include <QLabel>
#include <QVBoxLayout>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

ReturnSourceDialog::ReturnSourceDialog(const ReturnSourceDialogTexts& texts, const QString& partnerName,
                                       DataGrid& sourceList, Query query, QWidget* parent)
    : QDialog(parent), sourceList_(sourceList), query_(std::move(query))
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
    partner = makeLineEdit(this, texts.partnerName);
    partner->setReadOnly(true);
    partner->setText(partnerName);
    ywdh = makeLineEdit(this, u"ywdh"_s);
    pjbm = makeLineEdit(this, u"pjbm"_s);
    pjmc = makeLineEdit(this, u"pjmc"_s);
    cx = makeEditableCombo(this, u"cx"_s);
    cd = makeEditableCombo(this, u"cd"_s);
    const auto date = [this](const QString& tick, const QString& caption, const QString& name, QCheckBox*& box,
                             QDateEdit*& edit) {
        box = new QCheckBox(caption, this);
        box->setObjectName(tick);
        edit = new QDateEdit(this);
        edit->setObjectName(name);
        edit->setDisplayFormat(u"yyyy-MM-dd"_s);
        edit->setCalendarPopup(true);
    };
    date(u"CheckBox_ywrq1"_s, u"业务日期:"_s, u"ywrq1"_s, CheckBox_ywrq1, ywrq1);
    date(u"CheckBox_ywrq2"_s, u"日期至:"_s, u"ywrq2"_s, CheckBox_ywrq2, ywrq2);
    dbd = new QCheckBox(u"查询调拨单"_s, this);
    dbd->setObjectName(u"dbd"_s);
    ck_dd = nullptr;
    if (texts.virtualBillingTick) {
        ck_dd = new QCheckBox(u"查询虚拟开单配件"_s, this);
        ck_dd->setObjectName(u"ck_dd"_s);
    }
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    Btn_close = makeButton(this, u"关闭[Esc]"_s, u"Btn_close"_s);

    auto* fields = new QGridLayout;
    const std::pair<QString, QWidget*> cells[] = {
        {texts.partnerCaption, partner}, {u"业务单号:"_s, ywdh}, {u"配件编码:"_s, pjbm},
        {u"配件名称:"_s, pjmc},    {u"车型:"_s, cx},        {u"产地:"_s, cd},
    };
    int i = 0;
    for (const auto& [caption, field] : cells) {
        fields->addWidget(new QLabel(caption, this), i / 2, (i % 2) * 2);
        fields->addWidget(field, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    fields->addWidget(CheckBox_ywrq1, 3, 0);
    fields->addWidget(ywrq1, 3, 1);
    fields->addWidget(CheckBox_ywrq2, 3, 2);
    fields->addWidget(ywrq2, 3, 3);
    fields->addWidget(dbd, 4, 0, 1, 2);
    if (ck_dd) fields->addWidget(ck_dd, 4, 2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_cx);
    buttons->addWidget(Btn_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    Grid_pjmc = nullptr;
    if (texts.partNameList) {
        Grid_pjmc = new DataGrid(this);
        Grid_pjmc->setObjectName(u"Grid_pjmc"_s);
        Grid_pjmc->setColumns({{u"pjmc"_s, u"配件名称"_s, true, 200}});
        Grid_pjmc->setFixedHeight(173);
        Grid_pjmc->hide();
        layout->insertWidget(1, Grid_pjmc);
        Grid_pjmc->view()->installEventFilter(this);
        connect(pjmc, &QLineEdit::textChanged, this, &ReturnSourceDialog::pjmcChange);
        connect(Grid_pjmc, &DataGrid::rowDoubleClicked, this, &ReturnSourceDialog::Grid_pjmcPick);
        connect(Grid_pjmc, &DataGrid::enterPressed, this, &ReturnSourceDialog::Grid_pjmcPick);
    }
    connect(Btn_cx, &QPushButton::clicked, this, &ReturnSourceDialog::Btn_cxClick);
    connect(Btn_close, &QPushButton::clicked, this, &QDialog::reject);
    FormKeyNavigate(this, Grid_pjmc ? QList<QWidget*>{Grid_pjmc} : QList<QWidget*>{});
}

void ReturnSourceDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void ReturnSourceDialog::FormShow()
{
    ywdh->setFocus();
    runShowingErrors([this] {
        fillDictionaryCombo(cx, u"车型"_s);
        fillDictionaryCombo(cd, u"产地"_s);
    });
    const QDate today = Platform::instance().today();
    ywrq1->setDate(today.addMonths(-1));
    ywrq2->setDate(today);
    CheckBox_ywrq1->setChecked(false);
    CheckBox_ywrq2->setChecked(false);
}

ReturnSourceFields ReturnSourceDialog::fields() const
{
    ReturnSourceFields f;
    f.partner = partner->text().trimmed();
    f.ywdh = ywdh->text().trimmed();
    f.pjbm = pjbm->text().trimmed();
    f.pjmc = pjmc->text().trimmed();
    f.cx = cx->currentText().trimmed();
    f.cd = cd->currentText().trimmed();
    if (CheckBox_ywrq1->isChecked()) f.dates.from = ywrq1->date();
    if (CheckBox_ywrq2->isChecked()) f.dates.to = ywrq2->date();
    f.transfers = dbd->isChecked();
    f.virtualBilling = ck_dd && ck_dd->isChecked();
    return f;
}

void ReturnSourceDialog::Btn_cxClick()
{
    const bool ran = runShowingErrors([&] {
        const BoundCondition query = query_(fields());
        sourceList_.setQuery(Data().Conn(), query.text, query.binds);
    });
    if (!ran) return;
    sourceList_.view()->setFocus();
    accept();
}

void ReturnSourceDialog::pjmcChange()
{
    const QString text = pjmc->text().trimmed();
    if (text.isEmpty()) return Grid_pjmc->hide();
    const QString prefix = likeLiteral(text) + u'%';
    try {
        Grid_pjmc->setQuery(Data().Conn(),
                            u"SELECT DISTINCT pjmc FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND (lower(pjmc_jm) LIKE lower(:prefix)"_s
                                + likeEscape() + u" OR lower(pjmc_wbjm) LIKE lower(:prefix)"_s + likeEscape()
                                + u" OR pjmc LIKE :prefix"_s + likeEscape() + u") ORDER BY pjmc"_s,
                            {{u"tenant"_s, userContext().TenantCode}, {u"prefix"_s, prefix}});
    } catch (const DbError&) {
        return;  // a failing lookup leaves the list as it was
    }
    if (Grid_pjmc->recordCount() == 0) return;
    Grid_pjmc->show();
    Grid_pjmc->view()->setFocus();
}

void ReturnSourceDialog::Grid_pjmcPick()
{
    if (Grid_pjmc->isHidden() || Grid_pjmc->currentRow() < 0) return;
    const QString name = Grid_pjmc->value(u"pjmc"_s).toString();
    {
        const QSignalBlocker blocker(pjmc);
        pjmc->setText(name);
    }
    Grid_pjmc->hide();
    pjmc->setFocus();
}

bool ReturnSourceDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Letters, digits and Backspace typed in the list edit the name while the list keeps the focus.
    if (Grid_pjmc && watched == Grid_pjmc->view() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace) {
            QString text = pjmc->text();
            text.chop(1);
            pjmc->setText(text);
            return true;
        }
        const QString typed = key->text();
        if (!typed.isEmpty() && typed.at(0).isLetterOrNumber()) {
            pjmc->setText(pjmc->text() + typed);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ReturnSourceDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && Grid_pjmc && !Grid_pjmc->isHidden()) {
        Grid_pjmc->hide();
        pjmc->setFocus();
        return;
    }
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) return Btn_cxClick();
    if (event->key() == Qt::Key_Escape) return reject();
    QDialog::keyPressEvent(event);
}

}  // namespace axle::vouchers
