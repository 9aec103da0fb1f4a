#include "shell/TForm_sjwh_xtcs.h"

#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/Money.h"
#include "common/Passwords.h"
#include "common/StockMatch.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "platform/EngineErrors.h"
#include "platform/Platform.h"
#include "schema/Rows.h"
#include "shell/TForm_main.h"
#include "shell/TenantRows.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QShowEvent>

namespace axle {

namespace {

const QString kCompanyColumns[] = {QStringLiteral("dwmc"), QStringLiteral("ywmc"), QStringLiteral("dwdz"),
                                   QStringLiteral("dh"),   QStringLiteral("cz"),   QStringLiteral("yb"),
                                   QStringLiteral("wz"),   QStringLiteral("yx"),   QStringLiteral("khyh"),
                                   QStringLiteral("yhzh"), QStringLiteral("sh"),   QStringLiteral("zjxx")};

const QString kCompanyLabels[] = {QStringLiteral("单位名称:"), QStringLiteral("英文名称:"), QStringLiteral("单位地址:"),
                                  QStringLiteral("电话:"),     QStringLiteral("传真:"),     QStringLiteral("邮编:"),
                                  QStringLiteral("网址:"),     QStringLiteral("邮箱:"),     QStringLiteral("开户银行:"),
                                  QStringLiteral("银行帐号:"), QStringLiteral("税号:"),     QStringLiteral("注脚信息:")};

QVariant nullNumber() { return QVariant(QMetaType::fromType<double>()); }

// An entry read as a number: empty is no number (NULL), nothing when the text is not one.
std::optional<QVariant> numberEntry(const QString& text)
{
    if (text.trimmed().isEmpty()) return nullNumber();
    const std::optional<Money> value = Money::parse(text);
    if (!value) return std::nullopt;
    return value->bound();
}

QGroupBox* groupBox(const QString& caption, QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    new QVBoxLayout(box);
    return box;
}

QBoxLayout* boxLayout(QGroupBox* box) { return static_cast<QBoxLayout*>(box->layout()); }

void addNote(QGroupBox* box, const QString& note) { boxLayout(box)->addWidget(new QLabel(note, box)); }

QCheckBox* checkBox(const QString& name, const QString& caption, QBoxLayout* into)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    into->addWidget(box);
    return box;
}

QLineEdit* lineEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// A caption and an edit side by side.
QLineEdit* labelledEdit(const QString& name, const QString& caption, QBoxLayout* into)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption));
    auto* edit = lineEdit(name, nullptr);
    row->addWidget(edit);
    into->addLayout(row);
    return edit;
}

void digitsOnly(QLineEdit* edit)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

// The edits, ticks, radios and drop-downs of a page in one fixed order (an
// edit inside a drop-down belongs to the drop-down).
template <class Visit>
void visitInputs(QWidget* page, Visit visit)
{
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        auto* edit = qobject_cast<QLineEdit*>(widget);
        auto* combo = qobject_cast<QComboBox*>(widget);
        if ((button && button->isCheckable()) || (edit && !qobject_cast<QComboBox*>(edit->parentWidget())) || combo)
            visit(button && button->isCheckable() ? button : nullptr, edit, combo);
    }
}

// What the page shows: a change of any control changes it.
QStringList pageState(QWidget* page)
{
    QStringList state;
    visitInputs(page, [&](QAbstractButton* tick, QLineEdit* edit, QComboBox* combo) {
        if (tick) state << (tick->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (edit) state << edit->text();
        else state << combo->currentText();
    });
    return state;
}

// Shows a state pageState read from the same page again.
void showPageState(QWidget* page, const QStringList& state)
{
    qsizetype next = 0;
    visitInputs(page, [&](QAbstractButton* tick, QLineEdit* edit, QComboBox* combo) {
        const QString value = state.value(next++);
        if (tick) tick->setChecked(value == QLatin1String("1"));  // a group's checked radio unchecks the others
        else if (edit) edit->setText(value);
        else combo->setEditText(value);
    });
}

}  // namespace

// ---- CodeRadios -------------------------------------------------------------

