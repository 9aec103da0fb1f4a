#include "platform/ReportRenderer.h"

#include "platform/ReportText.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QTextLayout>

#include <memory>

namespace axle {

// ---- data ------------------------------------------------------------------

ReportData& ReportData::subReport(const QString& name)
{
    for (auto& [key, data] : subReports_)
        if (key == name) return data;
    return subReports_.emplace_back(name, ReportData{}).second;
}

const ReportData* ReportData::findSubReport(const QString& name) const
{
    for (const auto& [key, data] : subReports_)
        if (key == name) return &data;
    return nullptr;
}

// ---- the rendered pages ------------------------------------------------------

RenderedReport::RenderedReport(QPageLayout layout, std::vector<Page> pages, QString title)
    : layout_(std::move(layout)), pages_(std::move(pages)), title_(std::move(title))
{
}

void RenderedReport::paintPage(QPainter& painter, int index) const
{
    const Page& page = this->page(index);
    // Fonts are sized in points of the layout; the painter's scale already
    // maps points to the device, so the font must not be scaled again.
    const double fontScale = 72.0 / painter.device()->logicalDpiY();
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    for (const Fill& fill : page.fills) painter.fillRect(fill.rect, fill.color);
    painter.setPen(QPen(Qt::black, 0.5));
    for (const QLineF& rule : page.rules) painter.drawLine(rule);
    // The font is set only where it changes: a page of a table holds
    // hundreds of cells in one font.
    const QFont* current = nullptr;
    for (const Text& text : page.texts) {
        if (!current || !(*current == text.font)) {
            QFont font = text.font;
            font.setPointSizeF(text.font.pointSizeF() * fontScale);
            painter.setFont(font);
            current = &text.font;
        }
        painter.drawText(text.baseline, text.text);
    }
    painter.restore();
}

QString RenderedReport::plainText() const
{
    QStringList pages;
    for (int page = 0; page < pageCount(); ++page) pages << pageText(page);
    return pages.join(u'\n');
}

// ---- layout --------------------------------------------------------------------

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kCellPadX = 2;
constexpr double kCellPadY = 1.5;
constexpr double kLinePadY = 1;
constexpr double kRuleHeight = 4;

// The device texts are measured on: 72 dots per inch, so a point is a pixel.
const QPaintDevice* pointDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(72 / 0.0254));
        image.setDotsPerMeterY(qRound(72 / 0.0254));
        return image;
    }();
    return &device;
}

QPageLayout pageLayoutOf(const ReportPage& page)
{
    static const QHash<QString, QPageSize::PageSizeId> named{
        {QStringLiteral("A3"), QPageSize::A3}, {QStringLiteral("A4"), QPageSize::A4},
        {QStringLiteral("A5"), QPageSize::A5}, {QStringLiteral("B5"), QPageSize::B5},
        {QStringLiteral("Letter"), QPageSize::Letter}, {QStringLiteral("Legal"), QPageSize::Legal}};
    QPageSize size(QPageSize::A4);
    if (named.contains(page.paper)) {
        size = QPageSize(named.value(page.paper));
    } else if (const QStringList parts = page.paper.split(u'x'); parts.size() == 2) {
        size = QPageSize(QSizeF(parts[0].toDouble(), parts[1].toDouble()), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    }
    return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, page.margins,
                       QPageLayout::Millimeter, QMarginsF());
}

ReportStyle over(const ReportStyle& inner, const ReportStyle& outer)
{
    return {inner.align ? inner.align : outer.align, inner.size ? inner.size : outer.size,
            inner.bold ? inner.bold : outer.bold, inner.italic ? inner.italic : outer.italic};
}

