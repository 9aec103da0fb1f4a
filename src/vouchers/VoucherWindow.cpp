#include "vouchers/VoucherWindow.h"

#include "catalogue/Dictionary.h"
#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "platform/GridPageAhead.h"
#include "platform/KeysetPaging.h"
#include "platform/Platform.h"
#include "schema/VoucherOpenLock.h"
#include "stock/StockRows.h"
#include "vouchers/HeaderRefusal.h"
#include "vouchers/ReturnLineParts.h"
#include "vouchers/VoucherWindowCommands.h"
#include "vouchers/VoucherWindowParts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

namespace {

const QString kTakeOverCaption = u"旧单转入"_s;
const QString kLineOrder = u"order by id asc"_s;
const QString kCancelTakeOverCaption = u"取消转入"_s;

Database& conn() { return Data().Conn(); }

}  // namespace

VoucherWindow::VoucherWindow(VoucherWindowShape shape, QWidget* parent) : QDialog(parent), shape_(std::move(shape))
{
    // The lists of the window (its lines, the stock it searches) are of base
    // tables keyed by id: their first page needs no question to the engine.
    const FamilyDescription& family = voucherFamily(shape_.family);
    for (const QString& table : {family.header, family.lines, stock::kStockTable}) declareKeyedView(table);
    setWindowTitle(shape_.caption);
    buildLayout();
    connect(qApp, &QApplication::focusChanged, this, &VoucherWindow::focusChanged);
    takeNumber();
}

VoucherWindow::~VoucherWindow() = default;

void VoucherWindow::closeUnlessClosed()
{
    if (!closed_) closeVoucher();
}

// ---- building ----------------------------------------------------------------

