#include "purchasing/SheetReader.h"

#include "purchasing/XlsReader.h"
#include "purchasing/XlsxReader.h"

#include <QFile>

#include <new>

namespace axle::purchasing {

using namespace sheetcells;

SheetTable readSheet(const QString& path, int sheetNumber)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw SheetError(kCannotOpen);
    if (file.size() == 0) throw SheetError(QStringLiteral("文件为空"));
    const QByteArray magic = file.read(4);
    file.close();
    try {
        if (magic == QByteArrayLiteral("PK\x03\x04")) return tableFromCells(readXlsxCells(path, sheetNumber));
        if (magic == QByteArrayLiteral("\xD0\xCF\x11\xE0")) return tableFromCells(readXlsCells(path, sheetNumber));
    } catch (const std::bad_alloc&) {
        throw SheetError(QStringLiteral("内存不足,无法读取该文件"));
    }
    throw SheetError(kNotAWorkbook);
}

}  // namespace axle::purchasing
