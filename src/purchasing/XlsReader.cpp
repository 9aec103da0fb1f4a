// libgsf's headers before Qt's, whose keyword macros they must not meet.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include "purchasing/XlsReader.h"

#include <QFile>

#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace axle::purchasing::sheetcells {

namespace {

namespace rec {
// Types missing from this list are passed over by both readers, using the length in their header.
constexpr quint16 Bof = 0x0809, Eof = 0x000A, FilePass = 0x002F, DateMode = 0x0022, Format = 0x041E, Xf = 0x00E0,
                  BoundSheet = 0x0085, Sst = 0x00FC, Continue = 0x003C, Number = 0x0203, Rk = 0x027E, MulRk = 0x00BD,
                  LabelSst = 0x00FD, Label = 0x0204, BoolErr = 0x0205, Formula = 0x0006, String = 0x0207,
                  SharedFormula = 0x04BC, Array = 0x0221, Table = 0x0236;
}

constexpr quint16 kBiff8 = 0x0600, kWorksheet = 0x0010;

const QString kOldFormat = QStringLiteral("不支持Excel 95及更早版本的文件");

// ---------------------------------------------------------------- the compound file

struct GObjectUnref {
    // Gives back the one reference a GsfPtr owns, so the throws in workbookStream also release the
    // file and its streams.
    void operator()(void* object) const
    {
        if (object) g_object_unref(object);
    }
};
template <class T>
using GsfPtr = std::unique_ptr<T, GObjectUnref>;

// The workbook stream of the compound file at path.
QByteArray workbookStream(const QString& path)
{
    gsf_init();
    GError* error = nullptr;
    const GsfPtr<GsfInput> file(gsf_input_stdio_new(QFile::encodeName(path).constData(), &error));
    // The pointer is reset as well as freed, because GLib expects an empty error location when it
    // is passed to the next call.
    if (error) g_error_free(std::exchange(error, nullptr));
    if (!file) throw SheetError(kCannotOpen);
    // Fails for a file that is no compound file at all, which is therefore reported as incomplete
    // rather than as an unknown workbook.
    const GsfPtr<GsfInfile> ole(gsf_infile_msole_new(file.get(), &error));
    if (error) g_error_free(error);
    if (!ole) throw SheetError(kIncomplete);

    QString workbook, old;
    bool encrypted = false;
    for (int i = 0; i < gsf_infile_num_children(ole.get()); ++i) {
        const QString name = QString::fromUtf8(gsf_infile_name_by_index(ole.get(), i));
        // The stream's name is kept in its stored spelling, since it is opened by that name below
        // although the match ignores case.
        if (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0) workbook = name;
        else if (name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0) old = name;
        else if (name == QLatin1String("EncryptedPackage")) encrypted = true;  // a password-protected .xlsx
    }
    // Encryption is checked first because such a package holds no Workbook stream and would
    // otherwise be reported as no workbook. A file with both Workbook and Book is read through
    // Workbook.
    if (encrypted) throw SheetError(kEncrypted);
    if (workbook.isEmpty() && !old.isEmpty()) throw SheetError(kOldFormat);
    if (workbook.isEmpty()) throw SheetError(kNotAWorkbook);

    const GsfPtr<GsfInput> stream(gsf_infile_child_by_name(ole.get(), workbook.toUtf8().constData()));
    if (!stream) throw SheetError(kIncomplete);
    // The size is tested before the buffer is allocated, so an oversized file costs no memory. The
    // shift by 20 turns bytes into megabytes for the message: 67108864 bytes would read as 64.
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size <= 0) throw SheetError(kIncomplete);
    if (size > kMaxPartBytes)
        throw SheetUnfit(QStringLiteral("文件超过%1MB,超出了导入的上限").arg(kMaxPartBytes >> 20));
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (!gsf_input_read(stream.get(), size_t(size), reinterpret_cast<guint8*>(bytes.data())))
        throw SheetError(kIncomplete);
    return bytes;
}

// ---------------------------------------------------------------- records

// One record's body and the bodies of the CONTINUE records after it.
struct Record {
    // The parts are views into the stream's bytes, so the stream has to outlive the record.
    // RecordStream::next puts in at least one part, which body() relies on.
    quint16 type = 0;
    std::vector<QByteArrayView> parts;
    QByteArrayView body() const { return parts.front(); }
};

// Walks the records one after another. Each starts with four bytes, type and then length, low byte
// first: 09 08 10 00 is type 0x0809 with a body of 16 bytes. header() leaves the length in length_
// for the body() call that follows, so the two have to be called in that order.
class RecordStream {
public:
    RecordStream(const QByteArray& stream, qsizetype at) : stream_(stream), at_(at) {}