void VoucherWindow::buildLayout()
{
    // Header.
    ywdh = makeLineEdit(this, u"ywdh"_s);
    ywdh->setReadOnly(true);
    ywrq = makeDatePicker(this, u"ywrq"_s);
    partnerName = makeLineEdit(this, shape_.partnerField);
    But_add = makeNewPartnerButton(this);
    fkfs = makePickOnlyCombo(this, u"fkfs"_s);
    fplx = makePickOnlyCombo(this, u"fplx"_s);
    zdy = makePickOnlyCombo(this, u"zdy"_s);
    zdy->setEnabled(false);
    ywy = makeEditableCombo(this, u"ywy"_s);
    bz = makeLineEdit(this, u"bz"_s);
    header_ = new QGridLayout;
    placeCommonHeader(header_, this, shape_.partnerNoun + u":"_s, {partnerName, But_add, ywdh, ywrq, fkfs, fplx, zdy, ywy});
    header_->addWidget(makeFieldLabel(this, shape_.noteCaption, bz), shape_.noteRow, 0);
    header_->addWidget(bz, shape_.noteRow, 1, 1, 7);

    // Commands.
    auto* commands = new QHBoxLayout;
    for (const VoucherCommand& c : shape_.commands) {
        QPushButton* button = makeCommandButton(this, c.name, c.caption, c.hint);
        commands->addWidget(button);
        commands_.emplace_back(button, c.key);
    }
    commands->addStretch();
    Btn_kd = command(u"Btn_kd"_s);
    Btn_4 = command(u"Btn_4"_s);
    Btn_5 = command(u"Btn_5"_s);
    Btn_7 = command(u"Btn_7"_s);
    Btn_8 = command(u"Btn_8"_s);
    Btn_9 = command(u"Btn_9"_s);
    Btn_10 = command(u"Btn_10"_s);
    takeOver_ = command(shape_.takeOverButton);
    setTakenOver(false);

    // Part fields: the family places them.
    pjbm = makeLineEdit(this, u"pjbm"_s);
    pjmc = makeLineEdit(this, u"pjmc"_s);
    cx = makeEditableCombo(this, u"cx"_s);

    // Grids.
    lineGrid = new DataGrid(this);
    lineGrid->setObjectName(shape_.lineGrid);
    lineGrid->setColumns(shape_.lineColumns);
    lineGrid->view()->verticalHeader()->show();  // the row number "序号"
    lineGrid->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    partnerList = new DataGrid(this);
    partnerList->setObjectName(shape_.partnerList);
    partnerList->setColumns({{u"mc"_s, shape_.partnerNoun, true, 200},
                             {u"bm"_s, shape_.partnerCodeCaption, true, 100}});
    partnerList->resize(shape_.partnerListSize);
    partnerList->hide();

    column_ = new QVBoxLayout(this);
    column_->addLayout(header_);
    column_->addLayout(commands);
    column_->addWidget(lineGrid, 1);

    const auto on = [this](QAbstractButton* button, void (VoucherWindow::*step)()) {
        if (button) connect(button, &QAbstractButton::clicked, this, step);
    };
    on(Btn_kd, &VoucherWindow::issueClicked);
    on(Btn_4, &VoucherWindow::editCurrentLine);
    on(Btn_5, &VoucherWindow::deleteCurrentLine);
    on(Btn_10, &VoucherWindow::showPartHistory);
    on(takeOver_, &VoucherWindow::takeOverClicked);
    if (Btn_7) connect(Btn_7, &QPushButton::clicked, this, [this] { ExportGridToFile(*lineGrid, this); });
    if (Btn_8) connect(Btn_8, &QPushButton::clicked, this, [this] { openPartnerList(shape_.partnerKind); });
    // The dictionary is modal: once it has closed, its items fill the drop-downs.
    if (Btn_9) connect(Btn_9, &QPushButton::clicked, this, [this] {
        openDictionary();
        runShowingErrors([this] { refreshChoices(); });
    });
    connect(But_add, &QToolButton::clicked, this, &VoucherWindow::newPartnerClicked);
    connect(partnerName, &QLineEdit::textChanged, this, &VoucherWindow::partnerChange);
    connect(fkfs, &QComboBox::currentIndexChanged, this, &VoucherWindow::fkfsChange);
    connect(fplx, &QComboBox::currentIndexChanged, this, &VoucherWindow::fplxChange);
    connect(partnerList, &DataGrid::rowDoubleClicked, this, &VoucherWindow::partnerPick);
    connect(partnerList, &DataGrid::enterPressed, this, &VoucherWindow::partnerPick);
    // A double-click on a line stands for the edit button.
    connect(lineGrid, &DataGrid::rowDoubleClicked, this, [this] { clickIfEnabled(Btn_4); });
}

QPushButton* VoucherWindow::command(const QString& name) const
{
    // By the name the family gave it: a kind may rename the button itself.
    for (std::size_t i = 0; i < shape_.commands.size(); ++i) {
        if (shape_.commands.at(i).name == name) return commands_.at(i).first;
    }
    return nullptr;
}

void VoucherWindow::insertAboveLines(QWidget* widget, int stretch)
{
    column_->insertWidget(column_->indexOf(lineGrid), widget, stretch);
}

void VoucherWindow::insertAboveLines(QLayout* layout) { column_->insertLayout(column_->indexOf(lineGrid), layout); }

void VoucherWindow::finishBuilding(const QList<QWidget*>& familyGrids)
{
    FormKeyNavigate(this, QList<QWidget*>{lineGrid, partnerList} + familyGrids);
    // Installed after the navigation, so the window's keys come first.
    vouchers::watchKeysOf(this, this);
}

void VoucherWindow::setTabChain(std::initializer_list<QWidget*> chain)
{
    for (auto it = chain.begin(); it + 1 != chain.end(); ++it) QWidget::setTabOrder(*it, *(it + 1));
}

void VoucherWindow::watchKeysOf(QWidget* widget) { vouchers::watchKeysOf(widget, this); }

void VoucherWindow::execDialog(QDialog& dialog) { Platform::instance().execModal(&dialog); }

