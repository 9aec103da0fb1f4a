#pragma once

// The stock match parameter rkppbz: which part fields a receipt line and a
// stock row must share for the line to join that row. The parameter window
// stores it as a condition text; readers never splice that text into their
// statements but parse it into the known terms and build their condition
// from a fixed list of column names.

#include <QString>

#include <array>
#include <initializer_list>
#include <optional>

namespace axle {

// The part fields a match may name, in the order the stored text lists them.
enum class MatchField { pjbm, pjmc, cx, cd, ck };

inline constexpr std::array<MatchField, 5> kMatchFields = {MatchField::pjbm, MatchField::pjmc, MatchField::cx,
                                                          MatchField::cd, MatchField::ck};

// The column of a field, e.g. "pjbm".
QString matchColumn(MatchField field);

// A set of match fields. The tenant term is always part of a match.
class StockMatchTerms {
public:
    StockMatchTerms() = default;
    StockMatchTerms(std::initializer_list<MatchField> fields);

    bool contains(MatchField field) const { return (bits_ & bit(field)) != 0; }
    void set(MatchField field, bool on = true);
    bool empty() const { return bits_ == 0; }
    bool operator==(const StockMatchTerms&) const = default;

private:
    static unsigned bit(MatchField field) { return 1u << static_cast<unsigned>(field); }
    unsigned bits_ = 0;
};

// The text shown when a stored match text is not made of known terms.
inline const QString kInvalidStockMatchMessage = QStringLiteral("入库匹配标准设置无效,请在系统参数中重新设置!");

// The stored form the parameter window writes, e.g. for code and name
// "a.pjbm=b.pjbm and a.pjmc=b.pjmc and  a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1".
QString stockMatchText(const StockMatchTerms& terms);

// Reads a stored match text: terms "a.<column>=b.<column>" of the listed
// fields or SOFT_ZFDMC, and "1=1", joined by "and"; letter case and blanks
// may differ. Nothing when the text holds anything else or names no field.
std::optional<StockMatchTerms> parseStockMatchText(const QString& text);

// As parseStockMatchText; throws DbError with kInvalidStockMatchMessage when
// the text is refused.
StockMatchTerms requireStockMatchTerms(const QString& text);

// The fields whose column name the text contains, compared without regard to
// case: how the parameter window ticks its match boxes from a stored text.
StockMatchTerms matchFieldsNamedIn(const QString& text);

// The join condition for a stock row alias and a line alias, e.g. for code
// and name with "a" and "b":
// "a.pjbm = b.pjbm AND a.pjmc = b.pjmc AND a.SOFT_ZFDMC = b.SOFT_ZFDMC".
// The aliases are the caller's own identifiers.
QString matchCondition(const StockMatchTerms& terms, const QString& stockAlias, const QString& lineAlias);

}  // namespace axle
