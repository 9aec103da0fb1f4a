#include "purchasing/ExcelImport.h"

#include "common/Money.h"
#include "common/TextRoutines.h"
#include "common/VoucherStates.h"
#include "platform/EngineErrors.h"
#include "purchasing/PurchaseVoucherRules.h"

#include <cmath>

namespace axle::purchasing {

namespace {

// The caption as a name in a message: "数    量:" -> "数量".
QString plainCaption(const ImportField& field)
{
    QString text = field.caption;
    text.remove(QLatin1Char(' ')).remove(QLatin1Char(':'));
    return text;
}

QString rowFailure(int sheetRow, const QString& detail)
{
    return QStringLiteral("Excel表第%1行数据有误,没有导入任何数据！\n").arg(sheetRow) + detail;
}

// A number cell of a row, to four places as the columns store it: an empty
// cell is 0; "nan", "inf" and numbers beyond the numeric columns refuse the
// row like any other text that is no number.
QVariant cellNumber(const ImportField& field, int sheetRow, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return Money().bound();
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    const std::optional<Money> read = ok ? Money::fromNumber(number) : std::nullopt;
    if (read) return read->bound();
    const QString reason = ok && std::isfinite(number) ? QStringLiteral("[%1]超出范围:%2") : QStringLiteral("[%1]不是数字:%2");
    throw ImportFailure(rowFailure(sheetRow, reason.arg(plainCaption(field), text)), sheetRow);
}

// A mapped field and the sheet column that feeds it.
struct BoundField {
    const ImportField* field;
    int sheetColumn;
};

}  // namespace

const std::vector<ImportField>& importFields()
{
    static const std::vector<ImportField> fields{
        {QStringLiteral("pjbm"), QStringLiteral("配件编码:")},
        {QStringLiteral("pjmc"), QStringLiteral("配件名称:")},
        {QStringLiteral("ycbm"), QStringLiteral("原厂编码:")},
        {QStringLiteral("hhm"), QStringLiteral("互 换 码:")},
        {QStringLiteral("pjfl"), QStringLiteral("配件分类:")},
        {QStringLiteral("gg"), QStringLiteral("规    格:")},
        {QStringLiteral("cx"), QStringLiteral("车    型:")},
        {QStringLiteral("cd"), QStringLiteral("产    地:")},
        {QStringLiteral("dw"), QStringLiteral("单    位:")},
        {QStringLiteral("ck"), QStringLiteral("仓    库:")},
        {QStringLiteral("hw"), QStringLiteral("货    位:")},
        {QStringLiteral("sl"), QStringLiteral("数    量:"), true},
        {QStringLiteral("jhdj"), QStringLiteral("进货单价:"), true},
        {QStringLiteral("xsdj"), QStringLiteral("零售单价:"), true},
        {QStringLiteral("pfdj"), QStringLiteral("批发单价:"), true},
        {QStringLiteral("dbdj"), QStringLiteral("调拨单价:"), true},
    };
    return fields;
}

QString missingCompulsoryField(const ImportMapping& mapping)
{
    for (const QString& column : {QStringLiteral("pjbm"), QStringLiteral("pjmc")}) {
        if (mapping.value(column).isEmpty()) return column;
    }
    return {};
}

QString compulsoryFieldMessage(const QString& column)
{
    return column == QLatin1String("pjbm") ? kImportCodeMissing : kImportNameMissing;
}

int importSheetLines(Database& db, const UserContext& context, const QString& ywdh, const SheetTable& sheet,
                     const ImportMapping& mapping, const std::function<void(int)>& progress)
{
    const QString missing = missingCompulsoryField(mapping);
    if (!missing.isEmpty()) throw ImportFailure(compulsoryFieldMessage(missing));

    QStringList columns{QStringLiteral("ywdh"), QStringLiteral("rk_bs"), QStringLiteral("SOFT_ZFDMC"),
                        QStringLiteral("sys_Code"), QStringLiteral("sys_Name")};
    std::vector<BoundField> bound;
    for (const ImportField& field : importFields()) {
        const QString sheetColumn = mapping.value(field.column);
        if (sheetColumn.isEmpty()) continue;
        const int position = sheet.column(sheetColumn);
        if (position < 0) throw ImportFailure(QStringLiteral("Excel表中没有[%1]列,请重新设置对应字段！").arg(sheetColumn));
        bound.push_back({&field, position});
        columns << field.column;
        if (field.column == QLatin1String("pjmc")) columns << QStringLiteral("pjmc_jm");
        if (field.column == QLatin1String("sl")) columns << QStringLiteral("sl_yk") << QStringLiteral("sl_kt");
    }
    if (sheet.rows.empty()) throw ImportFailure(kImportSheetEmpty);

    QStringList holders;
    for (const QString& column : columns) holders << QLatin1Char(':') + column;
    const QString insert = QStringLiteral("INSERT INTO JHGL002 (%1) VALUES (%2)")
                               .arg(columns.join(QStringLiteral(", ")), holders.join(QStringLiteral(", ")));

    Transaction tx(db);
    int written = 0;
    for (const SheetRow& row : sheet.rows) {
        Binds binds{{QStringLiteral("ywdh"), ywdh},
                    {QStringLiteral("rk_bs"), storedText(LineState::Unposted)},
                    {QStringLiteral("SOFT_ZFDMC"), context.TenantCode},
                    {QStringLiteral("sys_Code"), context.CurrentUserCode},
                    {QStringLiteral("sys_Name"), context.CurrentUserName}};
        for (const BoundField& b : bound) {
            if (const auto unreadable = row.unreadable.find(b.sheetColumn); unreadable != row.unreadable.end()) {
                const QString reason = QStringLiteral("[%1]列的值无法读取:%2").arg(sheet.columns.at(b.sheetColumn), unreadable->second);
                throw ImportFailure(rowFailure(row.number, reason), row.number);
            }
            const QString text = row.cells.value(b.sheetColumn);
            QVariant value = text;
            if (b.field->number) {
                value = cellNumber(*b.field, row.number, text);
            }
            binds.insert(b.field->column, value);
            if (b.field->column == QLatin1String("pjmc")) binds.insert(QStringLiteral("pjmc_jm"), PinyinInitials(text));
            if (b.field->column == QLatin1String("sl")) {
                binds.insert(QStringLiteral("sl_yk"), value);
                binds.insert(QStringLiteral("sl_kt"), value);
            }
        }
        try {
            db.exec(insert, binds);
        } catch (const DbError& error) {
            throw ImportFailure(rowFailure(row.number, userMessage(error)), row.number);
        }
        ++written;
        if (progress) progress(written);
    }
    try {
        registerUnknownParts(db, context, ywdh);
    } catch (const DbError& error) {
        throw ImportFailure(userMessage(error));
    }
    tx.commit();
    return written;
}

}  // namespace axle::purchasing
