/*
 * Holds the voucher state types and the SQL built from them to the same tables of expected values.
 * The state table drives the typed checks and also seeds the database rows, while the move table
 * lists claims as stored digits, so one expectation is compared both with the typed answer and
 * with the rows a query returns. Stocktake headers have their own states and are checked by their
 * exact SQL text. The database cases run once per engine.
 */
#include "common/UserContext.h"
#include "common/VoucherStates.h"
#include "support/TestDatabases.h"

namespace axle::test {
namespace {

using enum VoucherState;

// Each state's stored text, whether it is booked, and where the two header
// saves move it.
struct StateCase {
    VoucherState state;
    const char* stored;
    bool booked;
    // A line save takes a booked voucher back to Parked, while a header save leaves it booked: "2"
    // becomes "1" here but stays "2" in the next field.
    VoucherState afterLine;
    VoucherState afterHeader;
};

// Keep the rows in ascending order of stored text: the move test appends digits in this order and
// compares the result with strings such as "013".
const StateCase kStates[] = {
    {Reserved, "0", false, Parked, Parked},
    {Parked, "1", false, Parked, Parked},
    {Posted, "2", true, Parked, Posted},
    {AwaitingAudit, "3", false, AwaitingAudit, AwaitingAudit},
    {Audited, "4", true, Parked, Audited},
};

TEST(VoucherStatesTest, EachStateHasItsStoredTextAndItsMoves)
{
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(sqlLiteral(c.state), u'\'' + QString::fromLatin1(c.stored) + u'\'');
        EXPECT_EQ(voucherStateOf(QString::fromLatin1(c.stored)), c.state);
        EXPECT_EQ(isBooked(c.state), c.booked);
        EXPECT_EQ(afterLineSaved(c.state), c.afterLine);
        EXPECT_EQ(afterHeaderSaved(c.state), c.afterHeader);
    }
    // A text outside the table yields no state instead of a default, and a null text counts as not
    // booked.
    EXPECT_EQ(voucherStateOf(QStringLiteral("5")), std::nullopt);
    EXPECT_FALSE(isBooked(QString()));
    // The same digit means different things per type: "1" is Posted for a line but Parked for a
    // voucher, and "2" is Audited for a stocktake but Posted for a voucher.
    EXPECT_EQ(sqlLiteral(LineState::Posted), QStringLiteral("'1'"));
    EXPECT_EQ(lineStateOf(QStringLiteral("0")), LineState::Unposted);
    EXPECT_EQ(storedText(StocktakeState::Audited), QStringLiteral("2"));
}

// Every declared move: the stored states it claims from and the one it leaves.
struct MoveCase {
    const char* name;
    VoucherMove move;
    // Each character is one state, so "13" reads as Parked or AwaitingAudit.
    const char* from;  // stored texts
    const char* to;    // empty: the state is kept
};

const MoveCase kMoves[] = {
    {"issue", kIssue, "13", "2"},
    {"submit", kSubmit, "13", "3"},
    {"sale issue", kSaleIssue, "01234", "2"},
    {"sale submit", kSaleSubmit, "01234", "3"},
    {"return issue", kReturnIssue, "013", "2"},
    {"return submit", kReturnSubmit, "013", "3"},
    {"audit", kAudit, "3", "4"},
    {"carry into", kCarryInto, "013", "1"},
    {"take over", kTakeOver, "13", ""},
    {"reopen", kReopen, "24", ""},
};

TEST(VoucherStatesTest, EachMoveClaimsFromItsStatesAndLeavesItsState)
{
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        // Collects the digits of the states the move allows; for kIssue only Parked and
        // AwaitingAudit pass, giving "13".
        QString from;
        for (const StateCase& state : kStates)
            if (allows(c.move, state.state)) from += QString::fromLatin1(state.stored);
        EXPECT_EQ(from, QString::fromLatin1(c.from));
        // A move without a target gives a null QString, which Qt compares equal to the empty text
        // in the table.
        EXPECT_EQ(c.move.to ? storedText(*c.move.to) : QString(), QString::fromLatin1(c.to));
        if (c.move.to) {
            EXPECT_EQ(targetAssignment(c.move), QStringLiteral("rk_bs = '%1'").arg(QString::fromLatin1(c.to)));
        }
    }
    // The second argument replaces the column name, here with one qualified by a table alias;
    // without it the condition uses plain rk_bs, as the stocktake cases show.
    EXPECT_EQ(claimCondition(kIssue, QStringLiteral("h.rk_bs")), QStringLiteral("h.rk_bs IN ('1', '3')"));
    EXPECT_EQ(sqlLiteral(FetchState::Stocked), QStringLiteral("'1'"));
}