QFont fontOf(const ReportPage& page, const ReportStyle& style)
{
    QFont font(page.font);
    font.setPointSizeF(style.size.value_or(page.size));
    font.setBold(style.bold.value_or(false));
    font.setItalic(style.italic.value_or(false));
    // Unhinted outlines measure alike at every resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

// A text as it prints: a tab, which has no stop on a page (the text after it
// would be pushed off its cell), prints as a space.
QString printedText(QString text) { return text.replace(u'\t', u' '); }

// A laid-out piece of a page: texts and rules from its own top-left corner.
struct Block {
    double height = 0;
    std::vector<RenderedReport::Fill> fills;
    std::vector<RenderedReport::Text> texts;
    std::vector<QLineF> rules;
    QStringList lines;
    bool pageDependent = false;  // shows the page number or count
};

// Lays a text out in [x, x + width) from top, wrapped; returns its height.
double placeText(Block& block, const QString& source, const QFont& font, double x, double width, double top,
                 ReportAlign align)
{
    if (source.isEmpty()) return QFontMetricsF(font, pointDevice()).height();
    QString text = source;
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, font, pointDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(width, 1.0));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QString part = text.mid(line.textStart(), line.textLength());
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator)) part.chop(1);
        if (part.isEmpty()) continue;
        const double free = width - line.naturalTextWidth();
        const double shift = align == ReportAlign::Right ? free : align == ReportAlign::Center ? free / 2 : 0;
        block.texts.push_back({QPointF(x + qMax(shift, 0.0), top + line.y() + line.ascent()), part, font});
    }
    return height;
}

struct PageNumbers {
    int page = 0;
    int pages = 0;
};

// One template with its data: what its expressions are evaluated in.
struct Scope {
    const ReportTemplate* report = nullptr;
    const ReportSection* detail = nullptr;
    const std::vector<QVariantMap>* rows = nullptr;
    const std::vector<QColor>* rowColors = nullptr;
    QVariantMap parameters;
    int headerItem = -1;  // the flow item of its column captions, repeated on every page
    mutable QHash<QString, QString> sums;

    static QVariant value(const QVariantMap& row, const QString& name)
    {
        const auto found = row.constFind(name);
        return found != row.cend() ? *found : row.value(name.toLower());
    }

    const ReportField* field(const QString& name) const
    {
        if (detail)
            for (const ReportField& field : detail->fields)
                if (field.name.compare(name, Qt::CaseInsensitive) == 0) return &field;
        return nullptr;
    }

    QString sumText(const QString& name) const
    {
        if (!sums.contains(name)) {
            QVariantList values;
            values.reserve(qsizetype(rows->size()));
            for (const QVariantMap& row : *rows) values.append(value(row, name));
            sums.insert(name, sumReportValues(values));
        }
        const QString sum = sums.value(name);
        const ReportField* field = this->field(name);
        if (field && !field->format.isEmpty()) return formatReportValue(sum, field->format);
        return sum;
    }

    QString expand(const QString& text, PageNumbers numbers, Block& block) const
    {
        QString out;
        for (const ReportToken& token : parseReportText(text)) {
            switch (token.kind) {
            case ReportToken::Kind::Literal: out += token.text; break;
            case ReportToken::Kind::Parameter: out += formatReportValue(parameters.value(token.text), {}); break;
            case ReportToken::Kind::Sum: out += sumText(token.text); break;
            case ReportToken::Kind::Count: out += QString::number(rows->size()); break;
            case ReportToken::Kind::Page:
                out += QString::number(numbers.page);
                block.pageDependent = true;
                break;
            case ReportToken::Kind::Pages:
                out += QString::number(numbers.pages);
                block.pageDependent = true;
                break;
            }
        }
        return printedText(out);
    }
};

struct Item {
    enum class Kind { Band, Header, Row, SumRow };
    Kind kind = Kind::Band;
    const Scope* scope = nullptr;
    const ReportSection* section = nullptr;
    int row = -1;

    const Scope* table() const { return kind == Kind::Band ? nullptr : scope; }
};

struct Placement {
    size_t item;
    double y;
};

class Layouter {
public:
    Layouter(const ReportTemplate& report, const ReportData& data)
        : report_(report), layout_(pageLayoutOf(report.page)), body_(layout_.paintRect(QPageLayout::Point))
    {
        QStringList chain;
        addReport(report, data, {}, chain, true);
    }

