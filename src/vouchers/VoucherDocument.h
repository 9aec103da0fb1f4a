#pragma once

// One open voucher of either family: its header as the window holds it and
// its lines as stored, in Money, with the steps that change it. Each step is
// one transaction over the kind's rules (VoucherKindRules, which the purchase
// and the sales family implement for each of their kinds from their
// window-free functions); a step the rules refuse throws and writes nothing.
// Windows and line dialogs call the document instead of writing rows.
//
//     VoucherDocument doc(db, context, sales::documentRules(sales::salesKind()), header);
//     doc.addLine({{.sl = *Money::parse(u"2"_s), .price = *doc.lastPrice(stockId)}, stockId}, time);
//     doc.reload();                                                        // what the issue dialog shows
//     doc.issue({.mode = IssueMode::Direct, .paid = doc.total()}, time);  // the header is posted
//
// The document does not take numbers: the window reserves its number under
// the open-lock before it makes the document; the park, the void and the
// close let it go (the close releases it also when its header save fails, so it is the
// one step that is not wrapped in a transaction of the document's own).

#include "common/Money.h"
#include "common/UserContext.h"
#include "common/VoucherFamily.h"
#include "common/VoucherStates.h"
#include "platform/Database.h"
#include "stock/StockLine.h"
#include "vouchers/LineRefused.h"
#include "vouchers/VoucherIssue.h"
#include "vouchers/VoucherTakeOver.h"
#include "vouchers/VoucherWindowKit.h"

#include <QDate>
#include <QTime>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace axle {
class ReadBatch;
}

namespace axle::vouchers {

// The promised repayment date as the picker holds it.
struct Repayment {
    bool ticked = false;  // hkbs "1"; unticked: "0" and no date
    QDate date{};
};

// The header of an open voucher, for both families: the partner is the
// supplier (gys*) or the customer (kh*).
struct VoucherHeader {
    QString ywdh{};
    QDate ywrq{};
    QString partner{}, partnerPinyin{}, partnerWubi{}, partnerCode{}, contact{}, phone{};
    QString paymentKind{};  // fkfs
    QString paymentFlag{};  // fkfs_bs: "1" paid on the spot
    QString invoiceKind{};  // fplx
    Money taxRate{};        // sl, in percent
    QString clerk{};        // zdy
    QString salesman{};     // ywy
    QString note{};         // bz
    QString transport{};    // ysfs
    QString packing{};      // bzfs
    std::optional<QString> reason{};        // a return's thyy; none: not written
    std::optional<Repayment> repayment{};   // a sale's hkrq and hkbs; none: not written
    Money total{};  // zjje, the sum of the lines' amounts, as a purchase save, issue and print write it
};

// What the customer's print shows instead of the line (virtual billing, ck_dd "1").
struct BilledLine {
    QString pjbm{}, pjmc{}, cx{}, cd{}, note{};
    Money sl{}, price{};
};

// What an urgent part's add records beside its line: the part fetched on the
// spot from a supplier (the fetch record).
struct FetchedPart {
    Money quantity{};    // sl_nh
    Money cost{};        // jhdj
    QString payment{};   // fkfs
    QString fetcher{};   // nhr
    QDate date{};        // nhrq
    QTime time{};        // nhsj, when it was recorded
    QString supplier{};  // gysmc
};

// What a line dialog or the entry row hands the document for a line: its
// part line first (part, store, quantity, note, the family's unit price and,
// on a purchase line, the selling prices it carries into stock), then what
// the families add to it.
struct LineValues : stock::PartLine {
    // The row a line is taken from: the stock row of a sale, quotation or
    // transfer, the earlier line of a return; 0 for a line typed in full.
    qint64 source = 0;
    QString storeKind{};  // a return line's store kind (ck_bs)
    std::optional<BilledLine> billed{};
    // An urgent part: a sales line that points at no stock row (ck_dd "2").
    // Its add writes the fetch record with it; its edit leaves the record.
    bool urgent = false;
    FetchedPart fetched{};
    // The questions of the line checks the user answered with Yes.
    bool overStockConfirmed = false;
    bool underCostConfirmed = false;
};

// A line of the voucher as stored: its values as the line dialogs preset
// them (a sales line's billing and urgency, a return line's store kind and
// source line; the fetch record and the confirmations stay unset), its
// amount and its state.
struct DocumentLine : LineValues {
    qint64 id = 0;
    Money amount{};  // sl x price
    LineState state = LineState::Unposted;
};

// What an order inquiry's issue writes in place of money.
struct Delivery {
    QString transport{}, packing{};
    QDate expected{};
    QString place{};
};

// What the issue dialog of the kind returned.
struct IssueChoice {
    IssueMode mode = IssueMode::Direct;
    Money discount{};  // yhje
    Money freight{};   // yfyf
    Money paid{};      // received from the customer or paid to the supplier now
    Money writeOff{};  // hxje
    std::optional<Delivery> delivery{};  // an order inquiry's
    bool print = false;  // 打印单据: printed once issued
    bool vat = false;    // 增值税票: the print's VAT layout
};

// The rules of one voucher kind, as its family implements them. Every
// function runs inside the document's transaction and throws the kind's
// refusal (a DbError) with nothing written.
class VoucherKindRules {
public:
    // The family's tables and columns (the line column of
    // DocumentLine::price among them) and the kind's number prefix.
    VoucherKindRules(const FamilyDescription& family, QString prefix) : family_(family), prefix_(std::move(prefix)) {}
    virtual ~VoucherKindRules() = default;

