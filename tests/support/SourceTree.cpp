/*
 * Joins paths onto the compiled-in source root and the running program's folder; builtProgram
 * needs the application object to exist.
 */
#include "support/SourceTree.h"

#include "SourceTreePath.h"

#include <QCoreApplication>

namespace axle::test {

QString sourceTree() { return QStringLiteral(AXLE_SOURCE_DIR); }

QString sourcePath(const QString& relative) { return sourceTree() + QLatin1Char('/') + relative; }

QString builtProgram(const QString& name) { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name; }

}  // namespace axle::test