    std::optional<RenderedReport> run(const ReportProgress& progress)
    {
        const PageNumbers provisional{888, 888};  // wide figures: no page number needs more room
        std::vector<Block> blocks;
        const qint64 items = qint64(flow_.size());
        for (qint64 i = 0; i < items; ++i) {
            if (i > 0 && i % kItemsPerProgress == 0 && progress && !progress(i, items)) return std::nullopt;
            blocks.push_back(layout(flow_[size_t(i)], provisional));
        }
        const double headerHeight = stackHeight(pageHeaders_, provisional);
        const double footerHeight = stackHeight(pageFooters_, provisional);
        const double room = body_.height() - headerHeight - footerHeight;

        const auto placed = paginate(blocks, room);
        const int pageCount = int(placed.size());
        std::vector<RenderedReport::Page> pages;
        for (int index = 0; index < pageCount; ++index) {
            const PageNumbers numbers{index + 1, pageCount};
            RenderedReport::Page page;
            double top = body_.top();
            for (const Item& item : pageHeaders_) top += append(page, layout(item, numbers), top);
            const double contentTop = body_.top() + headerHeight;
            for (const Placement& placement : placed[size_t(index)]) {
                const Block& block = blocks[placement.item];
                append(page, block.pageDependent ? layout(flow_[placement.item], numbers) : block,
                       contentTop + placement.y);
            }
            std::vector<Block> footers;
            for (const Item& item : pageFooters_) footers.push_back(layout(item, numbers));
            double bottom = body_.bottom();
            for (const Block& footer : footers) bottom -= footer.height;
            for (const Block& footer : footers) bottom += append(page, footer, bottom);
            pages.push_back(std::move(page));
        }
        return RenderedReport(layout_, std::move(pages), report_.title);
    }

private:
    static constexpr qint64 kItemsPerProgress = 64;

    void addReport(const ReportTemplate& report, const ReportData& data, const QVariantMap& inherited,
                   QStringList& chain, bool main)
    {
        auto scope = std::make_unique<Scope>();
        scope->report = &report;
        scope->detail = report.detail();
        scope->rows = &data.rows;
        scope->rowColors = &data.rowColors;
        scope->parameters = inherited;
        for (auto it = data.parameters.cbegin(); it != data.parameters.cend(); ++it) scope->parameters.insert(it.key(), it.value());
        Scope* current = scopes_.emplace_back(std::move(scope)).get();

        for (size_t index = 0; index < report.sections.size(); ++index) {
            const ReportSection& section = report.sections[index];
            if (!data.sections.value(int(index), section.visible)) continue;
            switch (section.kind) {
            case ReportSectionKind::Band: flow_.push_back({Item::Kind::Band, current, &section}); break;
            case ReportSectionKind::PageHeader:
                if (main) pageHeaders_.push_back({Item::Kind::Band, current, &section});
                break;
            case ReportSectionKind::PageFooter:
                if (main) pageFooters_.push_back({Item::Kind::Band, current, &section});
                break;
            case ReportSectionKind::Detail: addTable(current, section); break;
            case ReportSectionKind::SubReport: addSubReport(report, section, data, current->parameters, chain); break;
            }
        }
    }

    void addTable(Scope* scope, const ReportSection& section)
    {
        if (section.header) {
            scope->headerItem = int(flow_.size());
            flow_.push_back({Item::Kind::Header, scope, &section});
        }
        for (int row = 0; row < int(scope->rows->size()); ++row) flow_.push_back({Item::Kind::Row, scope, &section, row});
        for (const ReportField& field : section.fields) {
            if (field.sum) {
                flow_.push_back({Item::Kind::SumRow, scope, &section});
                break;
            }
        }
    }

    void addSubReport(const ReportTemplate& report, const ReportSection& section, const ReportData& data,
                      const QVariantMap& parameters, QStringList& chain)
    {
        const QString path = QFileInfo(QDir(report.folder).filePath(section.templateFile)).absoluteFilePath();
        if (chain.contains(path)) throw ReportError(QStringLiteral("子报表[%1]引用了它自己！").arg(section.name));
        const ReportTemplate& sub = *templates_.emplace_back(std::make_unique<ReportTemplate>(ReportTemplate::load(path)));
        static const ReportData none;
        const ReportData* subData = data.findSubReport(section.name);
        chain.push_back(path);
        addReport(sub, subData ? *subData : none, parameters, chain, false);
        chain.pop_back();
    }

