#include "purchasing/ExcelImport.h"

#include "common/Money.h"
#include "common/TextRoutines.h"
#include "common/VoucherStates.h"
#include "platform/EngineErrors.h"
#include "platform/JsonRows.h"
#include "purchasing/PurchaseTakeOver.h"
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
Money cellNumber(const ImportField& field, int sheetRow, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return Money();
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    const std::optional<Money> read = ok ? Money::fromNumber(number) : std::nullopt;
    if (read) return *read;
    const QString reason = ok && std::isfinite(number) ? QStringLiteral("[%1]超出范围:%2") : QStringLiteral("[%1]不是数字:%2");
    throw ImportFailure(rowFailure(sheetRow, reason.arg(plainCaption(field), text)), sheetRow);
}

// A mapped field and the sheet column that feeds it.
struct BoundField {
    const ImportField* field;
    int sheetColumn;
};

// What a row gives the fields a typed line is checked on.
void takeForChecks(vouchers::LineValues& line, const QString& column, const QString& text, Money number)
{
    if (column == QLatin1String("pjmc")) line.pjmc = text;
    else if (column == QLatin1String("ck")) line.ck = text;
    else if (column == QLatin1String("sl")) line.sl = number;
    else if (column == QLatin1String("jhdj")) line.price = number;
    else if (column == QLatin1String("xsdj")) line.xsdj = number;
}

// The checks a line typed in the entry row meets before it is written.
std::optional<QString> lineRefusal(const vouchers::LineValues& line)
{
    if (const auto refusal = lineEntryRefusal(line)) return refusal->text;
    return lineAmountsRefusal(line);
}

// The header moves as a hand-saved line moves it (a reserved voucher becomes
// parked, so it can be issued) and carries the new total; a voucher booked
// meanwhile is refused.
void headerAfterLines(Database& db, const UserContext& context, const QString& ywdh)
{
    requireNotBooked(db, context, ywdh);
    Binds binds{{QStringLiteral("tenant"), context.TenantCode},
                {QStringLiteral("ywdh"), ywdh},
                {QStringLiteral("total"), voucherLineTotal(db, context, ywdh).bound()}};
    db.exec(QStringLiteral("UPDATE JHGL001 SET rk_bs = ") + transitionSql(afterLineSaved)
                + QStringLiteral(", zjje = :total WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"),
            binds);
}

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

    // The line columns and what feeds each from the rows' source r.
    QStringList columns{QStringLiteral("ywdh"), QStringLiteral("rk_bs"), QStringLiteral("SOFT_ZFDMC"),
                        QStringLiteral("sys_Code"), QStringLiteral("sys_Name")};
    QStringList values{QStringLiteral(":ywdh"), QStringLiteral(":state"), QStringLiteral(":tenant"), QStringLiteral(":code"),
                       QStringLiteral(":name")};
    QList<JsonColumn> source{{QStringLiteral("position"), JsonType::Integer}};
    std::vector<BoundField> bound;
    bool initials = false;
    for (const ImportField& field : importFields()) {
        const QString sheetColumn = mapping.value(field.column);
        if (sheetColumn.isEmpty()) continue;
        const int position = sheet.column(sheetColumn);
        if (position < 0) throw ImportFailure(QStringLiteral("Excel表中没有[%1]列,请重新设置对应字段！").arg(sheetColumn));
        bound.push_back({&field, position});
        source << JsonColumn{field.column, field.number ? JsonType::Decimal : JsonType::Text};
        const QString value = QStringLiteral("r.") + field.column;
        columns << field.column;
        values << value;
        if (field.column == QLatin1String("pjmc")) {
            initials = true;
            columns << QStringLiteral("pjmc_jm");
            values << QStringLiteral("r.pjmc_jm");
        }
        if (field.column == QLatin1String("sl")) {
            columns << QStringLiteral("sl_yk") << QStringLiteral("sl_kt");
            values << value << value;
        }
    }
    if (initials) source << JsonColumn{QStringLiteral("pjmc_jm"), JsonType::Text};
    if (sheet.rows.empty()) throw ImportFailure(kImportSheetEmpty);
    // Without a store column every line takes the store a typed line is preset to.
    const bool storeMapped = !mapping.value(QStringLiteral("ck")).isEmpty();
    const QString store = storeMapped ? QString() : presetStore(db, context);
    if (!storeMapped) {
        columns << QStringLiteral("ck");
        values << QStringLiteral(":store");
    }

    // Every row is read and checked before anything is written; then the
    // lines go in as one statement over the rows as one bound value.
    JsonRows rows;
    int read = 0;
    for (const SheetRow& row : sheet.rows) {
        rows.row().integer(++read);
        vouchers::LineValues line;
        line.ck = store;
        for (const BoundField& b : bound) {
            if (const auto unreadable = row.unreadable.find(b.sheetColumn); unreadable != row.unreadable.end()) {
                const QString reason = QStringLiteral("[%1]列的值无法读取:%2").arg(sheet.columns.at(b.sheetColumn), unreadable->second);
                throw ImportFailure(rowFailure(row.number, reason), row.number);
            }
            const QString text = row.cells.value(b.sheetColumn);
            const Money number = b.field->number ? cellNumber(*b.field, row.number, text) : Money();
            if (b.field->number) rows.decimal(number.trimmedText());
            else rows.text(text);
            takeForChecks(line, b.field->column, text, number);
        }
        if (const auto refusal = lineRefusal(line)) throw ImportFailure(rowFailure(row.number, *refusal), row.number);
        if (initials) rows.text(PinyinInitials(line.pjmc));
        if (progress) progress(read);
    }
    const QString insert = QStringLiteral("INSERT INTO JHGL002 (%1) SELECT %2 FROM (%3) r ORDER BY r.position")
                               .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                                    jsonRowsSelect(db.engine(), QStringLiteral("rows"), source));

    Transaction tx(db);
    try {
        Binds binds{{QStringLiteral("ywdh"), ywdh},
                    {QStringLiteral("state"), storedText(LineState::Unposted)},
                    {QStringLiteral("tenant"), context.TenantCode},
                    {QStringLiteral("code"), context.CurrentUserCode},
                    {QStringLiteral("name"), context.CurrentUserName},
                    {QStringLiteral("rows"), rows.value()}};
        if (!storeMapped) binds.insert(QStringLiteral("store"), store);
        db.exec(insert, binds);
        registerUnknownParts(db, context, ywdh);
        headerAfterLines(db, context, ywdh);
    } catch (const DbError& error) {
        throw ImportFailure(userMessage(error));
    }
    tx.commit();
    return read;
}

}  // namespace axle::purchasing