CodeRadios::CodeRadios(QString column, QString fallbackCode, QObject* parent)
    : QButtonGroup(parent), column_(std::move(column)), fallbackCode_(std::move(fallbackCode))
{
}

QRadioButton* CodeRadios::add(const QString& code, const QString& caption, QBoxLayout* into)
{
    auto* radio = new QRadioButton(caption);
    radio->setObjectName(column_ + QLatin1Char('_') + code);
    into->addWidget(radio);
    addButton(radio);
    radios_.emplace_back(code, radio);
    return radio;
}

QRadioButton* CodeRadios::radio(const QString& code) const
{
    for (const auto& [c, radio] : radios_) {
        if (c == code) return radio;
    }
    return nullptr;
}

QString CodeRadios::code() const
{
    for (const auto& [c, radio] : radios_) {
        if (radio->isChecked()) return c;
    }
    return {};
}

void CodeRadios::showCode(const QString& stored)
{
    QRadioButton* shown = radio(stored);
    (shown ? shown : radio(fallbackCode_))->setChecked(true);
}

void CodeRadios::setRadiosEnabled(bool enabled)
{
    enabled_ = enabled;
    for (const auto& entry : radios_) entry.second->setEnabled(enabled);
}

// ---- the window -------------------------------------------------------------

TForm_sjwh_xtcs::TForm_sjwh_xtcs(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_sjwh_xtcs"));
    setWindowTitle(QStringLiteral("系统参数"));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);
    TabSheet_dwxx = buildCompanyPage();
    TabSheet_rkcs = buildPurchasePage();
    TabSheet_ckcs = buildSalesPage();
    TabSheet_qtcs = buildOtherPage();
    PageControl->addTab(TabSheet_dwxx, QStringLiteral("单位信息"));
    PageControl->addTab(TabSheet_rkcs, QStringLiteral("入库参数"));
    PageControl->addTab(TabSheet_ckcs, QStringLiteral("出库参数"));
    PageControl->addTab(TabSheet_qtcs, QStringLiteral("其它参数"));

    connect(BtnSave_dwxx, &QPushButton::clicked, this, &TForm_sjwh_xtcs::BtnSave_dwxxClick);
    connect(BtnSave_rkcs, &QPushButton::clicked, this, &TForm_sjwh_xtcs::BtnSave_rkcsClick);
    connect(BtnSave_ckcs, &QPushButton::clicked, this, &TForm_sjwh_xtcs::BtnSave_ckcsClick);
    connect(BtnSave_qtcs, &QPushButton::clicked, this, &TForm_sjwh_xtcs::BtnSave_qtcsClick);
    for (QPushButton* close : {BtnClose_dwxx, BtnClose_rkcs, BtnClose_ckcs, BtnClose_qtcs})
        connect(close, &QPushButton::clicked, this, &TForm_sjwh_xtcs::reject);
    currentPage_ = PageControl->currentWidget();
    connect(PageControl, &QTabWidget::currentChanged, this, &TForm_sjwh_xtcs::PageControlChange);
    FormKeyNavigate(this);
}

void TForm_sjwh_xtcs::addButtons(QWidget* page, QBoxLayout* layout, QPushButton*& save, QPushButton*& close)
{
    const QString tail = page->objectName().mid(QStringLiteral("TabSheet").size());
    save = new QPushButton(QStringLiteral("保存[&S]"), page);
    save->setObjectName(QStringLiteral("BtnSave") + tail);
    close = new QPushButton(QStringLiteral("关闭[&E]"), page);
    close->setObjectName(QStringLiteral("BtnClose") + tail);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : {save, close}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    layout->addStretch();
    layout->addLayout(row);
}

CodeRadios* TForm_sjwh_xtcs::codeRadios(ParameterPage* page, QGroupBox* box, const char* column,
                                        std::initializer_list<RadioChoice> choices, const char* fallback,
                                        const char* initial)
{
    auto* radios = new CodeRadios(QString::fromLatin1(column), QString::fromLatin1(fallback), this);
    for (const RadioChoice& choice : choices)
        radios->add(QString::fromLatin1(choice.code), QString::fromUtf8(choice.caption), boxLayout(box));
    radios->showCode(QString::fromLatin1(initial));
    if (page) {
        page->fields.push_back({radios->column(), [radios]() -> std::optional<QVariant> { return radios->code(); },
                                [radios](const QVariant& stored) { radios->showCode(stored.toString()); }});
    }
    return radios;
}

