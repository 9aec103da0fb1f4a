/*
 * Implements the customer and supplier files as one list window and one record dialog, told apart
 * by a PartnerKind and the texts chosen for it. The list searches, exports, prints and deletes,
 * and opens the dialog through makeDialog(), which the named window classes supply. For an edit,
 * the row is read again with its version, loaded by editRecord() before the dialog is shown, and
 * the version is handed back to savePartner() on saving. After a save the dialog either reloads
 * its list or, opened without one, keeps the partner for its opener.
 */
#include "catalogue/PartnerWindows.h"
#include "common/WidgetParts.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/ListWindowKit.h"
#include "platform/PasswordDialog.h"
#include "platform/Platform.h"
#include "shell/Rights.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace axle::catalogue {

namespace {

QList<GridColumn> partnerColumns(const QString& side, bool withCreditMark)
{
    // The side text prefixes the first three captions, so 客户 gives 客户编码, 客户分类 and 客户名称. Customers
    // get 11 columns, suppliers 10, because the credit mark is left out for them.
    QList<GridColumn> columns{
        {QStringLiteral("bm"), side + QStringLiteral("编码")},
        {QStringLiteral("lb"), side + QStringLiteral("分类")},
        {QStringLiteral("mc"), side + QStringLiteral("名称"), true, 160},
        {QStringLiteral("xm"), QStringLiteral("联系人")},
        {QStringLiteral("dh"), QStringLiteral("电话号码"), true, 100},
        {QStringLiteral("yb"), QStringLiteral("邮编"), true, 60},
        {QStringLiteral("dz"), QStringLiteral("地址"), true, 160},
        {QStringLiteral("qy"), QStringLiteral("区域")},
    };
    if (withCreditMark) columns << GridColumn{QStringLiteral("xyed_bs"), QStringLiteral("启用信用额度"), true, 90};
    columns << GridColumn{QStringLiteral("tzwl_bs"), QStringLiteral("停止往来"), true, 70}
            << GridColumn{QStringLiteral("bz"), QStringLiteral("备注"), true, 140};
    return columns;
}

// Both kinds of partner fill their drop-downs from these two dictionary kinds. The texts are
// lookup keys, so they must equal the stored kind texts exactly.
const QString kCustomerCategory = QStringLiteral("客户类别");
const QString kRegion = QStringLiteral("区域");

}  // namespace

const PartnerWindowTexts& partnerWindowTexts(PartnerKind kind)
{
    // The values are matched to the struct's members by position. Nearly all are strings, so two
    // swapped entries would still compile and merely show up in the wrong place. Both objects live
    // until the program ends, which keeps the returned reference valid.
    static const PartnerWindowTexts customer{
        PartnerKind::Customer,
        QStringLiteral("客户档案"),
        QStringLiteral("客户档案[新增]"),
        QStringLiteral("qx265"), QStringLiteral("qx266"), QStringLiteral("qx267"), QStringLiteral("qx268"),
        QStringLiteral("qx269"),
        QStringLiteral("BtnDel"), QStringLiteral("BtnPr"), QStringLiteral("BtnE"),
        QStringLiteral("GridEh_khda"),
        QStringLiteral("khda_khmc"),
        QStringLiteral("客户清单"),
        QStringLiteral("也是供应商"),
        partnerColumns(QStringLiteral("客户"), true),
        QStringLiteral("客户名称:"), QStringLiteral("联系人:"), QStringLiteral("电话号码:"), QStringLiteral("客户编码:"),
        QStringLiteral("客户分类:"), QStringLiteral("客户区域:"),
    };
    static const PartnerWindowTexts supplier{
        PartnerKind::Supplier,
        QStringLiteral("供应商档案"),
        QStringLiteral("供应商档案[新增]"),
        QStringLiteral("qx271"), QStringLiteral("qx272"), QStringLiteral("qx273"), QStringLiteral("qx274"),
        QStringLiteral("qx275"),
        QStringLiteral("BtnDelete"), QStringLiteral("BtnPrint"), QStringLiteral("BtnExit"),
        QStringLiteral("GridEh_gysda"),
        QStringLiteral("gysda_gysmc"),
        QStringLiteral("供应商清单"),
        QStringLiteral("也是客户"),
        partnerColumns(QStringLiteral("供应商"), false),
        QStringLiteral("供应商名:"), QStringLiteral("联系人:"), QStringLiteral("电话号码:"), QStringLiteral("编码:"),
        QStringLiteral("客户分类:"), QStringLiteral("客户区域:"),
    };
    return kind == PartnerKind::Customer ? customer : supplier;
}

