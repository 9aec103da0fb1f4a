/*
 * Takes voucher documents through adding lines, issue, take-over, void, close, save and park, on
 * both engines. A table gives each kind's rules, line source and effect on stock, and the tests
 * loop over it, except the last two, which name their sales kinds. The fixture writes the header
 * row and the lock a document needs, makes its source lines, and reads the tables back with its
 * own SQL rather than trusting the document. Changes made by others are played by SQL behind an
 * open document, so that its memory and the stored rows differ.
 */
#include "catalogue/PartsPartnersFixture.h"

#include "purchasing/PurchaseDocument.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "sales/SalesDocument.h"
#include "sales/SalesVoucherKind.h"
#include "schema/VoucherOpenLock.h"
#include "vouchers/VoucherDocument.h"
#include "vouchers/VoucherWindowKit.h"

#include <functional>
#include <memory>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace std::string_literals;
using vouchers::IssueChoice;
using vouchers::LineValues;
using vouchers::VoucherDocument;
using vouchers::VoucherKindRules;

// The parse result is dereferenced unchecked, so the text has to be a number that Money accepts.
Money money(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

// One kind of the table: its rules, where its lines come from, how far its
// issue moves the tenant's stock, and how a voucher of it is made unvoidable.
struct KindCase {
    const char* name;
    // A function instead of a reference, so the rules are fetched while a test runs and not while
    // this table is initialised at program start.
    const VoucherKindRules& (*rules)();
    // Decides what lineOf puts into the line's source: nothing for Typed, the id of a new stock
    // row, or the id of a line on an issued receipt or sale.
    enum Source { Typed, StockRow, ReceiptLine, SoldLine } source;
    // For the line of 2 pieces, +1 means the stock rises by 2, -1 that it falls by 2, and 0 that
    // it stays.
    int stockAtIssue;  // the tenant's stock changes by this many times the line's quantity
};

const KindCase kKinds[] = {
    {"receipt", []() -> const VoucherKindRules& { return purchasing::documentRules(purchasing::receiptKind()); },
     KindCase::Typed, +1},
    {"purchase_return", []() -> const VoucherKindRules& { return purchasing::documentRules(purchasing::returnKind()); },
     KindCase::ReceiptLine, -1},
    {"sale", []() -> const VoucherKindRules& { return sales::documentRules(sales::salesKind()); }, KindCase::StockRow, -1},
    {"quotation", []() -> const VoucherKindRules& { return sales::documentRules(sales::quotationKind()); },
     KindCase::StockRow, 0},
    {"transfer", []() -> const VoucherKindRules& { return sales::documentRules(sales::outboundTransferKind()); },
     KindCase::StockRow, -1},
    {"sales_return", []() -> const VoucherKindRules& { return sales::documentRules(sales::salesReturnKind()); },
     KindCase::SoldLine, +1},
};

// Each test walks the table of kinds on one database (the kinds' numbers
// and sources do not meet).
class VoucherDocumentTest : public PartsPartnersTest {
protected:
    // A placeholder header (state "0") of the kind under the number, with
    // the partner, the number's open-lock held here.
    std::unique_ptr<VoucherDocument> document(const VoucherKindRules& rules, int serial)
    {
        // The serial is padded to four digits: 99 gives the prefix followed by "-240315-0099". Two
        // documents of one kind in a test need different serials, or they would share a number.
        const QString ywdh = rules.prefix() + u"-240315-%1"_s.arg(serial, 4, 10, QLatin1Char('0'));
        insert(rules.family().header, {{u"ywdh"_s, ywdh}, {u"rk_bs"_s, u"0"_s}, {rules.family().partner, partner()}});
        // The lock is a row of TempTable, so it outlasts this temporary object. It stays until a
        // step of the document or a test lets it go.
        VoucherOpenLock(db(), context(), rules.family().id).take(ywdh, QString());
        vouchers::VoucherHeader h{.ywdh = ywdh, .ywrq = QDate(2024, 3, 15), .partner = partner(),
                                  .paymentKind = u"现金"_s, .paymentFlag = u"0"_s, .invoiceKind = u"普通发票"_s,
                                  .clerk = context().CurrentUserName};
        if (rules.prefix() == u"RT"_s || rules.prefix() == u"TH"_s) h.reason = u"质量问题"_s;
        return std::make_unique<VoucherDocument>(db(), context(), rules, h);
    }
    static QString partner() { return u"华通汽修"_s; }

    // A stock row of 10 brake pads at 4.
    qint64 stockRow()
    {
        // Each call adds another row and so raises the stock by 10. A test that compares stock has
        // to make its line before it reads the starting amount.
        return insert(u"KCGL001"_s, {{u"pjbm"_s, u"P1"_s}, {u"pjmc"_s, u"刹车片"_s}, {u"ck"_s, u"总库"_s},
                                     {u"sl"_s, 10}, {u"jhdj"_s, 4}, {u"xsdj"_s, 6}});
    }

    // What a line of the kind takes: 2 brake pads at 5 from its source.
    LineValues lineOf(const KindCase& k)
    {
        LineValues v{{.pjbm = u"P1"_s, .pjmc = u"刹车片"_s, .ck = u"总库"_s, .sl = money("2"), .price = money("5")}};
        switch (k.source) {
        case KindCase::Typed: break;
        case KindCase::StockRow: v.source = stockRow(); break;
        // The issued receipt brings in 5, of which the return sends back 2, leaving 3 once it is
        // issued.
        case KindCase::ReceiptLine: v.source = issuedLine(purchasing::documentRules(purchasing::receiptKind()), {}); break;
        // The sale needs a stock row to draw on, so that is made first. The stock goes from 10 to
        // 5 with the sale, and to 7 once the return of 2 is issued.
        case KindCase::SoldLine: v.source = issuedLine(sales::documentRules(sales::salesKind()), stockRow()); break;
        }
        v.storeKind = u"0"_s;
        return v;
    }

    // The line of an issued voucher of 5 brake pads: the source of a return.
    qint64 issuedLine(const VoucherKindRules& rules, qint64 stockId)
    {
        // Serial 99 keeps clear of the low numbers the tests use for the same kind. It also means
        // that a test can call this only once per kind.
        auto source = document(rules, 99);
        source->addLine(
            {{.pjbm = u"P1"_s, .pjmc = u"刹车片"_s, .ck = u"总库"_s, .sl = money("5"), .price = money("5")}, stockId},
            clockTime());
        // Issued as paid in full. The document object ends with this method, but its rows stay in
        // the database, and the returned id points at one of them.
        source->issue({.paid = source->total()}, clockTime());
        return source->lines().front().id;
    }

    Money tenantStock()
    {
        // SUM over no rows is NULL, which COALESCE turns into 0. Rows of other tenants do not
        // count.
        return Money::fromVariant(db().scalar(u"SELECT COALESCE(SUM(sl), 0) FROM KCGL001 WHERE SOFT_ZFDMC = :t"_s,
                                              {{u"t"_s, context().TenantCode}}));
    }

    QString headerState(const VoucherDocument& d)
    {
        // Asks the table and not the document, so a test sees what was really written. Table names
        // are joined into the text because a bind can stand only for a value.
        return db().scalar(u"SELECT rk_bs FROM "_s + d.rules().family().header + u" WHERE ywdh = :n"_s,
                           {{u"n"_s, d.number()}}).toString();
    }
    int storedLines(const VoucherDocument& d)
    {
        return count(d.rules().family().lines, u"ywdh = :n"_s, {{u"n"_s, d.number()}});
    }

    // A voucher of the kind with the line, its header set to the state and
    // a note typed since.
    std::unique_ptr<VoucherDocument> withLineIn(const KindCase& k, const LineValues& line, int serial,
                                                const char* state)
    {
        auto doc = document(k.rules(), serial);
        doc->addLine(line, clockTime());
        // Set after the line is added, because adding a line moves the header to state "1" and
        // would overwrite it.
        setHeader(*doc, u"rk_bs = :state"_s, {{u"state"_s, QString::fromLatin1(state)}});
        // Changed in memory only, so it can reach the stored row only through the step under test.
        doc->header().note = u"急件"_s;
        return doc;
    }
    void setHeader(const VoucherDocument& d, const QString& assignments, Binds binds = {})
    {
        // The binds come in by value so the number can be added here; the name n is therefore
        // taken and must not be used in the assignments.
        binds.insert(u"n"_s, d.number());
        db().exec(u"UPDATE "_s + d.rules().family().header + u" SET "_s + assignments + u" WHERE ywdh = :n"_s, binds);
    }
    QVariant headerValue(const VoucherDocument& d, const QString& column)
    {
        return db().scalar(u"SELECT "_s + column + u" FROM "_s + d.rules().family().header + u" WHERE ywdh = :n"_s,
                           {{u"n"_s, d.number()}});
    }
    // The header as the save writes it, from a reserved or a submitted voucher.
    void expectSaved(const VoucherDocument& d, const char* state)
    {
        EXPECT_EQ(headerState(d), QLatin1String(state));
        EXPECT_EQ(headerValue(d, u"bz"_s).toString(), u"急件"_s);
        // The time is the 10:30 that the tests hand to the step, and the amount below is 2 pieces
        // at 5.
        EXPECT_EQ(headerValue(d, u"ywsj"_s).toString(), u"10:30:00"_s);
        EXPECT_EQ(Money::fromVariant(headerValue(d, u"zjje"_s)), money("10"));
    }
    bool locked(const VoucherDocument& d)
    {
        return count(u"TempTable"_s, u"ywdh = :n"_s, {{u"n"_s, d.number()}}) == 1;
    }
};

// The two steps that save the header.
struct HeaderSave {
    const char* name;
    // A member pointer lets one test body run both steps with the same expectations.
    void (VoucherDocument::*step)(const QTime&);
    bool keepsLock;
};
const HeaderSave kHeaderSaves[] = {{"save", &VoucherDocument::save, true}, {"park", &VoucherDocument::park, false}};

// The header state before and after a save.
struct StateMove {
    const char* before;
    const char* after;
};
// Saving turns a reserved voucher into a parked one, whereas a submitted voucher must not fall
// back to parked.
const StateMove kSavedStates[] = {{"0", "1"}, {"3", "3"}};  // reserved, submitted

struct SalesKindCase {
    const sales::SalesVoucherKind* kind;
    const char* hkbs;  // after the park
};

// The trace is declared in the if's initialiser, so it lives as long as the loop body and names
// the kind in each failure. A failed ASSERT returns from the whole test and skips the remaining
// kinds.
#define FOR_EACH_KIND for (const KindCase& k : kKinds) if (SCOPED_TRACE(k.name); true)

// The total follows each step: 2 at 5 make 10, and 3 at 5 make 15 after the edit. The first line
// also moves the header from "0" to "1". Removing the same line again returns false instead of
// throwing.
TEST_P(VoucherDocumentTest, LinesAreAddedEditedAndRemovedInMoney)
{
    FOR_EACH_KIND {
        const LineValues values = lineOf(k);
        auto doc = document(k.rules(), 1);
        doc->addLine(values, clockTime());
        ASSERT_EQ(doc->lines().size(), 1u);
        const vouchers::DocumentLine added = doc->lines().front();
        EXPECT_EQ(added.pjmc, u"刹车片"_s);
        EXPECT_EQ(added.sl, money("2"));
        EXPECT_EQ(added.price, money("5"));
        EXPECT_EQ(doc->total(), money("10"));
        EXPECT_EQ(headerState(*doc), u"1"_s);

        LineValues edited = values;
        edited.sl = money("3");
        doc->editLine(added.id, edited, clockTime());
        EXPECT_EQ(doc->line(added.id)->sl, money("3"));
        EXPECT_EQ(doc->total(), money("15"));

        EXPECT_TRUE(doc->removeLine(added.id));
        EXPECT_TRUE(doc->lines().empty());
        EXPECT_EQ(storedLines(*doc), 0);
        EXPECT_FALSE(doc->removeLine(added.id));
    }
}

// Three refusals: a line lacking name and quantity, a document without a number, and an edit of a
// line whose row is gone. After the first two the table is searched for stray rows.
TEST_P(VoucherDocumentTest, LineStepsRefuseAndWriteNothing)
{
    FOR_EACH_KIND {
        LineValues values = lineOf(k);
        auto doc = document(k.rules(), 1);
        // A line without its compulsory part (no name typed, no quantity taken).
        LineValues refused = values;
        refused.pjmc.clear();
        refused.sl = {};
        EXPECT_THROW(doc->addLine(refused, clockTime()), DbError);
        EXPECT_EQ(storedLines(*doc), 0);

        // No number could be reserved: no line is written under an empty one.
        auto unnumbered = document(k.rules(), 2);
        unnumbered->header().ywdh.clear();
        try {
            // Written with try and catch because the refusal's text is checked too, which
            // EXPECT_THROW cannot do. The next line is reached only when nothing was thrown.
            unnumbered->addLine(values, clockTime());
            ADD_FAILURE() << "a line without a number was not refused";
        } catch (const vouchers::LineRefused& refusal) {
            EXPECT_EQ(refusal.text(), vouchers::kNoNumberText);
        }
        EXPECT_EQ(count(k.rules().family().lines, u"COALESCE(ywdh, '') = ''"_s), 0);

        doc->addLine(values, clockTime());
        const qint64 id = doc->lines().front().id;
        db().exec(u"DELETE FROM "_s + k.rules().family().lines + u" WHERE id = :id"_s, {{u"id"_s, id}});
        try {
            // The document still lists the line whose row was deleted above. The refusal must also
            // take it off that list, as the last check expects.
            doc->editLine(id, values, clockTime());
            ADD_FAILURE() << "the edit of a line gone was not refused";
        } catch (const vouchers::LineRefused& refusal) {
            EXPECT_EQ(refusal.text(), vouchers::kLineGoneText);
        }
        EXPECT_TRUE(doc->lines().empty());
    }
}

// Making the line may itself issue a source voucher or add stock, so the starting amount is read
// after that. What remains is the issue's own effect: 2 times stockAtIssue, thus +2, -2 or 0.
TEST_P(VoucherDocumentTest, IssueBooksTheVoucherAndMovesItsStock)
{
    FOR_EACH_KIND {
        const LineValues values = lineOf(k);
        auto doc = document(k.rules(), 1);
        doc->addLine(values, clockTime());
        const Money before = tenantStock();
        doc->issue({.paid = doc->total()}, clockTime());
        EXPECT_EQ(headerState(*doc), u"2"_s);
        EXPECT_EQ(tenantStock() - before, Money::fromUnits(k.stockAtIssue * money("2").units()));
        EXPECT_EQ(doc->lines().front().state, LineState::Posted);
    }
}

// The header row vanishes while the document is open. The refused issue must leave both sides as
// they were: no stock moved in the tables, and the line in memory still unposted.
TEST_P(VoucherDocumentTest, IssueOfAVoucherGoneMeanwhileIsRefused)
{
    FOR_EACH_KIND {
        const LineValues values = lineOf(k);
        auto doc = document(k.rules(), 1);
        doc->addLine(values, clockTime());
        const Money before = tenantStock();
        db().exec(u"DELETE FROM "_s + k.rules().family().header + u" WHERE ywdh = :n"_s, {{u"n"_s, doc->number()}});
        EXPECT_THROW(doc->issue({.paid = doc->total()}, clockTime()), vouchers::IssueRefused);
        EXPECT_EQ(tenantStock(), before);
        EXPECT_EQ(doc->lines().front().state, LineState::Unposted);
    }
}

// The first voucher's lock is released by hand, since a held lock would stop the take-over. The
// second document then carries the first one's number and lines, and the header reserved under its
// own number is deleted so that no empty voucher stays behind.
TEST_P(VoucherDocumentTest, TakeOverReopensAParkedVoucherInPlaceOfTheOwnNumber)
{
    FOR_EACH_KIND {
        const LineValues values = lineOf(k);
        auto parked = document(k.rules(), 1);
        parked->addLine(values, clockTime());
        const QString number = parked->number();
        VoucherOpenLock(db(), context(), k.rules().family().id).release(number);

        auto doc = document(k.rules(), 2);
        const QString own = doc->number();
        ASSERT_TRUE(doc->takeOver(number, {VoucherState::Parked}).has_value());
        EXPECT_EQ(doc->number(), number);
        EXPECT_EQ(doc->header().partner, partner());
        EXPECT_EQ(doc->total(), money("10"));
        EXPECT_EQ(count(k.rules().family().header, u"ywdh = :n"_s, {{u"n"_s, own}}), 0);
    }
}

TEST_P(VoucherDocumentTest, TakeOverOfAVoucherHeldElsewhereIsRefused)
{
    FOR_EACH_KIND {
        const LineValues values = lineOf(k);
        auto parked = document(k.rules(), 1);
        parked->addLine(values, clockTime());
        const QString number = parked->number();
        // Held by another workstation.
        db().exec(u"UPDATE TempTable SET myip = '192.168.1.99', myhost = NULL, mypid = NULL, mysession = NULL WHERE ywdh = :n"_s,
                  {{u"n"_s, number}});

        auto doc = document(k.rules(), 2);
        const QString own = doc->number();
        EXPECT_EQ(doc->takeOver(number, {VoucherState::Parked}), std::nullopt);
        EXPECT_EQ(doc->number(), own);
        EXPECT_EQ(count(k.rules().family().header, u"ywdh = :n"_s, {{u"n"_s, own}}), 1);
        ASSERT_FALSE(platform().messageTexts().isEmpty());
        EXPECT_TRUE(platform().messageTexts().back().contains(u"您不能再打开此单据"_s));
    }
}

// A void removes header and lines together. For the second voucher the refusal has to come before
// the deletes or undo them, since its line must still be stored afterwards.
TEST_P(VoucherDocumentTest, VoidDeletesTheVoucherUnlessMoneyOrStockWasBookedOnIt)
{
    FOR_EACH_KIND {
        const LineValues values = lineOf(k);
        auto doc = document(k.rules(), 1);
        doc->addLine(values, clockTime());
        doc->voidVoucher();
        EXPECT_EQ(count(k.rules().family().header, u"ywdh = :n"_s, {{u"n"_s, doc->number()}}), 0);
        EXPECT_EQ(storedLines(*doc), 0);
        EXPECT_TRUE(doc->lines().empty());

        auto kept = document(k.rules(), 2);
        kept->addLine(values, clockTime());
        // A purchase voucher posted meanwhile; a sales voucher a settlement booked money on.
        db().exec(u"UPDATE "_s + k.rules().family().header
                      + (k.rules().family().id == VoucherFamily::Purchase ? u" SET rk_bs = '2'"_s
                                                                           : u" SET yisje = 10, dsjke = 0"_s)
                      + u" WHERE ywdh = :n"_s,
                  {{u"n"_s, kept->number()}});
        EXPECT_THROW(kept->voidVoucher(), DbError);
        EXPECT_EQ(storedLines(*kept), 1);
    }
}

// Adding the line has already set state "1", so the header is put back to "0" first; otherwise the
// final check would pass without close doing anything. The voucher that was never opened loses
// both its header and its lock row.
TEST_P(VoucherDocumentTest, CloseParksAVoucherWithLinesAndDropsANeverOpenedOne)
{
    FOR_EACH_KIND {
        const LineValues values = lineOf(k);
        auto doc = document(k.rules(), 1);
        doc->addLine(values, clockTime());
        db().exec(u"UPDATE "_s + k.rules().family().header + u" SET rk_bs = '0' WHERE ywdh = :n"_s,
                  {{u"n"_s, doc->number()}});
        doc->close(vouchers::LineListState::OpenWithLines, QTime(10, 30));
        EXPECT_EQ(headerState(*doc), u"1"_s);

        auto empty = document(k.rules(), 2);
        empty->close(vouchers::LineListState::NeverOpened, QTime(10, 30));
        EXPECT_EQ(count(k.rules().family().header, u"ywdh = :n"_s, {{u"n"_s, empty->number()}}), 0);
        EXPECT_TRUE(db().scalar(u"SELECT ywdh FROM TempTable WHERE ywdh = :n"_s, {{u"n"_s, empty->number()}}).isNull());
    }
}

// The save keeps the voucher open under its lock; the park lets the lock go.
TEST_P(VoucherDocumentTest, SaveAndParkParkAReservedVoucherAndKeepASubmittedOne)
{
    FOR_EACH_KIND {
        const LineValues values = lineOf(k);
        int serial = 0;
        for (const HeaderSave& save : kHeaderSaves) {
            // Two steps and two starting states make four vouchers per kind, each under its own
            // serial. None of them is issued, so they can share one source line.
            for (const StateMove& m : kSavedStates) {
                SCOPED_TRACE(save.name + " from "s + m.before);
                auto doc = withLineIn(k, values, ++serial, m.before);
                // Counted after the voucher is set up, so the comparison shows only rows the step
                // itself would add to SJWH005; it must add none.
                const int logged = count(u"SJWH005"_s);
                ((*doc).*save.step)(QTime(10, 30));
                expectSaved(*doc, m.after);
                EXPECT_EQ(locked(*doc), save.keepsLock);
                EXPECT_EQ(count(u"SJWH005"_s), logged);
            }
        }
    }
}

// A sales voucher booked meanwhile keeps its state under the saved header; a
// purchase voucher refuses the save and the park, and keeps its lock.
TEST_P(VoucherDocumentTest, ABookedVoucherKeepsItsState)
{
    FOR_EACH_KIND {
        const LineValues values = lineOf(k);
        int serial = 0;
        for (const HeaderSave& save : kHeaderSaves) {
            SCOPED_TRACE(save.name);
            // State "2" is written to the table behind the document, which was opened before that
            // and has not been told.
            auto doc = withLineIn(k, values, ++serial, "2");
            if (k.rules().family().id == VoucherFamily::Purchase) {
                EXPECT_THROW(((*doc).*save.step)(QTime(10, 30)), DbError);
                // The refused step must not have written part of the header: the note typed in
                // memory is still absent from the row.
                EXPECT_NE(headerValue(*doc, u"bz"_s).toString(), u"急件"_s);
                EXPECT_TRUE(locked(*doc));
            } else {
                ((*doc).*save.step)(QTime(10, 30));
                EXPECT_EQ(headerValue(*doc, u"bz"_s).toString(), u"急件"_s);
                EXPECT_EQ(locked(*doc), save.keepsLock);
            }
            // Holds for both families: neither a refused nor a completed step may take the voucher
            // out of state "2".
            EXPECT_EQ(headerState(*doc), u"2"_s);
        }
    }
}

// The quotation's repayment picker is disabled: its park leaves the stored date alone.
TEST_P(VoucherDocumentTest, ParkWritesTheRepaymentDateOfASaleOnlyNotOfAQuotation)
{
    // Both documents carry the same repayment in memory. The sale must store flag "1" and a date;
    // the quotation must leave the "0" set below and an empty date.
    for (const SalesKindCase& c : {SalesKindCase{&sales::salesKind(), "1"}, SalesKindCase{&sales::quotationKind(), "0"}}) {
        SCOPED_TRACE(c.kind->prefix.toStdString());
        auto doc = document(sales::documentRules(*c.kind), 1);
        setHeader(*doc, u"hkbs = '0'"_s);
        doc->header().repayment = vouchers::Repayment{true, QDate(2024, 4, 1)};
        doc->park(QTime(10, 30));
        EXPECT_EQ(headerValue(*doc, u"hkbs"_s).toString(), QLatin1String(c.hkbs));
        // The date is expected to be NULL exactly when the expected flag is "0", so one line
        // checks both kinds.
        EXPECT_EQ(headerValue(*doc, u"hkrq"_s).isNull(), c.hkbs[0] == '0');
    }
}

// A stocked sale of the customer sets the price a new line of the kind is offered at.
TEST_P(VoucherDocumentTest, LastPriceComesFromTheBookedLinesOfTheKind)
{
    const VoucherKindRules& sale = sales::documentRules(sales::salesKind());
    const qint64 stock = stockRow();
    auto first = document(sale, 1);
    // With no issued sale yet there is no price to offer, although the stock row has a selling
    // price of 6.
    EXPECT_EQ(first->lastPrice(stock), std::nullopt);
    first->addLine({{.pjmc = u"刹车片"_s, .sl = money("1"), .price = money("7.5")}, stock}, clockTime());
    first->issue({.paid = first->total()}, clockTime());
    auto next = document(sale, 2);
    // 7.5 differs from the row's own 4 and 6, so it can only have come from the issued line.
    EXPECT_EQ(next->lastPrice(stock), money("7.5"));
    // The same customer and stock row give a quotation nothing, because prices are looked up
    // within one kind.
    EXPECT_EQ(document(sales::documentRules(sales::quotationKind()), 3)->lastPrice(stock), std::nullopt);
}

// Supplies the engines as parameters; without it gtest would have no values to run the TEST_P
// bodies with.
AXLE_ON_BOTH_ENGINES(VoucherDocumentTest);

}  // namespace
}  // namespace axle::test
