#include "common/LookupList.h"

#include "common/LikePattern.h"
#include "common/Messages.h"
#include "common/PartSearch.h"
#include "common/StockTextIndex.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "platform/EngineErrors.h"

#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace axle {

namespace {

struct SourceRow {
    const char* key;
    const char* host;
    const char* edit;
    const char* field;
    const char* table;
};

// Caller key, receiving window and edit, listed column and table.
constexpr SourceRow kSources[] = {
    {"jcda_pjzldy", "TForm_jcda_pjzldy", "pjmc", "pjmc", "JCDA001"},
    {"XS_JJ_GYSMC", "TForm_xsgl_xsd_jj", "gysmc", "mc", "KHGL002"},
    {"BJ_JJ_GYSMC", "TForm_xsgl_bjd_jj", "gysmc", "mc", "KHGL002"},
    {"DB_JJ_GYSMC", "TForm_xsgl_dbd_jj", "gysmc", "mc", "KHGL002"},
    {"crkdzd_mc", "TForm_tjbb_crkdzd", "mc", "mc", "KHGL001"},
    {"rklscx_gysmc", "TForm_jhgl_rklscx", "gysmc", "mc", "KHGL002"},
    {"rklscx_gysmc_mx", "TForm_jhgl_rklscx", "gysmc_mx", "mc", "KHGL002"},
    {"rklscx_pjmc", "TForm_jhgl_rklscx", "pjmc", "pjmc", "KCGL001"},
    {"rklscx_dsh_gysmc", "TForm_jhgl_rklscx_dsh", "gysmc", "mc", "KHGL002"},
    {"rklscx_zc_gysmc", "TForm_jhgl_rklscx_zc", "gysmc", "mc", "KHGL002"},
    {"dhlscx_gysmc", "TForm_jhgl_dhlscx", "gysmc", "mc", "KHGL002"},
    {"dhlscx_pjmc", "TForm_jhgl_dhlscx", "pjmc", "pjmc", "KCGL001"},
    {"dhlscx_gysmc_mx", "TForm_jhgl_dhlscx", "gysmc_mx", "mc", "KHGL002"},
    {"rkcwsh_gysmc", "TForm_zwgl_rkcwsh", "gysmc", "mc", "KHGL002"},
    {"yfkjs_gysmc", "TForm_zwgl_yfkjs", "gysmc", "mc", "KHGL002"},
    {"hfklscx_gysmc", "TForm_zwgl_yfklscx", "gysmc", "mc", "KHGL002"},
    {"rktjbb_gysmc", "TForm_tjbb_rktjbb", "gysmc", "mc", "KHGL002"},
    {"rktjbb_pjmc", "TForm_tjbb_rktjbb", "pjmc", "pjmc", "KCGL001"},
    {"rktjbb_gysmc_mx", "TForm_tjbb_rktjbb", "gysmc_mx", "mc", "KHGL002"},
    {"gysda_gysmc", "TForm_khgl_gysda", "mc", "mc", "KHGL002"},
    {"qcyfkdj_gysmc", "TForm_jcda_qcyfkdj", "gysmc", "mc", "KHGL002"},
    {"qcyfkdj_search_gysmc", "TForm_jcda_qcyfkdj_search", "gysmc", "mc", "KHGL002"},
    {"xslscx_khmc", "TForm_xsgl_xslscx", "khmc", "mc", "KHGL001"},
    {"xslscx_pjmc", "TForm_xsgl_xslscx", "pjmc", "pjmc", "KCGL001"},
    {"xslscx_khmc_mx", "TForm_xsgl_xslscx", "khmc_mx", "mc", "KHGL001"},
    {"xslscx_zc_khmc", "TForm_xsgl_xslscx_zc", "khmc", "mc", "KHGL001"},
    {"xslscx_dsh_khmc", "TForm_xsgl_xslscx_dsh", "khmc", "mc", "KHGL001"},
    {"bjlscx_khmc", "TForm_xsgl_bjlscx", "khmc", "mc", "KHGL001"},
    {"bjlscx_pjmc", "TForm_xsgl_bjlscx", "pjmc", "pjmc", "KCGL001"},
    {"bjlscx_khmc_mx", "TForm_xsgl_bjlscx", "khmc_mx", "mc", "KHGL001"},
    {"xszkcx_khmc", "TForm_xsgl_xszkcx", "khmc", "mc", "KHGL001"},
    {"pjjrcx_pjmc", "TForm_xsgl_pjjrcx", "pjmc", "pjmc", "KCGL001"},
    {"pjjccx_pjmc", "TForm_xsgl_pjjccx", "pjmc", "pjmc", "KCGL001"},
    {"jjcl_gysmc", "TForm_xsgl_jjcl", "gysmc", "mc", "KHGL002"},
    {"jjcl_pjmc", "TForm_xsgl_jjcl", "pjmc", "pjmc", "KCGL001"},
    {"xscwsh_khmc", "TForm_zwgl_xscwsh", "khmc", "mc", "KHGL001"},
    {"yskjs_khmc", "TForm_zwgl_yskjs", "khmc", "mc", "KHGL001"},
    {"ysklscx_khmc", "TForm_zwgl_ysklscx", "khmc", "mc", "KHGL001"},
    {"xstjbb_khmc", "TForm_tjbb_xstjbb", "khmc", "mc", "KHGL001"},
    {"xstjbb_pjmc", "TForm_tjbb_xstjbb", "pjmc", "pjmc", "KCGL001"},
    {"xstjbb_khmc_mx", "TForm_tjbb_xstjbb", "khmc_mx", "mc", "KHGL001"},
    {"khda_khmc", "TForm_khgl_khda", "mc", "mc", "KHGL001"},
    {"qcyskdj_khmc", "TForm_jcda_qcyskdj", "khmc", "mc", "KHGL001"},
    {"qcyskdj_search_khmc", "TForm_jcda_qcyskdj_search", "khmc", "mc", "KHGL001"},
    {"qckcda_search", "TForm_jcda_qckcda_search", "pjmc", "pjmc", "KCGL001"},
    {"kcxg_pjmc", "TForm_kcgl_kcxg", "pjmc", "pjmc", "KCGL001"},
    {"kccx_pjmc", "TForm_kcgl_kccx", "pjmc", "pjmc", "KCGL001"},
};

QHash<QString, QPointer<QLineEdit>>& registry()
{
    static QHash<QString, QPointer<QLineEdit>> edits;
    return edits;
}

QPointer<TForm_search_grid>& sharedList()
{
    static QPointer<TForm_search_grid> list;
    return list;
}

// The lookup that waits for the event loop: the newest edit whose text
// changed. Keys typed while a lookup runs change the text before the next
// one starts, so only the last of them is looked up.
struct PendingLookup {
    QPointer<QLineEdit> edit;
    QString key;
    bool posted = false;
};

PendingLookup& pendingLookup()
{
    static PendingLookup pending;
    return pending;
}

void runPendingLookup()
{
    PendingLookup& pending = pendingLookup();
    pending.posted = false;
    const QPointer<QLineEdit> edit = std::exchange(pending.edit, nullptr);
    if (!edit || !edit->window()->isVisible()) return;
    try {
        ShowLookupList(edit, pending.key);
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), QStringLiteral("3"));
    }
}

