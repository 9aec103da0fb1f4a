#include "purchasing/PurchaseVoucherWindow.h"

#include "purchasing/PurchaseDocument.h"

#include "common/BusinessNumber.h"
#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/Money.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "catalogue/Dictionary.h"
#include "catalogue/PartNameTargets.h"
#include "catalogue/TForm_jcda_jbxxsz.h"
#include "catalogue/TForm_khgl_gysda.h"
#include "catalogue/TForm_khgl_gysda_add.h"
#include "common/ListWindowKit.h"
#include "stock/LineEditTargets.h"
#include "stock/OpeningStockTexts.h"
#include "stock/StockLine.h"
#include "stock/TForm_jcda_qckcda_edit.h"
#include "vouchers/VoucherWindowCommands.h"
#include "vouchers/VoucherWindowParts.h"
#include "platform/Platform.h"
#include "purchasing/PurchaseTakeOverDialog.h"
#include "purchasing/TForm_jhgl_rkd_lscx.h"
#include "purchasing/TForm_jhgl_rkd_pjcx.h"
#include "schema/VoucherOpenLock.h"
#include "shell/Rights.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

const QString kTakeOverCaption = u"旧单转入"_s;
const QString kSaveFailedText = u"数据保存失败,请检查您是否输入了非法字符如:单引号 ' 等！"_s;

Database& conn() { return Data().Conn(); }

// A money edit's value: empty or unreadable texts count as 0, grouping
// commas are ignored.
Money amountOf(const QLineEdit* edit) { return Money::parseShown(edit->text()).value_or(Money()); }

// A price or quantity as the edits show it: up to four decimals, no trailing zeros.
QString amountText(Money value) { return value.trimmedText(); }

using vouchers::clickIfEnabled;
using vouchers::isTypedKey;
using vouchers::keyIs;

// Runs a step on the database; a failed statement shows the engine's text.
template <class Step>
void guarded(Step&& step)
{
    runShowingErrors(std::forward<Step>(step));
}

const QList<GridColumn>& lineColumns()
{
    static const QList<GridColumn> columns = vouchers::voucherLinePartColumns() + QList<GridColumn>{
        {u"jhdj"_s, u"进货单价"_s, true, 80, u"0.00"_s},
        {u"jhje"_s, u"进货金额"_s, true, 80, u"0.00"_s, true},
        {u"xsdj"_s, u"销售单价"_s, true, 80, u"0.00"_s},
        {u"xsje"_s, u"销售金额"_s, true, 80, u"0.00"_s, true},
        {u"ck"_s, u"仓库"_s},
        {u"hw"_s, u"货位"_s},
        {u"pjbz"_s, u"备注"_s, true, 120},
    };
    return columns;
}

}  // namespace

PurchaseVoucherWindow::PurchaseVoucherWindow(const PurchaseVoucherKind& kind, QWidget* parent)
    : QDialog(parent), kind_(kind)
{
    setWindowTitle(kind.caption);
    buildLayout();
    watchKeys();
    connect(qApp, &QApplication::focusChanged, this, &PurchaseVoucherWindow::focusChanged);
    dictionaryCaller_ = catalogue::attachDictionaryCaller(kind.dictionaryCaller, this, [this] { rk_sjzd_fresh(); });
    supplierTarget_ = catalogue::attachPartnerTarget(
        catalogue::PartnerKind::Supplier, kind.supplierAddTarget, this,
        {gysmc, GridEh_gys, [this](const catalogue::NewPartner& partner) {
             // A new supplier has no code here yet: no code of an earlier pick stays with it.
             picked = {partner.pinyin, partner.wubi, QString(), partner.contact, partner.phone};
         }});
    lineEditTarget_ = stock::attachLineEditTarget(kind.lineEditTarget, this, [this] { guarded([this] { reloadLines(); }); });
    nameTarget_ = catalogue::attachPartNameTarget(kind.nameTarget, this, {pjmc, GridEh_cxkc});
    takeNumber();
}

PurchaseVoucherWindow::~PurchaseVoucherWindow()
{
    if (!closed_) closeVoucher();
}

// ---- building ----------------------------------------------------------------

