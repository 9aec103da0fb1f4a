/*
 * Checks corrections to stock rows in KCGL001: single-row edits, transfers between stores, loss
 * reports, repricing, and the restoring or deleting of the records these leave behind. Transfers
 * are recorded in KCGL003 and losses in KCGL002, and both records point back to their stock row
 * through glkc_id. Most tests seed rows with the fixture, call one function on the shared
 * connection, then read the tables back and compare them with values worked out by hand. Several
 * change a row directly or through another connection between seeding and the call, so that the
 * result must come from what is stored at that moment. The dialog checks need no database and run
 * as a plain test.
 */
#include "StockFixture.h"

#include "stock/StockCorrections.h"
#include "support/NumberTexts.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::catalogue;
using namespace axle::stock;

class StockCorrectionsTest : public StockTest {
protected:
    // Counts the copies a transfer adds as well as the seeded rows, so tests compare it with a
    // count taken beforehand.
    int stockRows() { return count(u"KCGL001"_s); }
};

// The columns compared before and after each edit. The amount jhje is left out on purpose: it
// follows from quantity and price, so it changes although no mode lists it as written.
const QStringList kEditColumns{u"pjbm"_s, u"pjmc"_s, u"pjmc_jm"_s, u"pjmc_wbjm"_s, u"cx"_s,   u"cx_jm"_s,
                               u"tycx"_s, u"cd"_s,   u"dw"_s,      u"pjfl"_s,      u"gg"_s,   u"ycbm"_s,
                               u"hhm"_s,  u"ck"_s,   u"hw"_s,      u"kcsx"_s,      u"kcxx"_s, u"sl"_s,
                               u"qcsl"_s, u"jhdj"_s, u"xsdj"_s,    u"ycdj"_s,      u"pfdj"_s, u"dbdj"_s,
                               u"wbdj"_s, u"bz"_s};