void TForm_sjwh_xtcs::addFlag(ParameterPage& page, const QString& column, QCheckBox* box)
{
    page.fields.push_back(
        {column,
         [box]() -> std::optional<QVariant> { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
         [box](const QVariant& stored) { box->setChecked(stored.toString() == QLatin1String("1")); }});
}

void TForm_sjwh_xtcs::addText(ParameterPage& page, const QString& column, QLineEdit* edit)
{
    page.fields.push_back({column, [edit]() -> std::optional<QVariant> { return edit->text(); },
                           [edit](const QVariant& stored) { edit->setText(stored.toString()); }});
}

void TForm_sjwh_xtcs::addNumber(ParameterPage& page, const QString& column, QLineEdit* edit, const QString& name,
                                char format, int precision)
{
    page.numbers.push_back({edit, name});
    page.fields.push_back({column, [edit]() { return numberEntry(edit->text()); },
                           [edit, format, precision](const QVariant& stored) {
                               edit->setText(stored.isNull() ? QString()
                                                             : QString::number(stored.toDouble(), format, precision));
                           }});
}

QWidget* TForm_sjwh_xtcs::buildCompanyPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_dwxx"));
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    QLineEdit** edits[] = {&dwmc, &ywmc, &dwdz, &dh, &cz, &yb, &wz, &yx, &khyh, &yhzh, &sh, &zjxx};
    for (int i = 0; i < 12; ++i) {
        *edits[i] = lineEdit(kCompanyColumns[i], page);
        grid->addWidget(new QLabel(kCompanyLabels[i], page), i / 2, (i % 2) * 2);
        grid->addWidget(*edits[i], i / 2, (i % 2) * 2 + 1);
    }
    layout->addLayout(grid);
    addButtons(page, layout, BtnSave_dwxx, BtnClose_dwxx);
    return page;
}