void PurchaseVoucherWindow::buildLayout()
{
    const auto lineEdit = [this](const QString& name) { return makeLineEdit(this, name); };
    const auto comboBox = [this](const QString& name, bool editable) {
        return editable ? makeEditableCombo(this, name) : vouchers::makePickOnlyCombo(this, name);
    };
    const auto button = [this](const QString& name, const QString& caption, const QString& hint = {}) {
        return vouchers::makeCommandButton(this, name, caption, hint);
    };

    // Header.
    ywdh = lineEdit(u"ywdh"_s);
    ywdh->setReadOnly(true);
    ywrq = new QDateEdit(this);
    ywrq->setObjectName(u"ywrq"_s);
    ywrq->setDisplayFormat(u"yyyy-MM-dd"_s);
    ywrq->setCalendarPopup(true);
    gysmc = lineEdit(u"gysmc"_s);
    But_add = vouchers::makeNewPartnerButton(this);
    fkfs = comboBox(u"fkfs"_s, false);
    fplx = comboBox(u"fplx"_s, false);
    zdy = comboBox(u"zdy"_s, false);
    zdy->setEnabled(false);
    ywy = comboBox(u"ywy"_s, true);
    bz = lineEdit(u"bz"_s);

    auto* header = new QGridLayout;
    vouchers::placeCommonHeader(header, this, u"供应商名称:"_s, {gysmc, But_add, ywdh, ywrq, fkfs, fplx, zdy, ywy});
    header->addWidget(makeFieldLabel(this, kind_.noteCaption, bz), 2, 0);
    header->addWidget(bz, 2, 1, 1, 7);

    // Commands.
    Btn_kd = button(u"Btn_kd"_s, u"开单[F1]"_s);
    Btn_1 = button(u"Btn_1"_s, u"新建"_s, u"快捷键:Ctrl+N"_s);
    Btn_2 = button(u"Btn_2"_s, u"暂存"_s, u"快捷键:Ctrl+S"_s);
    Btn_3 = button(u"Btn_3"_s, u"作废"_s, u"快捷键:Shift+D"_s);
    Btn_4 = button(u"Btn_4"_s, u"修改配件"_s, u"快捷键:Ctrl+E"_s);
    Btn_5 = button(u"Btn_5"_s, u"删除配件"_s, u"快捷键:Ctrl+D"_s);
    Btn_6 = button(u"Btn_6"_s, kTakeOverCaption, u"快捷键:Ctrl+Z"_s);
    Btn_7 = button(u"Btn_7"_s, u"导出"_s, u"快捷键:Ctrl+X"_s);
    Btn_8 = button(u"Btn_8"_s, u"供应商档案"_s, u"快捷键:Ctrl+1"_s);
    Btn_9 = button(u"Btn_9"_s, u"数据字典"_s, u"快捷键:Ctrl+2"_s);
    Btn_10 = button(u"Btn_10"_s, u"入库历史"_s, u"快捷键:Ctrl+R"_s);
    Btn_10->setVisible(kind_.partHistory);
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {Btn_kd, Btn_1, Btn_2, Btn_3, Btn_4, Btn_5, Btn_6, Btn_7, Btn_8, Btn_9, Btn_10})
        commands->addWidget(b);
    commands->addStretch();

    // Line entry.
    pjbm = lineEdit(u"pjbm"_s);
    pjmc = lineEdit(u"pjmc"_s);
    pjmc_jm = lineEdit(u"pjmc_jm"_s);
    pjmc_wbjm = lineEdit(u"pjmc_wbjm"_s);
    cx = comboBox(u"cx"_s, true);
    tycx = lineEdit(u"tycx"_s);
    cd = comboBox(u"cd"_s, true);
    dw = comboBox(u"dw"_s, true);
    pjfl = comboBox(u"pjfl"_s, true);
    gg = lineEdit(u"gg"_s);
    ycbm = lineEdit(u"ycbm"_s);
    hhm = lineEdit(u"hhm"_s);
    ck = comboBox(u"ck"_s, true);
    hw = comboBox(u"hw"_s, true);
    kcsx = lineEdit(u"kcsx"_s);
    kcxx = lineEdit(u"kcxx"_s);
    sl = lineEdit(u"sl"_s);
    showNumberInFormat(sl, u",0.00;-,0.00"_s);
    jhdj = lineEdit(u"jhdj"_s);
    xsdj = lineEdit(u"xsdj"_s);
    ycdj = lineEdit(u"ycdj"_s);
    pfdj = lineEdit(u"pfdj"_s);
    dbdj = lineEdit(u"dbdj"_s);
    wbdj = lineEdit(u"wbdj"_s);
    pjbz = lineEdit(u"pjbz"_s);
    for (QLineEdit* amount : {sl, jhdj, xsdj, ycdj, pfdj, dbdj, wbdj}) amount->setAlignment(Qt::AlignRight);
    Btn_save = button(u"Btn_save"_s, u"保存[&S]"_s);
    Btn_clear = button(u"Btn_clear"_s, u"清除[&C]"_s);

    auto* entry = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> cells{
        {u"配件编码:"_s, pjbm}, {u"配件名称:"_s, pjmc},   {u"配件简码:"_s, pjmc_jm}, {u"五笔简码:"_s, pjmc_wbjm},
        {u"车型:"_s, cx},       {u"通用车型:"_s, tycx},   {u"产地:"_s, cd},          {u"单位:"_s, dw},
        {u"配件分类:"_s, pjfl}, {u"规格:"_s, gg},         {u"原厂编码:"_s, ycbm},    {u"互换码:"_s, hhm},
        {u"仓库:"_s, ck},       {u"货位:"_s, hw},         {u"库存上限:"_s, kcsx},    {u"库存下限:"_s, kcxx},
        {u"数量:"_s, sl},       {u"进货单价:"_s, jhdj},   {u"销售单价:"_s, xsdj},    {u"原厂单价:"_s, ycdj},
        {u"批发单价:"_s, pfdj}, {u"调拨单价:"_s, dbdj},   {u"外币单价:"_s, wbdj},    {u"备注:"_s, pjbz},
    };
    for (int i = 0; i < cells.size(); ++i) {
        entry->addWidget(makeFieldLabel(this, cells.at(i).first, cells.at(i).second), i / 4, (i % 4) * 2);
        entry->addWidget(cells.at(i).second, i / 4, (i % 4) * 2 + 1);
    }
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addStretch();
    entryButtons->addWidget(Btn_save);
    entryButtons->addWidget(Btn_clear);

    // Grids.
    GridEh_rkd = new DataGrid(this);
    GridEh_rkd->setObjectName(u"GridEh_rkd"_s);
    GridEh_rkd->setColumns(lineColumns());
    GridEh_rkd->view()->verticalHeader()->show();  // the row number "序号"
    GridEh_rkd->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    GridEh_gys = new DataGrid(this);
    GridEh_gys->setObjectName(u"GridEh_gys"_s);
    GridEh_gys->setColumns({{u"mc"_s, u"供应商名称"_s, true, 200}, {u"bm"_s, u"供应商编码"_s, true, 100}});
    GridEh_cxkc = new DataGrid(this);
    GridEh_cxkc->setObjectName(u"GridEh_cxkc"_s);
    GridEh_cxkc->setColumns({{u"pjbm"_s, u"配件编码"_s, true, 100},
                             {u"pjmc"_s, u"配件名称"_s, true, 120},
                             {u"cx"_s, u"车型"_s},
                             {u"cd"_s, u"产地"_s},
                             {u"sl"_s, u"数量"_s, true, 60},
                             {u"jhdj"_s, u"进货单价"_s, true, 80, u"0.00"_s},
                             {u"xsdj"_s, u"销售单价"_s, true, 80, u"0.00"_s},
                             {u"hw"_s, u"货位"_s},
                             {u"ck"_s, u"仓库"_s}});
    GridEh_cxkc->setStripeColors(QColor(0xDD, 0xEE, 0xFF), QColor(0xFF, 0xFF, 0xE0));
    for (DataGrid* list : {GridEh_gys, GridEh_cxkc}) {
        list->resize(560, 220);
        list->hide();
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(commands);
    layout->addLayout(entry);
    layout->addLayout(entryButtons);
    layout->addWidget(GridEh_rkd, 1);
    resize(1000, 680);
    if (!kind_.lineEntry) {
        for (QLayout* part : {static_cast<QLayout*>(entry), static_cast<QLayout*>(entryButtons)}) {
            for (int i = 0; i < part->count(); ++i) {
                if (QWidget* widget = part->itemAt(i)->widget()) widget->hide();
            }
        }
        for (QPushButton* b : {Btn_1, Btn_2, Btn_3}) b->hide();
    }

    connect(Btn_kd, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_kdClick);
    connect(Btn_1, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_2Click);
    connect(Btn_3, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_3Click);
    connect(Btn_4, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_4Click);
    connect(Btn_5, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_5Click);
    connect(Btn_6, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_6Click);
    connect(Btn_7, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_7Click);
    connect(Btn_8, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_8Click);
    connect(Btn_9, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_9Click);
    connect(Btn_10, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_10Click);
    connect(But_add, &QToolButton::clicked, this, &PurchaseVoucherWindow::But_addClick);
    connect(Btn_save, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_saveClick);
    connect(Btn_clear, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_clearClick);
    connect(gysmc, &QLineEdit::textChanged, this, &PurchaseVoucherWindow::gysmcChange);
    connect(pjbm, &QLineEdit::textChanged, this, &PurchaseVoucherWindow::pjbmChange);
    connect(pjmc, &QLineEdit::textChanged, this, &PurchaseVoucherWindow::pjmcChange);
    connect(jhdj, &QLineEdit::textChanged, this, &PurchaseVoucherWindow::jhdjChange);
    connect(fkfs, &QComboBox::currentIndexChanged, this, &PurchaseVoucherWindow::fkfsChange);
    connect(fplx, &QComboBox::currentIndexChanged, this, &PurchaseVoucherWindow::fplxChange);
    // A double-click on a line stands for the edit button.
    connect(GridEh_rkd, &DataGrid::rowDoubleClicked, this, [this] { clickIfEnabled(Btn_4); });
    connect(GridEh_gys, &DataGrid::rowDoubleClicked, this, &PurchaseVoucherWindow::GridEh_gysPick);
    connect(GridEh_gys, &DataGrid::enterPressed, this, &PurchaseVoucherWindow::GridEh_gysPick);
    connect(GridEh_cxkc, &DataGrid::rowDoubleClicked, this, [this] { GridEh_cxkcPick(false); });
    if (kind_.stockListKeys == StockListKeys::AnyCharacter)
        connect(GridEh_cxkc, &DataGrid::enterPressed, this, [this] { GridEh_cxkcPick(false); });
}