void VoucherWindow::addReturnLine(DataGrid& sources, const QStringList& fields, const LineDialogMaker& addDialog)
{
    if (!sources.isOpen() || sources.recordCount() == 0 || sources.currentRow() < 0) return;
    Row source;
    for (const QString& field : fields) source.insert(field, sources.value(field));
    VoucherDocument* voucher = nullptr;
    bool onReturn = false;
    if (!runShowingErrors([&] {
            voucher = &document();
            onReturn = voucher->holdsSourceLine(source.value(u"id"_s).toLongLong());
        }))
        return;
    if (onReturn) {
        ShowMessageKind(kSourceLineOnReturnText, u"1"_s);
        return;
    }
    std::unique_ptr<QDialog> dialog;
    if (runShowingErrors([&] { dialog = addDialog(*voucher, source); })) execReturnLineDialog(sources, *dialog);
}

void VoucherWindow::editReturnLine(DataGrid& sources, const LineEditDialogMaker& editDialog)
{
    if (lineListState() != LineListState::OpenWithLines || lineGrid->currentRow() < 0) return;
    std::unique_ptr<QDialog> dialog;
    if (!runShowingErrors([&] {
            VoucherDocument& voucher = document();
            if (const auto line = voucher.lineAsStored(lineGrid->value(u"id"_s).toLongLong()))
                dialog = editDialog(voucher, *line);
        }) || !dialog)
        return;
    execReturnLineDialog(sources, *dialog);
}

void VoucherWindow::execReturnLineDialog(DataGrid& sources, QDialog& dialog)
{
    if (Platform::instance().execModal(&dialog) == QDialog::Accepted) runShowingErrors([this] { reloadLines(); });
    sources.view()->setFocus();
}

// ---- keys --------------------------------------------------------------------

bool VoucherWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    return keyTaken(key, familyKey(watched, key) || windowKey(watched, key) || controlKey(watched, key)
                             || familyControlKey(watched, key));
}

bool VoucherWindow::windowKey(QObject*, QKeyEvent* key)
{
    for (const auto& [button, combination] : commands_) {
        if (combination && keyIs(key, *combination)) {
            clickIfEnabled(button);
            return true;
        }
    }
    if (keyIs(key, Qt::ControlModifier | Qt::Key_A)) {
        clickIfEnabled(But_add);
        return true;
    }
    const std::pair<QKeyCombination, QWidget*> focusKeys[] = {
        {Qt::Key_Home, partnerName},
        {Qt::Key_PageUp, pageUpTarget()},
        {Qt::Key_PageDown, lineGrid->view()},
    };
    for (const auto& [combination, target] : focusKeys) {
        if (keyIs(key, combination)) {
            target->setFocus();
            return true;
        }
    }
    if (keyIs(key, Qt::Key_Escape)) {
        if (!partnerList->isHidden()) partnerList->hide();
        else if (!hideFamilyDropDown()) close();
        return true;
    }
    return false;
}

bool VoucherWindow::controlKey(QObject* watched, QKeyEvent* key)
{
    if (watched == partnerName && key->key() == Qt::Key_Down) {
        if (partnerList->isHidden()) return false;
        partnerList->view()->setFocus();
        return true;
    }
    // Payment and invoice kinds are chosen by mouse or arrow keys only.
    if (watched == fkfs || watched == fplx) return refusedByPickOnlyCombo(key);
    return false;
}

void VoucherWindow::focusChanged(QWidget* old, QWidget* now)
{
    const bool intoList = now && (now == partnerList || partnerList->isAncestorOf(now));
    if (old == partnerName && !intoList) partnerList->hide();
}

// ---- life ----------------------------------------------------------------------

void VoucherWindow::takeNumber()
{
    // Without a number (said) the window takes no line.
    const std::unique_ptr<ReservedNumber> reserved = std::move(nextNumber_);
    freshNumber_ = takeVoucherNumber(shape_.family, shape_.prefix, reserved.get());
    ywdh->setText(freshNumber_);
}

void VoucherWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void VoucherWindow::FormShow()
{
    applyRights();
    const QString focus = shape_.entryFocus ? userContext().Parameters.*shape_.entryFocus : QString();
    if (shape_.partFieldsShown && focus == "B"_L1) pjbm->setFocus();
    else if (shape_.partFieldsShown && focus == "M"_L1) pjmc->setFocus();
    else partnerName->setFocus();
    ywrq->setDate(Platform::instance().today());
    zdy->clear();
    zdy->addItem(userContext().CurrentUserName);
    familyFormShow();
    runShowingErrors([this] { refreshChoices(); });
}

void VoucherWindow::done(int result)
{
    closeUnlessClosed();
    QDialog::done(result);
}

void VoucherWindow::closeVoucher()
{
    closed_ = true;
    runShowingErrors([this] { document().close(lineListState(), Platform::instance().now().time()); });
}

void VoucherWindow::startFresh()
{
    // The fresh number is locked as at creation: a number without its lock
    // could be taken over elsewhere as soon as its first line parks it.
    takeNumber();
    ywrq->setDate(Platform::instance().today());
    partnerName->clear();
    ywy->setEditText(QString());
    bz->clear();
    picked = {};
    setTakenOver(false);
    selectDefaultKinds();
    clearFamilyFields();
    pjbm->setFocus();
    lineGrid->closeQuery();
}

void VoucherWindow::releaseNumber() { VoucherOpenLock(conn(), userContext(), shape_.family).release(ywdh->text()); }

void VoucherWindow::issueDocument(const IssueChoice& choice)
{
    nextNumber_.reset();
    try {
        document().issue(choice, Platform::instance().now().time(), [this] {
            releaseNumber();
            nextNumber_ = std::make_unique<ReservedNumber>(
                reserveBusinessNumberWithNext(conn(), userContext(), voucherFamily(shape_.family).header, shape_.prefix,
                                              Platform::instance().today()));
        });
    } catch (...) {
        nextNumber_.reset();
        throw;
    }
}

void VoucherWindow::startNextVoucher(NextVoucherAfter after)
{
    // The park and the void let the number go themselves, an issue through
    // issueDocument too.
    const bool release = (after == NextVoucherAfter::Issue && !nextNumber_)
        || after == NextVoucherAfter::CancelTakeOver;
    runShowingErrors([&] {
        if (release) releaseNumber();
        startFresh();
    });
    afterNextVoucher(after);
}

BoundCondition VoucherWindow::lineCondition() const
{
    return {u"ywdh = :line_ywdh"_s, {{u"line_ywdh"_s, ywdh->text()}}};
}

void VoucherWindow::reloadLines()
{
    // Right after a step of the document its first page came with the step.
    const std::unique_ptr<GridPageAhead> ahead = std::move(linesAhead_);
    if (ahead && ahead->showIn(*lineGrid)) return;
    RefreshQuery(*lineGrid, conn(), shape_.lineStatement, lineCondition(), kLineOrder);
}

VoucherDocument& VoucherWindow::document()
{
    linesAhead_.reset();
    VoucherHeader header = windowHeader();
    if (document_ && document_->number() == header.ywdh) {
        document_->header() = std::move(header);
        return *document_;
    }
    const bool fresh = !freshNumber_.isEmpty() && freshNumber_ == header.ywdh;
    freshNumber_.clear();
    document_ = fresh ? std::make_unique<VoucherDocument>(conn(), userContext(), documentRules(), std::move(header),
                                                          VoucherDocument::FreshNumber{})
                      : std::make_unique<VoucherDocument>(conn(), userContext(), documentRules(), std::move(header));
    document_->readWithSteps([this] {
        linesAhead_ = std::make_unique<GridPageAhead>(
            RefreshQueryAhead(*lineGrid, conn(), shape_.lineStatement, lineCondition(), kLineOrder));
    });
    return *document_;
}

LineListState VoucherWindow::lineListState() const { return lineListStateOf(*lineGrid); }

