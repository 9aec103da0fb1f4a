#include "common/XlsWorkbook.h"

#include <QBuffer>
#include <QHash>
#include <QList>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace axle {

namespace {

// ---- little-endian byte building -------------------------------------------

class Bytes {
public:
    void u8(unsigned value)
    {
        const char byte = static_cast<char>(value & 0xFF);
        raw(&byte, 1);
    }
    void u16(unsigned value)
    {
        const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
        raw(bytes, 2);
    }
    void u32(quint32 value)
    {
        char bytes[4];
        qToLittleEndian(value, bytes);
        raw(bytes, 4);
    }
    void f64(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        u32(static_cast<quint32>(bits));
        u32(static_cast<quint32>(bits >> 32));
    }
    void utf16(QStringView text)
    {
        char* at = grow(text.size() * 2);
        for (const QChar c : text) {
            qToLittleEndian(static_cast<quint16>(c.unicode()), at);
            at += 2;
        }
    }
    void zeros(qsizetype count) { std::memset(grow(count), 0, size_t(count)); }
    // Bytes as they are, put at the end.
    void raw(const char* bytes, qsizetype count) { std::memcpy(grow(count), bytes, size_t(count)); }
    qsizetype size() const { return data.size(); }

    QByteArray data;

private:
    // Room for count more bytes at the end (the array grows by its own
    // steps); where they go.
    char* grow(qsizetype count)
    {
        const qsizetype at = data.size();
        data.resize(at + count);
        return data.data() + at;
    }
};

// ---- BIFF8 records ----------------------------------------------------------

namespace rec {
constexpr unsigned Bof = 0x0809, Eof = 0x000A, Codepage = 0x0042, Window1 = 0x003D, Font = 0x0031,
                   Xf = 0x00E0, Style = 0x0293, BoundSheet = 0x0085, Sst = 0x00FC, Continue = 0x003C,
                   ExtSst = 0x00FF, Dimension = 0x0200, Row = 0x0208, LabelSst = 0x00FD, Number = 0x0203,
                   Window2 = 0x023E, Format = 0x041E;
}

constexpr qsizetype kMaxRecordBody = 8224;
constexpr unsigned kCellXf = 15;           // the default cell format, after the 15 style formats
constexpr unsigned kFirstNumberXf = 21;    // after the cell format and the five built-in styles
constexpr unsigned kFirstCustomFormat = 164;
constexpr int kMaxCellText = 32767;        // Excel's limit for one cell
constexpr int kRowsPerBlock = 32;

void record(Bytes& out, unsigned type, const Bytes& body)
{
    out.u16(type);
    out.u16(static_cast<unsigned>(body.size()));
    out.data.append(body.data);
}

void bof(Bytes& out, unsigned substream)
{
    Bytes b;
    b.u16(0x0600);  // BIFF8
    b.u16(substream);
    b.u16(0x0DBB);  // build
    b.u16(0x07CC);  // year
    b.u32(0);
    b.u32(0x06);    // lowest version that may read the file: BIFF8
    record(out, rec::Bof, b);
}

void eof(Bytes& out) { record(out, rec::Eof, Bytes()); }

void xf(Bytes& out, unsigned font, unsigned format, bool style, unsigned usedAttributes)
{
    Bytes b;
    b.u16(font);
    b.u16(format);
    b.u16(style ? 0xFFF5 : 0x0001);  // locked; a style has no parent (FFF), a cell's parent is style 0
    b.u8(0x20);                      // bottom aligned
    b.u8(0);
    b.u8(0);
    b.u8(usedAttributes);
    b.zeros(8);                      // no borders
    b.u16(0x20C0);                   // automatic pattern colours
    record(out, rec::Xf, b);
}

// The cell formats of the number formats in use, each an XF after the
// built-in ones, its format one of Excel's built-in numbers or a FORMAT
// record of its own.
class NumberFormats {
public:
    // The XF index of a number cell in the format.
    // A workbook has a few formats: looked through in the order they came.
    // The cells of a column share their format's text: it is known again
    // by where its characters are (the text kept, so that they stay there).
    unsigned xfOf(const QString& format)
    {
        if (format.isEmpty()) return kCellXf;
        for (const Seen& seen : seen_) {
            if (seen.format.constData() == format.constData() && seen.format.size() == format.size()) return seen.xf;
        }
        qsizetype found = formats_.indexOf(format);
        if (found < 0) {
            formats_.append(format);
            found = formats_.size() - 1;
        }
        const unsigned xf = kFirstNumberXf + static_cast<unsigned>(found);
        if (seen_.size() < kSeenTexts) seen_.push_back({format, xf});
        return xf;
    }
    // Excel's own number of a format: the built-in one, else a number of
    // the workbook's FORMAT records.
    unsigned formatNumber(const QString& format) const
    {
        if (const auto number = builtIn(format)) return *number;
        return kFirstCustomFormat + static_cast<unsigned>(customs().indexOf(format));
    }
    // The formats that need a FORMAT record, in the order of their numbers.
    QStringList customs() const
    {
        QStringList result;
        for (const QString& format : formats_)
            if (!builtIn(format)) result.append(format);
        return result;
    }
    const QStringList& formats() const { return formats_; }

private:
    static std::optional<unsigned> builtIn(const QString& format)
    {
        static const QStringList numbers = {QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("#,##0"),
                                            QStringLiteral("#,##0.00")};
        const qsizetype index = numbers.indexOf(format);
        if (index < 0) return std::nullopt;
        return 1 + static_cast<unsigned>(index);
    }