// Each mode writes exactly its columns; the all-fields edit writes the
// quantity into sl and qcsl and the model's initials into cx_jm.
TEST_P(StockCorrectionsTest, EachEditModeWritesExactlyItsColumns)
{
    // These values differ from those seeded below, so a column written by the wrong mode shows up
    // as a change. Neither cx_jm nor qcsl is set here; the edit has to derive them.
    StockRowValues v;
    v.pjbm = u"N1"_s, v.pjmc = u"新名"_s, v.pjmc_jm = u"XM"_s, v.pjmc_wbjm = u"UQ"_s, v.cx = u"捷达"_s;
    v.tycx = u"通用"_s, v.cd = u"上海"_s, v.dw = u"个"_s, v.pjfl = u"电器"_s, v.gg = u"大"_s, v.ycbm = u"Y1"_s;
    v.hhm = u"H1"_s, v.ck = u"二号库"_s, v.hw = u"Z-9"_s, v.kcsx = u"99"_s, v.kcxx = u"1"_s, v.sl = 33_money;
    v.price = 1.25_money, v.xsdj = 2.5_money, v.ycdj = 3.5_money, v.pfdj = 4.5_money, v.dbdj = 5.5_money,
    v.wbdj = 6.5_money, v.note = u"改"_s;
    const struct {
        StockEditMode mode;
        QStringList written;
    } cases[] = {{StockEditMode::All, kEditColumns},
                 {StockEditMode::Quantity, {u"sl"_s}},
                 {StockEditMode::Prices, {u"jhdj"_s, u"xsdj"_s, u"ycdj"_s, u"pfdj"_s, u"dbdj"_s, u"wbdj"_s}},
                 {StockEditMode::Model, {u"cx"_s}},
                 {StockEditMode::Origin, {u"cd"_s}},
                 {StockEditMode::Bin, {u"hw"_s}}};
    // Each mode starts from a fresh row, because the edit before it has already changed its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(stockEditModeCode(c.mode).toStdString());
        EXPECT_EQ(stockEditModeFromCode(stockEditModeCode(c.mode)), c.mode);
        const qint64 id = stock(u"O1"_s, u"旧名"_s, u"一号库"_s, 10, 9,
                                {{u"cx"_s, u"桑塔纳"_s}, {u"cx_jm"_s, u"OLD"_s}, {u"qcsl"_s, 4}, {u"hw"_s, u"A-1"_s},
                                 {u"wbdj"_s, 7}, {u"cd"_s, u"广州"_s}, {u"kcsx"_s, u"20"_s}});
        const Row before = row(u"KCGL001"_s, id);
        ASSERT_TRUE(saveStockEdit(db(), context(), id, c.mode, v));
        const Row after = row(u"KCGL001"_s, id);
        // Proves only that the columns outside the mode stay as they were. For All the list covers
        // every column, so this loop checks nothing and the assertions below carry the case.
        for (const QString& column : kEditColumns) {
            if (!c.written.contains(column)) {
                EXPECT_EQ(after.value(column), before.value(column)) << column.toStdString();
            }
        }
        // The seeded qcsl of 4 and cx_jm of OLD must both give way, to the new quantity 33 and to
        // JD.
        if (c.mode == StockEditMode::All) {
            EXPECT_DOUBLE_EQ(after.value(u"qcsl"_s).toDouble(), 33);
            EXPECT_EQ(after.value(u"cx_jm"_s).toString(), u"JD"_s);
            EXPECT_EQ(after.value(u"pjmc_wbjm"_s).toString(), u"UQ"_s);
            EXPECT_DOUBLE_EQ(after.value(u"wbdj"_s).toDouble(), 6.5);
            EXPECT_EQ(after.value(u"ck"_s).toString(), u"二号库"_s);
        }
        // In this mode cx changes alone: the loop above has already required cx_jm to keep OLD, so
        // the initials are not derived again here.
        if (c.mode == StockEditMode::Model) {
            EXPECT_EQ(after.value(u"cx"_s).toString(), u"捷达"_s);
        }
        if (c.mode == StockEditMode::Quantity) {
            EXPECT_DOUBLE_EQ(after.value(u"sl"_s).toDouble(), 33);
        }
        // The amount is recomputed from the quantity already stored, not the 33 in v: 10 × 1.25 =
        // 12.5.
        if (c.mode == StockEditMode::Prices) {
            EXPECT_DOUBLE_EQ(after.value(u"jhje"_s).toDouble(), 12.5);
        }
    }
    // An id without a row is reported as false, not as an error.
    EXPECT_FALSE(saveStockEdit(db(), context(), 999999, StockEditMode::All, v));

    // A name of nothing but spaces counts as empty, just like a cleared store. Each case starts
    // again from the valid v, so only one field is wrong at a time.
    StockRowValues empty = v;
    empty.pjmc = u"  "_s;
    EXPECT_EQ(stockEditRefusal(empty), u"[配件名称]不能为空!"_s);
    empty = v;
    empty.ck.clear();
    EXPECT_EQ(stockEditRefusal(empty), u"[仓库]不能为空!"_s);
    EXPECT_TRUE(stockEditRefusal(v).isEmpty());
}