// ---------------------------------------------------------------- the list

PartnerListWindow::PartnerListWindow(PartnerKind kind, QWidget* parent)
    : QDialog(parent), texts_(partnerWindowTexts(kind))
{
    setWindowTitle(texts_.listCaption);
    resize(960, 580);
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    BtnNew = addToolButton(bar, QStringLiteral("BtnNew"), QStringLiteral("新增"));
    BtnEdit = addToolButton(bar, QStringLiteral("BtnEdit"), QStringLiteral("修改"));
    // The object names of the delete, print and exit buttons differ between the two kinds, so they
    // come from the texts, while the other buttons share fixed names.
    deleteButton_ = addToolButton(bar, texts_.deleteButton, QStringLiteral("删除"));
    BtnXls = addToolButton(bar, QStringLiteral("BtnXls"), QStringLiteral("导出"));
    printButton_ = addToolButton(bar, texts_.printButton, QStringLiteral("打印"));
    exitButton_ = addToolButton(bar, texts_.exitButton, QStringLiteral("关闭"));
    bar->addStretch();

    auto* search = new QGridLayout;
    layout->addLayout(search);
    mc = makeLineEdit(this, QStringLiteral("mc"));
    xm = makeLineEdit(this, QStringLiteral("xm"));
    dh = makeLineEdit(this, QStringLiteral("dh"));
    bm = makeLineEdit(this, QStringLiteral("bm"));
    lb = makeEditableCombo(this, QStringLiteral("lb"));
    qy = makeEditableCombo(this, QStringLiteral("qy"));
    const std::pair<QString, QWidget*> fields[] = {
        {texts_.mcLabel, mc}, {texts_.xmLabel, xm}, {texts_.dhLabel, dh},
        {texts_.bmLabel, bm}, {texts_.lbLabel, lb}, {texts_.qyLabel, qy},
    };
    int position = 0;
    for (const auto& [caption, field] : fields) {
        // Three label and field pairs fill a row. The fifth pair, at position 4, lands in row 1
        // with its label in column 2 and its field in column 3.
        search->addWidget(new QLabel(caption, this), position / 3, (position % 3) * 2);
        search->addWidget(field, position / 3, (position % 3) * 2 + 1);
        ++position;
    }
    auto* actions = new QHBoxLayout;
    const SearchModeRadios radios = addSearchModeRadios(actions, this);
    RadioButton_jq = radios.exact;
    RadioButton_mh = radios.fuzzy;
    Btn_cx = makeButton(this, QStringLiteral("查询[F1]"), QStringLiteral("Btn_cx"));
    Btn_qc = makeButton(this, QStringLiteral("清除[&C]"), QStringLiteral("Btn_qc"));
    actions->addWidget(Btn_cx);
    actions->addWidget(Btn_qc);
    // The pairs occupy columns 0 to 5, so the search buttons take column 6 across both rows.
    search->addLayout(actions, 0, 6, 2, 1);

    grid_ = new DataGrid(this);
    grid_->setObjectName(texts_.gridName);
    grid_->setColumns(texts_.columns);
    grid_->setStripeColors(RowStripeColor(QStringLiteral("1")), RowStripeColor(QStringLiteral("2")));
    grid_->view()->verticalHeader()->show();  // the "序号" column
    layout->addWidget(grid_, 1);

    connect(BtnNew, &QToolButton::clicked, this, &PartnerListWindow::BtnNewClick);
    connect(BtnEdit, &QToolButton::clicked, this, &PartnerListWindow::BtnEditClick);
    connect(deleteButton_, &QToolButton::clicked, this, &PartnerListWindow::BtnDeleteClick);
    connect(BtnXls, &QToolButton::clicked, this, &PartnerListWindow::BtnXlsClick);
    connect(printButton_, &QToolButton::clicked, this, &PartnerListWindow::BtnPrintClick);
    connect(exitButton_, &QToolButton::clicked, this, &QDialog::reject);
    connect(Btn_cx, &QPushButton::clicked, this, &PartnerListWindow::Btn_cxClick);
    connect(Btn_qc, &QPushButton::clicked, this, &PartnerListWindow::Btn_qcClick);
    // F1 goes through click(), which does nothing while the button is disabled, so key and mouse
    // follow the same path.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, Btn_cx, &QPushButton::click);
    connect(grid_, &DataGrid::rowDoubleClicked, this, &PartnerListWindow::GridDblClick);
    // Typing a code also offers the names matching the name field.
    connect(bm, &QLineEdit::textChanged, this, [this] { runShowingErrors([this] { ShowLookupList(mc, texts_.lookupKey); }); });
    // Without the filter, the Down key pressed in bm would not reach eventFilter().
    bm->installEventFilter(this);
}