    struct Seen {
        QString format;
        unsigned xf = 0;
    };
    static constexpr size_t kSeenTexts = 32;

    QStringList formats_;
    std::vector<Seen> seen_;
};

void formatRecords(Bytes& out, const NumberFormats& formats)
{
    const QStringList customs = formats.customs();
    for (qsizetype i = 0; i < customs.size(); ++i) {
        Bytes b;
        b.u16(kFirstCustomFormat + static_cast<unsigned>(i));
        b.u16(static_cast<unsigned>(customs.at(i).size()));
        b.u8(1);  // UTF-16 characters
        b.utf16(customs.at(i));
        record(out, rec::Format, b);
    }
}

void styleFormats(Bytes& out, const NumberFormats& numbers)
{
    // The layout Excel itself writes: style formats 0..14 (Normal and the
    // outline levels), the default cell format 15, then the styles Comma,
    // Comma [0], Currency, Currency [0] and Percent.
    xf(out, 0, 0, true, 0x00);
    for (int i = 1; i < 15; ++i) xf(out, 0, 0, true, 0xF4);
    xf(out, 0, 0, false, 0x00);
    struct BuiltIn {
        unsigned format;
        unsigned styleId;
    };
    constexpr BuiltIn builtIns[] = {{43, 3}, {41, 6}, {44, 4}, {42, 7}, {9, 5}};
    for (const auto& builtIn : builtIns) xf(out, 0, builtIn.format, true, 0xF8);
    // A cell format that differs from its style in the number format only.
    for (const QString& format : numbers.formats()) xf(out, 0, numbers.formatNumber(format), false, 0x04);

    auto style = [&out](unsigned xfIndex, unsigned styleId) {
        Bytes b;
        b.u16(0x8000 | xfIndex);
        b.u8(styleId);
        b.u8(0xFF);
        record(out, rec::Style, b);
    };
    style(0, 0);
    for (unsigned i = 0; i < std::size(builtIns); ++i) style(16 + i, builtIns[i].styleId);
}

void fonts(Bytes& out)
{
    const QString name = QStringLiteral("宋体");
    Bytes b;
    b.u16(200);     // 10 pt in twentieths of a point
    b.u16(0);
    b.u16(0x7FFF);  // window text colour
    b.u16(400);     // normal weight
    b.u16(0);
    b.u8(0);
    b.u8(0);
    b.u8(134);      // GB2312 character set
    b.u8(0);
    b.u8(static_cast<unsigned>(name.size()));
    b.u8(1);        // UTF-16 characters
    b.utf16(name);
    // Font index 4 does not exist in BIFF; four fonts cover 0..3.
    for (int i = 0; i < 4; ++i) record(out, rec::Font, b);
}

// The workbook's texts, each once, in the order they came: their
// characters kept back to back, found again by their hash in a table of
// open addressing whose slots hold a part of the hash beside the text's
// number (a list's texts are many and short: one look into the table for
// most).
class StringTable {
public:
    quint32 indexOf(QStringView text)
    {
        ++references_;
        if (2 * (hashes_.size() + 1) > slots_.size()) grow();
        const size_t hash = qHash(text);
        const quint64 mark = quint64(hash >> 32) << 32;
        const size_t mask = slots_.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const quint64 entry = slots_[slot];
            if (entry == 0) {
                const auto index = static_cast<quint32>(hashes_.size());
                chars_.insert(chars_.end(), text.begin(), text.end());
                starts_.push_back(chars_.size());
                hashes_.push_back(hash);
                slots_[slot] = mark | (index + 1);
                return index;
            }
            if ((entry & ~quint64(0xFFFFFFFF)) == mark && at(quint32(entry) - 1) == text) return quint32(entry) - 1;
        }
    }
    qsizetype size() const { return qsizetype(hashes_.size()); }
    QStringView at(qsizetype index) const
    {
        return QStringView(chars_.data() + starts_[index], qsizetype(starts_[index + 1] - starts_[index]));
    }
    quint32 references() const { return references_; }

private:
    void grow()
    {
        std::vector<quint64> slots(std::max<size_t>(1024, slots_.size() * 2), 0);
        const size_t mask = slots.size() - 1;
        for (quint32 index = 0; index < hashes_.size(); ++index) {
            size_t slot = hashes_[index] & mask;
            while (slots[slot] != 0) slot = (slot + 1) & mask;
            slots[slot] = quint64(hashes_[index] >> 32) << 32 | (index + 1);
        }
        slots_ = std::move(slots);
    }