QWidget* TForm_sjwh_xtcs::buildPurchasePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_rkcs"));
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    auto* ratios = groupBox(QStringLiteral("价格比率"), page);
    const struct {
        QLineEdit** edit;
        const char* column;
        const char* caption;
        const char* name;
    } ratioEdits[] = {
        {&bl_xsdj, "bl_xsdj", "销售单价 ＝ 进货单价 × ", "销售单价比率"},
        {&bl_ycdj, "bl_ycdj", "原厂单价 ＝ 进货单价 × ", "原厂单价比率"},
        {&bl_pfdj, "bl_pfdj", "批发单价 ＝ 进货单价 × ", "批发单价比率"},
        {&bl_dbdj, "bl_dbdj", "调拨单价 ＝ 进货单价 × ", "调拨单价比率"},
        {&bl_wbdj, "bl_wbdj", "外币单价 ＝ 进货单价 × ", "外币单价比率"},
    };
    for (const auto& r : ratioEdits) {
        const QString column = QString::fromLatin1(r.column);
        *r.edit = labelledEdit(column, QString::fromUtf8(r.caption), boxLayout(ratios));
        addNumber(purchase_, column, *r.edit, QString::fromUtf8(r.name), 'f', 2);
    }
    grid->addWidget(ratios, 0, 0, 2, 1);

    auto* match = groupBox(QStringLiteral("入库匹配标准"), page);
    addNote(match, QStringLiteral("(必选项)"));
    ppbz_pjbm = checkBox(QStringLiteral("ppbz_pjbm"), QStringLiteral("配件编码"), boxLayout(match));
    ppbz_pjmc = checkBox(QStringLiteral("ppbz_pjmc"), QStringLiteral("配件名称"), boxLayout(match));
    ppbz_cx = checkBox(QStringLiteral("ppbz_cx"), QStringLiteral("车型"), boxLayout(match));
    ppbz_cd = checkBox(QStringLiteral("ppbz_cd"), QStringLiteral("产地"), boxLayout(match));
    ppbz_ck = checkBox(QStringLiteral("ppbz_ck"), QStringLiteral("仓库"), boxLayout(match));
    ppbz_pjbm->setChecked(true);
    ppbz_pjmc->setChecked(true);
    const std::pair<MatchField, QCheckBox*> matchBoxes[] = {{MatchField::pjbm, ppbz_pjbm},
                                                            {MatchField::pjmc, ppbz_pjmc},
                                                            {MatchField::cx, ppbz_cx},
                                                            {MatchField::cd, ppbz_cd},
                                                            {MatchField::ck, ppbz_ck}};
    purchase_.fields.push_back({QStringLiteral("rkppbz"),
                                [matchBoxes]() -> std::optional<QVariant> {
                                    StockMatchTerms terms;
                                    for (const auto& [field, box] : matchBoxes) terms.set(field, box->isChecked());
                                    return stockMatchText(terms);
                                },
                                [matchBoxes](const QVariant& stored) {
                                    const StockMatchTerms named = matchFieldsNamedIn(stored.toString());
                                    for (const auto& [field, box] : matchBoxes) box->setChecked(named.contains(field));
                                }});
    grid->addWidget(match, 0, 1);

    auto* price = groupBox(QStringLiteral("入库价格标准"), page);
    addNote(price, QStringLiteral("(选定一标准后请不要随意修改)"));
    rkjgbz = codeRadios(&purchase_, price, "rkjgbz",
                        {{"JJRK", "移动加权平均"}, {"FJJRK", "非均价入库"}, {"XRWZ", "先入为主"}, {"HRWZ", "后入为主"}},
                        "FJJRK", "FJJRK");
    grid->addWidget(price, 0, 2);

    auto* audit = groupBox(QStringLiteral("入库是否审核"), page);
    rksfsh = codeRadios(&purchase_, audit, "rksfsh", {{"0", "直接审核入库"}, {"1", "先审核后入库"}}, "1", "0");
    grid->addWidget(audit, 1, 1);

    auto* focus = groupBox(QStringLiteral("入库默认焦点设置"), page);
    rkmrjdsz = codeRadios(&purchase_, focus, "rkmrjdsz", {{"M", "配件名称"}, {"B", "配件编码"}, {"K", "供应商名称"}},
                          "K", "K");
    grid->addWidget(focus, 1, 2);

    auto* print = groupBox(QStringLiteral("默认打印设置"), page);
    rk_dydj = checkBox(QStringLiteral("rk_dydj"), QStringLiteral("打印单据"), boxLayout(print));
    grid->addWidget(print, 2, 0);

    auto* source = groupBox(QStringLiteral("查询库存/属性入库"), page);
    rk_kcsxsz =
        codeRadios(&purchase_, source, "rk_kcsxsz", {{"KC", "查询库存入库"}, {"SX", "查询属性入库"}}, "KC", "KC");
    grid->addWidget(source, 2, 1);

    addFlag(purchase_, QStringLiteral("rk_dydj"), rk_dydj);
    addButtons(page, layout, BtnSave_rkcs, BtnClose_rkcs);
    return page;
}