void PurchaseVoucherWindow::watchKeys()
{
    FormKeyNavigate(this, {GridEh_rkd, GridEh_gys, GridEh_cxkc});
    // Installed after the navigation, so the window's keys come first.
    vouchers::watchKeysOf(this, this);
}

// ---- keys --------------------------------------------------------------------

void PurchaseVoucherWindow::watchKeysOf(QWidget* widget) { vouchers::watchKeysOf(widget, this); }

void PurchaseVoucherWindow::insertAboveLines(QWidget* widget)
{
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->insertWidget(box->indexOf(GridEh_rkd), widget);
}

bool PurchaseVoucherWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    return vouchers::keyTaken(key, kindKey(watched, key) || windowKey(key) || controlKey(watched, key));
}

bool PurchaseVoucherWindow::windowKey(QKeyEvent* key)
{
    const struct {
        QKeyCombination combination;
        QAbstractButton* button;
        bool present;
    } commands[] = {
        {Qt::Key_F1, Btn_kd, true},
        {Qt::ControlModifier | Qt::Key_A, But_add, true},
        {Qt::ControlModifier | Qt::Key_N, Btn_1, kind_.commandKeys},
        {Qt::ControlModifier | Qt::Key_S, Btn_2, kind_.commandKeys},
        {Qt::ShiftModifier | Qt::Key_Delete, Btn_3, kind_.commandKeys},
        {Qt::ControlModifier | Qt::Key_E, Btn_4, kind_.commandKeys},
        {Qt::ControlModifier | Qt::Key_D, Btn_5, kind_.commandKeys},
        {Qt::ControlModifier | Qt::Key_Z, Btn_6, kind_.commandKeys},
        {Qt::ControlModifier | Qt::Key_X, Btn_7, kind_.commandKeys},
        {Qt::ControlModifier | Qt::Key_1, Btn_8, kind_.commandKeys},
        {Qt::ControlModifier | Qt::Key_2, Btn_9, kind_.commandKeys},
        {Qt::ControlModifier | Qt::Key_R, Btn_10, kind_.partHistory},
    };
    for (const auto& command : commands) {
        if (command.present && keyIs(key, command.combination)) {
            clickIfEnabled(command.button);
            return true;
        }
    }
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    switch (key->key()) {
    case Qt::Key_Escape:
        if (!GridEh_gys->isHidden()) GridEh_gys->hide();
        else if (!GridEh_cxkc->isHidden()) GridEh_cxkc->hide();
        else close();
        return true;
    case Qt::Key_Home: gysmc->setFocus(); return true;
    case Qt::Key_PageUp: pjbm->setFocus(); return true;
    case Qt::Key_PageDown: GridEh_rkd->view()->setFocus(); return true;
    default: return false;
    }
}