    std::vector<QChar> chars_;
    std::vector<size_t> starts_{0};  // where each text begins, and where the last ends
    std::vector<size_t> hashes_;  // each text's hash
    std::vector<quint64> slots_;  // the hash's upper half, the text's number + 1; 0: free
    quint32 references_ = 0;
};

// The shared string table: SST, split into CONTINUE records at 8224 bytes
// (a string's header never split, its characters continued after a fresh
// option byte), and EXTSST with the position of every dsst-th string.
void sharedStrings(Bytes& out, const StringTable& strings)
{
    if (strings.size() == 0) return;
    const qsizetype unique = strings.size();
    const qsizetype perBucket = std::max<qsizetype>(8, (unique + 127) / 128);
    struct Bucket {
        qsizetype streamPosition;
        qsizetype recordOffset;
    };
    QList<Bucket> buckets;

    unsigned type = rec::Sst;
    Bytes body;
    body.u32(strings.references());
    body.u32(static_cast<quint32>(unique));
    qsizetype recordStart = out.size();
    auto flush = [&] {
        record(out, type, body);
        body = Bytes();
        type = rec::Continue;
        recordStart = out.size();
    };

    for (qsizetype i = 0; i < unique; ++i) {
        const QStringView text = strings.at(i);
        const qsizetype length = text.size();
        if (kMaxRecordBody - body.size() < 3 + (length > 0 ? 2 : 0)) flush();
        if (i % perBucket == 0) buckets.append({recordStart + 4 + body.size(), 4 + body.size()});
        body.u16(static_cast<unsigned>(length));
        body.u8(1);
        for (qsizetype done = 0; done < length;) {
            const qsizetype room = (kMaxRecordBody - body.size()) / 2;
            if (room == 0) {
                flush();
                body.u8(1);
                continue;
            }
            const qsizetype take = std::min(room, length - done);
            body.utf16(text.mid(done, take));
            done += take;
        }
    }
    flush();

    Bytes ext;
    ext.u16(static_cast<unsigned>(perBucket));
    for (const auto& bucket : buckets) {
        ext.u32(static_cast<quint32>(bucket.streamPosition));
        ext.u16(static_cast<unsigned>(bucket.recordOffset));
        ext.u16(0);
    }
    record(out, rec::ExtSst, ext);
}

