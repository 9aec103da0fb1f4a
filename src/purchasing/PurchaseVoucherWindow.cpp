#include "purchasing/PurchaseVoucherWindow.h"

#include "purchasing/PurchaseDocument.h"
#include "purchasing/PurchaseFamily.h"
#include "purchasing/TForm_jhgl_rkd_lscx.h"
#include "purchasing/TForm_jhgl_rkd_pjcx.h"

#include "catalogue/Dictionary.h"
#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/Money.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "platform/Platform.h"
#include "shell/Rights.h"
#include "stock/OpeningStockTexts.h"
#include "stock/StockLine.h"
#include "stock/TForm_jcda_qckcda_edit.h"
#include "vouchers/VoucherHeaderColumns.h"
#include "vouchers/VoucherWindowKit.h"
#include "vouchers/VoucherWindowParts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

namespace axle::purchasing {

using namespace Qt::StringLiterals;
using vouchers::isTypedKey;
using vouchers::NextVoucherAfter;

namespace {

const QString kSaveFailedText = u"数据保存失败,请检查您是否输入了非法字符如:单引号 ' 等！"_s;

Database& conn() { return Data().Conn(); }

// A money edit's value: empty or unreadable texts count as 0, grouping
// commas are ignored.
Money amountOf(const QLineEdit* edit) { return Money::parseShown(edit->text()).value_or(Money()); }

// A price or quantity as the edits show it: up to four decimals, no trailing zeros.
QString amountText(Money value) { return value.trimmedText(); }

QList<GridColumn> lineColumns()
{
    return vouchers::voucherLinePartColumns() + QList<GridColumn>{
        {u"jhdj"_s, u"进货单价"_s, true, 80, u"0.00"_s},
        {u"jhje"_s, u"进货金额"_s, true, 80, u"0.00"_s, true},
        {u"xsdj"_s, u"销售单价"_s, true, 80, u"0.00"_s},
        {u"xsje"_s, u"销售金额"_s, true, 80, u"0.00"_s, true},
        {u"ck"_s, u"仓库"_s},
        {u"hw"_s, u"货位"_s},
        {u"pjbz"_s, u"备注"_s, true, 120},
    };
}

vouchers::VoucherWindowShape shapeOf(const PurchaseVoucherKind& kind)
{
    // Without command keys only F1 (and Ctrl+A) stay.
    const auto key = [&kind](QKeyCombination combination, bool present = true) -> std::optional<QKeyCombination> {
        if (kind.commandKeys && present) return combination;
        return std::nullopt;
    };
    return {
        .family = VoucherFamily::Purchase,
        .prefix = kind.prefix,
        .caption = kind.caption,
        .partnerKind = catalogue::PartnerKind::Supplier,
        .partnerField = u"gysmc"_s,
        .partnerNoun = u"供应商名称"_s,
        .partnerList = u"GridEh_gys"_s,
        .partnerCodeCaption = u"供应商编码"_s,
        .partnerListSize = QSize(560, 220),
        .takesNewPartner = kind.role != KindRole::Return,
        .lineGrid = u"GridEh_rkd"_s,
        .lineColumns = lineColumns(),
        .lineStatement = u"JHGL002"_s,
        .noteCaption = kind.noteCaption,
        .entryFocus = &SystemParameters::rkmrjdsz,
        .partFieldsShown = kind.lineEntry,
        .commands = {
            {u"Btn_kd"_s, u"开单[F1]"_s, {}, Qt::Key_F1},
            {u"Btn_1"_s, u"新建"_s, u"快捷键:Ctrl+N"_s, key(Qt::ControlModifier | Qt::Key_N)},
            {u"Btn_2"_s, u"暂存"_s, u"快捷键:Ctrl+S"_s, key(Qt::ControlModifier | Qt::Key_S)},
            {u"Btn_3"_s, u"作废"_s, u"快捷键:Shift+D"_s, key(Qt::ShiftModifier | Qt::Key_Delete)},
            {u"Btn_4"_s, u"修改配件"_s, u"快捷键:Ctrl+E"_s, key(Qt::ControlModifier | Qt::Key_E)},
            {u"Btn_5"_s, u"删除配件"_s, u"快捷键:Ctrl+D"_s, key(Qt::ControlModifier | Qt::Key_D)},
            {u"Btn_6"_s, QString(), u"快捷键:Ctrl+Z"_s, key(Qt::ControlModifier | Qt::Key_Z)},
            {u"Btn_7"_s, u"导出"_s, u"快捷键:Ctrl+X"_s, key(Qt::ControlModifier | Qt::Key_X)},
            {u"Btn_8"_s, u"供应商档案"_s, u"快捷键:Ctrl+1"_s, key(Qt::ControlModifier | Qt::Key_1)},
            {u"Btn_9"_s, u"数据字典"_s, u"快捷键:Ctrl+2"_s, key(Qt::ControlModifier | Qt::Key_2)},
            {u"Btn_10"_s, u"入库历史"_s, u"快捷键:Ctrl+R"_s,
             kind.partHistory ? std::optional<QKeyCombination>(Qt::ControlModifier | Qt::Key_R) : std::nullopt},
        },
        .takeOverButton = u"Btn_6"_s,
    };
}

}  // namespace

PurchaseVoucherWindow::PurchaseVoucherWindow(const PurchaseVoucherKind& kind, QWidget* parent)
    : VoucherWindow(shapeOf(kind), parent), kind_(kind)
{
    Btn_1 = command(u"Btn_1"_s);
    Btn_2 = command(u"Btn_2"_s);
    Btn_3 = command(u"Btn_3"_s);
    Btn_6 = command(u"Btn_6"_s);
    Btn_10->setVisible(kind_.partHistory);
    buildEntry();
    resize(1000, 680);
    if (!kind_.lineEntry) {
        finishBuilding({});
        return;
    }
    finishBuilding({GridEh_cxkc});
    connect(qApp, &QApplication::focusChanged, this, &PurchaseVoucherWindow::entryFocusChanged);
}

// ---- building ----------------------------------------------------------------

void PurchaseVoucherWindow::buildEntry()
{
    connect(Btn_1, &QPushButton::clicked, this, &PurchaseVoucherWindow::parkClicked);
    connect(Btn_2, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_2Click);
    connect(Btn_3, &QPushButton::clicked, this, &PurchaseVoucherWindow::voidClicked);
    if (!kind_.lineEntry) {
        // A kind without the entry row takes its lines otherwise: neither the
        // row nor its part fields nor New / Park / Void are there.
        for (QWidget* w : std::initializer_list<QWidget*>{pjbm, pjmc, cx, Btn_1, Btn_2, Btn_3}) w->hide();
        return;
    }
    // The code, name and model are the window's own.
    entry.pjbm = pjbm;
    entry.pjmc = pjmc;
    entry.cx = cx;
    QGridLayout* fields = entry.buildPartLineControls(this, u"pjbz"_s);
    showNumberInFormat(entry.sl, u",0.00;-,0.00"_s);
    Btn_save = vouchers::makeCommandButton(this, u"Btn_save"_s, u"保存[&S]"_s);
    Btn_clear = vouchers::makeCommandButton(this, u"Btn_clear"_s, u"清除[&C]"_s);

    auto* entryButtons = new QHBoxLayout;
    entryButtons->addStretch();
    entryButtons->addWidget(Btn_save);
    entryButtons->addWidget(Btn_clear);
    insertAboveLines(fields);
    insertAboveLines(entryButtons);
    setTabChain({pjmc, entry.pjmc_jm, entry.pjmc_wbjm, cx, entry.tycx});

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
    GridEh_cxkc->resize(560, 220);
    GridEh_cxkc->hide();
    setTabChain({Btn_clear, lineGrid->view(), partnerList->view(), GridEh_cxkc->view()});

    connect(Btn_save, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_saveClick);
    connect(Btn_clear, &QPushButton::clicked, this, &PurchaseVoucherWindow::Btn_clearClick);
    connect(pjbm, &QLineEdit::textChanged, this, &PurchaseVoucherWindow::pjbmChange);
    connect(pjmc, &QLineEdit::textChanged, this, &PurchaseVoucherWindow::pjmcChange);
    connect(entry.jhdj, &QLineEdit::textChanged, this, &PurchaseVoucherWindow::jhdjChange);
    connect(GridEh_cxkc, &DataGrid::rowDoubleClicked, this, [this] { GridEh_cxkcPick(false); });
    if (kind_.stockListKeys == StockListKeys::AnyCharacter)
        connect(GridEh_cxkc, &DataGrid::enterPressed, this, [this] { GridEh_cxkcPick(false); });
}

// ---- keys --------------------------------------------------------------------

bool PurchaseVoucherWindow::familyControlKey(QObject* watched, QKeyEvent* key)
{
    if (!kind_.lineEntry) return false;
    const bool plain = !(key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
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
    if (watched == entry.kcsx || watched == entry.kcxx) {
        return isTypedKey(key) && !(key->text().at(0) >= u'0' && key->text().at(0) <= u'9');
    }
    return false;
}

bool PurchaseVoucherWindow::hideFamilyDropDown()
{
    if (!GridEh_cxkc || GridEh_cxkc->isHidden()) return false;
    GridEh_cxkc->hide();
    return true;
}

void PurchaseVoucherWindow::entryFocusChanged(QWidget* old, QWidget* now)
{
    const bool intoList = now && (now == GridEh_cxkc || GridEh_cxkc->isAncestorOf(now));
    if ((old == pjbm || old == pjmc) && !intoList) GridEh_cxkc->hide();
}

// ---- life ----------------------------------------------------------------------

void PurchaseVoucherWindow::applyRights()
{
    const PurchaseVoucherRights& r = kind_.rights;
    const std::pair<QAbstractButton*, QString> rights[] = {
        {Btn_kd, r.issue},      {Btn_3, r.voidVoucher}, {Btn_4, r.editLine},     {Btn_5, r.deleteLine},
        {Btn_6, r.takeOver},    {Btn_7, r.exportGrid},  {Btn_8, r.supplierList}, {Btn_9, r.dictionary},
        {Btn_10, r.partHistory},
    };
    for (const auto& [button, right] : rights) {
        if (!right.isEmpty()) ApplyButtonRight(button, right);
    }
}

void PurchaseVoucherWindow::clearFamilyFields()
{
    if (kind_.lineEntry) vouchers::selectChoice(entry.ck, defaultStore_, true);
}

void PurchaseVoucherWindow::afterNextVoucher(NextVoucherAfter after)
{
    if (after != NextVoucherAfter::CancelTakeOver || kind_.clearEntryOnCancelTakeOver) Btn_clearClick();
}

const vouchers::VoucherKindRules& PurchaseVoucherWindow::documentRules() const { return purchasing::documentRules(kind_); }

std::function<void(const PurchaseIssueChoice&)> PurchaseVoucherWindow::issueByDocument()
{
    return [this](const PurchaseIssueChoice& choice) { issueDocument(choice); };
}

vouchers::VoucherHeader PurchaseVoucherWindow::currentHeader()
{
    vouchers::VoucherHeader h = windowHeader();
    const bool read = std::exchange(linesRead_, false);
    if (lineGrid->isOpen()) {
        // The lines as stored now, through the document.
        vouchers::VoucherDocument& d = document();
        if (!read) d.reload();
        h.total = d.total();
    }
    return h;
}

vouchers::VoucherHeader PurchaseVoucherWindow::takenHeader(const Row& row, HeaderShown) const
{
    return vouchers::storedHeader(purchaseFamily(), row);
}

void PurchaseVoucherWindow::headerShown(HeaderShown how)
{
    if (how == HeaderShown::Reopened) Btn_clearClick();
}

bool PurchaseVoucherWindow::issueMayStart()
{
    // The first receipt closes the opening-stock entry: say so while the
    // user can still go back and enter it.
    if (&kind_ != &receiptKind()) return true;
    bool ends = false;
    // The lines the issue dialog shows are read with the test.
    if (!runShowingErrors([&] {
            ReadBatch batch(conn());
            stock::postingEndsOpeningEntry(batch, userContext(), ends);
            document().reload(batch);
            batch.run();
            linesRead_ = true;
        }))
        return false;
    linesRead_ = !ends || ShowMessageKind(stock::kFirstPostingQuestion, QString(), u"2"_s);
    return linesRead_;
}

// ---- drop-downs ------------------------------------------------------------------

void PurchaseVoucherWindow::familyChoicesFresh()
{
    if (!kind_.lineEntry) return;
    fillDictionaryCombo(entry.cd, u"产地"_s);
    fillDictionaryCombo(entry.dw, u"单位"_s);
    fillDictionaryCombo(entry.pjfl, u"配件分类"_s);
    fillDictionaryCombo(entry.hw, u"货位"_s);
    fillStores();
}

void PurchaseVoucherWindow::fillStores()
{
    defaultStore_ = vouchers::fillChoiceCombo(
        entry.ck, vouchers::dictionaryChoices(conn(), userContext(), catalogue::DictionaryKinds::Store));
    vouchers::selectChoice(entry.ck, defaultStore_, false);
}

BoundCondition PurchaseVoucherWindow::partnerSearch(const QString& text) const
{
    return supplierSearchQuery(userContext(), text);
}

void PurchaseVoucherWindow::searchParts(QLineEdit* edit, const QString& field)
{
    if (!edit->hasFocus()) return;
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return GridEh_cxkc->hide();
    runShowingErrors([&] {
        vouchers::showDropDownUnder(GridEh_cxkc, edit, this, conn(),
                                    partSearchQuery(userContext(), conn().engine(), field, text));
    });
}

void PurchaseVoucherWindow::pjbmChange() { searchParts(pjbm, u"pjbm"_s); }

// The entry refills the name's initials itself.
void PurchaseVoucherWindow::pjmcChange() { searchParts(pjmc, u"pjmc"_s); }

void PurchaseVoucherWindow::jhdjChange()
{
    const DerivedPrices prices = derivedPrices(userContext().Parameters, amountOf(entry.jhdj));
    entry.xsdj->setText(amountText(prices.xsdj));
    entry.ycdj->setText(amountText(prices.ycdj));
    entry.pfdj->setText(amountText(prices.pfdj));
    entry.dbdj->setText(amountText(prices.dbdj));
    entry.wbdj->setText(amountText(prices.wbdj));
}

void PurchaseVoucherWindow::GridEh_cxkcPick(bool storeFromRow)
{
    if (GridEh_cxkc->currentRow() < 0) return;
    const auto text = [this](const QString& field) { return GridEh_cxkc->value(field).toString(); };
    cx->setCurrentText(text(u"cx"_s));
    entry.tycx->setText(text(u"tycx"_s));
    entry.cd->setCurrentText(text(u"cd"_s));
    entry.dw->setCurrentText(text(u"dw"_s));
    entry.pjfl->setCurrentText(text(u"pjfl"_s));
    entry.gg->setText(text(u"gg"_s));
    entry.ycbm->setText(text(u"ycbm"_s));
    entry.hhm->setText(text(u"hhm"_s));
    if (storeFromRow || partSource(userContext()) == PartSource::Stock) entry.ck->setCurrentText(text(u"ck"_s));
    else runShowingErrors([this] { fillStores(); });
    entry.hw->setCurrentText(text(u"hw"_s));
    entry.kcsx->setText(text(u"kcsx"_s));
    entry.kcxx->setText(text(u"kcxx"_s));
    // The purchase price first: the row's own prices then win over the derived
    // ones; a price the row does not have keeps its derived value.
    entry.jhdj->setText(amountText(Money::fromVariant(GridEh_cxkc->value(u"jhdj"_s))));
    for (QLineEdit* price : {entry.xsdj, entry.ycdj, entry.pfdj, entry.dbdj, entry.wbdj}) {
        const QVariant value = GridEh_cxkc->value(price->objectName());
        if (value.isValid() && !value.isNull()) price->setText(amountText(Money::fromVariant(value)));
    }
    entry.bz->setText(text(u"bz"_s));
    pjbm->setText(text(u"pjbm"_s));
    pjmc->setText(text(u"pjmc"_s));
    GridEh_cxkc->hide();
    entry.sl->setFocus();
}

void PurchaseVoucherWindow::pjmcEnterWhenEmpty()
{
    // The picked name refills the initials through pjmc's change handler.
    std::optional<QString> name;
    runShowingErrors([&] { name = pickPartName(); });
    if (name) {
        pjmc->setText(*name);
        GridEh_cxkc->hide();
    }
    pjmc->setFocus();
}

// ---- lines ---------------------------------------------------------------------

vouchers::LineValues PurchaseVoucherWindow::lineEntry() const { return {entry.partLine()}; }

void PurchaseVoucherWindow::Btn_saveClick()
{
    if (!entry.partLineNumbersValid()) return;
    const vouchers::LineValues line = lineEntry();
    if (const auto refusal = lineEntryRefusal(line)) {
        ShowMessageKind(refusal->text, u"1"_s);
        (refusal->field == EntryField::Store ? static_cast<QWidget*>(entry.ck) : pjmc)->setFocus();
        return;
    }
    try {
        document().addLine(line, Platform::instance().now().time());
        reloadLines();
    } catch (const DbError&) {
        ShowMessageKind(kSaveFailedText, u"1"_s);
        close();
        return;
    }
    Btn_clearClick();
    (userContext().Parameters.rkmrjdsz == "B"_L1 ? pjbm : pjmc)->setFocus();
}

void PurchaseVoucherWindow::Btn_clearClick()
{
    if (!kind_.lineEntry) return;
    for (QLineEdit* edit : {pjbm, pjmc, entry.pjmc_jm, entry.pjmc_wbjm, entry.tycx, entry.gg, entry.ycbm, entry.hhm,
                            entry.kcsx, entry.kcxx, entry.sl, entry.jhdj, entry.xsdj, entry.ycdj, entry.pfdj, entry.dbdj,
                            entry.wbdj, entry.bz})
        edit->clear();
    for (QComboBox* combo : {cx, entry.cd, entry.dw, entry.pjfl, entry.hw}) combo->setEditText(QString());
}

void PurchaseVoucherWindow::editCurrentLine()
{
    if (!kind_.lineEdit || lineListState() != LineListState::OpenWithLines || lineGrid->currentRow() < 0) return;
    // The editor updates the line and this list is reloaded; the header total
    // follows at the next save, park, New or close.
    std::optional<vouchers::DocumentLine> line;
    runShowingErrors([&] { line = document().lineAsStored(lineGrid->value(u"id"_s).toLongLong()); });
    if (!line) return;
    const bool saved = stock::editPartLine(
        *kind_.lineEdit, line->id, *line, kind_.lineEditCaption,
        [this](Database&, const UserContext&, qint64 id, const stock::PartLine& edited) {
            document().editLine(id, {edited}, Platform::instance().now().time());
        });
    if (saved) runShowingErrors([this] { reloadLines(); });
}

void PurchaseVoucherWindow::showPartHistory()
{
    const LineListState state = lineListState();
    if (state == LineListState::OpenEmpty) return;
    stock::HistoryPresets presets;
    presets.gysmc = partnerName->text();
    if (state == LineListState::OpenWithLines) {
        const auto value = [this](const QString& field) { return lineGrid->value(field).toString(); };
        presets.pjbm = value(u"pjbm"_s);
        presets.pjmc = value(u"pjmc"_s);
        presets.cx = value(u"cx"_s);
        presets.cd = value(u"cd"_s);
        presets.ck = value(u"ck"_s);
    }
    runShowingErrors([&] { showPurchaseHistory(presets); });
}

// ---- voucher commands ----------------------------------------------------------

void PurchaseVoucherWindow::Btn_2Click()
{
    if (lineListState() != LineListState::OpenWithLines) return;
    if (runShowingErrors([this] { document().save(Platform::instance().now().time()); }))
        ShowMessageKind(u"业务单据【"_s + ywdh->text() + u"】暂存成功!"_s, u"1"_s);
}

}  // namespace axle::purchasing
