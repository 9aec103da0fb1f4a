/*
 * Checks how business numbers such as XS-20071122-001 are worked out and reserved, against a real
 * database on each engine. Tests seed voucher headers, ask for a number and compare both the text
 * returned and the rows left behind. The number comes from what the tables already hold under the
 * same prefix, date part and tenant, so the seeded rows and the order of calls decide each
 * expected value. A successful reservation leaves a placeholder row, which the next reservation
 * counts from.
 */
#include "common/BusinessNumber.h"
#include "support/TestDatabases.h"

#include <QSet>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace axle::test {
namespace {

// The fixture pins the tenant, the user and the number date, so expected numbers can be written
// out as literals.
class BusinessNumberTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        context_.TenantCode = kTenantCode;
        context_.CurrentUserCode = QStringLiteral("01");
        context_.CurrentUserName = QStringLiteral("张三");
        fixNumberDate(context_, QDate(2007, 11, 22));
    }

    // Adds a header with rk_bs '2', which tells it apart from a reserved placeholder, whose rk_bs
    // is '0'. The table name is put in by arg() because SQL can't bind an identifier.
    void insertHeader(const QString& table, const QString& number, const QString& tenant = kTenantCode)
    {
        db().exec(QStringLiteral("INSERT INTO %1 (ywdh, rk_bs, SOFT_ZFDMC) VALUES (:n, '2', :t)").arg(table),
                  {{QStringLiteral("n"), number}, {QStringLiteral("t"), tenant}});
    }

    // Reserves with today equal to the sign-in day; the test where the two differ calls
    // reserveBusinessNumber itself.
    std::optional<QString> reserve(const QString& table, const QString& prefix)
    {
        return reserveBusinessNumber(db(), context_, table, prefix, QDate(2007, 11, 22));
    }

    UserContext context_;
};

// The sequence narrows as the date part grows: six digits with no date, five after a year, four
// after a month, three after a day. An empty or unknown layout gives the same number as "3". All
// cases share one empty table, so each expects a first number only because nextNumberAfterHighest
// leaves no row.
TEST_P(BusinessNumberTest, FirstNumberOfEachLayout)
{
    const struct {
        const char* layout;
        const char* first;
    } cases[] = {
        {"0", "XS-000001"}, {"1", "XS-2007-00001"}, {"2", "XS-200711-0001"}, {"3", "XS-20071122-001"},
        {"", "XS-20071122-001"}, {"9", "XS-20071122-001"},
    };
    for (const auto& c : cases) {
        context_.Parameters.djbhsz = QString::fromLatin1(c.layout);
        EXPECT_EQ(nextNumberAfterHighest(db(), context_, QStringLiteral("XSGL001"), QStringLiteral("XS")),
                  QString::fromLatin1(c.first))
            << "layout " << c.layout;
    }
}

TEST_P(BusinessNumberTest, FollowsTheHighestOfItsPrefixAndDatePart)
{
    context_.Parameters.djbhsz = QStringLiteral("2");
    // Only 0007 counts for XS in November: 0042 belongs to October, 0003 to BJ and 0099 to another
    // tenant.
    insertHeader(QStringLiteral("XSGL001"), QStringLiteral("XS-200711-0007"));
    insertHeader(QStringLiteral("XSGL001"), QStringLiteral("XS-200710-0042"));
    insertHeader(QStringLiteral("XSGL001"), QStringLiteral("BJ-200711-0003"));
    insertHeader(QStringLiteral("XSGL001"), QStringLiteral("XS-200711-0099"), QStringLiteral("OTHER"));
    EXPECT_EQ(reserve(QStringLiteral("XSGL001"), QStringLiteral("XS")), QStringLiteral("XS-200711-0008"));
    EXPECT_EQ(reserve(QStringLiteral("XSGL001"), QStringLiteral("BJ")), QStringLiteral("BJ-200711-0004"));
    // Gives 0009 because the first XS reservation left its 0008 row; the BJ reservation in between
    // doesn't disturb it.
    EXPECT_EQ(reserve(QStringLiteral("XSGL001"), QStringLiteral("XS")), QStringLiteral("XS-200711-0009"));
}

TEST_P(BusinessNumberTest, PlaceholderRowIsDatedTodayWhileTheNumberKeepsTheSignInDay)
{
    // Past midnight: the number still carries the sign-in day.
    const auto number = reserveBusinessNumber(db(), context_, QStringLiteral("JHGL001"), QStringLiteral("RK"),
                                              QDate(2007, 11, 23));
    ASSERT_EQ(number, QStringLiteral("RK-20071122-001"));
    const auto rows = db().rows(QStringLiteral("SELECT rk_bs, ywrq, SOFT_ZFDMC, sys_code, sys_name FROM JHGL001"));
    // Must stop the test on failure, since rows[0] is read next.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("rk_bs").toString(), "0");
    EXPECT_EQ(rows[0].value("ywrq").toString(), "2007-11-23");
    EXPECT_EQ(rows[0].value("soft_zfdmc").toString(), kTenantCode);
    EXPECT_EQ(rows[0].value("sys_code").toString(), "01");
    EXPECT_EQ(rows[0].value("sys_name").toString(), QStringLiteral("张三"));
}

TEST_P(BusinessNumberTest, SequenceGoesOnPastItsWidth)
{
    insertHeader(QStringLiteral("XSGL001"), QStringLiteral("XS-20071122-999"));
    EXPECT_EQ(reserve(QStringLiteral("XSGL001"), QStringLiteral("XS")), QStringLiteral("XS-20071122-1000"));
    // The second call shows why length is compared before text: as text, 999 sorts above 1000, and
    // the sequence would stick at 1000.
    EXPECT_EQ(reserve(QStringLiteral("XSGL001"), QStringLiteral("XS")), QStringLiteral("XS-20071122-1001"));
}