bool PurchaseVoucherWindow::controlKey(QObject* watched, QKeyEvent* key)
{
    const bool plain = !(key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == gysmc && key->key() == Qt::Key_Down) {
        if (GridEh_gys->isHidden()) return false;
        GridEh_gys->view()->setFocus();
        return true;
    }
    if ((watched == pjbm || watched == pjmc) && key->key() == Qt::Key_Down) {
        if (GridEh_cxkc->isHidden() || GridEh_cxkc->recordCount() == 0) return false;
        GridEh_cxkc->view()->setFocus();
        return true;
    }
    if (watched == pjmc && enter && pjmc->text().trimmed().isEmpty()) {
        pjmcEnterWhenEmpty();
        return true;
    }
    if (watched == GridEh_cxkc->view() && plain) {
        if (kind_.stockListKeys == StockListKeys::EnterWithRowStore) {
            if (!enter) return false;
            GridEh_cxkcPick(true);
            return true;
        }
        if (!isTypedKey(key)) return false;
        GridEh_cxkcPick(false);
        return true;
    }
    // Payment and invoice kinds are chosen by mouse or arrow keys only.
    if (watched == fkfs || watched == fplx) return vouchers::refusedByPickOnlyCombo(key);
    if (watched == kcsx || watched == kcxx) {
        return isTypedKey(key) && !(key->text().at(0) >= u'0' && key->text().at(0) <= u'9');
    }
    return false;
}

void PurchaseVoucherWindow::focusChanged(QWidget* old, QWidget* now)
{
    const auto into = [now](DataGrid* list) { return now && (now == list || list->isAncestorOf(now)); };
    if (old == gysmc && !into(GridEh_gys)) GridEh_gys->hide();
    if ((old == pjbm || old == pjmc) && !into(GridEh_cxkc)) GridEh_cxkc->hide();
}

// ---- life ----------------------------------------------------------------------

void PurchaseVoucherWindow::takeNumber()
{
    ywdh->setText(vouchers::takeVoucherNumber(VoucherFamily::Purchase, kind_.prefix));
}

void PurchaseVoucherWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void PurchaseVoucherWindow::FormShow()
{
    applyRights();
    const QString& focus = userContext().Parameters.rkmrjdsz;
    if (!kind_.lineEntry) gysmc->setFocus();
    else if (focus == "B"_L1) pjbm->setFocus();
    else if (focus == "M"_L1) pjmc->setFocus();
    else gysmc->setFocus();
    zdy->clear();
    zdy->addItem(userContext().CurrentUserName);
    ywrq->setDate(Platform::instance().today());
    guarded([this] { rk_sjzd_fresh(); });
}

void PurchaseVoucherWindow::applyRights()
{
    const PurchaseVoucherRights& r = kind_.rights;
    const QList<std::pair<QAbstractButton*, QString>> rights{
        {Btn_kd, r.issue},      {Btn_3, r.voidVoucher}, {Btn_4, r.editLine},     {Btn_5, r.deleteLine},
        {Btn_6, r.takeOver},    {Btn_7, r.exportGrid},  {Btn_8, r.supplierList}, {Btn_9, r.dictionary},
    };
    for (const auto& [button, right] : rights) {
        if (!right.isEmpty()) ApplyButtonRight(button, right);
    }
}

void PurchaseVoucherWindow::done(int result)
{
    if (!closed_) closeVoucher();
    QDialog::done(result);
}

void PurchaseVoucherWindow::closeVoucher()
{
    closed_ = true;
    try {
        document().close(lineListState(), Platform::instance().now().time());
    } catch (const DbError& error) {
        ShowMessageKind(error.text(), u"3"_s);
    }
}

void PurchaseVoucherWindow::rk_stock_new()
{
    gysmc->clear();
    takeNumber();
    ywrq->setDate(Platform::instance().today());
    ywy->setEditText(QString());
    bz->clear();
    picked = {};
    setTakeOverCaption(kTakeOverCaption);
    selectDefault(fplx, defaultInvoice_, true);
    fplxChange();
    selectDefault(fkfs, defaultPayment_, true);
    fkfsChange();
    selectDefault(ck, defaultStore_, true);
    pjbm->setFocus();
    GridEh_rkd->closeQuery();
}

void PurchaseVoucherWindow::rk_temptable_del()
{
    VoucherOpenLock(conn(), userContext(), VoucherFamily::Purchase).release(ywdh->text());
}

void PurchaseVoucherWindow::afterIssue()
{
    guarded([this] {
        rk_temptable_del();
        rk_stock_new();
    });
    Btn_clearClick();
}

void PurchaseVoucherWindow::reloadLines()
{
    RefreshQuery(*GridEh_rkd, conn(), u"JHGL002"_s, {u"ywdh = :line_ywdh"_s, {{u"line_ywdh"_s, ywdh->text()}}},
                 u"order by id asc"_s);
}

vouchers::VoucherDocument& PurchaseVoucherWindow::document()
{
    vouchers::VoucherHeader header = documentHeaderOf(currentHeader());
    if (document_ && document_->number() == header.ywdh) document_->header() = std::move(header);
    else document_ = std::make_unique<vouchers::VoucherDocument>(conn(), userContext(), documentRules(kind_), header);
    return *document_;
}

std::function<void(const PurchaseIssueChoice&)> PurchaseVoucherWindow::issueByDocument()
{
    return [this](const PurchaseIssueChoice& choice) { document().issue(issueChoiceOf(choice)); };
}

LineListState PurchaseVoucherWindow::lineListState() const { return vouchers::lineListStateOf(*GridEh_rkd); }

PurchaseVoucherHeader PurchaseVoucherWindow::currentHeader() const
{
    PurchaseVoucherHeader h;
    h.ywdh = ywdh->text();
    h.ywrq = ywrq->date();
    h.gysmc = gysmc->text();
    h.gysmc_jm = picked.gysmc_jm;
    h.gysmc_wbjm = picked.gysmc_wbjm;
    h.gysdm = picked.gysdm;
    h.lxr = picked.lxr;
    h.lxdh = picked.lxdh;
    h.fkfs = fkfs->currentText();
    h.fkfs_bs = PaymentFlag;
    h.fplx = fplx->currentText();
    h.taxRate = VoucherTaxRate;
    h.zdy = zdy->currentText();
    h.ywy = ywy->currentText();
    h.bz = bz->text();
    if (GridEh_rkd->isOpen()) h.total = voucherLineTotal(conn(), userContext(), h.ywdh);
    addKindHeader(h);
    return h;
}

void PurchaseVoucherWindow::showTakeOver(PurchaseTakeOverDialog& dialog)
{
    Platform::instance().execModal(&dialog);
    if (dialog.taken) showHeader(dialog.taken->header, dialog.taken->how);
}

