#include "support/SourceTree.h"

namespace axle::test {

QString sourceTree() { return QStringLiteral(AXLE_SOURCE_DIR); }

QString sourcePath(const QString& relative) { return sourceTree() + QLatin1Char('/') + relative; }

}  // namespace axle::test