    const FamilyDescription& family() const { return family_; }
    const QString& prefix() const { return prefix_; }
    const QString& priceColumn() const { return family_.priceColumn; }

    // The business time goes to the header where the kind's line save writes
    // it (the sales return's); the other kinds leave the stored time.
    virtual void addLine(Database& db, const UserContext& context, const VoucherHeader& header,
                         const LineValues& line, const QTime& time) const = 0;
    virtual void editLine(Database& db, const UserContext& context, const VoucherHeader& header, qint64 lineId,
                          const LineValues& line, const QTime& time) const = 0;
    // False when the line was gone already.
    virtual bool removeLine(Database& db, const UserContext& context, const VoucherHeader& header,
                            qint64 lineId) const = 0;
    // The header is issued with the business time given.
    virtual void issue(Database& db, const UserContext& context, const VoucherHeader& header, Money total,
                       const IssueChoice& choice, const QTime& time) const = 0;
    // The header saved with the business time: a reserved voucher becomes
    // parked, a submitted one keeps its state, a booked one keeps it too (the
    // purchase kinds refuse its save).
    virtual void save(Database& db, const UserContext& context, const VoucherHeader& header,
                      const QTime& time) const = 0;
    virtual void voidVoucher(Database& db, const UserContext& context, const QString& ywdh) const = 0;
    virtual void close(Database& db, const UserContext& context, const VoucherHeader& header, LineListState state,
                       const QTime& time) const = 0;
    // The voucher a take-over may reopen in one of the states.
    virtual TakeOverTarget takeOverTarget(const std::vector<VoucherState>& states) const = 0;
    // A stored header row as the document holds it.
    virtual VoucherHeader headerOf(const Row& row) const = 0;
    // A stored line row (every column of the family's line) as the document
    // holds it: the part line with the family's price and pjbz as its note,
    // the store kind ck_bs, the source line glth_id; a sales kind adds its own.
    virtual DocumentLine lineOf(const Row& row) const;
    // The unit price of the newest booked line of the kind to the partner
    // for the stock row; none without one.
    virtual std::optional<Money> lastPrice(Database& db, const UserContext& context, const QString& partner,
                                           qint64 stockId) const = 0;

private:
    const FamilyDescription& family_;
    QString prefix_;
};

// The rules object of a kind, made at its first use and kept for the
// program's life: a family's documentRules(kind) returns this.
template <class Rules, class Kind>
const VoucherKindRules& rulesOfKind(const Kind& kind)
{
    static std::map<const Kind*, std::unique_ptr<const Rules>> made;
    auto& rules = made[&kind];
    if (!rules) rules = std::make_unique<const Rules>(kind);
    return *rules;
}

class VoucherDocument {
public:
    // The voucher of the header's number, its lines read.
    VoucherDocument(Database& db, const UserContext& context, const VoucherKindRules& rules, VoucherHeader header);
    // The voucher of a number just reserved under this workstation's
    // open-lock: it has no lines, and none are read.
    struct FreshNumber {};
    VoucherDocument(Database& db, const UserContext& context, const VoucherKindRules& rules, VoucherHeader header,
                    FreshNumber);