void PurchaseVoucherWindow::showHeader(const PurchaseVoucherHeader& h, HeaderShown how)
{
    if (how == HeaderShown::Reopened) {
        ywdh->setText(h.ywdh);
        ywrq->setDate(h.ywrq);
    }
    {
        const QSignalBlocker blocker(gysmc);
        gysmc->setText(h.gysmc);
    }
    picked = {h.gysmc_jm, h.gysmc_wbjm, h.gysdm, h.lxr, h.lxdh};
    ywy->setEditText(h.ywy);
    bz->setText(h.bz);
    vouchers::selectStoredChoice(fplx, h.fplx, QString::number(h.taxRate));
    vouchers::selectStoredChoice(fkfs, h.fkfs, h.fkfs_bs);
    VoucherTaxRate = fplx->currentData().toString().toDouble();
    PaymentFlag = fkfs->currentData().toString();
    loadKindHeader(h);
    // Opened afresh: a refresh would run the list of the number shown before.
    GridEh_rkd->closeQuery();
    runShowingErrors([&] { reloadLines(); });
    GridEh_gys->hide();
    setTakeOverCaption(u"取消转入"_s);
    if (how == HeaderShown::Reopened) {
        // A reopened voucher keeps its own stored rate and payment flag.
        VoucherTaxRate = h.taxRate;
        PaymentFlag = h.fkfs_bs;
        Btn_clearClick();
    }
}

// ---- drop-downs ------------------------------------------------------------------

void PurchaseVoucherWindow::rk_sjzd_fresh()
{
    fillDictionaryCombo(cx, u"车型"_s);
    fillDictionaryCombo(cd, u"产地"_s);
    fillDictionaryCombo(dw, u"单位"_s);
    fillDictionaryCombo(pjfl, u"配件分类"_s);
    fillDictionaryCombo(hw, u"货位"_s);
    FillComboFromTable(conn(), u"JCDA004"_s, u"ygxm"_s, ywy, {u"ywy_bs = '1'"_s, {}});
    fillChoices(fplx, catalogue::DictionaryKinds::InvoiceKind, defaultInvoice_);
    selectDefault(fplx, defaultInvoice_, true);
    fplxChange();
    fillChoices(fkfs, catalogue::DictionaryKinds::PaymentKind, defaultPayment_);
    selectDefault(fkfs, defaultPayment_, true);
    fkfsChange();
    fillChoices(ck, catalogue::DictionaryKinds::Store, defaultStore_);
    selectDefault(ck, defaultStore_, false);
    kindChoicesFresh();
}

void PurchaseVoucherWindow::fillChoices(QComboBox* combo, const QString& lx, QString& rememberedDefault)
{
    rememberedDefault = vouchers::fillChoiceCombo(combo, dictionaryChoices(conn(), userContext(), lx));
}

void PurchaseVoucherWindow::selectDefault(QComboBox* combo, const QString& rememberedDefault, bool firstWhenNone)
{
    vouchers::selectChoice(combo, rememberedDefault, firstWhenNone);
}

void PurchaseVoucherWindow::fplxChange() { VoucherTaxRate = fplx->currentData().toString().toDouble(); }

void PurchaseVoucherWindow::fkfsChange() { PaymentFlag = fkfs->currentData().toString(); }

void PurchaseVoucherWindow::showDropDown(DataGrid* list, QWidget* under, const BoundCondition& query)
{
    vouchers::showDropDownUnder(list, under, this, conn(), query);
}

void PurchaseVoucherWindow::gysmcChange()
{
    if (!gysmc->hasFocus()) return;
    const QString text = gysmc->text().trimmed();
    if (text.isEmpty()) return GridEh_gys->hide();
    guarded([&] { showDropDown(GridEh_gys, gysmc, supplierSearchQuery(userContext(), text)); });
}

void PurchaseVoucherWindow::GridEh_gysPick()
{
    if (GridEh_gys->currentRow() < 0) return;
    const auto value = [this](const QString& field) { return GridEh_gys->value(field).toString(); };
    picked = {value(u"mc_jm"_s), value(u"mc_wbjm"_s), value(u"bm"_s), value(u"xm"_s), value(u"dh"_s)};
    gysmc->setText(value(u"mc"_s));
    gysmc->setFocus();
    GridEh_gys->hide();
}

void PurchaseVoucherWindow::searchParts(QLineEdit* edit, const QString& field)
{
    if (!edit->hasFocus()) return;
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return GridEh_cxkc->hide();
    guarded([&] { showDropDown(GridEh_cxkc, edit, partSearchQuery(userContext(), conn().engine(), field, text)); });
}

void PurchaseVoucherWindow::pjbmChange() { searchParts(pjbm, u"pjbm"_s); }

void PurchaseVoucherWindow::pjmcChange()
{
    pjmc_jm->setText(PinyinInitials(pjmc->text()));
    guarded([this] { pjmc_wbjm->setText(WubiInitials(conn(), pjmc->text())); });
    searchParts(pjmc, u"pjmc"_s);
}

