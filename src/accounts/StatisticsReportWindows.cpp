#include "accounts/StatisticsReportWindows.h"

#include "common/GridRoutines.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListPrint.h"
#include "common/ListWindowKit.h"
#include "common/SearchCondition.h"
#include "platform/Platform.h"
#include "platform/ReportRenderer.h"
#include "common/Settings.h"
#include "common/Messages.h"
#include "vouchers/VoucherListParts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

const QString kMoney = u"0.00"_s;
const QString kDifference = u"差额(销售欠款－入库欠款) : "_s;

bool hasRows(const DataGrid& grid) { return grid.isOpen() && grid.recordCount() > 0; }

QList<GridColumn> statementColumns(const QString& partner, const QString& partnerCaption, const QString& owed,
                                   const QString& owedCaption, const QString& paid, const QString& paidCaption)
{
    return {{u"ywrq"_s, u"业务日期"_s, true, 90},
            {u"ywdh"_s, u"业务单号"_s, true, 130},
            {partner, partnerCaption, true, 160},
            {u"fkfs"_s, u"付款方式"_s},
            {u"fplx"_s, u"发票类型"_s},
            {owed, owedCaption, true, 90, kMoney, true},
            {paid, paidCaption, true, 90, kMoney, true},
            {u"sqje"_s, u"尚欠金额"_s, true, 90, kMoney, true},
            {u"bz"_s, u"备注"_s, true, 140}};
}

}  // namespace

// ---- common frame

StatisticsReportWindow::StatisticsReportWindow(const QString& className, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(className);
    setWindowTitle(caption);
    resize(900, 600);
    new QVBoxLayout(this);
}

void StatisticsReportWindow::addDates()
{
    auto* row = new QGridLayout;
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    std::tie(rq1_bs, rq1, rq2_bs, rq2) = vouchers::placeTickedDates(row, 0, this, u"rq1"_s, u"rq2"_s);
    rq2_bs->setText(u"日期至:"_s);
    vouchers::resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
}

HistoryDates StatisticsReportWindow::dates() const { return vouchers::tickedDates(rq1_bs, rq1, rq2_bs, rq2); }

void StatisticsReportWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && queryButton_) {
        queryButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- partner statement

TForm_tjbb_crkdzd::TForm_tjbb_crkdzd(QWidget* parent)
    : StatisticsReportWindow(u"TForm_tjbb_crkdzd"_s, u"出入库对帐单"_s, parent)
{
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    top->addWidget(new QLabel(u"客户/供应商:"_s, this));
    mc = makeLineEdit(this, u"mc"_s);
    top->addWidget(mc);
    top->addWidget(vouchers::matchRadioBox(this, u"R"_s, &R_jq, &R_mh));
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    Btn_2 = makeButton(this, u"导出销售单"_s, u"Btn_2"_s);
    Btn_3 = makeButton(this, u"导出入库单"_s, u"Btn_3"_s);
    for (QPushButton* b : {Btn_cx, Btn_2, Btn_3}) top->addWidget(b);
    addDates();
    GridEh_xs = vouchers::makeStripedGrid(
        this, u"GridEh_xs"_s,
        statementColumns(u"khmc"_s, u"客户名称"_s, u"ysje"_s, u"应收金额"_s, u"yisje"_s, u"己收金额"_s));
    GridEh_rk = vouchers::makeStripedGrid(
        this, u"GridEh_rk"_s,
        statementColumns(u"gysmc"_s, u"供应商名称"_s, u"yfje"_s, u"应付金额"_s, u"sfje"_s, u"己付金额"_s));
    layout->addWidget(GridEh_xs, 1);
    layout->addWidget(GridEh_rk, 1);
    L_ce = new QLabel(kDifference + u"￥0.00"_s, this);
    L_ce->setObjectName(u"L_ce"_s);
    layout->addWidget(L_ce);
    // The lists' footers read their sums on a connection of their own; the
    // difference follows them.
    for (DataGrid* grid : {GridEh_xs, GridEh_rk})
        connect(grid, &DataGrid::footerShown, this, &TForm_tjbb_crkdzd::showDifference);
    queryButton_ = Btn_cx;
    connect(Btn_cx, &QPushButton::clicked, this, &TForm_tjbb_crkdzd::Btn_cxClick);
    connect(Btn_2, &QPushButton::clicked, this, [this] { if (hasRows(*GridEh_xs)) ExportGridToFile(*GridEh_xs, this); });
    connect(Btn_3, &QPushButton::clicked, this, [this] { if (hasRows(*GridEh_rk)) ExportGridToFile(*GridEh_rk, this); });
}

void TForm_tjbb_crkdzd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_tjbb_crkdzd::FormShow()
{
    if (!lookup_.attached()) lookup_ = LookupTargets::attach(u"crkdzd_mc"_s, mc);
    vouchers::resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
    (exactSearchPreset(userContext().Parameters) ? R_jq : R_mh)->setChecked(true);
}

TForm_tjbb_crkdzd::~TForm_tjbb_crkdzd() = default;

void TForm_tjbb_crkdzd::Btn_cxClick()
{
    const StatementQueries q = partnerStatementQueries(userContext(), mc->text(), R_jq->isChecked(), dates());
    // Set before the statements run: a footer read with the first page comes at once.
    awaitedFooters_ = 2;
    L_ce->setText(kDifference + u"统计中…"_s);
    const bool ran = runShowingErrors([&] {
        GridEh_xs->setQuery(Data().Conn(), q.sales.text, q.sales.binds);
        GridEh_rk->setQuery(Data().Conn(), q.purchases.text, q.purchases.binds);
    });
    if (!ran) {
        awaitedFooters_ = 0;
        L_ce->setText(kDifference);
    }
}

void TForm_tjbb_crkdzd::waitForDifference()
{
    // Waiting for the counts brings the footers, and with them the difference.
    if (awaitedFooters_ == 0) return;
    GridEh_xs->recordCount();
    GridEh_rk->recordCount();
}

// Once both footers of the statement have come: the difference of their
// amounts owed, or the failure of either.
void TForm_tjbb_crkdzd::showDifference()
{
    if (awaitedFooters_ == 0 || --awaitedFooters_ > 0) return;
    const int owed = GridEh_xs->columnOf(u"sqje"_s);
    const QVariant sales = GridEh_xs->footerSum(owed), purchases = GridEh_rk->footerSum(owed);
    if (!sales.isValid() || !purchases.isValid()) {
        L_ce->setText(kDifference);
        ShowMessageKind(sales.isValid() ? GridEh_rk->footerError() : GridEh_xs->footerError(), u"3"_s);
        return;
    }
    L_ce->setText(kDifference + (Money::fromVariant(sales) - Money::fromVariant(purchases)).yuan());
}

// ---- stock value

TForm_tjbb_kczzc::TForm_tjbb_kczzc(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TForm_tjbb_kczzc"_s);
    setWindowTitle(u"库存总资产"_s);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(u"库存总资产:"_s, this));
    L_zzc = new QLabel(this);
    L_zzc->setObjectName(u"L_zzc"_s);
    layout->addWidget(L_zzc);
}

void TForm_tjbb_kczzc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_tjbb_kczzc::FormShow()
{
    runShowingErrors([this] {
        // Grouped, two decimals, no mark.
        const QString value = stockValue(Data().Conn(), userContext()).yuan(true).remove(u'￥');
        L_zzc->setText(value + u"(人民币)"_s);
    });
}

// ---- cash journal