void requestLookup(QLineEdit* edit, const QString& key)
{
    PendingLookup& pending = pendingLookup();
    pending.edit = edit;
    pending.key = key;
    if (pending.posted) return;
    pending.posted = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &runPendingLookup, Qt::QueuedConnection);
}

// Is the window of the class the key names (namespaces aside)?
bool isWindowOfClass(const QWidget* window, const QString& host)
{
    const QString className = QString::fromLatin1(window->metaObject()->className());
    return className == host || className.endsWith(QStringLiteral("::") + host);
}

// The host protocol of one registered edit: its changes drive the list, Down
// moves into the list, the host's Esc hides a visible list first, and hiding
// the host closes the list.
class LookupEditDriver : public QObject {
public:
    LookupEditDriver(const QString& key, QLineEdit* edit) : QObject(edit), key_(key), edit_(edit), host_(edit->window())
    {
        connect(edit, &QLineEdit::textChanged, this, [this] { textChanged(); });
        edit->installEventFilter(this);
        host_->installEventFilter(this);
    }

    ~LookupEditDriver() override
    {
        if (host_) host_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        TForm_search_grid* list = ownList();
        if (!list) return false;
        if (watched == edit_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && list->isVisible()) {
            list->focusGrid();
            return true;
        }
        if (watched == host_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && list->isVisible()) {
            closeLookupList();
            return true;
        }
        if (watched == host_ && event->type() == QEvent::Hide) closeLookupList();
        return false;
    }

private:
    TForm_search_grid* ownList() const
    {
        TForm_search_grid* list = currentLookupList();
        return list && list->parentWidget() == host_ ? list : nullptr;
    }

    void textChanged() { requestLookup(edit_, key_); }