QString VoucherWindow::takeOverCaption() const { return takeOver_->text(); }

void VoucherWindow::setTakenOver(bool taken)
{
    takenOver_ = taken;
    takeOver_->setText(taken ? kCancelTakeOverCaption : kTakeOverCaption);
}

VoucherHeader VoucherWindow::windowHeader() const
{
    VoucherHeader h;
    h.ywdh = ywdh->text();
    h.ywrq = ywrq->date();
    h.partner = partnerName->text();
    h.partnerPinyin = picked.pinyin;
    h.partnerWubi = picked.wubi;
    h.partnerCode = picked.code;
    h.contact = picked.contact;
    h.phone = picked.phone;
    h.paymentKind = fkfs->currentText();
    h.invoiceKind = fplx->currentText();
    if (document_) {
        h.paymentFlag = document_->header().paymentFlag;
        h.taxRate = document_->header().taxRate;
    }
    h.clerk = zdy->currentText();
    h.salesman = ywy->currentText();
    h.note = bz->text();
    addFamilyHeader(h);
    return h;
}

void VoucherWindow::showHeader(const VoucherHeader& h, HeaderShown how)
{
    if (how == HeaderShown::Reopened) {
        ywdh->setText(h.ywdh);
        ywrq->setDate(h.ywrq);
    }
    {
        const QSignalBlocker blocker(partnerName);
        partnerName->setText(h.partner);
    }
    picked = {h.partnerPinyin, h.partnerWubi, h.partnerCode, h.contact, h.phone};
    ywy->setEditText(h.salesman);
    bz->setText(h.note);
    selectStoredChoice(fplx, h.invoiceKind, h.taxRate.trimmedText());
    selectStoredChoice(fkfs, h.paymentKind, h.paymentFlag);
    if (how == HeaderShown::Reopened) {
        // A reopened voucher keeps its own stored rate and payment flag.
        runShowingErrors([&] {
            VoucherHeader& kept = document().header();
            kept.taxRate = h.taxRate;
            kept.paymentFlag = h.paymentFlag;
        });
    } else {
        fplxChange();
        fkfsChange();
    }
    loadFamilyHeader(h);
    showTakenLines();
    headerShown(how);
}

void VoucherWindow::showTaken(const TakenVoucher& taken)
{
    if (!taken.header) return showTakenLines();
    runShowingErrors([&] { showHeader(takenHeader(*taken.header, taken.how), taken.how); });
}

void VoucherWindow::showTakenLines()
{
    // Opened afresh: a refresh would run the list of the number shown before.
    lineGrid->closeQuery();
    runShowingErrors([this] { reloadLines(); });
    partnerList->hide();
    setTakenOver(true);
}

// ---- dictionary choices ------------------------------------------------------------

void VoucherWindow::refreshChoices()
{
    FillComboWithEmployees(conn(), ywy, true);
    fillDictionaryCombo(cx, catalogue::DictionaryKinds::VehicleModel);
    familyChoicesFresh();
    fillKinds();
    selectDefaultKinds();
}

void VoucherWindow::fillKinds()
{
    const auto fill = [this](QComboBox* combo, const QString& lx, QString& rememberedDefault) {
        const QString marked = fillChoiceCombo(combo, dictionaryChoices(conn(), userContext(), lx));
        if (!marked.isEmpty() || !shape_.defaultsOutliveUnmarking) rememberedDefault = marked;
    };
    fill(fplx, catalogue::DictionaryKinds::InvoiceKind, defaultInvoice_);
    fill(fkfs, catalogue::DictionaryKinds::PaymentKind, defaultPayment_);
}

void VoucherWindow::selectDefaultKinds()
{
    selectChoice(fplx, defaultInvoice_, true);
    fplxChange();
    selectChoice(fkfs, defaultPayment_, true);
    fkfsChange();
}

void VoucherWindow::fplxChange()
{
    const Money taxRate = Money::parse(fplx->currentData().toString()).value_or(Money());
    runShowingErrors([&] { document().header().taxRate = taxRate; });
}