QWidget* TForm_sjwh_xtcs::buildSalesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_ckcs"));
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    auto* quantity = groupBox(QStringLiteral("出库数量设置"), page);
    ckslsz = codeRadios(&sales_, quantity, "ckslsz", {{"N", "禁止零库存出库"}, {"Y", "允许零库存出库"}}, "N", "N");
    grid->addWidget(quantity, 0, 0);

    auto* price = groupBox(QStringLiteral("出库价格设置"), page);
    ckjgsz = codeRadios(&sales_, price, "ckjgsz", {{"Y", "低于成本价可以出库"}, {"N", "低于成本价不能出库"}}, "N", "N");
    grid->addWidget(price, 0, 1);

    auto* search = groupBox(QStringLiteral("出库查询设置"), page);
    ckcxsz = codeRadios(&sales_, search, "ckcxsz",
                        {{"0", "配件编码、名称、车型 分离查询"}, {"1", "配件编码、名称＋车型 联合查询"}}, "0", "0");
    grid->addWidget(search, 0, 2);

    auto* cost = groupBox(QStringLiteral("出库成本价设置"), page);
    cbjmm_bs = checkBox(QStringLiteral("cbjmm_bs"), QStringLiteral("使用成本价密码"), boxLayout(cost));
    cbjmm = labelledEdit(QStringLiteral("cbjmm"), QStringLiteral("成本价密码："), boxLayout(cost));
    cbjmm->setEchoMode(QLineEdit::Password);
    cbjmm->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // shown as "*"
    cbjjs = labelledEdit(QStringLiteral("cbjjs"), QStringLiteral("成本价基数："), boxLayout(cost));
    grid->addWidget(cost, 1, 0);

    auto* audit = groupBox(QStringLiteral("出库是否审核"), page);
    cksfsh = codeRadios(&sales_, audit, "cksfsh", {{"0", "直接审核出库"}, {"1", "先审核后出库"}}, "0", "0");
    grid->addWidget(audit, 1, 1);

    auto* focus = groupBox(QStringLiteral("出库默认焦点设置"), page);
    ckmrjdsz =
        codeRadios(&sales_, focus, "ckmrjdsz", {{"M", "配件名称"}, {"B", "配件编码"}, {"K", "客户名称"}}, "K", "K");
    grid->addWidget(focus, 1, 2);

    auto* print = groupBox(QStringLiteral("默认打印设置"), page);
    ck_dydj = checkBox(QStringLiteral("ck_dydj"), QStringLiteral("打印单据"), boxLayout(print));
    grid->addWidget(print, 2, 0);

    auto* warning = groupBox(QStringLiteral("出库库存警戒限设置"), page);
    ck_jjxsz = checkBox(QStringLiteral("ck_jjxsz"), QStringLiteral("使用颜色显示"), boxLayout(warning));
    grid->addWidget(warning, 2, 1);

    addFlag(sales_, QStringLiteral("cbjmm_bs"), cbjmm_bs);
    // The password is stored as its salted hash and never shown; an empty
    // entry keeps the stored one.
    sales_.fields.push_back({QStringLiteral("cbjmm"),
                             [this]() -> std::optional<QVariant> {
                                 if (cbjmm->text().isEmpty()) return std::nullopt;
                                 return hashPassword(cbjmm->text());
                             },
                             [this](const QVariant&) { cbjmm->clear(); }});
    addNumber(sales_, QStringLiteral("cbjjs"), cbjjs, QStringLiteral("成本价基数"), 'g', 15);
    addFlag(sales_, QStringLiteral("ck_dydj"), ck_dydj);
    addFlag(sales_, QStringLiteral("ck_jjxsz"), ck_jjxsz);
    addButtons(page, layout, BtnSave_ckcs, BtnClose_ckcs);
    return page;
}

