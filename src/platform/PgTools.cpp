#include "platform/PgTools.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace axle {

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
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) throw DbError(QStringLiteral("找不到 ") + tool);
    QProcess process;  // its destructor kills a tool still running
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // The tool ends with the program even when the program is killed: the
    // kernel sends it SIGKILL when its parent goes (and a parent gone before
    // the tool started leaves it nothing to do).
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
    });
    process.start(program, arguments);
    if (!process.waitForStarted()) throw DbError(tool + QStringLiteral(" 无法启动: ") + process.errorString());
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        throw DbError(tool + QStringLiteral(" 失败: ") + reason);
    }
    return process.readAllStandardOutput();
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