// The checks stop at the first failure: quantity, then target store, then approver. The stored
// quantity is 10 throughout, so 10 itself passes and 10.01 does not.
TEST(StockMoveRefusals, DialogChecksInTheirOrder)
{
    // One row serves both dialogs. A loss has no target store, so the row with the blank target is
    // refused as a transfer and accepted as a loss. That blank includes a full-width space, which
    // must be trimmed too.
    const struct {
        const char* quantity;
        const char* target;
        const char* approver;
        const char* transfer;  // empty: accepted
        const char* loss;
    } cases[] = {
        {"", "二号库", "王", "调入数量不能为零！", "报损数量不能为零！"},
        {"0.00", "二号库", "王", "调入数量不能为零！", "报损数量不能为零！"},
        {"-2", "二号库", "王", "调入数量不能为负数！", "报损数量不能为负数！"},
        {"10.01", "二号库", "王", "调入数量不能大于库存数量！", "报损数量不能大于库存数量！"},
        {"10", " 　 ", "王", "调入仓库不能为空！", ""},
        {"10", "二号库", "  ", "批准人不能为空！", "批准人不能为空！"},
        {"10", "二号库", "王", "", ""},
        {"0.5", "二号库", "王", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        const auto transfer =
            transferRefusal(QString::fromUtf8(c.quantity), Money::fromDouble(10), QString::fromUtf8(c.target), QString::fromUtf8(c.approver));
        // An accepted move returns no refusal, which is turned into an empty string to match the
        // empty text in the table.
        EXPECT_EQ(transfer ? transfer->text : QString(), QString::fromUtf8(c.transfer));
        const auto loss = lossRefusal(QString::fromUtf8(c.quantity), Money::fromDouble(10), QString::fromUtf8(c.approver));
        EXPECT_EQ(loss ? loss->text : QString(), QString::fromUtf8(c.loss));
    }
    // The refusal also names the input at fault, not just the message.
    EXPECT_EQ(transferRefusal(u"1"_s, Money::fromDouble(10), u""_s, u"王"_s)->field, MoveField::TargetStore);
    EXPECT_EQ(lossRefusal(u"1"_s, Money::fromDouble(10), u""_s)->field, MoveField::Approver);
    // Dialog numbers are rounded to two places, and text that is no number reads as 0. That is why
    // such text ends in the zero refusal below.
    EXPECT_DOUBLE_EQ(dialogNumber(u"2.345"_s).toDouble(), 2.35);
    EXPECT_DOUBLE_EQ(dialogNumber(u"x"_s).toDouble(), 0);
    // Nothing that is no number in the stored range gets past the zero refusal.
    for (const QString& text : kRefusedNumberTexts) {
        EXPECT_EQ(transferRefusal(text, Money::fromDouble(10), u"二号库"_s, u"王"_s)->text, u"调入数量不能为零！"_s) << text.toStdString();
        EXPECT_EQ(lossRefusal(text, Money::fromDouble(10), u"王"_s)->field, MoveField::Quantity) << text.toStdString();
    }
}

// A transfer lowers the source, makes one copy row in the target store (also
// the same store) and records the quantity stored before it.
TEST_P(StockCorrectionsTest, TransferMakesACopyRowAndARecord)
{
    const qint64 source = stock(u"A1"_s, u"刹车片"_s, u"一号库"_s, 10, 6, {{u"cx"_s, u"捷达"_s}, {u"cx_jm"_s, u"JD"_s},
                                                                      {u"dw"_s, u"套"_s}, {u"hw"_s, u"B-1"_s}});
    // Same part, name and price in the target store. The transfer must not merge into this row, so
    // it has to stay at 3.
    const qint64 bystander = stock(u"A1"_s, u"刹车片"_s, u"二号库"_s, 3, 6);
    // Another workstation sold 2 after this one showed 10.
    scratch().connect()->exec(u"UPDATE KCGL001 SET sl = sl - 2 WHERE id = :id"_s, {{u"id"_s, source}});
    const int rowsBefore = stockRows();

    // Stored quantity runs 10 − 2 = 8, then 8 − 3 = 5, then 5 − 5 = 0. The second move takes
    // exactly what is left, which is allowed.
    EXPECT_TRUE(transferStock(db(), context(), move(source, 3, u"二号库"_s)).isEmpty());
    EXPECT_TRUE(transferStock(db(), context(), move(source, 5, u"一号库"_s)).isEmpty());  // the whole rest, same store
    EXPECT_DOUBLE_EQ(quantity(source), 0);
    EXPECT_DOUBLE_EQ(quantity(bystander), 3);
    EXPECT_EQ(stockRows(), rowsBefore + 2);
    // A copy carries the id of its source in glkc_id, which tells it apart from the bystander.
    // Ordering by id gives the copies in the order of the two calls.
    const auto copies = db().rows(u"SELECT * FROM KCGL001 WHERE glkc_id = :s ORDER BY id"_s, {{u"s"_s, source}});
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].value(u"ck"_s).toString(), u"二号库"_s);
    EXPECT_DOUBLE_EQ(copies[0].value(u"sl"_s).toDouble(), 3);
    EXPECT_EQ(copies[0].value(u"hw"_s).toString(), u"B-1"_s);
    EXPECT_EQ(copies[1].value(u"ck"_s).toString(), u"一号库"_s);

    const auto records = db().rows(u"SELECT * FROM KCGL003 ORDER BY id"_s);
    ASSERT_EQ(records.size(), 2u);
    const Row& r = records.front();
    EXPECT_EQ(r.value(u"ywdh"_s).toString(), u"TC"_s);
    EXPECT_EQ(r.value(u"glkc_id"_s).toLongLong(), source);
    EXPECT_EQ(r.value(u"ck"_s).toString(), u"一号库"_s);
    EXPECT_EQ(r.value(u"trck"_s).toString(), u"二号库"_s);
    EXPECT_DOUBLE_EQ(r.value(u"sl"_s).toDouble(), 8);  // stored before, not the 10 shown
    EXPECT_DOUBLE_EQ(r.value(u"trsl"_s).toDouble(), 3);
    // The amount covers the moved quantity, not the stored one: 3 × the cost price 6 = 18.
    EXPECT_DOUBLE_EQ(r.value(u"jhje"_s).toDouble(), 18);
    EXPECT_EQ(r.value(u"cx_jm"_s).toString(), u"JD"_s);
    EXPECT_EQ(r.value(u"dw"_s).toString(), u"套"_s);
    EXPECT_EQ(r.value(u"bsrq"_s).toString().left(10), u"2024-03-15"_s);
    EXPECT_EQ(r.value(u"pzr"_s).toString(), u"王经理"_s);
    EXPECT_EQ(r.value(u"czy"_s).toString(), context().CurrentUserName);
    EXPECT_EQ(r.value(u"sys_code"_s).toString(), context().CurrentUserCode);
    // The second record holds what the first transfer left: 8 − 3 = 5.
    EXPECT_DOUBLE_EQ(records.back().value(u"sl"_s).toDouble(), 5);
}