QWidget* TForm_sjwh_xtcs::buildOtherPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_qtcs"));
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    auto* numbering = groupBox(QStringLiteral("单据编号设置"), page);
    addNote(numbering, QStringLiteral("(软件开始正常使用时将不能修改,请在软件使用前设置)"));
    djbhsz =
        codeRadios(nullptr, numbering, "djbhsz",
                   {{"3", "年月日 + 流水号"}, {"2", "年月 + 流水号"}, {"1", "年 + 流水号"}, {"0", "流水号"}}, "0", "3");
    grid->addWidget(numbering, 0, 0);

    auto* position = groupBox(QStringLiteral("编码/名称查询设置"), page);
    bmcxsz =
        codeRadios(&other_, position, "bmcxsz",
                   {{"S", "从起始位置查询编码"}, {"E", "从末尾位置查询编码"}, {"M", "从任意位置查询编码"}}, "M", "M");
    mccxsz =
        codeRadios(&other_, position, "mccxsz",
                   {{"S", "从起始位置查询名称"}, {"E", "从末尾位置查询名称"}, {"M", "从任意位置查询名称"}}, "M", "M");
    grid->addWidget(position, 0, 1);

    auto* exact = groupBox(QStringLiteral("精确/模糊查询设置"), page);
    jqmhsz = codeRadios(&other_, exact, "jqmhsz", {{"J", "精确查询"}, {"M", "模糊查询"}}, "M", "M");
    grid->addWidget(exact, 0, 2);

    auto* style = groupBox(QStringLiteral("打印样式设置"), page);
    dysz = codeRadios(&other_, style, "dysz", {{"TZ", "退纸打印"}, {"BG", "表格打印"}}, "BG", "BG");
    grid->addWidget(style, 1, 0);

    auto* feed = groupBox(QStringLiteral("打印退纸设置"), page);
    print_dydk = labelledEdit(QStringLiteral("print_dydk"), QStringLiteral("打印端口:"), boxLayout(feed));
    print_dydk->setText(QStringLiteral("LPT1"));
    print_zzhs = labelledEdit(QStringLiteral("print_zzhs"), QStringLiteral("走纸行数:"), boxLayout(feed));
    print_zzhs->setText(QStringLiteral("15"));
    digitsOnly(print_zzhs);
    print_tzhs = labelledEdit(QStringLiteral("print_tzhs"), QStringLiteral("退纸行数:"), boxLayout(feed));
    print_tzhs->setText(QStringLiteral("20"));
    digitsOnly(print_tzhs);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("标题大小:")));
    // Only a listed item can be chosen; a stored text of another kind is still shown.
    print_btdx = new QComboBox;
    print_btdx->setObjectName(QStringLiteral("print_btdx"));
    print_btdx->setEditable(true);
    print_btdx->setInsertPolicy(QComboBox::NoInsert);
    print_btdx->lineEdit()->setReadOnly(true);
    print_btdx->addItems({QStringLiteral("中号字体"), QStringLiteral("大号字体")});
    print_btdx->setCurrentIndex(0);
    titleRow->addWidget(print_btdx);
    boxLayout(feed)->addLayout(titleRow);
    print_tz = checkBox(QStringLiteral("print_tz"), QStringLiteral("使用退纸"), boxLayout(feed));
    print_tz->setChecked(true);
    grid->addWidget(feed, 1, 1);

    auto* preview = groupBox(QStringLiteral("打印是否预览"), page);
    printpreview = codeRadios(&other_, preview, "printpreview", {{"Y", "是"}, {"N", "否"}}, "N", "Y");
    grid->addWidget(preview, 1, 2);

    // Once business numbers exist the layout is fixed: a save leaves the
    // stored value as it is, also one that no radio stands for.
    other_.fields.push_back({djbhsz->column(),
                             [this]() -> std::optional<QVariant> {
                                 if (!djbhsz->radiosEnabled()) return std::nullopt;
                                 return djbhsz->code();
                             },
                             [this](const QVariant& stored) { djbhsz->showCode(stored.toString()); }});
    addText(other_, QStringLiteral("print_dydk"), print_dydk);
    addText(other_, QStringLiteral("print_zzhs"), print_zzhs);
    addText(other_, QStringLiteral("print_tzhs"), print_tzhs);
    other_.fields.push_back({QStringLiteral("print_btdx"),
                             [this]() -> std::optional<QVariant> { return print_btdx->currentText(); },
                             [this](const QVariant& stored) { print_btdx->setEditText(stored.toString()); }});
    addFlag(other_, QStringLiteral("print_tz"), print_tz);
    addButtons(page, layout, BtnSave_qtcs, BtnClose_qtcs);
    return page;
}

QList<QLineEdit*> TForm_sjwh_xtcs::companyEdits() const
{
    return {dwmc, ywmc, dwdz, dh, cz, yb, wz, yx, khyh, yhzh, sh, zjxx};
}

// ---- showing and loading ----------------------------------------------------

void TForm_sjwh_xtcs::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_sjwh_xtcs::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous()) activated_ = false;
}

// The window is activated when it is shown and becomes the active window;
// coming back from its own message boxes is no new activation.
bool TForm_sjwh_xtcs::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        FormActivate();
    }
    return QDialog::event(event);
}

void TForm_sjwh_xtcs::FormActivate() { PageControl->setCurrentIndex(0); }

