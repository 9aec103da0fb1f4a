#include "platform/PgTools.h"

#include <QProcess>
#include <QStandardPaths>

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
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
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

}  // namespace axle