// A text as a cell holds it: cut to Excel's limit, never inside a pair of
// surrogates.
QStringView cellText(QStringView text)
{
    if (text.size() > kMaxCellText) {
        qsizetype cut = kMaxCellText;
        if (text.at(cut - 1).isHighSurrogate()) --cut;
        text.truncate(cut);
    }
    return text;
}

// The records that open a sheet; rowsField: where its row count is to be
// filled in, counted from the start of the bytes.
Bytes sheetStart(int columns, qsizetype& rowsField)
{
    Bytes out;
    bof(out, 0x0010);
    Bytes dimension;
    dimension.u32(0);
    rowsField = out.size() + 4 + 4;
    dimension.u32(0);  // rows, filled in when the sheet ends
    dimension.u16(0);
    dimension.u16(static_cast<unsigned>(columns));
    dimension.u16(0);
    record(out, rec::Dimension, dimension);
    return out;
}

// The ROW records of a block of rows, which come before the block's cells.
Bytes rowRecords(int firstRow, int rows, int columns)
{
    Bytes out;
    for (int row = firstRow; row < firstRow + rows; ++row) {
        Bytes b;
        b.u16(static_cast<unsigned>(row));
        b.u16(0);
        b.u16(static_cast<unsigned>(columns));
        b.u16(0x00FF);  // default height
        b.u16(0);
        b.u16(0);
        b.u32(0x00000100 | kCellXf << 16);
        record(out, rec::Row, b);
    }
    return out;
}

Bytes sheetEnd()
{
    Bytes out;
    Bytes window;
    window.u16(0x06B6);  // grid lines, headers, zeros, default colours, outline symbols, selected, shown
    window.u16(0);
    window.u16(0);
    window.u32(0x40);
    window.u16(0);
    window.u16(0);
    window.u32(0);
    record(out, rec::Window2, window);
    eof(out);
    return out;
}

// The workbook's globals; sheetOffsetFields: where each sheet's stream
// position is to be filled in.
Bytes workbookGlobals(const QStringList& sheetNames, const StringTable& strings, const NumberFormats& formats,
                      QList<qsizetype>& sheetOffsetFields)
{
    Bytes out;
    bof(out, 0x0005);
    Bytes codepage;
    codepage.u16(1200);  // UTF-16
    record(out, rec::Codepage, codepage);

    Bytes window;
    window.u16(0);
    window.u16(0);
    window.u16(0x4000);
    window.u16(0x2000);
    window.u16(0x0038);  // scroll bars and sheet tabs shown
    window.u16(0);
    window.u16(0);
    window.u16(1);
    window.u16(0x0258);
    record(out, rec::Window1, window);

    fonts(out);
    formatRecords(out, formats);
    styleFormats(out, formats);

    for (const QString& name : sheetNames) {
        Bytes sheet;
        sheet.u32(0);  // stream position of the sheet's BOF, filled in later
        sheet.u8(0);   // visible
        sheet.u8(0);   // worksheet
        sheet.u8(static_cast<unsigned>(name.size()));
        sheet.u8(1);   // UTF-16 characters
        sheet.utf16(name);
        sheetOffsetFields.append(out.size() + 4);
        record(out, rec::BoundSheet, sheet);
    }

    sharedStrings(out, strings);
    eof(out);
    return out;
}

// ---- OLE2 compound file -----------------------------------------------------

constexpr qsizetype kSector = 512;
constexpr quint32 kFreeSector = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD,
                  kDifatSector = 0xFFFFFFFC, kNoStream = 0xFFFFFFFF;
constexpr qsizetype kIdsPerSector = kSector / 4;
constexpr qsizetype kHeaderDifat = 109;
constexpr qsizetype kMiniStreamCutoff = 4096;

