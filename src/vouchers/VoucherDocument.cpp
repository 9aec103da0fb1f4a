#include "vouchers/VoucherDocument.h"

#include "platform/ReadBatch.h"
#include "schema/VoucherOpenLock.h"
#include "vouchers/ReturnLineParts.h"

#include <algorithm>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

VoucherDocument::VoucherDocument(Database& db, const UserContext& context, const VoucherKindRules& rules,
                                 VoucherHeader header)
    : VoucherDocument(db, context, rules, std::move(header), FreshNumber{})
{
    reload();
}

VoucherDocument::VoucherDocument(Database& db, const UserContext& context, const VoucherKindRules& rules,
                                 VoucherHeader header, FreshNumber)
    : db_(db), context_(context), rules_(rules), header_(std::move(header))
{
}

const DocumentLine* VoucherDocument::line(qint64 id) const
{
    const auto found = std::find_if(lines_.begin(), lines_.end(), [id](const DocumentLine& l) { return l.id == id; });
    return found == lines_.end() ? nullptr : &*found;
}

Money VoucherDocument::total() const
{
    Money sum;
    for (const DocumentLine& l : lines_) sum += l.amount;
    return sum;
}

std::pair<QString, Binds> VoucherDocument::linesStatement() const
{
    return {u"SELECT * FROM "_s + rules_.family().lines + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh ORDER BY id"_s,
            {{u"tenant"_s, context_.TenantCode}, {u"ywdh"_s, header_.ywdh}}};
}

void VoucherDocument::reload()
{
    const auto [sql, binds] = linesStatement();
    setLines(db_.rows(sql, binds));
}

void VoucherDocument::reload(ReadBatch& batch)
{
    const auto [sql, binds] = linesStatement();
    batch.add(sql, binds, [this](std::vector<Row> rows) { setLines(rows); });
}

void VoucherDocument::setLines(const std::vector<Row>& rows)
{
    lines_.clear();
    lines_.reserve(rows.size());
    for (const Row& row : rows) lines_.push_back(rules_.lineOf(row));
}

std::optional<DocumentLine> VoucherDocument::lineAsStored(qint64 id)
{
    reload();
    const DocumentLine* stored = line(id);
    if (!stored) return std::nullopt;
    return *stored;
}

DocumentLine VoucherKindRules::lineOf(const Row& row) const
{
    DocumentLine l{{stock::storedPartLine(row, u"pjbz"_s)}};
    l.id = row.value(u"id"_s).toLongLong();
    l.price = Money::fromVariant(row.value(priceColumn()));
    l.amount = l.sl.times(l.price);
    l.source = row.value(u"glth_id"_s).toLongLong();
    l.storeKind = row.value(u"ck_bs"_s).toString();
    l.state = lineStateOf(row.value(u"rk_bs"_s).toString()).value_or(LineState::Unposted);
    return l;
}

void VoucherDocument::step(const std::function<void()>& body)
{
    // The lines as the step leaves them are read with its last statement
    // (its COMMIT on PostgreSQL); when that never went out they are read after.
    std::optional<LaterRows> lines;
    runInTransaction(db_, [&] {
        body();
        const auto [sql, binds] = linesStatement();
        lines = db_.rowsWithNext(sql, binds);
        if (readWithSteps_) readWithSteps_();
    });
    if (lines && lines->ready()) setLines(lines->rows());
    else reload();
}

void VoucherDocument::addLine(const LineValues& line, const QTime& time)
{
    // A line is never written under an empty number, whatever the kind.
    if (header_.ywdh.trimmed().isEmpty()) throw LineRefused(kNoNumberText);
    step([&] { rules_.addLine(db_, context_, header_, line, time); });
}

void VoucherDocument::editLine(qint64 lineId, const LineValues& line, const QTime& time)
{
    step([&] {
        reload();
        if (!this->line(lineId)) throw LineRefused(kLineGoneText);
        rules_.editLine(db_, context_, header_, lineId, line, time);
    });
}

bool VoucherDocument::removeLine(qint64 lineId)
{
    bool removed = false;
    step([&] { removed = rules_.removeLine(db_, context_, header_, lineId); });
    return removed;
}

void VoucherDocument::issue(const IssueChoice& choice, const QTime& time, const std::function<void()>& alongside)
{
    step([&] {
        rules_.issue(db_, context_, header_, total(), choice, time);
        if (alongside) alongside();
    });
}

std::optional<Row> VoucherDocument::takeOver(const QString& chosen, const std::vector<VoucherState>& states)
{
    std::optional<Row> row = takeOverVoucher(db_, context_, rules_.takeOverTarget(states), header_.ywdh, chosen);
    if (!row) return std::nullopt;
    header_ = rules_.headerOf(*row);
    reload();
    return row;
}

void VoucherDocument::save(const QTime& time)
{
    step([&] { rules_.save(db_, context_, header_, time); });
}

void VoucherDocument::park(const QTime& time)
{
    step([&] {
        rules_.save(db_, context_, header_, time);
        VoucherOpenLock(db_, context_, rules_.family().id).release(header_.ywdh);
    });
}

void VoucherDocument::voidVoucher()
{
    step([&] { rules_.voidVoucher(db_, context_, header_.ywdh); });
}

void VoucherDocument::close(LineListState state, const QTime& time)
{
    rules_.close(db_, context_, header_, state, time);
}

bool VoucherDocument::holdsSourceLine(qint64 sourceId) const
{
    return sourceLineOnReturn(db_, context_, rules_.family().lines, header_.ywdh, sourceId);
}

std::optional<Money> VoucherDocument::lastPrice(qint64 stockId) const
{
    return rules_.lastPrice(db_, context_, header_.partner, stockId);
}

}  // namespace axle::vouchers