// A move of more than is stored now, or from a row that is gone, changes nothing.
TEST_P(StockCorrectionsTest, MovesRefusedInsideTheTransactionChangeNothing)
{
    // The row is created with 10 and then lowered to 4 behind the caller's back, so a move of 5
    // fits the old figure but not the stored one.
    const qint64 id = stock(u"A1"_s, u"刹车片"_s, u"一号库"_s, 10);
    scratch().connect()->exec(u"UPDATE KCGL001 SET sl = 4 WHERE id = :id"_s, {{u"id"_s, id}});
    const qint64 gone = stock(u"B1"_s, u"滤清器"_s, u"一号库"_s, 10);
    db().exec(u"DELETE FROM KCGL001 WHERE id = :id"_s, {{u"id"_s, gone}});
    const int rowsBefore = stockRows();
    EXPECT_EQ(transferStock(db(), context(), move(id, 5, u"二号库"_s)), kTransferTooMuchText);
    EXPECT_EQ(reportStockLoss(db(), context(), move(id, 5)), kLossTooMuchText);
    EXPECT_EQ(transferStock(db(), context(), move(gone, 1, u"二号库"_s)), kStockRowGoneText);
    EXPECT_EQ(reportStockLoss(db(), context(), move(gone, 1)), kStockRowGoneText);
    EXPECT_DOUBLE_EQ(quantity(id), 4);
    EXPECT_EQ(stockRows(), rowsBefore);
    // Neither a loss nor a transfer record may remain from a refused move. Both counts are zero
    // exactly when their sum is.
    EXPECT_EQ(count(u"KCGL002"_s) + count(u"KCGL003"_s), 0);
}

TEST_P(StockCorrectionsTest, LossLowersTheRowAndRecordsIt)
{
    // The row is given a model but no cx_jm, yet the loss record below must hold the initials STN.
    const qint64 id = stock(u"A1"_s, u"刹车片"_s, u"一号库"_s, 10, 4, {{u"cx"_s, u"桑塔纳"_s}, {u"cd"_s, u"德国"_s}});
    EXPECT_TRUE(reportStockLoss(db(), context(), move(id, 2.5)).isEmpty());
    EXPECT_DOUBLE_EQ(quantity(id), 7.5);
    const auto records = db().rows(u"SELECT * FROM KCGL002"_s);
    ASSERT_EQ(records.size(), 1u);
    const Row& r = records.front();
    EXPECT_EQ(r.value(u"ywdh"_s).toString(), u"BS"_s);
    EXPECT_EQ(r.value(u"glkc_id"_s).toLongLong(), id);
    EXPECT_EQ(r.value(u"cx_jm"_s).toString(), u"STN"_s);
    EXPECT_EQ(r.value(u"cd"_s).toString(), u"德国"_s);
    EXPECT_EQ(r.value(u"ck"_s).toString(), u"一号库"_s);
    EXPECT_DOUBLE_EQ(r.value(u"bssl"_s).toDouble(), 2.5);
    // Lost quantity times cost price: 2.5 × 4 = 10.
    EXPECT_DOUBLE_EQ(r.value(u"jhje"_s).toDouble(), 10);
    EXPECT_EQ(r.value(u"pzr"_s).toString(), u"王经理"_s);
    // Unlike a transfer, a loss makes no copy row.
    EXPECT_EQ(count(u"KCGL001"_s), 1);
}

