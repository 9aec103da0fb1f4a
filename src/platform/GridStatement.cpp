#include "platform/GridStatement.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace axle {

using namespace Qt::StringLiterals;

QString gridSubquery(const QString& sql)
{
    // Line breaks keep a trailing "--" comment of the statement inside.
    return u"(\n"_s + sql + u"\n) grid_rows"_s;
}

namespace {

// ---- the statement's words ----------------------------------------------------

struct Token {
    enum Kind { Word, Quoted, Text, Number, Bind, Comment, Mark };
    Kind kind;
    qsizetype start;
    qsizetype length;
    int depth;  // parentheses open around it
};

bool isWordStart(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool isWordChar(QChar c) { return isWordStart(c) || (c >= u'0' && c <= u'9'); }

// The tokens of a statement; a string, quoted name or comment left open runs
// to the end.
QList<Token> tokenize(const QString& sql)
{
    QList<Token> tokens;
    int depth = 0;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    const auto until = [&](qsizetype from, QStringView end) {
        const qsizetype at = sql.indexOf(end, from);
        return at < 0 ? n : at + end.size();
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        Token::Kind kind = Token::Mark;
        if (c == u'-' && end < n && sql.at(end) == u'-') {
            kind = Token::Comment;
            end = until(i, u"\n");
        } else if (c == u'/' && end < n && sql.at(end) == u'*') {
            kind = Token::Comment;
            end = until(i + 2, u"*/");
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote stays inside.
            kind = c == u'\'' ? Token::Text : Token::Quoted;
            while (end < n) {
                if (sql.at(end) == c && !(end + 1 < n && sql.at(end + 1) == c)) break;
                end += sql.at(end) == c ? 2 : 1;
            }
            end = std::min(end + 1, n);
        } else if (isWordStart(c)) {
            kind = Token::Word;
            while (end < n && isWordChar(sql.at(end))) ++end;
        } else if (c.isDigit()) {
            kind = Token::Number;
            while (end < n && (sql.at(end).isDigit() || sql.at(end) == u'.')) ++end;
        } else if (c == u':' && end < n && isWordStart(sql.at(end))) {
            kind = Token::Bind;
            while (end < n && isWordChar(sql.at(end))) ++end;
        } else if (c == u')') {
            depth = std::max(0, depth - 1);
        }
        tokens.append({kind, i, end - i, depth});
        if (c == u'(' && kind == Token::Mark) ++depth;
        i = end;
    }
    return tokens;
}

class Tokens {
public:
    explicit Tokens(const QString& sql) : sql_(sql), tokens_(tokenize(sql)) {}

    qsizetype size() const { return tokens_.size(); }
    const Token& at(qsizetype i) const { return tokens_.at(i); }
    QStringView text(qsizetype i) const { return QStringView(sql_).mid(tokens_.at(i).start, tokens_.at(i).length); }
    bool isWord(qsizetype i, QStringView word) const
    {
        return i < size() && at(i).kind == Token::Word && text(i).compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isMark(qsizetype i, QChar mark) const
    {
        return i < size() && at(i).kind == Token::Mark && at(i).length == 1 && sql_.at(at(i).start) == mark;
    }
    bool isTopLevel(qsizetype i) const { return at(i).depth == 0; }

private:
    const QString& sql_;
    QList<Token> tokens_;
};

// The terms from token i to the end: "[q.]column [ASC|DESC] {, ...}";
// nothing when anything else follows.
std::optional<QList<OrderTerm>> orderTerms(const Tokens& t, qsizetype i)
{
    QList<OrderTerm> terms;
    while (true) {
        if (i >= t.size() || t.at(i).kind != Token::Word) return std::nullopt;
        QString column = t.text(i++).toString();
        if (t.isMark(i, u'.')) {
            if (i + 1 >= t.size() || t.at(i + 1).kind != Token::Word) return std::nullopt;
            // Outside the statement its columns go by their bare names.
            column = t.text(i + 1).toString();
            i += 2;
        }
        OrderTerm term{column, false};
        if (t.isWord(i, u"DESC") || t.isWord(i, u"ASC")) term.descending = t.isWord(i++, u"DESC");
        terms.append(term);
        if (i == t.size()) return terms;
        if (!t.isMark(i++, u',')) return std::nullopt;
    }
}

bool endsTheCondition(const Tokens& t, qsizetype i)
{
    static const QStringList clauses{u"UNION"_s,  u"INTERSECT"_s, u"EXCEPT"_s, u"GROUP"_s, u"HAVING"_s, u"WINDOW"_s,
                                     u"ORDER"_s,  u"LIMIT"_s,     u"OFFSET"_s, u"FETCH"_s, u"FOR"_s};
    if (t.at(i).kind == Token::Comment) return true;
    if (!t.isTopLevel(i)) return false;
    if (t.isMark(i, u';')) return true;
    return t.at(i).kind == Token::Word && clauses.contains(t.text(i).toString(), Qt::CaseInsensitive);
}

}  // namespace

GridStatement GridStatement::parse(const QString& sql)
{
    GridStatement statement;
    statement.text = sql.trimmed();
    while (statement.text.endsWith(u';')) statement.text = statement.text.chopped(1).trimmed();
    statement.body = statement.text;
    const Tokens t(statement.text);

    qsizetype lastOrder = -1;
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (t.isTopLevel(i) && t.isWord(i, u"ORDER") && t.isWord(i + 1, u"BY")) lastOrder = i;
    }
    statement.ordered = lastOrder >= 0;
    statement.orderCanGrow = statement.ordered;
    for (qsizetype i = lastOrder + 2; statement.ordered && i < t.size(); ++i) {
        if (t.isTopLevel(i) && t.at(i).kind != Token::Comment
            && (t.isWord(i, u"LIMIT") || t.isWord(i, u"OFFSET") || t.isWord(i, u"FETCH") || t.isWord(i, u"FOR")))
            statement.orderCanGrow = false;
    }

    qsizetype bodyEnd = t.size();
    for (qsizetype i = t.size() - 2; i >= 0; --i) {
        if (!t.isTopLevel(i) || !t.isWord(i, u"ORDER") || !t.isWord(i + 1, u"BY")) continue;
        if (const auto terms = orderTerms(t, i + 2)) {
            statement.order = *terms;
            statement.body = statement.text.left(t.at(i).start).trimmed();
            bodyEnd = i;
        }
        break;
    }

    for (qsizetype i = 0; i + 1 < bodyEnd; ++i) {
        if (t.isTopLevel(i) && t.isWord(i, u"GROUP") && t.isWord(i + 1, u"BY")) statement.grouped = true;
    }

    // SELECT * FROM table [WHERE condition]
    if (bodyEnd < 4 || !t.isWord(0, u"SELECT") || !t.isMark(1, u'*') || !t.isWord(2, u"FROM")
        || t.at(3).kind != Token::Word)
        return statement;
    if (bodyEnd > 4) {
        if (bodyEnd == 5 || !t.isWord(4, u"WHERE")) return statement;
        for (qsizetype i = 5; i < bodyEnd; ++i) {
            if (endsTheCondition(t, i)) return statement;
        }
        statement.condition = statement.body.mid(t.at(5).start).trimmed();
    }
    statement.table = t.text(3).toString();
    return statement;
}

}  // namespace axle