    QString key_;
    QPointer<QLineEdit> edit_;
    QPointer<QWidget> host_;
};

}  // namespace

const std::vector<LookupSource>& lookupSources()
{
    static const std::vector<LookupSource> sources = [] {
        std::vector<LookupSource> all;
        for (const SourceRow& row : kSources)
            all.push_back({QString::fromLatin1(row.key), QString::fromLatin1(row.host), QString::fromLatin1(row.edit),
                           QString::fromLatin1(row.field), QString::fromLatin1(row.table)});
        return all;
    }();
    return sources;
}

const LookupSource* lookupSource(const QString& callerKey)
{
    for (const LookupSource& source : lookupSources())
        if (source.key == callerKey) return &source;
    return nullptr;
}

namespace {

// The rows of the table, as it holds them, that a lookup tests first.
constexpr int kWalkedRows = 2048;
// The rows holding the text whose values a lookup takes before it reads all.
constexpr int kCandidateRows = 2048;

QStringList readValues(Database& db, const QString& sql, const Binds& binds, const QString& field)
{
    QStringList values;
    for (const Row& row : db.rows(sql, binds)) values << row.value(field).toString();
    return values;
}

}  // namespace

QStringList lookupValues(Database& db, const QString& tenant, const QString& callerKey, const QString& text, int limit)
{
    const LookupSource* source = lookupSource(callerKey);
    if (!source || text.isEmpty() || limit <= 0) return {};
    const QString& field = source->field;
    const QStringList columns{field, field + QStringLiteral("_jm"), field + QStringLiteral("_wbjm")};
    const QString like = QStringLiteral(" LIKE lower(:text)") + likeEscape();
    QStringList tests;
    for (const QString& column : columns) tests << QStringLiteral("lower(%1)%2").arg(column, like);
    const QString matches = QStringLiteral("(") + tests.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    Binds binds{{QStringLiteral("tenant"), tenant}, {QStringLiteral("text"), containsLikePattern(text)},
                {QStringLiteral("limit"), limit}};
    // A text found in many rows fills the list from the first rows the
    // table holds, in a bounded time, where the text index would read every
    // row that holds it.
    const QStringList walked = readValues(
        db,
        QStringLiteral("SELECT DISTINCT %1 FROM (SELECT %2 FROM %3 WHERE SOFT_ZFDMC = :tenant LIMIT %4) walked "
                       "WHERE %5 LIMIT :limit")
            .arg(field, columns.join(QStringLiteral(", ")), source->table, QString::number(kWalkedRows), matches),
        binds, field);
    if (walked.size() >= limit) return walked;
    // Else the rows that hold it, through the text index: PostgreSQL's
    // trigram indexes serve lower(column) LIKE, SQLite's FTS table narrows
    // the rows beside it. First a bounded set of them, whose values most
    // often fill the list: a DISTINCT over all of them walks the value's
    // index in order on PostgreSQL, testing row after row. All of them only
    // when that set was full and still gave too few values.
    const QString prefilter = textPrefilter(db.engine(), source->table, columns, text, QStringLiteral("fts"), binds);
    const QString found = QStringLiteral("FROM %1 WHERE SOFT_ZFDMC = :tenant AND %2%3").arg(source->table, matches, prefilter);
    const QStringList candidates =
        readValues(db, QStringLiteral("SELECT %1 %2 LIMIT %3").arg(field, found, QString::number(kCandidateRows)), binds, field);
    QStringList values;
    for (const QString& value : candidates) {
        if (values.size() >= limit) break;
        if (!values.contains(value)) values << value;
    }
    if (values.size() >= limit || candidates.size() < kCandidateRows) return values;
    return readValues(db, QStringLiteral("SELECT DISTINCT %1 %2 LIMIT :limit").arg(field, found), binds, field);
}

// ---- registry ----------------------------------------------------------------

LookupTargets::Guard::~Guard() { release(); }

LookupTargets::Guard::Guard(Guard&& other) noexcept
    : key_(std::move(other.key_)), edit_(std::move(other.edit_)), driver_(std::move(other.driver_))
{
    other.key_.clear();
}

LookupTargets::Guard& LookupTargets::Guard::operator=(Guard&& other) noexcept
{
    if (this != &other) {
        release();
        key_ = std::move(other.key_);
        edit_ = std::move(other.edit_);
        driver_ = std::move(other.driver_);
        other.key_.clear();
    }
    return *this;
}

void LookupTargets::Guard::release()
{
    if (key_.isEmpty()) return;
    auto& edits = registry();
    const auto it = edits.find(key_);
    if (it != edits.end() && it.value() == edit_) edits.erase(it);
    delete driver_.data();
    key_.clear();
}

