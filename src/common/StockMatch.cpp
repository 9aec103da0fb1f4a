/*
 * Turns a choice of part fields into the stored match text, reads such a text back into a choice,
 * and writes the SQL condition that joins stock rows to lines. The stored text itself does not go
 * into that condition: parsing keeps only a set of known fields, and matchCondition writes the SQL
 * anew from the set. Both writers go through kMatchFields, so the order in which fields were set
 * does not matter.
 */
#include "common/StockMatch.h"

#include "platform/Database.h"

#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

namespace axle {

namespace {

const QString kTenantColumn = QStringLiteral("SOFT_ZFDMC");

// The stored text's piece for each field, in field order; the store term has
// no blank after its "and".
const char* storedTerm(MatchField field)
{
    switch (field) {
    case MatchField::pjbm: return "a.pjbm=b.pjbm and ";
    case MatchField::pjmc: return "a.pjmc=b.pjmc and ";
    case MatchField::cx: return "a.cx=b.cx and ";
    case MatchField::cd: return "a.cd=b.cd and ";
    case MatchField::ck: return "a.ck=b.ck and";
    }
    return "";
}

std::optional<MatchField> fieldOfColumn(const QString& column)
{
    for (MatchField field : kMatchFields) {
        if (column.compare(matchColumn(field), Qt::CaseInsensitive) == 0) return field;
    }
    return std::nullopt;
}

bool isIdentifier(const QString& text)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(text).hasMatch();
}

}  // namespace

QString matchColumn(MatchField field)
{
    switch (field) {
    case MatchField::pjbm: return QStringLiteral("pjbm");
    case MatchField::pjmc: return QStringLiteral("pjmc");
    case MatchField::cx: return QStringLiteral("cx");
    case MatchField::cd: return QStringLiteral("cd");
    case MatchField::ck: return QStringLiteral("ck");
    }
    return {};
}

StockMatchTerms::StockMatchTerms(std::initializer_list<MatchField> fields)
{
    for (MatchField field : fields) set(field);
}

void StockMatchTerms::set(MatchField field, bool on)
{
    if (on) bits_ |= bit(field);
    else bits_ &= ~bit(field);
}

QString stockMatchText(const StockMatchTerms& terms)
{
    QString text;
    for (MatchField field : kMatchFields) {
        if (terms.contains(field)) text += QLatin1String(storedTerm(field));
    }
    // The tail's leading blank parts it from the store term: pjbm and ck give "a.pjbm=b.pjbm and
    // a.ck=b.ck and a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1". With no field set only the tail is left,
    // which parseStockMatchText refuses.
    return text + QStringLiteral(" a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1");
}

std::optional<StockMatchTerms> parseStockMatchText(const QString& text)
{
    // The word boundaries keep an "and" inside a longer name from splitting it.
    static const QRegularExpression separator(QStringLiteral("\\band\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Letter case has to be ignored here: the text written above has "B" in its tenant term and
    // "b" in the others.
    static const QRegularExpression columnTerm(
        QStringLiteral("^a\\s*\\.\\s*([A-Za-z_]+)\\s*=\\s*b\\s*\\.\\s*([A-Za-z_]+)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alwaysTrue(QStringLiteral("^1\\s*=\\s*1$"));

    StockMatchTerms terms;
    // An empty text, or an "and" at either end, leaves an empty piece that fits neither pattern,
    // so the whole text is refused.
    for (const QString& piece : text.split(separator)) {
        const QString term = piece.trimmed();
        if (alwaysTrue.match(term).hasMatch()) continue;
        const QRegularExpressionMatch match = columnTerm.match(term);
        if (!match.hasMatch()) return std::nullopt;
        const QString column = match.captured(1);
        // Both sides must name the same column: "a.pjbm=b.pjmc" is refused.
        if (column.compare(match.captured(2), Qt::CaseInsensitive) != 0) return std::nullopt;
        // The tenant term is accepted but not kept, as matchCondition adds it whether or not the
        // text had it.
        if (column.compare(kTenantColumn, Qt::CaseInsensitive) == 0) continue;
        const auto field = fieldOfColumn(column);
        if (!field) return std::nullopt;
        terms.set(*field);
    }
    // A match on no part field would join every stock row of the tenant.
    if (terms.empty()) return std::nullopt;
    return terms;
}

StockMatchTerms requireStockMatchTerms(const QString& text)
{
    const auto terms = parseStockMatchText(text);
    if (!terms) throw DbError(kInvalidStockMatchMessage);
    return *terms;
}

// Looser than parsing: a column's name anywhere in the text, even within a longer word, sets its
// field, and the result may be empty.
StockMatchTerms matchFieldsNamedIn(const QString& text)
{
    StockMatchTerms terms;
    for (MatchField field : kMatchFields) terms.set(field, text.contains(matchColumn(field), Qt::CaseInsensitive));
    return terms;
}

QString matchCondition(const StockMatchTerms& terms, const QString& stockAlias, const QString& lineAlias)
{
    // Aliases are joined into the statement as they are and cannot be bound, so anything but a
    // plain name is refused.
    if (!isIdentifier(stockAlias) || !isIdentifier(lineAlias))
        throw std::invalid_argument("matchCondition: aliases must be plain identifiers");
    QStringList parts;
    const auto equal = [&](const QString& column) {
        parts << stockAlias + QLatin1Char('.') + column + QStringLiteral(" = ") + lineAlias + QLatin1Char('.') + column;
    };
    for (MatchField field : kMatchFields) {
        if (terms.contains(field)) equal(matchColumn(field));
    }
    // Added for any choice of fields, so rows of two tenants are not joined. For pjbm with the
    // aliases s and l the result is "s.pjbm = l.pjbm AND s.SOFT_ZFDMC = l.SOFT_ZFDMC".
    equal(kTenantColumn);
    return parts.join(QStringLiteral(" AND "));
}

}  // namespace axle
