#include "common/StockTextIndex.h"

#include "common/LikePattern.h"

#include <QRegularExpression>

namespace axle {

using namespace Qt::StringLiterals;

const QStringList& textIndexedTables()
{
    static const QStringList tables{u"KCGL001"_s, u"JCDA001"_s, u"KHGL001"_s, u"KHGL002"_s};
    return tables;
}

const QStringList& textIndexColumns(const QString& table)
{
    // The stock searches' columns; the lookup lists' name and its initials.
    static const QStringList stock{u"pjbm"_s, u"pjmc"_s, u"pjmc_jm"_s, u"pjmc_wbjm"_s, u"cx"_s};
    static const QStringList parts{u"pjmc"_s, u"pjmc_jm"_s, u"pjmc_wbjm"_s};
    static const QStringList partners{u"mc"_s, u"mc_jm"_s, u"mc_wbjm"_s};
    static const QStringList none;
    if (table.compare(u"KCGL001"_s, Qt::CaseInsensitive) == 0) return stock;
    if (table.compare(u"JCDA001"_s, Qt::CaseInsensitive) == 0) return parts;
    if (table.compare(u"KHGL001"_s, Qt::CaseInsensitive) == 0 || table.compare(u"KHGL002"_s, Qt::CaseInsensitive) == 0)
        return partners;
    return none;
}

namespace {

// The longest piece of the text between LIKE wildcards: every row the LIKE
// condition finds contains it, whichever way the wildcards are read.
QString longestLiteralRun(const QString& text)
{
    static const QRegularExpression wildcards(u"[%_]"_s);
    QString longest;
    for (const QString& piece : text.split(wildcards))
        if (piece.size() > longest.size()) longest = piece;
    return longest;
}

QString prefilterTerm(const QString& table, const QString& bind)
{
    const QString fts = table + u"_fts"_s;
    return u" AND id IN (SELECT rowid FROM "_s + fts + u" WHERE "_s + fts + u" MATCH :"_s + bind + u")"_s;
}

}  // namespace

QString stockTextPrefilter(Engine engine, const QStringList& columns, const QString& typedText, const QString& bind,
                           Binds& binds)
{
    return textPrefilter(engine, u"KCGL001"_s, columns, typedText, bind, binds);
}

QString textPrefilter(Engine engine, const QString& table, const QStringList& columns, const QString& typedText,
                      const QString& bind, Binds& binds)
{
    if (engine != Engine::Sqlite || columns.isEmpty()) return {};
    for (const QString& column : columns)
        if (!textIndexColumns(table).contains(column, Qt::CaseInsensitive)) return {};
    // What the LIKE pattern looks for (LikePattern.h), so both engines find alike.
    const QString run = longestLiteralRun(searchableText(typedText));
    if (run.size() < 3 || run.contains(QChar(u'\0'))) return {};
    // One phrase (the run, its quotes doubled) in the named columns: the
    // trigram tokenizer finds it as a substring, letter case folded.
    QString phrase = run;
    phrase.replace(u"\""_s, u"\"\""_s);
    binds.insert(bind, QString(u"{"_s + columns.join(u' ').toLower() + u"} : \""_s + phrase + u"\""_s));
    return prefilterTerm(table, bind);
}

QString stockNameTail() { return u"lower(substr(pjmc, 2))"_s; }

namespace {

// A text whose characters letter case leaves as they are (Han characters,
// digits and marks of ASCII, no LIKE wildcard, escape or quote): a name
// contains it at its start, lower-cased or not, exactly when the name
// begins with it.
bool caselessText(const QString& text)
{
    if (text.size() < 3) return false;
    for (const QChar c : text) {
        const bool mark = c.unicode() > 0x20 && c.unicode() < 0x7F && !c.isLetter()
            && !QStringLiteral("%_!\"'\\").contains(c);
        if (!mark && c.script() != QChar::Script_Han) return false;
    }
    return true;
}

// The run of names beginning with the first such text that a name test of
// the statement looks for inside the name; the tests and pre-filters of other
// texts stay as they are.
GridOrderRun nameRun(const BoundCondition& statement, const QRegularExpression& prefilter)
{
    static const QRegularExpression nameTest(u"lower\\(pjmc\\) LIKE lower\\(:(\\w+)\\)"_s);
    QString text;
    for (const QRegularExpressionMatch& m : nameTest.globalMatch(statement.text)) {
        const QString pattern = statement.binds.value(m.captured(1)).toString();
        if (pattern.size() < 2 || !pattern.startsWith(u'%') || !pattern.endsWith(u'%')) continue;
        text = pattern.mid(1, pattern.size() - 2);
        if (caselessText(text)) break;
        text.clear();
    }
    if (text.isEmpty()) return {};
    GridOrderRun run{text, statement.text, statement.binds};
    for (const QRegularExpressionMatch& m : nameTest.globalMatch(statement.text)) {
        if (statement.binds.value(m.captured(1)).toString() == u'%' + text + u'%')
            run.outside.replace(m.captured(0), stockNameTail() + u" LIKE lower(:"_s + m.captured(1) + u")"_s);
    }
    const QString phrase = u" : \""_s + text + u"\""_s;
    for (const QRegularExpressionMatch& m : prefilter.globalMatch(statement.text)) {
        const QString match = statement.binds.value(m.captured(1)).toString();
        if (match.endsWith(phrase))
            run.outsideBinds.insert(m.captured(1), QString(u"("_s + match + u") NOT ({pjmc} : ^\""_s + text + u"\")"_s));
    }
    return run;
}

}  // namespace

GridOrderWalk stockOrderWalk(const BoundCondition& statement)
{
    static const QRegularExpression byName(u"\\sORDER\\s+BY\\s+pjmc\\s*,\\s*id\\s*$"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    if (!statement.text.contains(byName)) return {};
    static const QRegularExpression term(QRegularExpression::escape(prefilterTerm(u"KCGL001"_s, u"BIND"_s)).replace(u"BIND"_s, u"(\\w+)"_s));
    GridOrderWalk walk{statement.text, statement.binds, nameRun(statement, term)};
    for (const QRegularExpressionMatch& m : term.globalMatch(statement.text)) walk.binds.remove(m.captured(1));
    walk.sql.remove(term);
    return walk;
}

}  // namespace axle