TEST_P(BusinessNumberTest, ArchivedNumbersAreNotHandedOutAgain)
{
    // JHGL001 stays empty, so 006 can only follow from the archived 005.
    db().exec(QStringLiteral("INSERT INTO JHGL004 (id, ywdh, rk_bs, SOFT_ZFDMC) VALUES (500, 'RK-20071122-005', '2', :t)"),
              {{QStringLiteral("t"), kTenantCode}});
    EXPECT_EQ(reserve(QStringLiteral("JHGL001"), QStringLiteral("RK")), QStringLiteral("RK-20071122-006"));
}

// The number after the highest (by length, then by text) of the table and
// its archive; one taken all the same gives way to the next free one.
TEST_P(BusinessNumberTest, TakenNumbersGiveWayToTheNextFreeOne)
{
    // The four-digit entries force a collision. In the third case 0005 is longer than 006 and so
    // ranks highest; the next number, padded to three digits, is 006, which is taken, so 007 is
    // reserved.
    const struct {
        const char* what;
        std::vector<const char*> headers;
        std::vector<const char*> archived;
        const char* reserved;
    } cases[] = {
        {"the last voucher deleted: its number comes again", {"RK-20071122-001"}, {}, "RK-20071122-002"},
        {"the highest is archived", {"RK-20071122-003"}, {"RK-20071122-005"}, "RK-20071122-006"},
        {"the next is taken in the table", {"RK-20071122-0005", "RK-20071122-006"}, {}, "RK-20071122-007"},
        {"the next is taken in the archive", {"RK-20071122-0007"}, {"RK-20071122-008"}, "RK-20071122-009"},
        {"several in a row are taken", {"RK-20071122-0001", "RK-20071122-002", "RK-20071122-003"}, {"RK-20071122-004"},
         "RK-20071122-005"},
    };
    for (const auto& c : cases) {
        // Clears both tables, including the placeholder of the previous case, which would
        // otherwise raise the next result.
        db().exec(QStringLiteral("DELETE FROM JHGL001"));
        db().exec(QStringLiteral("DELETE FROM JHGL004"));
        for (const char* number : c.headers) insertHeader(QStringLiteral("JHGL001"), QString::fromLatin1(number));
        int id = 1000;
        for (const char* number : c.archived)
            db().exec(QStringLiteral("INSERT INTO JHGL004 (id, ywdh, rk_bs, SOFT_ZFDMC) VALUES (:id, :n, '2', :t)"),
                      {{QStringLiteral("id"), ++id}, {QStringLiteral("n"), QString::fromLatin1(number)},
                       {QStringLiteral("t"), kTenantCode}});
        const auto number = reserve(QStringLiteral("JHGL001"), QStringLiteral("RK"));
        EXPECT_EQ(number, QString::fromLatin1(c.reserved)) << c.what;
        // The reserved number's placeholder row, and nothing else changed.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT rk_bs FROM JHGL001 WHERE ywdh = :n"), {{QStringLiteral("n"), number.value_or(QString())}})
                      .toString(),
                  QStringLiteral("0"))
            << c.what;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM JHGL001")).toInt(), static_cast<int>(c.headers.size()) + 1)
            << c.what;
    }
}

// A highest number whose tail is no sequence stops the reservation with its
// number named, instead of handing out a number beside it.
TEST_P(BusinessNumberTest, MalformedHighestNumberIsReported)
{
    insertHeader(QStringLiteral("XSGL001"), QStringLiteral("XS-20071122-001"));
    // Four characters after the last dash make this longer than 001, so it is the highest and its
    // tail is the one parsed.
    insertHeader(QStringLiteral("XSGL001"), QStringLiteral("XS-20071122-00A2"));
    try {
        reserve(QStringLiteral("XSGL001"), QStringLiteral("XS"));
        ADD_FAILURE() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("业务单号格式错误: XS-20071122-00A2"));
    }
    // Still the two seeded rows: the refused reservation left no placeholder.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM XSGL001")).toInt(), 2);
}

TEST_P(BusinessNumberTest, TwoConnectionsRacingForOneNumberGetTwoNumbers)
{
    // Rows stay from round to round, so each round races for a higher number than the last.
    for (int round = 0; round < 10; ++round) {
        std::atomic<int> granted{0};
        std::atomic<int> refused{0};
        QStringList numbers;
        std::mutex lock;
        auto work = [&] {
            // Each thread has its own connection, so the two reservations meet in the database and
            // not on a shared handle.
            auto conn = scratch().connect();
            const auto number = reserveBusinessNumber(*conn, context_, QStringLiteral("XSGL001"), QStringLiteral("XS"),
                                                      QDate(2007, 11, 22));
            if (number) {
                ++granted;
                // QStringList can't take appends from two threads at once; the counters are atomic
                // and need no lock.
                std::lock_guard<std::mutex> guard(lock);
                numbers << *number;
            } else {
                ++refused;
            }
        };
        std::thread a(work), b(work);
        // Both threads must have ended before the list and the counters are read.
        a.join();
        b.join();
        // Each number goes to one window only, and neither window is refused.
        EXPECT_EQ(numbers.size(), QSet<QString>(numbers.begin(), numbers.end()).size()) << numbers.join(',').toStdString();
        EXPECT_EQ(granted.load(), 2);
        EXPECT_EQ(refused.load(), 0);
    }
    // Looks across all rounds at the stored rows, where a duplicate would make the distinct count
    // smaller.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM XSGL001")).toInt(),
              db().scalar(QStringLiteral("SELECT count(DISTINCT ywdh) FROM XSGL001")).toInt());
}

AXLE_ON_BOTH_ENGINES(BusinessNumberTest);

}  // namespace
}  // namespace axle::test