void TForm_sjwh_xtcs::FormShow()
{
    PageControl->setCurrentIndex(0);
    dwmc->setFocus();
    try {
        loadCompany();
        Database& db = Data().Conn();
        // Once any business number exists the numbering layout stays as it is.
        const bool numbered = db.scalar(QStringLiteral("SELECT ywdh FROM VIEW_YWDH_ALL LIMIT 1")).isValid();
        djbhsz->setRadiosEnabled(!numbered);
        xtcs_fresh();
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), QStringLiteral("3"));
    }
    markLoaded(TabSheet_dwxx);
}

void TForm_sjwh_xtcs::loadCompany()
{
    Database& db = Data().Conn();
    CompanyRowId = newestTenantRowId(db, userContext(), QStringLiteral("SJWH002"));
    if (CompanyRowId == QLatin1String("0")) return;
    QStringList columns;
    for (const QString& column : kCompanyColumns) columns << column;
    const auto rows = db.rows(QStringLiteral("SELECT %1 FROM SJWH002 WHERE id = :id").arg(columns.join(QStringLiteral(", "))),
                              {{QStringLiteral("id"), CompanyRowId.toLongLong()}});
    if (rows.empty()) return;
    const QList<QLineEdit*> edits = companyEdits();
    for (int i = 0; i < edits.size(); ++i) edits[i]->setText(rows.front().value(kCompanyColumns[i]).toString());
}

void TForm_sjwh_xtcs::xtcs_fresh()
{
    loadParameters();
    // What the pages show now is what is stored (or, without a row, the defaults).
    markParameterPagesLoaded();
}

void TForm_sjwh_xtcs::loadParameters()
{
    Database& db = Data().Conn();
    ParameterRowId = newestTenantRowId(db, userContext(), QStringLiteral("SJWH003"));
    if (ParameterRowId == QLatin1String("0")) return;
    QStringList columns;
    for (const ParameterPage* page : {&purchase_, &sales_, &other_})
        for (const ParameterField& field : page->fields) columns << field.column;
    const auto rows = db.rows(QStringLiteral("SELECT %1 FROM SJWH003 WHERE id = :id").arg(columns.join(QStringLiteral(", "))),
                              {{QStringLiteral("id"), ParameterRowId.toLongLong()}});
    if (rows.empty()) return;
    for (const ParameterPage* page : {&purchase_, &sales_, &other_})
        for (const ParameterField& field : page->fields) field.show(rows.front().value(field.column));
}

// ---- saving -----------------------------------------------------------------

void TForm_sjwh_xtcs::BtnSave_dwxxClick() { saveCompany(); }

void TForm_sjwh_xtcs::BtnSave_rkcsClick() { savePurchase(); }

void TForm_sjwh_xtcs::BtnSave_ckcsClick() { saveParameters(sales_); }

void TForm_sjwh_xtcs::BtnSave_qtcsClick() { saveParameters(other_); }

bool TForm_sjwh_xtcs::saveCompany()
{
    if (dwmc->text().trimmed().isEmpty()) {
        ShowMessageKind(QStringLiteral("【单位名称】不能为空!"), QStringLiteral("1"));
        dwmc->setFocus();
        return false;
    }
    Binds values;
    const QList<QLineEdit*> edits = companyEdits();
    for (int i = 0; i < edits.size(); ++i) values.insert(kCompanyColumns[i], edits[i]->text());
    try {
        // The id is not read again: a further save in this showing inserts another row.
        writeTenantRow(Data().Conn(), userContext(), QStringLiteral("SJWH002"), CompanyRowId, values);
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), QStringLiteral("3"));
        return false;
    }
    markLoaded(TabSheet_dwxx);
    ShowMessageKind(QStringLiteral("1"), QStringLiteral("1"));
    mainWindow().xtcs_fresh();
    return true;
}

bool TForm_sjwh_xtcs::savePurchase()
{
    if (!ppbz_pjmc->isChecked()) {
        ShowMessageKind(QStringLiteral("入库匹配标准中【配件名称】为必选项!"), QStringLiteral("1"));
        return false;
    }
    return saveParameters(purchase_);
}