void directoryEntry(Bytes& out, const QString& name, unsigned type, quint32 child, quint32 start, quint64 size)
{
    const qsizetype begin = out.size();
    out.utf16(name);
    out.zeros(64 - (out.size() - begin));
    out.u16(static_cast<unsigned>((name.size() + 1) * 2));
    out.u8(type);
    out.u8(1);  // black
    out.u32(kNoStream);
    out.u32(kNoStream);
    out.u32(child);
    out.zeros(16 + 4 + 8 + 8);  // class id, state bits, creation and modification times
    out.u32(start);
    out.u32(static_cast<quint32>(size));
    out.u32(static_cast<quint32>(size >> 32));
}

void unusedDirectoryEntry(Bytes& out)
{
    out.zeros(68);
    out.u32(kNoStream);
    out.u32(kNoStream);
    out.u32(kNoStream);
    out.zeros(128 - 80);
}

// One stream "Workbook" in a version 3 compound file. Streams below 4096 bytes
// would belong in the mini stream; padding the workbook to 4096 keeps every
// stream in regular sectors. Sector order: workbook, directory, FAT, DIFAT.
// The file is the header, the stream, then the tail.
struct CompoundLayout {
    qsizetype written = 0;     // the stream's bytes as written
    qsizetype streamSize = 0;  // with the padding to 4096
    qsizetype streamSectors = 0;
    qsizetype fatSectors = 1;
    qsizetype difatSectors = 0;

    explicit CompoundLayout(qsizetype bytes) : written(bytes), streamSize(std::max(bytes, kMiniStreamCutoff))
    {
        streamSectors = (streamSize + kSector - 1) / kSector;
        for (;;) {
            const qsizetype total = streamSectors + 1 + fatSectors + difatSectors;
            const qsizetype neededFat = (total + kIdsPerSector - 1) / kIdsPerSector;
            const qsizetype neededDifat =
                neededFat > kHeaderDifat ? (neededFat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1) : 0;
            if (neededFat <= fatSectors && neededDifat <= difatSectors) break;
            fatSectors = std::max(fatSectors, neededFat);
            difatSectors = std::max(difatSectors, neededDifat);
        }
    }
    quint32 directorySector() const { return static_cast<quint32>(streamSectors); }
    quint32 firstFat() const { return directorySector() + 1; }
    quint32 firstDifat() const { return firstFat() + static_cast<quint32>(fatSectors); }
};

QByteArray compoundHeader(const CompoundLayout& layout)
{
    // FAT sector numbers: the first 109 in the header, the rest in DIFAT sectors.
    Bytes file;
    file.data.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    file.zeros(16);
    file.u16(0x003E);
    file.u16(0x0003);
    file.u16(0xFFFE);
    file.u16(9);  // 512-byte sectors
    file.u16(6);  // 64-byte mini sectors
    file.zeros(6);
    file.u32(0);  // directory sectors (always 0 in version 3)
    file.u32(static_cast<quint32>(layout.fatSectors));
    file.u32(layout.directorySector());
    file.u32(0);
    file.u32(static_cast<quint32>(kMiniStreamCutoff));
    file.u32(kEndOfChain);  // no mini FAT
    file.u32(0);
    file.u32(layout.difatSectors > 0 ? layout.firstDifat() : kEndOfChain);
    file.u32(static_cast<quint32>(layout.difatSectors));
    for (qsizetype i = 0; i < kHeaderDifat; ++i)
        file.u32(i < layout.fatSectors ? layout.firstFat() + static_cast<quint32>(i) : kFreeSector);
    return file.data;
}

