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
    VoucherState afterLine;
    VoucherState afterHeader;
};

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
    EXPECT_EQ(voucherStateOf(QStringLiteral("5")), std::nullopt);
    EXPECT_FALSE(isBooked(QString()));
    EXPECT_EQ(sqlLiteral(LineState::Posted), QStringLiteral("'1'"));
    EXPECT_EQ(lineStateOf(QStringLiteral("0")), LineState::Unposted);
    EXPECT_EQ(storedText(StocktakeState::Audited), QStringLiteral("2"));
}

// The SQL forms on both engines: each stored text, an unknown one and none.
class VoucherStatesSqlTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString& series : {QString(), QStringLiteral("L"), QStringLiteral("H")}) {
            for (const StateCase& c : kStates) insert(series + QString::fromLatin1(c.stored), QString::fromLatin1(c.stored));
            insert(series + QStringLiteral("unknown"), QStringLiteral("9"));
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
    const std::pair<QString, VoucherState (*)(VoucherState)> moves[] = {{QStringLiteral("L"), &afterLineSaved},
                                                                        {QStringLiteral("H"), &afterHeaderSaved}};
    for (const auto& [series, move] : moves) {
        db().exec(QStringLiteral("UPDATE XSGL001 SET rk_bs = ") + transitionSql(move)
                      + QStringLiteral(" WHERE ywdh LIKE :series"),
                  {{QStringLiteral("series"), QString(series + u'%')}});
        for (const StateCase& c : kStates)
            EXPECT_EQ(stateOf(series + QString::fromLatin1(c.stored)), storedText(move(c.state))) << series.toStdString() << c.stored;
        EXPECT_EQ(stateOf(series + QStringLiteral("unknown")), storedText(Parked));
        EXPECT_EQ(stateOf(series + QStringLiteral("none")), storedText(Parked));
    }
}

TEST_P(VoucherStatesSqlTest, ConditionsTakeTheirStates)
{
    const QString plain = QStringLiteral(" AND ywdh NOT LIKE 'L%' AND ywdh NOT LIKE 'H%'");
    EXPECT_EQ(numbersWhere(bookedCondition() + plain), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));
    EXPECT_EQ(numbersWhere(QStringLiteral("rk_bs IN (") + sqlList(kIssuable) + u')' + plain),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(numbersWhere(QStringLiteral("rk_bs IN (") + sqlList(kUnbooked) + u')' + plain),
              (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")}));
}

}  // namespace

AXLE_ON_BOTH_ENGINES(VoucherStatesSqlTest);

}  // namespace axle::test
