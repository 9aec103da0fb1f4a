// What the user reads when the engine refuses: the program's Chinese text for
// the engine's code, met at the engine's own limits; the engine's text goes to
// the log. The program's own texts are shown as they are.

#include "platform/EngineErrors.h"
#include "support/TestDatabases.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

// The log's lines while it lives.
class LogLines {
public:
    // Qt calls a handler through a plain function pointer, which carries no object, so the lines
    // are kept in a static list that all LogLines share. The handler replaced here is put back at
    // the end; until then messages are only kept, not passed on to it.
    LogLines() { previous_ = qInstallMessageHandler(&LogLines::keep); }
    ~LogLines()
    {
        qInstallMessageHandler(previous_);
        // Emptied so that the next LogLines does not start with these lines.
        lines().clear();
    }
    QString text() const { return lines().join(u'\n'); }

private:
    static QStringList& lines()
    {
        static QStringList kept;
        return kept;
    }
    static void keep(QtMsgType, const QMessageLogContext&, const QString& line) { lines() << line; }
    QtMessageHandler previous_ = nullptr;
};

class EngineErrorsTest : public DbTest {
protected:
    // Runs a statement that has to fail and gives back a copy of its error. One that succeeds is
    // recorded as a test failure, and an error without text is returned so that the caller can go
    // on.
    DbError failureOf(const QString& sql)
    {
        try {
            db().exec(sql);
        } catch (const DbError& error) {
            return error;
        }
        ADD_FAILURE() << "no error: " << sql.toStdString();
        return DbError(QString());
    }
};

// A full database, a number past its column, a lock not to be had, a
// pattern past SQLite's length: the user reads the program's words, the log
// the engine's.
TEST_P(EngineErrorsTest, TheUserReadsTheProgramsTextAndTheLogTheEngines)
{
    db().exec(u"CREATE TABLE probe (id INTEGER PRIMARY KEY, v NUMERIC(18,4), t TEXT)"_s);
    db().exec(u"INSERT INTO probe (id, v, t) VALUES (1, 0, 'a')"_s);
    // 60000 letters between two percent signs, beyond the 50000 bytes SQLite allows a LIKE pattern
    // by default.
    const QString longPattern = u"SELECT count(*) FROM probe WHERE t LIKE '%"_s + QString(60000, u'x') + u"%'"_s;
    struct Case {
        const char* what;
        std::function<DbError()> failure;
        QString message;
        const char* engineText;
    };
    std::vector<Case> cases;
    if (engine() == Engine::Sqlite) {
        cases = {
            {"a full database",
             [&] {
                 // Capping the file at the pages it already has leaves no room for the next
                 // insert, whose text is 2000000 characters: hex writes two for each of the
                 // million zero bytes. The cap stays on this connection, so the case after it only
                 // reads.
                 db().exec(u"PRAGMA max_page_count = "_s + db().scalar(u"PRAGMA page_count"_s).toString());
                 return failureOf(u"INSERT INTO probe (id, t) SELECT 2, hex(zeroblob(1000000))"_s);
             },
             kDiskFullText, "database or disk is full"},
            {"a pattern past the engine's length", [&] { return failureOf(longPattern); }, kSearchTextTooLongText,
             "LIKE or GLOB pattern too complex"},
        };
    } else {
        // NUMERIC(18,4) leaves 14 digits before the point; 100000000000000 has 15.
        cases = {
            {"a number past NUMERIC(18,4)",
             [&] { return failureOf(u"UPDATE probe SET v = 100000000000000 WHERE id = 1"_s); }, kValueOutOfRangeText,
             "numeric field overflow"},
            {"a text past its column",
             [&] {
                 db().exec(u"CREATE TABLE short_probe (t VARCHAR(3))"_s);
                 return failureOf(u"INSERT INTO short_probe (t) VALUES ('abcd')"_s);
             },
             kTextTooLongText, "value too long"},
            {"a row another connection holds",
             [&, holder = std::shared_ptr<Database>(scratch().connect())] {
                 // The second connection locks row 1 until its rollback. NOWAIT makes the other
                 // SELECT fail at once; a plain FOR UPDATE would wait for a lock that this same
                 // thread releases only afterwards. The connection is in a shared_ptr because
                 // std::function needs a callable that can be copied.
                 holder->begin();
                 holder->exec(u"SELECT id FROM probe WHERE id = 1 FOR UPDATE"_s);
                 const DbError error = failureOf(u"SELECT id FROM probe WHERE id = 1 FOR UPDATE NOWAIT"_s);
                 holder->rollback();
                 return error;
             },
             kDatabaseBusyText, "could not obtain lock"},
        };
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DbError error = c.failure();
        EXPECT_TRUE(isEngineError(error));
        // Made after the failure, so it holds only what is logged from here on.
        LogLines log;
        EXPECT_EQ(userMessage(error), c.message);
        EXPECT_TRUE(log.text().contains(QLatin1String(c.engineText))) << log.text().toStdString();
    }
}

AXLE_ON_BOTH_ENGINES(EngineErrorsTest);

TEST(EngineErrors, TheProgramsOwnTextsAreShownAsTheyAre)
{
    // The two 42P01 rows differ in language and expect the same message, so the code decides and
    // not the wording. Codes come in both engines' forms: SQLite's numbers, such as 5 for a locked
    // database, and PostgreSQL's five characters, such as 53100 for a full disk.
    const struct {
        DbError error;
        QString message;
    } cases[] = {
        {DbError(kConflictRetriesText), kConflictRetriesText},
        {DbError(kConnectionLostText, kConnectionLostCode), kConnectionLostText},
        {DbError(u"记录编号[x]无效!"_s), u"记录编号[x]无效!"_s},
        // The engine's, with or without a code, in any language.
        {DbError(u"server closed the connection unexpectedly"_s), kDatabaseFailedText},
        {DbError(u"relation \"nowhere\" does not exist(42P01)"_s, u"42P01"_s), kDatabaseFailedCodeText.arg(u"42P01"_s)},
        {DbError(u"关系 \"nowhere\" 不存在(42P01)"_s, u"42P01"_s), kDatabaseFailedCodeText.arg(u"42P01"_s)},
        {DbError(u"数值字段溢出(22003)"_s, u"22003"_s), kValueOutOfRangeText},
        {DbError(u"database is locked"_s, u"5"_s), kDatabaseBusyText},
        {DbError(u"database disk image is malformed"_s, u"11"_s), kDatabaseDamagedText},
        {DbError(u"file is not a database"_s, u"26"_s), kDatabaseDamagedText},
        {DbError(u"string or blob too big"_s, u"18"_s), kTextTooLongText},
        {DbError(u"could not extend file: No space left on device(53100)"_s, u"53100"_s), kDiskFullText},
        {DbError(u"terminating connection due to administrator command(57P01)"_s, u"57P01"_s), kConnectionLostText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.text().toStdString());
        EXPECT_EQ(userMessage(c.error), c.message);
    }
}

}  // namespace
}  // namespace axle::test