// Needs mc, which the constructor creates. The key is the same one the code field passes to
// ShowLookupList, which ties that list to this edit.
void PartnerListWindow::attachLookup() { lookup_ = LookupTargets::attach(texts_.lookupKey, mc); }

bool PartnerListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bm && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down
        && lookupListVisible()) {
        currentLookupList()->focusGrid();
        // Returning true keeps the key from the edit as well; with no list showing, Down takes its
        // normal course.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PartnerListWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void PartnerListWindow::FormShow()
{
    // Rights are applied at each showing, before the drop-downs are filled, so a failed dictionary
    // read still leaves the buttons set.
    ApplyToolButtonRight(BtnNew, texts_.rightNew);
    ApplyToolButtonRight(BtnEdit, texts_.rightEdit);
    ApplyToolButtonRight(deleteButton_, texts_.rightDelete);
    ApplyToolButtonRight(BtnXls, texts_.rightExport);
    ApplyToolButtonRight(printButton_, texts_.rightPrint);
    runShowingErrors([this] {
        fillDictionaryCombo(lb, kCustomerCategory);
        fillDictionaryCombo(qy, kRegion);
    });
}

void PartnerListWindow::openDialog(const OpenedRecord* record)
{
    std::unique_ptr<PartnerRecordDialog> dialog = makeDialog();
    // The record has to be loaded before execModal, which returns only once the dialog has closed.
    // A null record leaves the dialog as it was built, for a new partner.
    if (record) dialog->editRecord(*record);
    Platform::instance().execModal(dialog.get());
}

void PartnerListWindow::BtnNewClick()
{
    if (BtnNew->isEnabled()) openDialog(nullptr);
}

void PartnerListWindow::BtnEditClick()
{
    // A double click in the grid arrives here without passing the button, so the edit right has to
    // be tested again. A negative row means that nothing is selected.
    if (!BtnEdit->isEnabled() || grid_->currentRow() < 0) return;
    const qint64 id = grid_->value(QStringLiteral("id")).toLongLong();
    std::optional<OpenedRecord> opened;
    // The row is read afresh instead of taken from the grid, which may be out of date, and its
    // version comes with it. A row that has vanished is turned into an exception so that it is
    // reported like any other database error and the dialog stays closed.
    if (!runShowingErrors([&] {
            opened = openTenantRecord(Data().Conn(), userContext(), partnerTable(kind()), id,
                                      partnerColumnsNotCompared(kind()));
            if (!opened) throw DbError(kEditedRecordGoneText);
        }))
        return;
    openDialog(&*opened);
}

void PartnerListWindow::GridDblClick() { BtnEditClick(); }

void PartnerListWindow::BtnDeleteClick()
{
    // The tests run from left to right, so the question is asked only when deleting is allowed and
    // a row is selected.
    if (!deleteButton_->isEnabled() || grid_->currentRow() < 0 || !confirmDelete()) return;
    const qint64 id = grid_->value(QStringLiteral("id")).toLongLong();
    runShowingErrors([&] {
        // Reloading in the same block means that a failed delete leaves the grid as it was.
        deletePartner(Data().Conn(), userContext(), kind(), id);
        fresh();
    });
}

void PartnerListWindow::BtnXlsClick()
{
    if (BtnXls->isEnabled()) ExportGridToFile(*grid_, this);
}

void PartnerListWindow::BtnPrintClick()
{
    // Both kinds print through one report layout; the title passed as a parameter tells the lists
    // apart.
    if (printButton_->isEnabled())
        printGridList(QStringLiteral("khgl.grf"), *grid_, {{QStringLiteral("printisnot"), texts_.printTitle}});
}

void PartnerListWindow::Btn_cxClick()
{
    // The six texts are matched by position: name, contact, phone, code, category, region. The
    // condition arrives with its values apart, and they are bound when the query runs.
    const BoundCondition condition =
        partnerSearchCondition(userContext(), {mc->text(), xm->text(), dh->text(), bm->text(), lb->currentText(), qy->currentText()},
                               RadioButton_jq->isChecked());
    runShowingErrors([&] {
        grid_->setQuery(Data().Conn(),
                        QStringLiteral("SELECT * FROM %1 WHERE ").arg(partnerTable(kind())) + condition.text
                            + QStringLiteral(" ORDER BY id DESC"),
                        condition.binds);
    });
}

void PartnerListWindow::Btn_qcClick() { ClearFormInputs(this); }

void PartnerListWindow::fresh()
{
    // The condition 1=1 filters nothing by itself, so the typed search fields play no part in this
    // reload. The dialog calls it too, after a save or a top-up.
    RefreshQuery(*grid_, Data().Conn(), partnerTable(kind()), {QStringLiteral("1=1"), {}}, QStringLiteral("ORDER BY id ASC"));
}

// ---------------------------------------------------------------- the record dialog

PartnerRecordDialog::PartnerRecordDialog(PartnerKind kind, PartnerListWindow* list, QWidget* parent)
    : QDialog(parent), texts_(partnerWindowTexts(kind)), list_(list)
{
    const bool customer = kind == PartnerKind::Customer;
    setWindowTitle(texts_.dialogCaption);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    layout->addLayout(fields);
    int position = 0;
    // Two pairs share a row: the fourth field placed, lb at position 3, gets row 1, label column 2
    // and field column 3. The order of the calls is therefore the order on screen.
    auto place = [&](const QString& caption, QWidget* field) {
        fields->addWidget(makeFieldLabel(this, caption, field), position / 2, (position % 2) * 2);
        fields->addWidget(field, position / 2, (position % 2) * 2 + 1);
        ++position;
    };
    auto edit = [&](const QString& name, const QString& caption) {
        QLineEdit* e = makeLineEdit(this, name);
        place(caption, e);
        return e;
    };
    bm = edit(QStringLiteral("bm"), QStringLiteral("编码:"));
    mc = edit(QStringLiteral("mc"), QStringLiteral("名称:"));
    mc_jm = edit(QStringLiteral("mc_jm"), QStringLiteral("简码:"));
    lb = makeEditableCombo(this, QStringLiteral("lb"));
    place(QStringLiteral("类别:"), lb);
    qy = makeEditableCombo(this, QStringLiteral("qy"));
    place(QStringLiteral("区域:"), qy);
    xm = edit(QStringLiteral("xm"), QStringLiteral("姓名:"));
    yb = edit(QStringLiteral("yb"), QStringLiteral("邮编:"));
    dz = edit(QStringLiteral("dz"), QStringLiteral("地址:"));
    dh = edit(QStringLiteral("dh"), QStringLiteral("电话:"));
    cz = edit(QStringLiteral("cz"), QStringLiteral("传真:"));
    yx = edit(QStringLiteral("yx"), QStringLiteral("E-mail:"));
    wz = edit(QStringLiteral("wz"), QStringLiteral("网址:"));
    yh = edit(QStringLiteral("yh"), QStringLiteral("开户银行:"));
    zh = edit(QStringLiteral("zh"), QStringLiteral("银行帐号:"));
    sh = edit(QStringLiteral("sh"), QStringLiteral("税号:"));
    // The credit and prepaid widgets are built for customers only. The rest of the dialog tests
    // these pointers for null before using them, and new code must do the same.
    if (customer) {
        xyed = edit(QStringLiteral("xyed"), QStringLiteral("信用额度:"));
        xyed->setAlignment(Qt::AlignRight);
        auto* prepaid = new QWidget(this);
        auto* prepaidRow = new QHBoxLayout(prepaid);
        prepaidRow->setContentsMargins(0, 0, 0, 0);
        yck = makeLineEdit(prepaid, QStringLiteral("yck"));
        // The balance cannot be typed; the user raises it through the + button, handled by
        // SpeedButton_yckClick.
        yck->setReadOnly(true);
        yck->setAlignment(Qt::AlignRight);
        SpeedButton_yck = new QToolButton(prepaid);
        SpeedButton_yck->setObjectName(QStringLiteral("SpeedButton_yck"));
        SpeedButton_yck->setText(QStringLiteral("+"));
        SpeedButton_yck->setToolTip(QStringLiteral("增加预存款"));
        prepaidRow->addWidget(yck);
        prepaidRow->addWidget(SpeedButton_yck);
        place(QStringLiteral("预存款:"), prepaid);
    }
    bz = edit(QStringLiteral("bz"), QStringLiteral("备注:"));

    auto* ticks = new QHBoxLayout;
    layout->addLayout(ticks);
    if (customer) {
        CheckBox_xyed = new QCheckBox(QStringLiteral("启用信用额度"), this);
        CheckBox_xyed->setObjectName(QStringLiteral("CheckBox_xyed"));
        ticks->addWidget(CheckBox_xyed);
    }
    CheckBox_tzwl = new QCheckBox(QStringLiteral("停止往来"), this);
    CheckBox_tzwl->setObjectName(QStringLiteral("CheckBox_tzwl"));
    CheckBox_khgys = new QCheckBox(texts_.alsoOtherCaption, this);
    CheckBox_khgys->setObjectName(QStringLiteral("CheckBox_khgys"));
    ticks->addWidget(CheckBox_tzwl);
    ticks->addWidget(CheckBox_khgys);
    ticks->addStretch();
    BtnSave = makeButton(this, QStringLiteral("保存[&S]"), QStringLiteral("BtnSave"));
    BtnClose = makeButton(this, QStringLiteral("关闭[&E]"), QStringLiteral("BtnClose"));
    ticks->addWidget(BtnSave);
    ticks->addWidget(BtnClose);

    connect(mc, &QLineEdit::textChanged, this, &PartnerRecordDialog::mcChange);
    connect(BtnSave, &QPushButton::clicked, this, &PartnerRecordDialog::BtnSaveClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    if (SpeedButton_yck) connect(SpeedButton_yck, &QToolButton::clicked, this, &PartnerRecordDialog::SpeedButton_yckClick);
    FormKeyNavigate(this);
}

void PartnerRecordDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void PartnerRecordDialog::FormShow()
{
    if (SpeedButton_yck) ApplySpeedButtonRight(SpeedButton_yck, QStringLiteral("qx600"));
    // When the list opens an edit, editRecord() has already run, so the two combos hold the
    // record's texts by the time their choices are filled in.
    runShowingErrors([this] {
        fillDictionaryCombo(lb, kCustomerCategory);
        fillDictionaryCombo(qy, kRegion);
    });
    bm->setFocus();
}

void PartnerRecordDialog::editRecord(const OpenedRecord& opened)
{
    const Row& row = opened.row;
    // The version goes back to savePartner() unchanged, and the id set next makes the save apply
    // to this row instead of adding one.
    OpenedVersion = opened.version;
    EditRecordId = row.value(QStringLiteral("id")).toString();
    const PartnerRecord r = partnerFromRow(row);
    bm->setText(r.bm);
    mc->setText(r.mc);
    mc_jm->setText(r.mc_jm);  // the stored initials, not those the name change computed
    lb->setEditText(r.lb);
    qy->setEditText(r.qy);
    xm->setText(r.xm);
    yb->setText(r.yb);
    dz->setText(r.dz);
    dh->setText(r.dh);
    cz->setText(r.cz);
    yx->setText(r.yx);
    wz->setText(r.wz);
    yh->setText(r.yh);
    zh->setText(r.zh);
    sh->setText(r.sh);
    bz->setText(r.bz);
    if (xyed) xyed->setText(r.xyed);
    if (yck) yck->setText(r.yck);
    if (CheckBox_xyed) CheckBox_xyed->setChecked(r.creditLimitOn);
    CheckBox_tzwl->setChecked(r.dealingsStopped);
    CheckBox_khgys->setChecked(r.alsoOtherSide);
}

PartnerRecord PartnerRecordDialog::record() const
{
    // Mirrors editRecord(): a field added to one belongs in the other, or an edit would lose its
    // stored value. For a supplier, the limit and the balance keep the record's defaults and the
    // credit mark is false.
    PartnerRecord r;
    r.bm = bm->text();
    r.mc = mc->text();
    r.mc_jm = mc_jm->text();
    r.lb = lb->currentText();
    r.qy = qy->currentText();
    r.xm = xm->text();
    r.yb = yb->text();
    r.dz = dz->text();
    r.dh = dh->text();
    r.cz = cz->text();
    r.yx = yx->text();
    r.wz = wz->text();
    r.yh = yh->text();
    r.zh = zh->text();
    r.sh = sh->text();
    r.bz = bz->text();
    if (xyed) r.xyed = xyed->text();
    if (yck) r.yck = yck->text();
    r.creditLimitOn = CheckBox_xyed && CheckBox_xyed->isChecked();
    r.dealingsStopped = CheckBox_tzwl->isChecked();
    r.alsoOtherSide = CheckBox_khgys->isChecked();
    return r;
}

// Each change of the name overwrites initials typed by hand, so a correction to them has to follow
// the name.
void PartnerRecordDialog::mcChange() { mc_jm->setText(PinyinInitials(mc->text())); }

void PartnerRecordDialog::BtnSaveClick()
{
    // A partner without a name could never be picked again.
    if (mc->text().trimmed().isEmpty()) {
        ShowMessageKind(QStringLiteral("[") + fieldCaption(mc) + QStringLiteral("]不能为空!"), QStringLiteral("1"));
        mc->setFocus();
        return;
    }
    // Suppliers have no credit limit field, so the number check is skipped for them.
    if (xyed && !numberFieldsValid({xyed})) return;
    // When saving fails, the dialog stays open with the input intact, and neither the hand-back
    // nor the close happens.
    if (!runShowingErrors([this] { savePartner(Data().Conn(), userContext(), kind(), EditRecordId, record(), OpenedVersion); })) return;
    // Must precede accept(), so that the partner is already in place when the modal call returns
    // to the opener.
    handBack();
    accept();
}

// The list that opened the dialog shows the saved partner; a voucher that
// opened it takes the partner from savedPartner().
void PartnerRecordDialog::handBack()
{
    if (list_) {
        runShowingErrors([this] { list_->fresh(); });
        return;
    }
    // The wubi initials need the database and can fail; saved_ is then left unassigned, yet the
    // dialog still closes because the partner has been stored. The pinyin is read from its field,
    // so a manual correction carries over.
    runShowingErrors([this] {
        saved_ = NewPartner{mc->text(), mc_jm->text(), WubiInitials(Data().Conn(), mc->text()), xm->text(), dh->text()};
    });
}

void PartnerRecordDialog::SpeedButton_yckClick()
{
    if (!SpeedButton_yck || !SpeedButton_yck->isEnabled()) return;
    // The input box: the password box's layout with the text shown.
    PasswordInputDialog box(kTopUpTitle, kTopUpPrompt, QString(), this);
    box.edit()->setEchoMode(QLineEdit::Normal);
    // Cancelling or leaving the box empty ends quietly; the number message is kept for text that
    // was entered but cannot be used.
    if (Platform::instance().execModal(&box) != QDialog::Accepted || box.text().isEmpty()) return;
    const std::optional<Money> amount = topUpAmount(box.text());
    if (!amount) {
        ShowMessageKind(kTopUpNotNumberText, QStringLiteral("1"));
        return;
    }
    // Id "0" marks a partner not stored yet, so there is no row to top up. The amount waits in the
    // field, and record() carries it into the save.
    if (EditRecordId == QLatin1String("0")) {
        yck->setText(amount->text(Money::kCents));
        return;
    }
    runShowingErrors([&] {
        // The field shows the balance returned by topUpPrepaid, not a sum worked out here from a
        // figure that may be stale. If the call throws, the field and the list stay unchanged.
        yck->setText(topUpPrepaid(Data().Conn(), userContext(), EditRecordId.toLongLong(), *amount).text(Money::kCents));
        if (list_) list_->fresh();
    });
}

}  // namespace axle::catalogue
