#include "schema/TemplateMaker.h"

namespace axle::schema {

QString defaultWubiSource() { return QStringLiteral("/usr/share/ibus-table/tables/wubi-jidian86.db"); }

void loadChinaWbM(Database&, const QString&) {}

}  // namespace axle::schema