// The padding after the stream, the directory, the FAT and the DIFAT.
QByteArray compoundTail(const CompoundLayout& layout)
{
    const qsizetype streamSectors = layout.streamSectors;
    Bytes tail;
    tail.zeros(streamSectors * kSector - layout.written);

    directoryEntry(tail, QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    directoryEntry(tail, QStringLiteral("Workbook"), 2, kNoStream, 0, static_cast<quint64>(layout.streamSize));
    unusedDirectoryEntry(tail);
    unusedDirectoryEntry(tail);

    const qsizetype fatStart = tail.size();
    for (qsizetype i = 0; i < streamSectors; ++i)
        tail.u32(i + 1 == streamSectors ? kEndOfChain : static_cast<quint32>(i + 1));
    tail.u32(kEndOfChain);
    for (qsizetype i = 0; i < layout.fatSectors; ++i) tail.u32(kFatSector);
    for (qsizetype i = 0; i < layout.difatSectors; ++i) tail.u32(kDifatSector);
    while (tail.size() - fatStart < layout.fatSectors * kSector) tail.u32(kFreeSector);

    // DIFAT sectors of 127 FAT sector numbers and the number of the next one.
    for (qsizetype d = 0; d < layout.difatSectors; ++d) {
        for (qsizetype k = 0; k < kIdsPerSector - 1; ++k) {
            const qsizetype i = kHeaderDifat + d * (kIdsPerSector - 1) + k;
            tail.u32(i < layout.fatSectors ? layout.firstFat() + static_cast<quint32>(i) : kFreeSector);
        }
        tail.u32(d + 1 < layout.difatSectors ? layout.firstDifat() + static_cast<quint32>(d + 1) : kEndOfChain);
    }
    return tail.data;
}

}  // namespace

// ---- the writer ---------------------------------------------------------------

struct XlsWorkbookWriter::State {
    QTemporaryFile spool;
    StringTable strings;
    NumberFormats formats;
    QStringList sheetNames;
    QList<qint64> sheetStarts;  // in the spool
    qint64 rowsField = -1;      // the open sheet's row count, in the spool
    int columns = 0;
    int row = 0;                // rows of the open sheet so far
    int blockStart = 0;
    Bytes block;                // the cells of the rows from blockStart
    QByteArray pending;  // what goes to the spool next, a few hundred kilobytes at a time
    bool ok = true;

    static constexpr qsizetype kBytesPerSpoolWrite = 256 * 1024;

    bool put(const QByteArray& bytes)
    {
        if (!ok) return false;
        pending.append(bytes);
        return pending.size() < kBytesPerSpoolWrite || spill();
    }
    bool spill()
    {
        ok = ok && spool.write(pending) == pending.size();
        pending.resize(0);
        return ok;
    }
    // Where the next byte put goes in the spool.
    qint64 position() const { return spool.pos() + pending.size(); }

    // The block's ROW records, then its cells.
    void flushBlock()
    {
        if (row == blockStart) return;
        put(rowRecords(blockStart, row - blockStart, columns).data);
        put(block.data);
        block.data.resize(0);
        blockStart = row;
    }

    void endSheet()
    {
        if (rowsField < 0) return;
        flushBlock();
        put(sheetEnd().data);
        spill();
        const qint64 end = spool.pos();
        char rows[4];
        qToLittleEndian(static_cast<quint32>(row), rows);
        ok = ok && spool.seek(rowsField) && spool.write(rows, 4) == 4 && spool.seek(end);
        rowsField = -1;
    }
};

XlsWorkbookWriter::XlsWorkbookWriter() : state_(std::make_unique<State>())
{
    state_->ok = state_->spool.open();
}

XlsWorkbookWriter::~XlsWorkbookWriter() = default;

bool XlsWorkbookWriter::startSheet(int columns, const QString& name)
{
    State& s = *state_;
    s.endSheet();
    if (columns < 0 || columns > kXlsMaxColumns || name.size() > 31) return s.ok = false;
    s.sheetNames.append(name.isEmpty() ? QStringLiteral("Sheet%1").arg(s.sheetNames.size() + 1) : name);
    s.sheetStarts.append(s.position());
    qsizetype rowsField = 0;
    const Bytes start = sheetStart(columns, rowsField);
    s.rowsField = s.position() + rowsField;
    s.columns = columns;
    s.row = 0;
    s.blockStart = 0;
    return s.put(start.data);
}

