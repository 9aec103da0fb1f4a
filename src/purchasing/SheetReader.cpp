#include "purchasing/SheetReader.h"

#include "purchasing/XlsReader.h"
#include "purchasing/XlsxReader.h"

#include <QFile>

namespace axle::purchasing {

using namespace sheetcells;

QString numberedSheetName(int number) { return QStringLiteral("Sheet%1").arg(number); }

SheetTable readSheet(const QString& path, const QString& sheetName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw SheetError(kCannotOpen);
    if (file.size() == 0) throw SheetError(QStringLiteral("文件为空"));
    const QByteArray magic = file.read(4);
    file.close();
    if (magic == QByteArrayLiteral("PK\x03\x04")) return tableFromCells(readXlsxCells(path, sheetName));
    if (magic == QByteArrayLiteral("\xD0\xCF\x11\xE0")) return tableFromCells(readXlsCells(path, sheetName));
    throw SheetError(kNotAWorkbook);
}

}  // namespace axle::purchasing