    std::vector<std::vector<Placement>> paginate(const std::vector<Block>& blocks, double room) const
    {
        std::vector<std::vector<Placement>> pages(1);
        double y = 0;
        const Scope* pageTable = nullptr;
        for (size_t i = 0; i < flow_.size(); ++i) {
            const Item& item = flow_[i];
            const Scope* table = item.table();
            const auto repeatsHeader = [&] {
                return table && table != pageTable && item.kind != Item::Kind::Header && table->headerItem >= 0;
            };
            double need = blocks[i].height;
            if (repeatsHeader()) need += blocks[size_t(table->headerItem)].height;
            if (item.kind == Item::Kind::Header && i + 1 < flow_.size() && flow_[i + 1].table() == table)
                need += blocks[i + 1].height;  // captions stay with the first row
            if (y > 0 && y + need > room + 0.01) {
                pages.emplace_back();
                y = 0;
                pageTable = nullptr;
            }
            if (repeatsHeader()) {
                pages.back().push_back({size_t(table->headerItem), y});
                y += blocks[size_t(table->headerItem)].height;
            }
            if (table) pageTable = table;
            pages.back().push_back({i, y});
            y += blocks[i].height;
        }
        return pages;
    }

    double stackHeight(const std::vector<Item>& items, PageNumbers numbers) const
    {
        double height = 0;
        for (const Item& item : items) height += layout(item, numbers).height;
        return height;
    }

    // Moves a block onto the page at this height; returns the block's height.
    double append(RenderedReport::Page& page, const Block& block, double top) const
    {
        const QPointF offset(body_.left(), top);
        for (const RenderedReport::Fill& fill : block.fills) page.fills.push_back({fill.rect.translated(offset), fill.color});
        for (RenderedReport::Text text : block.texts) {
            text.baseline += offset;
            page.texts.push_back(std::move(text));
        }
        for (const QLineF& rule : block.rules) page.rules.push_back(rule.translated(offset));
        page.lines += block.lines;
        return block.height;
    }

    Block layout(const Item& item, PageNumbers numbers) const
    {
        switch (item.kind) {
        case Item::Kind::Band: return band(*item.scope, *item.section, numbers);
        case Item::Kind::Header: return headerRow(*item.scope, *item.section);
        case Item::Kind::Row: return detailRow(*item.scope, *item.section, item.row);
        case Item::Kind::SumRow: return sumRow(*item.scope, *item.section, numbers);
        }
        return {};
    }

    Block band(const Scope& scope, const ReportSection& section, PageNumbers numbers) const
    {
        Block block;
        const ReportPage& page = scope.report->page;
        for (const ReportLine& line : section.lines) {
            double height = 0;
            switch (line.kind) {
            case ReportLine::Kind::Rule:
                block.rules.push_back(QLineF(0, block.height + kRuleHeight / 2, body_.width(), block.height + kRuleHeight / 2));
                block.height += kRuleHeight;
                continue;
            case ReportLine::Kind::Text: {
                const QString text = scope.expand(line.cells.front().text, numbers, block);
                height = placeText(block, text, fontOf(page, line.style), 0, body_.width(), block.height + kLinePadY,
                                   line.style.align.value_or(ReportAlign::Left));
                block.lines << text;
                break;
            }
            case ReportLine::Kind::Row: {
                double total = 0;
                for (const ReportCell& cell : line.cells) total += cell.width;
                double x = 0;
                QStringList texts;
                for (const ReportCell& cell : line.cells) {
                    const double width = body_.width() * cell.width / total;
                    const ReportStyle style = over(cell.style, line.style);
                    texts << scope.expand(cell.text, numbers, block);
                    height = qMax(height, placeText(block, texts.back(), fontOf(page, style), x + kCellPadX,
                                                    width - 2 * kCellPadX, block.height + kLinePadY,
                                                    style.align.value_or(ReportAlign::Left)));
                    x += width;
                }
                block.lines << texts.join(u'\t');
                break;
            }
            }
            block.height += height + 2 * kLinePadY;
        }
        return block;
    }

