#include "purchasing/SheetCells.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace axle::purchasing::sheetcells {

namespace {

[[noreturn]] void refuseBeyond(const QString& what)
{
    throw SheetUnfit(QStringLiteral("工作表%1,超出了导入的上限").arg(what));
}

}  // namespace

QString partTooLargeReason() { return QStringLiteral("文件解压后超过%1MB,超出了导入的上限").arg(kMaxPartBytes >> 20); }

QString cellTooLongReason() { return QStringLiteral("工作表中有超过%1个字符的单元格,超出了导入的上限").arg(kMaxCellText); }

Cell& CellMap::at(int row, int column)
{
    if (row >= kMaxRows) refuseBeyond(QStringLiteral("超过%1行").arg(kMaxRows));
    if (column >= kMaxColumns) refuseBeyond(QStringLiteral("超过%1列").arg(kMaxColumns));
    auto& columns = rows_[row];
    const auto [cell, added] = columns.try_emplace(column);
    if (added && ++cells_ > kMaxCells) refuseBeyond(QStringLiteral("超过%1个有内容的单元格").arg(kMaxCells));
    return cell->second;
}

void CellMap::countText(qsizetype characters)
{
    if (characters > kMaxCellText) throw SheetUnfit(cellTooLongReason());
    text_ += characters;
    if (text_ > kMaxText) refuseBeyond(QStringLiteral("的文字超过%1个字符").arg(kMaxText));
}

void CellMap::put(int row, int column, const QString& text, bool shared)
{
    if (text.isEmpty()) return;
    if (!shared) countText(text.size());
    at(row, column) = {text, {}};
}

void CellMap::putUnreadable(int row, int column, const QString& reason) { at(row, column) = {{}, reason}; }

SheetTable tableFromCells(const CellMap& map)
{
    const auto& cells = map.rows();
    int width = 0;
    for (const auto& [row, columns] : cells) {
        if (!columns.empty()) width = std::max(width, columns.rbegin()->first + 1);
    }
    SheetTable table;
    const auto header = cells.find(0);
    for (int column = 0; column < width; ++column) {
        QString name;
        if (header != cells.end()) {
            const auto cell = header->second.find(column);
            if (cell != header->second.end()) name = cell->second.text;
        }
        table.columns << (name.isEmpty() ? QStringLiteral("F%1").arg(column + 1) : name);
    }
    for (const auto& [row, columns] : cells) {
        if (row == 0 || columns.empty()) continue;
        SheetRow sheetRow{row + 1, QStringList(width, QString()), {}};
        for (const auto& [column, cell] : columns) {
            sheetRow.cells[column] = cell.text;
            if (!cell.unreadable.isEmpty()) sheetRow.unreadable.emplace(column, cell.unreadable);
        }
        table.rows.push_back(std::move(sheetRow));
    }
    return table;
}

NumberFormat builtInNumberFormat(int id)
{
    // 27-36 and 50-58 are the formats of Chinese Excel: yyyy"年"m"月"d"日" and
    // its kin, h"时"mm"分" and 上午/下午 h"时"mm"分"(ss"秒") among them times.
    const auto among = [id](std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || among({57, 58}))
        return NumberFormat::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47) || (id >= 32 && id <= 35) || among({55, 56}))
        return NumberFormat::Time;
    if (id == 22) return NumberFormat::DateTime;
    return NumberFormat::Number;
}

NumberFormat numberFormatOfCode(const QString& code)
{
    bool date = false, time = false, month = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        if (c == QLatin1Char(';')) break;  // the first section, for positive numbers, tells
        if (c == QLatin1Char('"')) {
            i = code.indexOf(QLatin1Char('"'), i + 1);
            if (i < 0) break;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;  // an escaped, a spacing or a fill character
        } else if (c == QLatin1Char('[')) {
            // [h], [mm], [ss]: elapsed time; [Red], [$-804], [<100]: no letter of a date
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0) break;
            const QString inside = code.mid(i + 1, end - i - 1).toLower();
            if (!inside.isEmpty() && std::all_of(inside.cbegin(), inside.cend(), [](QChar l) {
                    return l == QLatin1Char('h') || l == QLatin1Char('m') || l == QLatin1Char('s');
                }))
                time = true;
            i = end;
        } else if (code.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            time = true;
            i += 4;
        } else if (code.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            time = true;
            i += 2;
        } else if (c == QLatin1Char('y') || c == QLatin1Char('d')) {
            date = true;
        } else if (c == QLatin1Char('h') || c == QLatin1Char('s')) {
            time = true;
        } else if (c == QLatin1Char('m')) {
            month = true;
        }
    }
    if (month && !time) date = true;  // beside hours or seconds, m is minutes
    if (date && time) return NumberFormat::DateTime;
    if (date) return NumberFormat::Date;
    if (time) return NumberFormat::Time;
    return NumberFormat::Number;
}

QString numberText(double value, NumberFormat format, bool date1904)
{
    // 2958465 is 9999-12-31; a spreadsheet shows no date outside 0 .. that day.
    if (format == NumberFormat::Number || !std::isfinite(value) || value < 0 || value >= 2958466)
        return QString::number(value, 'g', 15);
    const qint64 seconds = std::llround(value * 86400.0);
    const qint64 days = seconds / 86400;
    // Day 60 of the 1900 system is the 29th of February 1900 that never was:
    // the days before it count from the 31st of December 1899.
    const QDate origin = date1904 ? QDate(1904, 1, 1) : days < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    const QString day = origin.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    const QString clock = QTime(0, 0).addSecs(int(seconds % 86400)).toString(QStringLiteral("HH:mm:ss"));
    switch (format) {
    case NumberFormat::Date: return day;
    case NumberFormat::Time: return clock;
    default: return day + QLatin1Char(' ') + clock;
    }
}

QString booleanText(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

QString errorValueReason(const QString& code) { return QStringLiteral("错误值") + code; }

QString missingResultReason() { return QStringLiteral("公式没有保存计算结果"); }

qsizetype chosenSheet(const QStringList& names, int number)
{
    const QString numbered = QStringLiteral("Sheet%1").arg(number);
    if (const qsizetype named = names.indexOf(numbered); named >= 0) return named;
    if (number >= 1 && number <= names.size()) return number - 1;
    const QString held = names.isEmpty() ? QStringLiteral("没有工作表")
                                         : QStringLiteral("只有%1个工作表:%2").arg(names.size()).arg(names.join(QStringLiteral("、")));
    throw SheetUnfit(QStringLiteral("Excel文件中没有工作表[%1],也没有第%2个工作表,它%3").arg(numbered).arg(number).arg(held));
}

}  // namespace axle::purchasing::sheetcells