TEST_P(StockCorrectionsTest, RepricingSetsTheColumnOfTheListedRowsAndLogsEach)
{
    // The template offers only price columns of the stock table.
    const auto offered = repriceColumns(db());
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(offered.empty());
    for (const RepriceColumn& c : offered) {
        EXPECT_FALSE(knownStockPriceColumn(c.jgzd).isEmpty()) << c.jgzd.toStdString();
        EXPECT_FALSE(c.jgmc.isEmpty());
    }
    // The sale price starts at 1 while the cost is 10, so the results show which of them the
    // calculation starts from.
    const qint64 a = stock(u"A1"_s, u"刹车片"_s, u"一号库"_s, 1, 10, {{u"xsdj"_s, 1}, {u"pfdj"_s, 1}});
    const qint64 b = stock(u"B1"_s, u"滤清器"_s, u"一号库"_s, 1, 5, {{u"xsdj"_s, 1}});
    const qint64 unlisted = stock(u"C1"_s, u"火花塞"_s, u"一号库"_s, 1, 5, {{u"xsdj"_s, 1}});
    // The new price comes from the cost price, not from the old value of the column: 10 × 1.2 = 12
    // and 5 × 1.2 = 6. The column name is accepted in upper case, and the result is the number of
    // rows changed.
    EXPECT_EQ(repriceStockRows(db(), context(), {a, b}, {u"XSDJ"_s, u"销售单价"_s}, RepriceOperator::Times, 1.2_money), 2);
    EXPECT_DOUBLE_EQ(row(u"KCGL001"_s, a).value(u"xsdj"_s).toDouble(), 12);
    EXPECT_DOUBLE_EQ(row(u"KCGL001"_s, b).value(u"xsdj"_s).toDouble(), 6);
    EXPECT_DOUBLE_EQ(row(u"KCGL001"_s, a).value(u"pfdj"_s).toDouble(), 1);
    EXPECT_DOUBLE_EQ(row(u"KCGL001"_s, unlisted).value(u"xsdj"_s).toDouble(), 1);
    // Again from the cost: 10 + (−2.5) = 7.5. Starting from the old pfdj of 1 would give −1.5.
    EXPECT_EQ(repriceStockRows(db(), context(), {a}, {u"pfdj"_s, u"批发单价"_s}, RepriceOperator::Plus, -2.5_money), 1);
    EXPECT_DOUBLE_EQ(row(u"KCGL001"_s, a).value(u"pfdj"_s).toDouble(), 7.5);
    // One entry for each row changed, so the first call logs twice and the second once. The text
    // names the price column, not the part.
    EXPECT_EQ(logDescriptions(), (QStringList{u"整批调价:整批调整库存中的[销售单价]"_s, u"整批调价:整批调整库存中的[销售单价]"_s,
                                              u"整批调价:整批调整库存中的[批发单价]"_s}));

    // A stored column that names no price is refused before anything runs.
    for (const QString& bad : {u"sl"_s, u"xsdj = 0, sl"_s, u""_s}) {
        // The whole name must be a known price column. Text that merely begins with one is refused
        // as well, and the quantity checked below stays at 1.
        EXPECT_THROW(repriceStockRows(db(), context(), {a}, {bad, u"坏"_s}, RepriceOperator::Plus, 1_money),
                     std::invalid_argument);
    }
    EXPECT_DOUBLE_EQ(quantity(a), 1);

    // Unlike dialogNumber, which turns unreadable text into 0, this returns no value, so a missing
    // operand cannot pass for zero.
    for (const auto& [text, value] : std::vector<std::pair<QString, std::optional<Money>>>{
             {u"1.2"_s, 1.2_money}, {u"-3"_s, -3_money}, {u""_s, std::nullopt}, {u"..."_s, std::nullopt}, {u"1-"_s, std::nullopt}})
        EXPECT_EQ(repriceValue(text), value) << text.toStdString();
    for (const QString& text : kRefusedNumberTexts) EXPECT_EQ(repriceValue(text), std::nullopt) << text.toStdString();
    for (const auto& [text, value] : kReadNumberTexts)
        EXPECT_EQ(repriceValue(text), Money::fromDouble(value)) << text.toStdString();
}

