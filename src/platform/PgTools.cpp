#include "platform/PgTools.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace axle {

namespace {

// Starts the tool found on the PATH in process. The tool ends with the
// program even when the program is killed: the kernel sends it SIGKILL when
// its parent goes (and a parent gone before the tool started leaves it
// nothing to do). Its messages are the untranslated ones: the callers tell
// its lines apart by their words.
void startTool(QProcess& process, const QString& tool, const QStringList& arguments,
               const std::vector<std::pair<QString, QString>>& environment)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) throw DbError(QStringLiteral("找不到 ") + tool);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    if (variables.contains(QStringLiteral("LC_ALL"))) {
        variables.insert(QStringLiteral("LC_CTYPE"), variables.value(QStringLiteral("LC_ALL")));
        variables.remove(QStringLiteral("LC_ALL"));
    }
    variables.remove(QStringLiteral("LANGUAGE"));
    variables.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    for (const auto& [name, value] : environment) variables.insert(name, value);
    process.setProcessEnvironment(variables);
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
    });
    process.start(program, arguments);
    if (!process.waitForStarted()) throw DbError(tool + QStringLiteral(" 无法启动: ") + process.errorString());
    process.closeWriteChannel();
}

bool endedWell(const QProcess& process)
{
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

QStringList pgConnectionArguments(const ServerConfig& server)
{
    QStringList arguments;
    if (!server.host.isEmpty()) arguments << QStringLiteral("-h") << server.host;
    arguments << QStringLiteral("-p") << QString::number(server.port);
    if (!server.user.isEmpty()) arguments << QStringLiteral("-U") << server.user;
    arguments << QStringLiteral("--no-password");
    return arguments;
}

QByteArray runPgTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;  // its destructor kills a tool still running
    process.setProcessChannelMode(QProcess::SeparateChannels);
    startTool(process, tool, arguments, {});
    process.waitForFinished(-1);
    if (!endedWell(process)) {
        const QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        throw DbError(tool + QStringLiteral(" 失败: ") + reason);
    }
    return process.readAllStandardOutput();
}

PgToolRun::PgToolRun(const QString& tool, const QStringList& arguments,
                     const std::vector<std::pair<QString, QString>>& environment)
    : tool_(tool)
{
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setReadChannel(QProcess::StandardError);
    startTool(process_, tool, arguments, environment);
}

PgToolRun::~PgToolRun()
{
    if (running()) kill();
}

QStringList PgToolRun::nextLines(int ms)
{
    if (running() && !process_.canReadLine()) process_.waitForReadyRead(ms);
    if (running()) process_.waitForFinished(0);  // notes an end that came meanwhile
    unread_ += process_.readAllStandardError();
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype end; (end = unread_.indexOf('\n', start)) >= 0; start = end + 1)
        lines << QString::fromLocal8Bit(unread_.mid(start, end - start));
    unread_.remove(0, start);
    if (!running() && !unread_.isEmpty()) lines << QString::fromLocal8Bit(std::exchange(unread_, {}));
    said_ << lines;
    return lines;
}

bool PgToolRun::follow(const std::function<bool(const QString& line)>& counted,
                       const std::function<bool(qint64 count)>& step)
{
    qint64 count = 0;
    while (running()) {
        for (const QString& line : nextLines(kPollMs))
            if (counted(line)) ++count;
        if (!step(count)) return false;
    }
    return true;
}

bool PgToolRun::succeeded() const { return !running() && endedWell(process_); }

void PgToolRun::checkSucceeded()
{
    if (succeeded()) return;
    nextLines(0);  // what it wrote last
    // From the tool's first error on, or its last words when it named none.
    qsizetype first = said_.indexOf(QRegularExpression(QStringLiteral("^\\S+: error: ")));
    if (first < 0) first = std::max<qsizetype>(0, said_.size() - 5);
    throw DbError(tool_ + QStringLiteral(" 失败: ") + said_.mid(first).join(QLatin1Char('\n')).trimmed());
}

void PgToolRun::kill()
{
    process_.kill();
    process_.waitForFinished(-1);
}

QString archiveContents(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.read(5) != QByteArrayLiteral("PGDMP"))
        throw DbError(QStringLiteral("不是 pg_dump 归档文件: ") + file);
    in.close();
    return QString::fromLocal8Bit(
        runPgTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), QFileInfo(file).absoluteFilePath()}));
}

}  // namespace axle