LookupTargets::Guard LookupTargets::attach(const QString& callerKey, QLineEdit* edit)
{
    Guard guard;
    const LookupSource* source = lookupSource(callerKey);
    if (!source || !edit || edit->objectName() != source->edit || !isWindowOfClass(edit->window(), source->host)) {
        qWarning("lookup key %s: not the edit it names", qPrintable(callerKey));
        return guard;
    }
    registry().insert(callerKey, edit);
    guard.key_ = callerKey;
    guard.edit_ = edit;
    guard.driver_ = new LookupEditDriver(callerKey, edit);
    return guard;
}

QLineEdit* LookupTargets::openTarget(const QString& callerKey)
{
    QLineEdit* edit = registry().value(callerKey);
    return edit && edit->window()->isVisible() ? edit : nullptr;
}

// ---- the list window -----------------------------------------------------------

TForm_search_grid::TForm_search_grid(QWidget* host)
    : QDialog(host, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form_search_grid"));
    setWindowTitle(QStringLiteral("查询"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(316, 190);
    Grid = new QTableWidget(0, 1, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Grid);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { GridDblClick(); });
    Grid->installEventFilter(this);
}

int TForm_search_grid::rowsOnScreen() const
{
    ensurePolished();  // the style's row height, before the list was first shown
    const int rowHeight = std::max(1, Grid->verticalHeader()->defaultSectionSize());
    const int inside = height() - 2 * Grid->frameWidth();
    return std::max(1, (inside + rowHeight - 1) / rowHeight);
}

QStringList TForm_search_grid::values() const
{
    QStringList all;
    for (int row = 0; row < Grid->rowCount(); ++row) all << Grid->item(row, 0)->text();
    return all;
}

void TForm_search_grid::showUnder(QLineEdit* edit, const QString& field, const QString& callerKey,
                                  const QStringList& values)
{
    field_ = field;
    callerKey_ = callerKey;
    Grid->setRowCount(0);
    Grid->setRowCount(int(values.size()));
    for (int row = 0; row < values.size(); ++row) Grid->setItem(row, 0, new QTableWidgetItem(values[row]));
    Grid->setCurrentCell(0, 0);
    move(edit->mapToGlobal(QPoint(0, edit->height())));
    show();
    edit->activateWindow();
    edit->setFocus();
}

void TForm_search_grid::focusGrid()
{
    activateWindow();
    Grid->setFocus();
}

void TForm_search_grid::GridDblClick()
{
    if (Grid->rowCount() == 0) return;
    const int row = Grid->currentRow() < 0 ? 0 : Grid->currentRow();
    const QString value = Grid->item(row, 0)->text();
    QPointer<QLineEdit> target = LookupTargets::openTarget(callerKey_);
    if (target) target->setText(value);
    // Setting the text lists again, perhaps in a list of the target's own.
    hide();
    closeLookupList();
    if (target) {
        target->activateWindow();
        target->setFocus();
    }
}

bool TForm_search_grid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GridDblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the shared list -------------------------------------------------------------

TForm_search_grid* currentLookupList() { return sharedList().data(); }

bool lookupListVisible() { return currentLookupList() && currentLookupList()->isVisible(); }

void closeLookupList()
{
    pendingLookup().edit = nullptr;
    if (currentLookupList()) currentLookupList()->hide();
}

void ShowLookupList(QLineEdit* edit, const QString& callerKey)
{
    const LookupSource* source = lookupSource(callerKey);
    if (!source || edit->text().isEmpty()) {
        closeLookupList();
        return;
    }
    // The list is a window of the host, so that it takes input while the host
    // is modal; a host of its own gets a fresh one.
    QPointer<TForm_search_grid>& list = sharedList();
    QWidget* host = edit->window();
    std::unique_ptr<TForm_search_grid> fresh;
    if (!list || list->parentWidget() != host) fresh = std::make_unique<TForm_search_grid>(host);
    TForm_search_grid* shown = fresh ? fresh.get() : list.data();
    const QStringList values =
        lookupValues(Data().Conn(), userContext().TenantCode, callerKey, edit->text(), shown->rowsOnScreen());
    if (fresh) {
        if (list) {
            list->hide();
            list->deleteLater();
        }
        list = fresh.release();
    }
    if (values.isEmpty()) {
        closeLookupList();
        return;
    }
    list->showUnder(edit, source->field, callerKey, values);
}

}  // namespace axle