void PurchaseVoucherWindow::jhdjChange()
{
    const DerivedPrices prices = derivedPrices(userContext().Parameters, amountOf(jhdj));
    xsdj->setText(amountText(prices.xsdj));
    ycdj->setText(amountText(prices.ycdj));
    pfdj->setText(amountText(prices.pfdj));
    dbdj->setText(amountText(prices.dbdj));
    wbdj->setText(amountText(prices.wbdj));
}

void PurchaseVoucherWindow::GridEh_cxkcPick(bool storeFromRow)
{
    if (GridEh_cxkc->currentRow() < 0) return;
    const auto text = [this](const QString& field) { return GridEh_cxkc->value(field).toString(); };
    cx->setCurrentText(text(u"cx"_s));
    tycx->setText(text(u"tycx"_s));
    cd->setCurrentText(text(u"cd"_s));
    dw->setCurrentText(text(u"dw"_s));
    pjfl->setCurrentText(text(u"pjfl"_s));
    gg->setText(text(u"gg"_s));
    ycbm->setText(text(u"ycbm"_s));
    hhm->setText(text(u"hhm"_s));
    if (storeFromRow || partSource(userContext()) == PartSource::Stock) {
        ck->setCurrentText(text(u"ck"_s));
    } else {
        guarded([this] {
            fillChoices(ck, catalogue::DictionaryKinds::Store, defaultStore_);
            selectDefault(ck, defaultStore_, false);
        });
    }
    hw->setCurrentText(text(u"hw"_s));
    kcsx->setText(text(u"kcsx"_s));
    kcxx->setText(text(u"kcxx"_s));
    // The purchase price first: the row's own prices then win over the derived
    // ones; a price the row does not have keeps its derived value.
    jhdj->setText(amountText(Money::fromVariant(GridEh_cxkc->value(u"jhdj"_s))));
    for (QLineEdit* price : {xsdj, ycdj, pfdj, dbdj, wbdj}) {
        const QVariant value = GridEh_cxkc->value(price->objectName());
        if (value.isValid() && !value.isNull()) price->setText(amountText(Money::fromVariant(value)));
    }
    pjbz->setText(text(u"bz"_s));
    pjbm->setText(text(u"pjbm"_s));
    pjmc->setText(text(u"pjmc"_s));
    GridEh_cxkc->hide();
    sl->setFocus();
}

// ---- lines ---------------------------------------------------------------------

PurchaseLineEntry PurchaseVoucherWindow::lineEntry() const
{
    PurchaseLineEntry e;
    e.pjbm = pjbm->text();
    e.pjmc = pjmc->text();
    e.pjmc_jm = pjmc_jm->text();
    e.pjmc_wbjm = pjmc_wbjm->text();
    e.cx = cx->currentText();
    e.tycx = tycx->text();
    e.cd = cd->currentText();
    e.dw = dw->currentText();
    e.pjfl = pjfl->currentText();
    e.gg = gg->text();
    e.ycbm = ycbm->text();
    e.hhm = hhm->text();
    e.ck = ck->currentText();
    e.hw = hw->currentText();
    e.kcsx = kcsx->text();
    e.kcxx = kcxx->text();
    e.pjbz = pjbz->text();
    e.sl = amountOf(sl);
    e.jhdj = amountOf(jhdj);
    e.xsdj = amountOf(xsdj);
    e.ycdj = amountOf(ycdj);
    e.pfdj = amountOf(pfdj);
    e.dbdj = amountOf(dbdj);
    e.wbdj = amountOf(wbdj);
    return e;
}

void PurchaseVoucherWindow::Btn_saveClick()
{
    if (!numberFieldsValid({sl, jhdj, xsdj, ycdj, pfdj, dbdj, wbdj})) return;
    const PurchaseLineEntry entry = lineEntry();
    if (const auto refusal = lineEntryRefusal(entry)) {
        ShowMessageKind(refusal->text, u"1"_s);
        (refusal->field == EntryField::Store ? static_cast<QWidget*>(ck) : pjmc)->setFocus();
        return;
    }
    try {
        document().addLine(lineValuesOf(entry));
        reloadLines();
    } catch (const DbError&) {
        ShowMessageKind(kSaveFailedText, u"1"_s);
        close();
        return;
    }
    Btn_clearClick();
    focusAfterSave();
}

void PurchaseVoucherWindow::focusAfterSave()
{
    (userContext().Parameters.rkmrjdsz == "B"_L1 ? pjbm : pjmc)->setFocus();
}

void PurchaseVoucherWindow::Btn_clearClick()
{
    for (QLineEdit* edit : {pjbm, pjmc, pjmc_jm, pjmc_wbjm, tycx, gg, ycbm, hhm, kcsx, kcxx, sl, jhdj, xsdj, ycdj, pfdj,
                            dbdj, wbdj, pjbz})
        edit->clear();
    for (QComboBox* combo : {cx, cd, dw, pjfl, hw}) combo->setEditText(QString());
}