void VoucherWindow::fkfsChange()
{
    const QString flag = fkfs->currentData().toString();
    runShowingErrors([&] { document().header().paymentFlag = flag; });
}

// ---- partner ---------------------------------------------------------------------

void VoucherWindow::partnerChange()
{
    // Only what the user types searches; names written by code do not.
    if (!partnerName->hasFocus()) return;
    const QString text = partnerName->text().trimmed();
    if (text.isEmpty()) return partnerList->hide();
    runShowingErrors([&] { showDropDownUnder(partnerList, partnerName, this, conn(), partnerSearch(text)); });
}

void VoucherWindow::partnerPick()
{
    if (partnerList->isHidden() || partnerList->currentRow() < 0) return;
    const auto value = [this](const QString& field) { return partnerList->value(field).toString(); };
    if (!acceptPartner()) {
        partnerName->clear();
        partnerName->setFocus();
        partnerList->hide();
        return;
    }
    picked = {value(u"mc_jm"_s), value(u"mc_wbjm"_s), value(u"bm"_s), value(u"xm"_s), value(u"dh"_s)};
    partnerName->setText(value(u"mc"_s));
    partnerName->setFocus();
    partnerList->hide();
}

void VoucherWindow::newPartnerClicked()
{
    const std::optional<catalogue::NewPartner> partner = openNewPartner(shape_.partnerKind);
    if (!partner || !shape_.takesNewPartner) return;
    partnerName->setText(partner->name);
    // A new partner has no code here yet; some families keep the last pick's.
    const QString code = shape_.newPartnerKeepsCode ? picked.code : QString();
    picked = {partner->pinyin, partner->wubi, code, partner->contact, partner->phone};
    partnerList->hide();
}

// ---- voucher commands ----------------------------------------------------------

void VoucherWindow::issueClicked()
{
    if (lineListState() != LineListState::OpenWithLines) return;
    if (const auto refusal = vouchers::issueRefusal(windowHeader(), shape_.partnerNoun)) {
        ShowMessageKind(refusal->text, u"1"_s);
        switch (refusal->field) {
        case RefusedField::Partner: partnerName->setFocus(); break;
        case RefusedField::PaymentKind: fkfs->setFocus(); break;
        case RefusedField::InvoiceKind: fplx->setFocus(); break;
        }
        return;
    }
    if (issueMayStart()) openIssueDialog();
}

void VoucherWindow::parkClicked()
{
    if (lineListState() != LineListState::OpenWithLines) return;
    if (!confirmPark(ywdh->text())) return;
    if (!runShowingErrors([this] { document().park(Platform::instance().now().time()); })) return;
    startNextVoucher(NextVoucherAfter::Park);
}

void VoucherWindow::voidClicked()
{
    if (lineListState() != LineListState::OpenWithLines) return;
    if (!confirmVoid(ywdh->text())) return;
    bool voided = false;
    runShowingErrors([&] {
        try {
            document().voidVoucher();
            voided = true;
        } catch (const VoidRefused& refused) {
            ShowMessageKind(refused.text(), u"1"_s);
        }
    });
    if (voided) startNextVoucher(NextVoucherAfter::Void);
}

void VoucherWindow::takeOverClicked()
{
    if (!takenOver_) return openTakeOverDialog();
    startNextVoucher(NextVoucherAfter::CancelTakeOver);
}

void VoucherWindow::deleteCurrentLine()
{
    if (lineListState() != LineListState::OpenWithLines || lineGrid->currentRow() < 0) return;
    if (!confirmDelete()) return;
    runShowingErrors([this] {
        try {
            document().removeLine(lineGrid->value(u"id"_s).toLongLong());
        } catch (const LineRefused& refused) {
            ShowMessageKind(refused.text(), u"1"_s);
            return;
        }
        reloadLines();
    });
}

}  // namespace axle::vouchers