bool TForm_sjwh_xtcs::numbersValid(const ParameterPage& page)
{
    for (const NumberEntry& entry : page.numbers) {
        if (numberEntry(entry.edit->text())) continue;
        ShowMessageKind(QStringLiteral("【") + entry.name + QStringLiteral("】必须是数字!"), QStringLiteral("1"));
        entry.edit->setFocus();
        return false;
    }
    return true;
}

bool TForm_sjwh_xtcs::saveParameters(const ParameterPage& page)
{
    if (!numbersValid(page)) return false;
    Binds values;
    for (const ParameterField& field : page.fields) {
        if (const auto value = field.value()) values.insert(field.column, *value);
    }
    // The reload shows the saved row on all three pages: what another page
    // shows unsaved is shown again afterwards, still unsaved.
    const std::pair<const ParameterPage*, QWidget*> pages[] = {
        {&purchase_, TabSheet_rkcs}, {&sales_, TabSheet_ckcs}, {&other_, TabSheet_qtcs}};
    std::map<QWidget*, QStringList> unsaved;
    for (const auto& [other, widget] : pages)
        if (other != &page && pageChanged(widget)) unsaved[widget] = pageState(widget);
    try {
        writeTenantRow(Data().Conn(), userContext(), QStringLiteral("SJWH003"), ParameterRowId, values);
        xtcs_fresh();
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), QStringLiteral("3"));
        return false;
    }
    for (const auto& [widget, state] : unsaved) showPageState(widget, state);
    ShowMessageKind(QStringLiteral("1"), QStringLiteral("1"));
    mainWindow().xtcs_fresh();
    return true;
}

bool TForm_sjwh_xtcs::savePage(QWidget* page)
{
    if (page == TabSheet_dwxx) return saveCompany();
    if (page == TabSheet_rkcs) return savePurchase();
    return saveParameters(page == TabSheet_ckcs ? sales_ : other_);
}

// ---- changes not saved ----------------------------------------------------------

void TForm_sjwh_xtcs::markLoaded(QWidget* page) { loaded_[page] = pageState(page); }

void TForm_sjwh_xtcs::markParameterPagesLoaded()
{
    for (QWidget* page : {TabSheet_rkcs, TabSheet_ckcs, TabSheet_qtcs}) markLoaded(page);
}

bool TForm_sjwh_xtcs::pageChanged(QWidget* page) const
{
    const auto loaded = loaded_.find(page);
    return loaded != loaded_.end() && loaded->second != pageState(page);
}

bool TForm_sjwh_xtcs::settleChanges(QWidget* page)
{
    if (!pageChanged(page)) return true;
    const QString question = QStringLiteral("【") + PageControl->tabText(PageControl->indexOf(page))
                             + QStringLiteral("】的修改尚未保存,是否保存?");
    switch (Platform::instance().message(
        {userContext().MessageCaption, question, MessageIcon::Question, MessageButtons::YesNoCancel})) {
    case MessageAnswer::Yes: return savePage(page);
    case MessageAnswer::No: showPageState(page, loaded_[page]); return true;
    default: return false;
    }
}

// Leaving a page settles its changes first; staying turns the page control back.
void TForm_sjwh_xtcs::PageControlChange(int index)
{
    QWidget* entered = PageControl->widget(index);
    if (turningBack_ || entered == currentPage_) return;
    if (currentPage_ && !settleChanges(currentPage_)) {
        turningBack_ = true;
        PageControl->setCurrentWidget(currentPage_);
        turningBack_ = false;
        return;
    }
    currentPage_ = entered;
}

void TForm_sjwh_xtcs::reject()
{
    // The page on view first, then any other page that holds changes.
    QList<QWidget*> pages{currentPage_};
    for (QWidget* page : {TabSheet_dwxx, TabSheet_rkcs, TabSheet_ckcs, TabSheet_qtcs})
        if (page != currentPage_) pages << page;
    for (QWidget* page : pages) {
        if (!page || !pageChanged(page)) continue;
        turningBack_ = true;
        PageControl->setCurrentWidget(page);
        turningBack_ = false;
        currentPage_ = page;
        if (!settleChanges(page)) return;
    }
    QDialog::reject();
}

}  // namespace axle