    Record next()
    {
        Record record;
        record.type = header(at_);
        record.parts.push_back(body(at_));
        // Peeks at the next type without moving on, so a record of another type stays in place for
        // the next call. The size test lets the stream end here without an error.
        while (at_ + 4 <= stream_.size() && header(at_, false) == rec::Continue) {
            header(at_);
            record.parts.push_back(body(at_));
        }
        return record;
    }

private:
    // The record type at 'at'; consume moves past the header.
    quint16 header(qsizetype& at, bool consume = true) const
    {
        if (at + 4 > stream_.size()) throw SheetError(kIncomplete);
        const auto* p = reinterpret_cast<const uchar*>(stream_.constData() + at);
        if (consume) {
            length_ = p[2] | p[3] << 8;
            at += 4;
        }
        return quint16(p[0] | p[1] << 8);
    }
    QByteArrayView body(qsizetype& at) const
    {
        // A length reaching past the end means a cut-off file, and the check comes before the view
        // is made.
        if (at + length_ > stream_.size()) throw SheetError(kIncomplete);
        const QByteArrayView view(stream_.constData() + at, length_);
        at += length_;
        return view;
    }

    const QByteArray& stream_;
    qsizetype at_;
    mutable qsizetype length_ = 0;
};

// Reads a record's fields in order, on through its CONTINUE parts; a string's
// characters continued in the next part begin with a fresh option byte.
class Fields {
public:
    // Keeps a reference to the record's parts, so the record has to live as long as its Fields.
    explicit Fields(const Record& record) : parts_(record.parts) {}

    // The other reads are built on this one, so a value may begin in one part and end in the next.
    // Empty parts are stepped over.
    quint8 u8()
    {
        while (at_ == parts_[part_].size()) nextPart();
        return quint8(parts_[part_][at_++]);
    }
    quint16 u16() { return quint16(u8() | u8() << 8); }
    quint32 u32() { return quint32(u16()) | quint32(u16()) << 16; }
    double f64()
    {
        const quint64 bits = quint64(u32()) | quint64(u32()) << 32;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Goes byte by byte to cross part borders; a count beyond the data ends in kIncomplete.
    void skip(quint32 count)
    {
        while (count-- > 0) u8();
    }
    bool atEnd() const { return part_ + 1 == parts_.size() && at_ == parts_[part_].size(); }

    // A BIFF8 unicode string whose length takes lengthBytes (1 or 2).
    QString string(int lengthBytes)
    {
        const int length = lengthBytes == 1 ? u8() : u16();
        quint8 options = u8();
        // The option byte tells which extras follow: 0x08 a count of formatting runs, 0x04 the
        // size of a phonetic block. Both numbers stand before the characters, their data after
        // them.
        const quint16 runs = options & 0x08 ? u16() : 0;
        const quint32 phonetic = options & 0x04 ? u32() : 0;
        QString text;
        text.reserve(length);
        for (int i = 0; i < length; ++i) {
            // Tested before each character, because the new option byte can switch between one and
            // two bytes per character in the middle of a string.
            if (at_ == parts_[part_].size()) {
                nextPart();
                options = u8();
            }
            text += QChar(options & 0x01 ? u16() : char16_t(u8()));
        }
        // The extras are not used but have to be passed over, or the next shared string would
        // start in the wrong place. Two runs and 10 phonetic bytes make 4 * 2 + 10 = 18 bytes.
        skip(4u * runs + phonetic);
        return text;
    }

private:
    void nextPart()
    {
        // Running out of parts in the middle of a field ends the import instead of yielding a
        // partial value.
        if (part_ + 1 >= parts_.size()) throw SheetError(kIncomplete);
        ++part_;
        at_ = 0;
    }

    const std::vector<QByteArrayView>& parts_;
    size_t part_ = 0;
    qsizetype at_ = 0;
};

// ---------------------------------------------------------------- the workbook

struct Workbook {
    bool date1904 = false;
    std::map<int, QString> formatCodes;   // FORMAT id -> code
    std::vector<NumberFormat> cellFormats;  // by XF index
    QStringList strings;                  // the shared strings
    std::optional<quint32> sheetAt;       // where the chosen worksheet's records begin