void PurchaseVoucherWindow::Btn_4Click()
{
    if (lineListState() != LineListState::OpenWithLines || GridEh_rkd->currentRow() < 0) return;
    // The editor updates the line and reloads this list; the header total
    // follows at the next save, park, New or close.
    std::optional<Row> line;
    guarded([&] { line = document().storedLine(GridEh_rkd->value(u"id"_s).toLongLong()); });
    if (!line) return;
    stock::editPartLine(kind_.lineEditTarget, *line, kind_.lineEditCaption,
                        [this](Database&, const UserContext&, qint64 id, const stock::PartLine& edited) {
                            document().editLine(id, lineValuesOf(edited));
                        });
}

void PurchaseVoucherWindow::Btn_5Click()
{
    if (lineListState() != LineListState::OpenWithLines || GridEh_rkd->currentRow() < 0) return;
    if (!confirmDelete()) return;
    guarded([this] {
        document().removeLine(GridEh_rkd->value(u"id"_s).toLongLong());
        GridEh_rkd->refresh();
    });
}

void PurchaseVoucherWindow::Btn_10Click()
{
    const LineListState state = lineListState();
    if (state == LineListState::OpenEmpty) return;
    stock::HistoryPresets presets;
    presets.gysmc = gysmc->text();
    if (state == LineListState::OpenWithLines) {
        const auto value = [this](const QString& field) { return GridEh_rkd->value(field).toString(); };
        presets.pjbm = value(u"pjbm"_s);
        presets.pjmc = value(u"pjmc"_s);
        presets.cx = value(u"cx"_s);
        presets.cd = value(u"cd"_s);
        presets.ck = value(u"ck"_s);
    }
    guarded([&] { showPurchaseHistory(presets); });
}

void PurchaseVoucherWindow::pjmcEnterWhenEmpty()
{
    // The lookup writes the picked name into pjmc through its name target.
    guarded([this] { showPartNameLookup(kind_.nameTarget); });
    pjmc->setFocus();
}

// ---- voucher commands ----------------------------------------------------------

void PurchaseVoucherWindow::Btn_kdClick()
{
    if (lineListState() != LineListState::OpenWithLines) return;
    PurchaseVoucherHeader header;
    if (!runShowingErrors([&] { header = currentHeader(); })) return;
    if (const auto refusal = issueRefusal(header)) {
        ShowMessageKind(refusal->text, u"1"_s);
        switch (refusal->field) {
        case EntryField::PaymentKind: fkfs->setFocus(); break;
        case EntryField::InvoiceKind: fplx->setFocus(); break;
        default: gysmc->setFocus(); break;
        }
        return;
    }
    // The first receipt closes the opening-stock entry: say so while the
    // user can still go back and enter it.
    if (&kind_ == &receiptKind()) {
        bool ends = false;
        if (!runShowingErrors([&] { ends = stock::postingEndsOpeningEntry(conn(), userContext()); })) return;
        if (ends && !ShowMessageKind(stock::kFirstPostingQuestion, QString(), u"2"_s)) return;
    }
    openIssueDialog();
}

void PurchaseVoucherWindow::Btn_1Click()
{
    if (lineListState() != LineListState::OpenWithLines) return;
    if (!vouchers::confirmPark(ywdh->text())) return;
    guarded([this] {
        document().park(Platform::instance().now().time());
        rk_stock_new();
    });
    Btn_clearClick();
}

void PurchaseVoucherWindow::Btn_2Click()
{
    if (lineListState() != LineListState::OpenWithLines) return;
    const bool saved = runShowingErrors([this] { document().save(Platform::instance().now().time()); });
    if (saved) ShowMessageKind(u"业务单据【"_s + ywdh->text() + u"】暂存成功!"_s, u"1"_s);
}

void PurchaseVoucherWindow::Btn_3Click()
{
    if (lineListState() != LineListState::OpenWithLines) return;
    if (!vouchers::confirmVoid(ywdh->text())) return;
    guarded([this] {
        document().voidVoucher();
        rk_stock_new();
    });
    Btn_clearClick();
}

void PurchaseVoucherWindow::Btn_6Click()
{
    if (takeOverCaption() == kTakeOverCaption) return openTakeOverDialog();
    guarded([this] {
        rk_temptable_del();
        rk_stock_new();
    });
    if (kind_.clearEntryOnCancelTakeOver) Btn_clearClick();
    setTakeOverCaption(kTakeOverCaption);
}

void PurchaseVoucherWindow::Btn_7Click() { ExportGridToFile(*GridEh_rkd, this); }

void PurchaseVoucherWindow::Btn_8Click() { vouchers::openPartnerList(catalogue::PartnerKind::Supplier); }

void PurchaseVoucherWindow::Btn_9Click() { vouchers::openDictionary(kind_.dictionaryCaller); }

void PurchaseVoucherWindow::But_addClick()
{
    vouchers::openNewPartner(catalogue::PartnerKind::Supplier, kind_.supplierAddTarget);
}

}  // namespace axle::purchasing
