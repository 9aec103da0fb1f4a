#pragma once

// PostgreSQL's client programs (pg_dump, pg_restore) run against a server
// with an argument list, never through a shell. The password is never
// passed: libpq reads it from its password file (PGPASSFILE).

#include "platform/Database.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace axle {

// The arguments that reach the server of the config: host, port and user
// where set, and no password prompt.
QStringList pgConnectionArguments(const ServerConfig& server);

// Runs one of the client programs found on the PATH and returns what it
// wrote to its standard output. The program never outlives the caller's
// process. Throws DbError with the program's own text when it cannot start
// or ends with an error.
QByteArray runPgTool(const QString& tool, const QStringList& arguments);

// One of the client programs running while the caller watches what it
// writes to its standard error, line by line (its standard output is
// dropped: it writes into a file or a database). Its messages are the
// untranslated ones, whatever the program's locale, so that its lines can be
// told apart; they are for the log, never for the user. It never outlives
// the caller's process, nor this object.
class PgToolRun {
public:
    // Starts the tool with the environment's variables besides the
    // program's own; throws DbError when it cannot start.
    PgToolRun(const QString& tool, const QStringList& arguments,
              const std::vector<std::pair<QString, QString>>& environment = {});
    ~PgToolRun();
    PgToolRun(const PgToolRun&) = delete;
    PgToolRun& operator=(const PgToolRun&) = delete;

    // Waits at most ms for whole lines or the tool's end and returns the
    // lines read meanwhile (none when the time ran out).
    QStringList nextLines(int ms);
    // Waits for the tool's end, counting the lines counted accepts: step is
    // told the count after each line and at least every kPollMs. Its false
    // ends the wait (the tool still runs) and is returned.
    static constexpr int kPollMs = 100;
    bool follow(const std::function<bool(const QString& line)>& counted, const std::function<bool(qint64 count)>& step);
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Once it has ended: did it end by itself with success?
    bool succeeded() const;
    // Once it has ended: throws DbError with the tool's own error text
    // unless it succeeded.
    void checkSucceeded();
    // Ends the tool at once (SIGKILL) and waits for its end.
    void kill();

private:
    QString tool_;
    QProcess process_;
    QByteArray unread_;
    QStringList said_;  // every line read
};

// The table of contents of a custom-format archive (pg_dump -Fc, starting
// "PGDMP") as pg_restore lists it. Throws DbError when the file is no such
// archive or pg_restore cannot list it.
QString archiveContents(const QString& file);

}  // namespace axle