    const VoucherKindRules& rules() const { return rules_; }
    const QString& number() const { return header_.ywdh; }
    // The window writes what the user typed here before a step.
    VoucherHeader& header() { return header_; }
    const VoucherHeader& header() const { return header_; }

    // The lines as last read, in id order, and the sum of their amounts.
    const std::vector<DocumentLine>& lines() const { return lines_; }
    const DocumentLine* line(qint64 id) const;
    Money total() const;
    // Reads the lines again.
    void reload();
    // The same read added to a batch: the lines are there once it ran.
    void reload(ReadBatch& batch);

    // ---- the steps; each one transaction, then the lines read again
    // The line steps take the business time as the save does (see VoucherKindRules::addLine).
    // Throws LineRefused (kNoNumberText) while the voucher holds no number.
    void addLine(const LineValues& line, const QTime& time);
    // Throws LineRefused when the line is no longer on the voucher.
    void editLine(qint64 lineId, const LineValues& line, const QTime& time);
    // False when the line was gone already.
    bool removeLine(qint64 lineId);
    // Issues the voucher over the total of its lines as last read (the issue
    // dialog reads them as it opens: nobody but the holder of the number's
    // open-lock writes them). alongside runs last in the issue's transaction
    // (a window's move on to its next number).
    void issue(const IssueChoice& choice, const QTime& time, const std::function<void()>& alongside = {});
    // Reopens the chosen voucher in place of this one (the open-lock of the
    // chosen number first): its header row as stored, or none, with the
    // refusal shown, when it is held elsewhere or no longer in one of the states.
    std::optional<Row> takeOver(const QString& chosen, const std::vector<VoucherState>& states);
    // Saves the header, the voucher kept open under its lock.
    void save(const QTime& time);
    // Saves the header and lets the number's open-lock go.
    void park(const QTime& time);
    void voidVoucher();
    void close(LineListState state, const QTime& time);

    // The line as stored now (the lines read again), for a line dialog to
    // start from; none when it is gone.
    std::optional<DocumentLine> lineAsStored(qint64 id);
    // Is a line of this voucher taken from the source row already (a return's
    // line from the earlier line it returns)?
    bool holdsSourceLine(qint64 sourceId) const;
    // What a line of the stock row was last sold at to the header's partner.
    std::optional<Money> lastPrice(qint64 stockId) const;

    // What a window reads with the last statement of each step, inside its
    // transaction, beside the lines (its line list's first page): called
    // once the step's own statements are on their way.
    void readWithSteps(std::function<void()> read) { readWithSteps_ = std::move(read); }

private:
    void step(const std::function<void()>& body);
    // The statement that reads the lines, and the lines taken from its rows.
    std::pair<QString, Binds> linesStatement() const;
    void setLines(const std::vector<Row>& rows);

    Database& db_;
    const UserContext& context_;
    const VoucherKindRules& rules_;
    VoucherHeader header_;
    std::vector<DocumentLine> lines_;
    std::function<void()> readWithSteps_;
};

}  // namespace axle::vouchers