bool XlsWorkbookWriter::addRow(const std::function<XlsCell(int column)>& cellAt)
{
    State& s = *state_;
    if (!s.ok || s.rowsField < 0 || s.row >= kXlsMaxRows) return s.ok = false;
    for (int column = 0; column < s.columns; ++column) {
        XlsCell cell = cellAt(column);
        if (const double* number = std::get_if<double>(&cell)) cell = XlsNumber{*number, {}};
        // The record written in place, at once: its type, its length, row,
        // column, format, value.
        char bytes[18];
        const auto head = [&](unsigned type, unsigned length, unsigned xf) {
            qToLittleEndian(static_cast<quint16>(type), bytes);
            qToLittleEndian(static_cast<quint16>(length), bytes + 2);
            qToLittleEndian(static_cast<quint16>(s.row), bytes + 4);
            qToLittleEndian(static_cast<quint16>(column), bytes + 6);
            qToLittleEndian(static_cast<quint16>(xf), bytes + 8);
        };
        if (const XlsNumber* number = std::get_if<XlsNumber>(&cell)) {
            head(rec::Number, 14, s.formats.xfOf(number->format));
            quint64 bits;
            std::memcpy(&bits, &number->value, sizeof bits);
            qToLittleEndian(bits, bytes + 10);
            s.block.raw(bytes, 18);
        } else if (const QString& text = std::get<QString>(cell); !text.isEmpty()) {
            head(rec::LabelSst, 10, kCellXf);
            qToLittleEndian(s.strings.indexOf(cellText(text)), bytes + 10);
            s.block.raw(bytes, 14);
        }
    }
    ++s.row;
    if (s.row - s.blockStart == kRowsPerBlock) s.flushBlock();
    return s.ok;
}

bool XlsWorkbookWriter::finish(QIODevice& out)
{
    State& s = *state_;
    s.endSheet();
    if (!s.spill() || s.sheetNames.isEmpty()) return false;
    QList<qsizetype> sheetOffsetFields;
    Bytes globals = workbookGlobals(s.sheetNames, s.strings, s.formats, sheetOffsetFields);
    for (qsizetype i = 0; i < sheetOffsetFields.size(); ++i)
        qToLittleEndian(static_cast<quint32>(globals.size() + s.sheetStarts.at(i)),
                        globals.data.data() + sheetOffsetFields.at(i));
    const CompoundLayout layout(globals.size() + s.spool.size());
    const auto put = [&out](const QByteArray& bytes) { return out.write(bytes) == bytes.size(); };
    if (!put(compoundHeader(layout)) || !put(globals.data) || !s.spool.seek(0)) return false;
    constexpr qint64 kChunk = 1 << 20;
    // The sheets straight from the spool's pages where it can be mapped.
    const qint64 spooled = s.spool.size();
    if (const uchar* mapped = spooled > 0 ? s.spool.map(0, spooled) : nullptr) {
        for (qint64 done = 0; done < spooled;) {
            const qint64 take = std::min(kChunk, spooled - done);
            if (out.write(reinterpret_cast<const char*>(mapped) + done, take) != take) return false;
            done += take;
        }
    } else {
        while (!s.spool.atEnd()) {
            const QByteArray chunk = s.spool.read(kChunk);
            if (chunk.isEmpty() || !put(chunk)) return false;
        }
    }
    return put(compoundTail(layout));
}

std::optional<QByteArray> xlsWorkbookFile(const std::vector<XlsSheet>& sheets)
{
    if (sheets.empty()) return std::nullopt;
    XlsWorkbookWriter writer;
    for (const XlsSheet& sheet : sheets) {
        if (sheet.rows < 0 || sheet.rows > kXlsMaxRows || !writer.startSheet(sheet.columns, sheet.name))
            return std::nullopt;
        for (int row = 0; row < sheet.rows; ++row) {
            if (!writer.addRow([&](int column) { return sheet.cell(row, column); })) return std::nullopt;
        }
    }
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    if (!writer.finish(file)) return std::nullopt;
    return file.data();
}

std::optional<QByteArray> xlsWorkbookFile(const XlsSheet& sheet) { return xlsWorkbookFile(std::vector{sheet}); }

}  // namespace axle