    // An index without a cell format falls back to a plain number, so the cell is still read.
    NumberFormat format(int xf) const
    {
        return xf >= 0 && size_t(xf) < cellFormats.size() ? cellFormats[size_t(xf)] : NumberFormat::Number;
    }
};

void expectBof(const Record& record, quint16 kind)
{
    // The size test covers the two words read below. Excel 5 and 95 use the same record type with
    // another version word, which is why the version gets its own message.
    if (record.type != rec::Bof || record.body().size() < 4) throw SheetError(kNotAWorkbook);
    Fields fields(record);
    const quint16 version = fields.u16();
    if (version != kBiff8) throw SheetError(kOldFormat);
    if (fields.u16() != kind) throw SheetError(kNotAWorkbook);
}

// The globals; the shared strings are counted against the limits of cells.
Workbook readGlobals(const QByteArray& stream, int sheetNumber, CellMap& cells)
{
    RecordStream records(stream, 0);
    expectBof(records.next(), 0x0005);
    Workbook book;
    // The format ids are gathered first and resolved after the loop, when the FORMAT records have
    // all been read.
    std::vector<int> xfFormatIds;
    QStringList sheetNames;
    std::vector<std::optional<quint32>> sheetStarts;  // none for a chart or macro sheet
    for (Record record = records.next(); record.type != rec::Eof; record = records.next()) {
        Fields fields(record);
        switch (record.type) {
        // Stops before the encrypted bodies of later records are taken for data.
        case rec::FilePass: throw SheetError(kEncrypted);
        case rec::DateMode: book.date1904 = fields.u16() == 1; break;
        case rec::Format: {
            const int id = fields.u16();
            book.formatCodes[id] = fields.string(2);
            break;
        }
        case rec::Xf:
            fields.u16();  // font
            // Cells refer to an XF by its position, so each XF record has to add exactly one
            // entry.
            xfFormatIds.push_back(fields.u16());
            break;
        case rec::BoundSheet: {
            const quint32 at = fields.u32();
            fields.u8();  // visibility
            const quint8 type = fields.u8();
            sheetNames << fields.string(1);
            // A sheet that is no worksheet still gets an entry, keeping this list parallel to
            // sheetNames; the index from chosenSheet is used for both.
            sheetStarts.push_back(type == 0 ? std::optional<quint32>(at) : std::nullopt);
            break;
        }
        case rec::Sst: {
            fields.skip(4);  // references
            const quint32 unique = fields.u32();
            // Stops at the announced count or at the end of the data, whichever comes first. If
            // strings are missing, the error surfaces when a cell refers to one of them.
            for (quint32 i = 0; i < unique && !fields.atEnd(); ++i) {
                book.strings << fields.string(2);
                // Counted while reading, so a limit can stop the import before the whole table is
                // in memory.
                cells.countText(book.strings.last().size());
            }
            break;
        }
        default: break;
        }
    }
    book.sheetAt = sheetStarts[size_t(chosenSheet(sheetNames, sheetNumber))];
    // A format code stored in the file takes precedence; an id without one is treated as a
    // built-in format. The order of the ids is kept, since it is the XF index.
    for (const int id : xfFormatIds) {
        const auto code = book.formatCodes.find(id);
        book.cellFormats.push_back(code != book.formatCodes.end() ? numberFormatOfCode(code->second)
                                                                   : builtInNumberFormat(id));
    }
    return book;
}

// An RK number: 30 bits of a whole number or of a double's top, perhaps /100.
double rkNumber(quint32 rk)
{
    // Bit 0x02 marks a whole number and bit 0x01 a division by 100. 49383 has both set: shifted
    // right by 2 it is 12345, giving 123.45. The signed shift keeps negative numbers negative.
    // Without bit 0x02 the other 30 bits are the top of a double, so 0x3FF00000 is 1.0.
    double value;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

QString errorCode(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    // An unknown code is shown by its number, so 0x2B becomes "#43".
    default: return QStringLiteral("#%1").arg(code);
    }
}

void readSheetCells(const QByteArray& stream, const Workbook& book, CellMap& cells)
{
    // Needs sheetAt to be set, which readXlsCells checks before the call.
    RecordStream records(stream, qsizetype(*book.sheetAt));
    expectBof(records.next(), kWorksheet);
    const auto number = [&](int row, int column, int xf, double value) {
        put(cells, row, column, numberText(value, book.format(xf), book.date1904));
    };
    // The formula whose text result the next STRING record holds (row -1: none).
    int textRow = -1, textColumn = -1;
    int depth = 1;  // an embedded chart's records nest within the sheet's
    // The sheet's opening record is already read, so depth starts at 1. An embedded chart raises
    // it to 2, its records are passed over, and its end brings it back to 1. The sheet's own end
    // makes it 0. A stream that stops earlier throws in next().
    while (depth > 0) {
        const Record record = records.next();
        if (record.type == rec::Bof) ++depth;
        if (record.type == rec::Eof) --depth;
        if (depth != 1) continue;
        Fields fields(record);
        if (record.type == rec::String) {
            // Replaces the missing-result mark that the formula left in this cell. A STRING record
            // that no formula waits for is ignored.
            if (textRow >= 0) put(cells, textRow, textColumn, fields.string(2));
            textRow = -1;
            continue;
        }
        if (record.type == rec::MulRk) {
            const int row = fields.u16();
            int column = fields.u16();
            // Six bytes of the body are row, first column and last column; each cell takes six
            // more, two for the XF and four for the number. A body of 24 bytes leaves 18, 12, 6
            // and so gives three cells in neighbouring columns. The last column is not read.
            for (qsizetype left = record.body().size() - 6; left >= 6; left -= 6) {
                const int xf = fields.u16();
                number(row, column++, xf, rkNumber(fields.u32()));
            }
            continue;
        }
        if (record.type != rec::Number && record.type != rec::Rk && record.type != rec::LabelSst
            && record.type != rec::Label && record.type != rec::BoolErr && record.type != rec::Formula) {
            // These three may stand between a formula and its STRING record, so the wait goes on.
            // Any other record here ends it, and a later stray text can't land in the wrong cell.
            if (record.type != rec::SharedFormula && record.type != rec::Array && record.type != rec::Table)
                textRow = -1;
            continue;
        }
        textRow = -1;
        const int row = fields.u16();
        const int column = fields.u16();
        const int xf = fields.u16();
        switch (record.type) {
        case rec::Number: number(row, column, xf, fields.f64()); break;
        case rec::Rk: number(row, column, xf, rkNumber(fields.u32())); break;
        case rec::LabelSst: {
            const quint32 index = fields.u32();
            // The index comes from the file and is checked before use. The text's length was
            // already counted when the globals were read.
            if (index >= quint32(book.strings.size())) throw SheetError(kIncomplete);
            put(cells, row, column, book.strings.at(qsizetype(index)), true);
            break;
        }
        case rec::Label: put(cells, row, column, fields.string(2)); break;
        case rec::BoolErr: {
            // The first byte is the value, the second tells its meaning: 7 followed by 1 is the
            // error #DIV/0!, 1 followed by 0 is the boolean true.
            const quint8 value = fields.u8();
            if (fields.u8()) putUnreadable(cells, row, column, errorValueReason(errorCode(value)));
            else put(cells, row, column, booleanText(value != 0));
            break;
        }
        case rec::Formula: {
            // The result: a double, or a kind in its first byte under 0xFFFF in its last two.
            quint8 result[8];
            for (quint8& byte : result) byte = fields.u8();
            // No ordinary number has 0xFFFF in its top two bytes, since that pattern is a NaN;
            // 1.0, for instance, ends in F0 3F. So the test separates numbers from the other
            // kinds.
            if (result[6] != 0xFF || result[7] != 0xFF) {
                double value;
                std::memcpy(&value, result, sizeof value);
                number(row, column, xf, value);
            } else if (result[0] == 0x00) {
                // Marking the cell first means that it stays reported as unreadable if no text
                // follows.
                putUnreadable(cells, row, column, missingResultReason());  // until its STRING record comes
                textRow = row;
                textColumn = column;
            } else if (result[0] == 0x01) {
                put(cells, row, column, booleanText(result[2] != 0));
            } else if (result[0] == 0x02) {
                putUnreadable(cells, row, column, errorValueReason(errorCode(result[2])));
            } else if (result[0] != 0x03) {  // 3: an empty text
                // A kind not known here is reported as well, so the cell does not pass for an
                // empty one.
                putUnreadable(cells, row, column, missingResultReason());
            }
            break;
        }
        default: break;
        }
    }
}

}  // namespace

// The globals come first because the cells need their strings, formats and date system, and
// because they tell where the sheet begins. The stream stays alive here for the views taken from
// it. An error in any step leaves by exception, so no partly filled map is returned.
CellMap readXlsCells(const QString& path, int sheetNumber)
{
    const QByteArray stream = workbookStream(path);
    CellMap cells;
    const Workbook book = readGlobals(stream, sheetNumber, cells);
    if (!book.sheetAt) throw SheetError(kNotAWorksheet);
    readSheetCells(stream, book, cells);
    return cells;
}

}  // namespace axle::purchasing::sheetcells