TEST_P(StockCorrectionsTest, RepricedPricesHaveFourPlacesAndStayWithinTheStoredRange)
{
    const qint64 a = stock(u"A1"_s, u"刹车片"_s, u"一号库"_s, 1, 1.2345, {{u"xsdj"_s, 1}});
    const qint64 b = stock(u"B1"_s, u"滤清器"_s, u"一号库"_s, 1, 10, {{u"xsdj"_s, 1}});
    // 1.2345 × 1.1 = 1.35795, stored as 1.358 at four places; 10 × 1.1 = 11 needs no rounding.
    EXPECT_EQ(repriceStockRows(db(), context(), {a, b}, {u"xsdj"_s, u"销售单价"_s}, RepriceOperator::Times, 1.1_money), 2);
    EXPECT_EQ(row(u"KCGL001"_s, a).value(u"xsdj"_s).toDouble(), 1.358);  // 1.35795
    EXPECT_EQ(row(u"KCGL001"_s, b).value(u"xsdj"_s).toDouble(), 11);
    // One row beyond the range refuses the whole repricing, on both engines alike.
    for (const auto& [op, value] : {std::pair{RepriceOperator::Times, 99999999999999_money},
                                    std::pair{RepriceOperator::Plus, 99999999999999_money}}) {
        // Caught by hand because the message matters as well as the type. Reaching ADD_FAILURE
        // means that nothing was thrown.
        try {
            repriceStockRows(db(), context(), {a, b}, {u"xsdj"_s, u"销售单价"_s}, op, value);
            ADD_FAILURE() << "repriced";
        } catch (const DbError& error) {
            EXPECT_EQ(error.text(), kRepriceValueRefusal);
        }
        // Both rows keep the prices of the first repricing, so a refusal leaves no row half done.
        EXPECT_EQ(row(u"KCGL001"_s, a).value(u"xsdj"_s).toDouble(), 1.358);
        EXPECT_EQ(row(u"KCGL001"_s, b).value(u"xsdj"_s).toDouble(), 11);
    }
}

// Restoring one of two losses of a row adds exactly its quantity, once, even
// from two workstations; a loss whose row is gone is refused and kept.
TEST_P(StockCorrectionsTest, LossRestoresOnceAndNeverWithoutItsRow)
{
    // The two losses bring the row from 10 to 5. Restoring the first adds back its 2, giving 7;
    // adding back both would give 10.
    const qint64 id = stock(u"A1"_s, u"刹车片"_s, u"一号库"_s, 10);
    ASSERT_TRUE(reportStockLoss(db(), context(), move(id, 2)).isEmpty());
    ASSERT_TRUE(reportStockLoss(db(), context(), move(id, 3)).isEmpty());
    const auto records = column(u"SELECT id FROM KCGL002 ORDER BY id"_s, u"id"_s);
    ASSERT_EQ(records.size(), 2);
    const qint64 first = records[0].toLongLong();

    auto second = scratch().connect();
    EXPECT_TRUE(restoreLoss(db(), context(), first).isEmpty());
    // The first restore removed the record, and its absence is what stops the second connection
    // from adding the quantity again.
    EXPECT_EQ(restoreLoss(*second, context(), first), kRecordGoneText);
    EXPECT_DOUBLE_EQ(quantity(id), 7);
    EXPECT_EQ(count(u"KCGL002"_s), 1);
    EXPECT_EQ(logDescriptions(), QStringList{u"还原:还原配件报损中配件名称为[刹车片]的配件"_s});

    db().exec(u"DELETE FROM KCGL001 WHERE id = :id"_s, {{u"id"_s, id}});
    EXPECT_EQ(restoreLoss(db(), context(), records[1].toLongLong()), kRestoreLossRowGoneText);
    EXPECT_EQ(count(u"KCGL002"_s), 1);
    // The refused restore logs nothing, so the entry of the successful one is still the only one.
    EXPECT_EQ(logDescriptions().size(), 1);
}