TForm_tjbb_zjlsz::TForm_tjbb_zjlsz(QWidget* parent) : StatisticsReportWindow(u"TForm_tjbb_zjlsz"_s, u"资金流水帐"_s, parent)
{
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    addDates();
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    Btn_tj = makeButton(this, u"统计[F1]"_s, u"Btn_tj"_s);
    RzBitBtn1 = makeButton(this, u"打印[&P]"_s, u"RzBitBtn1"_s);
    buttons->addStretch();
    buttons->addWidget(Btn_tj);
    buttons->addWidget(RzBitBtn1);
    RzMemo = new QPlainTextEdit(this);
    RzMemo->setObjectName(u"RzMemo"_s);
    RzMemo->setReadOnly(true);
    RzMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The journal's columns are padded by GBK width: a fixed-width face whose
    // Chinese characters are two Latin ones wide keeps them straight.
    QFont columns(u"WenQuanYi Zen Hei Mono"_s);
    columns.setStyleHint(QFont::TypeWriter);
    columns.setFixedPitch(true);
    RzMemo->setFont(columns);
    layout->addWidget(RzMemo, 1);
    queryButton_ = Btn_tj;
    connect(Btn_tj, &QPushButton::clicked, this, &TForm_tjbb_zjlsz::Btn_tjClick);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TForm_tjbb_zjlsz::RzBitBtn1Click);
}

void TForm_tjbb_zjlsz::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// A run without changes covers today.
void TForm_tjbb_zjlsz::FormShow()
{
    const QDate today = Platform::instance().today();
    rq1->setDate(today);
    rq1_bs->setChecked(true);
    rq2->setDate(today);
    rq2_bs->setChecked(false);
}

void TForm_tjbb_zjlsz::Btn_tjClick()
{
    RzMemo->clear();
    runShowingErrors([this] {
        journal_ = cashJournal(Data().Conn(), userContext(), dates());
        RzMemo->setPlainText(journal_->text);
    });
}

void TForm_tjbb_zjlsz::RzBitBtn1Click()
{
    if (!journal_) return;
    const UserContext& context = userContext();
    ReportData data;
    data.parameters = companyReportParameters(context.Company);
    const char* const sums[] = {"sys_xs_je", "sys_rk_je", "sys_sr_je", "sys_zc_je"};
    for (std::size_t i = 0; i < journal_->sums.size(); ++i)
        data.parameters.insert(QString::fromLatin1(sums[i]), journal_->sums[i].yuan());
    data.parameters.insert(u"sys_lr"_s, journal_->profit().yuan());
    const char* const names[] = {"gr_xs", "gr_rk", "gr_sr", "gr_zc"};
    printTemplateList(u"zjlsz.grf"_s, data, [&](const ReportProgress& progress) {
        const qint64 sections = qint64(journal_->sections.size());
        for (qint64 i = 0; i < sections; ++i) {
            if (!progress(i, sections)) return false;
            ReportData& part = data.subReport(QString::fromLatin1(names[i]));
            const auto& section = journal_->sections[std::size_t(i)];
            if (!runShowingErrors([&] {
                    for (Row& row : Data().Conn().rows(section.text, section.binds))
                        part.rows.push_back(std::move(row));
                }))
                return false;
        }
        return true;
    });
}

// ---- rankings

RankingWindow::RankingWindow(const QString& className, const QString& caption, const QString& templateName,
                             QWidget* parent)
    : StatisticsReportWindow(className, caption, parent), template_(templateName)
{
    addDates();
    auto* buttons = new QHBoxLayout;
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    Btn_dc = makeButton(this, u"导出[&X]"_s, u"Btn_dc"_s);
    RzBitBtn1 = makeButton(this, u"打印[&P]"_s, u"RzBitBtn1"_s);
    buttons->addStretch();
    for (QPushButton* b : {Btn_cx, Btn_dc, RzBitBtn1}) buttons->addWidget(b);
    queryButton_ = Btn_cx;
    connect(Btn_cx, &QPushButton::clicked, this, &RankingWindow::Btn_cxClick);
    connect(Btn_dc, &QPushButton::clicked, this, &RankingWindow::Btn_dcClick);
    connect(RzBitBtn1, &QPushButton::clicked, this, &RankingWindow::RzBitBtn1Click);
}

void RankingWindow::addGrid(DataGrid* grid)
{
    grid_ = grid;
    static_cast<QVBoxLayout*>(layout())->addWidget(grid, 1);
}

void RankingWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void RankingWindow::FormShow() { vouchers::resetTickedDates(rq1_bs, rq1, rq2_bs, rq2); }

void RankingWindow::Btn_cxClick()
{
    const BoundCondition q = rankingQuery();
    runShowingErrors([&] { grid_->setQuery(Data().Conn(), q.text, q.binds); });
}

void RankingWindow::Btn_dcClick()
{
    if (hasRows(*grid_)) ExportGridToFile(*grid_, this);
}

void RankingWindow::RzBitBtn1Click() { printGridList(template_, *grid_); }

TForm_tjbb_khphb::TForm_tjbb_khphb(QWidget* parent)
    : RankingWindow(u"TForm_tjbb_khphb"_s, u"客户排行榜"_s, u"khphb.grf"_s, parent)
{
    GridEh_khph = vouchers::makeStripedGrid(
        this, u"GridEh_khph"_s, {{u"khmc"_s, u"客户名称"_s, true, 220}, {u"xsje"_s, u"总计金额"_s, true, 120, kMoney}});
    addGrid(GridEh_khph);
}

BoundCondition TForm_tjbb_khphb::rankingQuery() { return customerRankingQuery(userContext(), dates()); }

TForm_tjbb_pjphb::TForm_tjbb_pjphb(QWidget* parent)
    : RankingWindow(u"TForm_tjbb_pjphb"_s, u"销售配件排行榜"_s, u"pjphb.grf"_s, parent)
{
    auto* boxes = new QHBoxLayout;
    static_cast<QVBoxLayout*>(layout())->addLayout(boxes);
    pjbm = makeCheckBox(this, u"编码"_s, u"pjbm"_s);
    pjmc = makeCheckBox(this, u"名称"_s, u"pjmc"_s);
    cx = makeCheckBox(this, u"车型"_s, u"cx"_s);
    cd = makeCheckBox(this, u"产地"_s, u"cd"_s);
    ck = makeCheckBox(this, u"仓库"_s, u"ck"_s);
    for (QCheckBox* box : {pjbm, pjmc, cx, cd, ck}) {
        box->setChecked(true);
        boxes->addWidget(box);
    }
    pjbm->setEnabled(false);
    pjmc->setEnabled(false);
    boxes->addStretch();
    GridEh_pjph = vouchers::makeStripedGrid(this, u"GridEh_pjph"_s,
                                              {{u"pjbm"_s, u"配件编码"_s, true, 100},
                                               {u"pjmc"_s, u"配件名称"_s, true, 140},
                                               {u"cx"_s, u"车型"_s},
                                               {u"cd"_s, u"产地"_s},
                                               {u"ck"_s, u"仓库"_s},
                                               {u"sl"_s, u"数量"_s, true, 60},
                                               {u"xsdj"_s, u"销售平均单价"_s, true, 90, kMoney},
                                               {u"xsje"_s, u"销售总金额"_s, true, 90, kMoney},
                                               {u"jhdj"_s, u"进货平均单价"_s, true, 90, kMoney},
                                               {u"jhje"_s, u"进货总金额"_s, true, 90, kMoney},
                                               {u"lr"_s, u"利润"_s, true, 90, kMoney}});
    addGrid(GridEh_pjph);
}

PartGrouping TForm_tjbb_pjphb::check_tj()
{
    const PartGrouping grouping{cx->isChecked(), cd->isChecked(), ck->isChecked()};
    const std::pair<const char*, bool> shown[] = {{"cx", grouping.cx}, {"cd", grouping.cd}, {"ck", grouping.ck}};
    for (const auto& [field, visible] : shown)
        GridEh_pjph->setColumnVisible(GridEh_pjph->columnOf(QString::fromLatin1(field)), visible);
    return grouping;
}

BoundCondition TForm_tjbb_pjphb::rankingQuery() { return partRankingQuery(userContext(), check_tj(), dates()); }

}  // namespace axle::accounts