// A stocktake header moves by the same declared moves, over its own states.
TEST(VoucherStatesTest, StocktakeMovesClaimFromTheirStatesAndWriteTheirTarget)
{
    const struct {
        const char* name;
        StocktakeMove move;
        const char* claim;
        const char* target;
    } cases[] = {
        {"start", kStocktakeStart, "rk_bs IN ('0')", "rk_bs = '1'"},
        {"park", kStocktakePark, "rk_bs IN ('0', '1')", "rk_bs = '1'"},
        {"audit", kStocktakeAudit, "rk_bs IN ('0', '1')", "rk_bs = '2'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(claimCondition(c.move), QString::fromLatin1(c.claim)) << c.name;
        EXPECT_EQ(targetAssignment(c.move), QString::fromLatin1(c.target)) << c.name;
        // Start claims from one state only, while park and audit claim from two, the second being
        // Parked, so the size of the list tells whether Parked is allowed.
        EXPECT_EQ(allows(c.move, StocktakeState::Parked), c.move.from.size() == 2) << c.name;
        EXPECT_FALSE(allows(c.move, StocktakeState::Audited)) << c.name;
    }
}

// The SQL forms on both engines: each stored text, an unknown one and none.
class VoucherStatesSqlTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Seeds three series of seven rows: the plain one is only read by the condition tests, and
        // the L and H ones are updated by the transition test, one per kind of save.
        for (const QString& series : {QString(), QStringLiteral("L"), QStringLiteral("H")}) {
            for (const StateCase& c : kStates) insert(series + QString::fromLatin1(c.stored), QString::fromLatin1(c.stored));
            insert(series + QStringLiteral("unknown"), QStringLiteral("9"));
            // A typed null variant stores SQL NULL, which is a different case from the unknown
            // text "9" above.
            insert(series + QStringLiteral("none"), QVariant(QMetaType::fromType<QString>()));
        }
    }

    void insert(const QString& number, const QVariant& state)
    {
        db().exec(QStringLiteral("INSERT INTO XSGL001 (ywdh, rk_bs, SOFT_ZFDMC) VALUES (:n, :s, :t)"),
                  {{QStringLiteral("n"), number}, {QStringLiteral("s"), state}, {QStringLiteral("t"), kTenantCode}});
    }

    QString stateOf(const QString& number)
    {
        return db().scalar(QStringLiteral("SELECT rk_bs FROM XSGL001 WHERE ywdh = :n"), {{QStringLiteral("n"), number}})
            .toString();
    }

    // The ordering lets callers compare the result with a fixed list; the condition is pasted into
    // the statement as SQL, not bound.
    QStringList numbersWhere(const QString& condition)
    {
        QStringList numbers;
        for (const Row& row : db().rows(QStringLiteral("SELECT ywdh FROM XSGL001 WHERE ") + condition + QStringLiteral(" ORDER BY ywdh")))
            numbers << row.value(QStringLiteral("ywdh")).toString();
        return numbers;
    }
};

TEST_P(VoucherStatesSqlTest, AMoveInSqlMovesEveryStoredStateAsTheTypeDoes)
{
    // The same function pointer produces both the SQL and the expected value, so the two cannot
    // drift apart: row L2 must become "1" through afterLineSaved, and H2 must stay "2" through
    // afterHeaderSaved.
    const std::pair<QString, VoucherState (*)(VoucherState)> moves[] = {{QStringLiteral("L"), &afterLineSaved},
                                                                        {QStringLiteral("H"), &afterHeaderSaved}};
    for (const auto& [series, move] : moves) {
        db().exec(QStringLiteral("UPDATE XSGL001 SET rk_bs = ") + transitionSql(move)
                      + QStringLiteral(" WHERE ywdh LIKE :series"),
                  {{QStringLiteral("series"), QString(series + u'%')}});
        for (const StateCase& c : kStates)
            EXPECT_EQ(stateOf(series + QString::fromLatin1(c.stored)), storedText(move(c.state))) << series.toStdString() << c.stored;
        // Unknown text and NULL both land on Parked, so the SQL needs a fallback that also catches
        // NULL.
        EXPECT_EQ(stateOf(series + QStringLiteral("unknown")), storedText(Parked));
        EXPECT_EQ(stateOf(series + QStringLiteral("none")), storedText(Parked));
    }
}

TEST_P(VoucherStatesSqlTest, ConditionsTakeTheirStates)
{
    // Leaves only the plain series, whose unknown and NULL rows stay in reach and would show up if
    // a condition matched them.
    const QString plain = QStringLiteral(" AND ywdh NOT LIKE 'L%' AND ywdh NOT LIKE 'H%'");
    EXPECT_EQ(numbersWhere(bookedCondition() + plain), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));
    EXPECT_EQ(numbersWhere(QStringLiteral("rk_bs IN (") + sqlList(kIssuable) + u')' + plain),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(numbersWhere(QStringLiteral("rk_bs IN (") + sqlList(kUnbooked) + u')' + plain),
              (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")}));
}

// A move's claim in SQL takes exactly the stored states the type allows.
TEST_P(VoucherStatesSqlTest, AMoveClaimsInSqlWhatTheTypeAllows)
{
    const QString plain = QStringLiteral(" AND ywdh NOT LIKE 'L%' AND ywdh NOT LIKE 'H%'");
    for (const MoveCase& c : kMoves) {
        QStringList from;
        // Splits "013" into "0", "1" and "3", which are also the numbers of the plain rows, since
        // each was inserted with its state as its number.
        for (const char* p = c.from; *p; ++p) from << QString(QLatin1Char(*p));
        EXPECT_EQ(numbersWhere(claimCondition(c.move) + plain), from) << c.name;
    }
}

}  // namespace

AXLE_ON_BOTH_ENGINES(VoucherStatesSqlTest);

}  // namespace axle::test