    // One row of the detail table: cells under the fields' widths, framed
    // when the table has a grid.
    Block tableRow(const Scope& scope, const ReportSection& section, const QStringList& texts, bool captions,
                   const QColor& background = {}) const
    {
        Block block;
        double total = 0;
        for (const ReportField& field : section.fields) total += field.width;
        ReportStyle style;
        if (captions) style.bold = true;
        const QFont font = fontOf(scope.report->page, style);
        double x = 0;
        double height = 0;
        std::vector<double> edges{0};
        for (size_t i = 0; i < section.fields.size(); ++i) {
            const double width = body_.width() * section.fields[i].width / total;
            const ReportAlign align = captions ? ReportAlign::Center : section.fields[i].align;
            height = qMax(height, placeText(block, texts.value(qsizetype(i)), font, x + kCellPadX, width - 2 * kCellPadX,
                                            kCellPadY, align));
            x += width;
            edges.push_back(x);
        }
        block.height = height + 2 * kCellPadY;
        if (background.isValid()) block.fills.push_back({QRectF(0, 0, body_.width(), block.height), background});
        if (section.grid) {
            block.rules.push_back(QLineF(0, 0, body_.width(), 0));
            block.rules.push_back(QLineF(0, block.height, body_.width(), block.height));
            for (const double edge : edges) block.rules.push_back(QLineF(edge, 0, edge, block.height));
        }
        block.lines << texts.join(u'\t');
        return block;
    }

    Block headerRow(const Scope& scope, const ReportSection& section) const
    {
        QStringList captions;
        for (const ReportField& field : section.fields) captions << field.caption;
        return tableRow(scope, section, captions, true);
    }

    Block detailRow(const Scope& scope, const ReportSection& section, int row) const
    {
        const QVariantMap& values = scope.rows->at(size_t(row));
        QStringList texts;
        for (const ReportField& field : section.fields)
            texts << (field.name == u"#" ? QString::number(row + 1)
                                         : printedText(formatReportValue(Scope::value(values, field.name), field.format)));
        const std::vector<QColor>& colors = *scope.rowColors;
        return tableRow(scope, section, texts, false, size_t(row) < colors.size() ? colors[size_t(row)] : QColor());
    }

    Block sumRow(const Scope& scope, const ReportSection& section, PageNumbers numbers) const
    {
        Block captionBlock;
        QString caption = scope.expand(section.sumCaption, numbers, captionBlock);
        QStringList texts;
        for (const ReportField& field : section.fields) {
            if (field.sum) {
                texts << scope.sumText(field.name);
            } else {
                texts << caption;
                caption.clear();
            }
        }
        Block block = tableRow(scope, section, texts, false);
        block.pageDependent = captionBlock.pageDependent;
        return block;
    }

    const ReportTemplate& report_;
    QPageLayout layout_;
    QRectF body_;  // the page inside its margins, in points
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<std::unique_ptr<ReportTemplate>> templates_;
    std::vector<Item> flow_;
    std::vector<Item> pageHeaders_;
    std::vector<Item> pageFooters_;
};

}  // namespace

RenderedReport renderReport(const ReportTemplate& report, const ReportData& data)
{
    return *Layouter(report, data).run({});
}

std::optional<RenderedReport> renderReport(const ReportTemplate& report, const ReportData& data,
                                           const ReportProgress& progress)
{
    return Layouter(report, data).run(progress);
}

QString reportTitle(const QString& templatePath, const ReportTemplate& report, const ReportData& data)
{
    return !data.title.isEmpty() ? data.title
        : report.title.isEmpty() ? QFileInfo(templatePath).completeBaseName()
                                 : report.title;
}

bool outputRenderedReport(const RenderedReport& pages, const QString& title, ReportTarget target, QString* error,
                          const QString& pdfPath)
{
    if (Platform::instance().outputReport(ReportJob(&pages, title, target, {}, pdfPath))) return true;
    if (error) *error = QStringLiteral("报表[%1]无法输出，请检查打印机或输出文件！").arg(title);
    return false;
}

bool printReport(const QString& templatePath, const ReportData& data, ReportTarget target, QString* error,
                 const QString& pdfPath)
{
    try {
        const ReportTemplate report = ReportTemplate::load(templatePath);
        const RenderedReport rendered = renderReport(report, data);
        return outputRenderedReport(rendered, reportTitle(templatePath, report, data), target, error, pdfPath);
    } catch (const ReportError& failure) {
        if (error) *error = failure.text();
    }
    return false;
}

}  // namespace axle