// Restoring a transfer lowers only the copy in the record's target store;
// without the copy (or the source) it is refused and nothing changes.
TEST_P(StockCorrectionsTest, TransferRestoresOntoItsOwnCopy)
{
    // After moves of 4 and 1 the source holds 5, and the copies hold 4 and 1 in two different
    // stores.
    const qint64 source = stock(u"A1"_s, u"刹车片"_s, u"一号库"_s, 10);
    ASSERT_TRUE(transferStock(db(), context(), move(source, 4, u"二号库"_s)).isEmpty());
    ASSERT_TRUE(transferStock(db(), context(), move(source, 1, u"三号库"_s)).isEmpty());
    const qint64 toSecond = db().scalar(u"SELECT id FROM KCGL003 WHERE trck = '二号库'"_s).toLongLong();
    const qint64 toThird = db().scalar(u"SELECT id FROM KCGL003 WHERE trck = '三号库'"_s).toLongLong();
    // The store alone identifies each copy here, since the source is in a third one.
    const qint64 copySecond = db().scalar(u"SELECT id FROM KCGL001 WHERE ck = '二号库'"_s).toLongLong();
    const qint64 copyThird = db().scalar(u"SELECT id FROM KCGL001 WHERE ck = '三号库'"_s).toLongLong();
    // The copy was sold from meantime: it goes below zero.
    addStockQuantity(db(), context(), copySecond, Money::fromDouble(-5));

    EXPECT_TRUE(restoreTransfer(db(), context(), toSecond).isEmpty());
    EXPECT_EQ(restoreTransfer(*scratch().connect(), context(), toSecond), kRecordGoneText);
    // The source gets its 4 back: 5 + 4 = 9. The copy goes from 4 − 5 = −1 to −1 − 4 = −5, so a
    // restore is not refused when the copy holds too little. The other copy keeps its 1.
    EXPECT_DOUBLE_EQ(quantity(source), 9);
    EXPECT_DOUBLE_EQ(quantity(copySecond), -5);
    EXPECT_DOUBLE_EQ(quantity(copyThird), 1);
    EXPECT_EQ(logDescriptions(), QStringList{u"还原:还原配件调仓中配件名称为[刹车片]的配件"_s});

    db().exec(u"DELETE FROM KCGL001 WHERE id = :id"_s, {{u"id"_s, copyThird}});
    // The source still exists, but without the copy there is nothing to take the quantity from.
    // The source stays at 9 and the record is kept.
    EXPECT_EQ(restoreTransfer(db(), context(), toThird), kRestoreTransferRowGoneText);
    EXPECT_DOUBLE_EQ(quantity(source), 9);
    EXPECT_EQ(count(u"KCGL003"_s), 1);
}

TEST_P(StockCorrectionsTest, DeletingRecordsAndRowsLeavesStockAndLogs)
{
    const qint64 id = stock(u"A1"_s, u"刹车片"_s, u"一号库"_s, 10);
    ASSERT_TRUE(reportStockLoss(db(), context(), move(id, 2)).isEmpty());
    ASSERT_TRUE(transferStock(db(), context(), move(id, 3, u"二号库"_s)).isEmpty());
    const qint64 loss = db().scalar(u"SELECT id FROM KCGL002"_s).toLongLong();
    const qint64 transfer = db().scalar(u"SELECT id FROM KCGL003"_s).toLongLong();
    EXPECT_TRUE(deleteLossRecord(db(), context(), loss));
    EXPECT_FALSE(deleteLossRecord(db(), context(), loss));
    EXPECT_TRUE(deleteTransferRecord(db(), context(), transfer));
    // Deleting a record is not restoring it: the row stays at 10 − 2 − 3 = 5.
    EXPECT_DOUBLE_EQ(quantity(id), 5);
    EXPECT_TRUE(deleteStockRowLogged(db(), context(), id));
    EXPECT_FALSE(deleteStockRowLogged(db(), context(), id));
    // Three entries for three successful deletions. The repeated calls that returned false add
    // none, and neither do the loss and the transfer themselves.
    EXPECT_EQ(logDescriptions(), (QStringList{u"删除:删除配件报损中配件名称为[刹车片]的配件"_s,
                                              u"删除:删除配件调仓中配件名称为[刹车片]的配件"_s,
                                              u"删除:删除配件名称为[刹车片]的配件"_s}));
    EXPECT_EQ(count(u"KCGL001"_s), 1);  // the copy stays, pointing at a missing row
}

}  // namespace

// The TEST_P cases above run only through an instantiation such as this one. The plain TEST of the
// dialog checks does not depend on it.
AXLE_ON_BOTH_ENGINES(StockCorrectionsTest);

}  // namespace axle::test
