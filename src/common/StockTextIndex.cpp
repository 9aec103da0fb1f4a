#include "common/StockTextIndex.h"

#include <QRegularExpression>

namespace axle {

using namespace Qt::StringLiterals;

const QStringList& stockTextIndexColumns()
{
    static const QStringList columns{u"pjbm"_s, u"pjmc"_s, u"pjmc_jm"_s, u"pjmc_wbjm"_s, u"cx"_s};
    return columns;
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

QString prefilterTerm(const QString& bind)
{
    return u" AND id IN (SELECT rowid FROM KCGL001_fts WHERE KCGL001_fts MATCH :"_s + bind + u")"_s;
}

}  // namespace

QString stockTextPrefilter(Engine engine, const QStringList& columns, const QString& typedText, const QString& bind,
                           Binds& binds)
{
    if (engine != Engine::Sqlite || columns.isEmpty()) return {};
    for (const QString& column : columns)
        if (!stockTextIndexColumns().contains(column, Qt::CaseInsensitive)) return {};
    const QString run = longestLiteralRun(typedText);
    if (run.size() < 3 || run.contains(QChar(u'\0'))) return {};
    // One phrase (the run, its quotes doubled) in the named columns: the
    // trigram tokenizer finds it as a substring, letter case folded.
    QString phrase = run;
    phrase.replace(u"\""_s, u"\"\""_s);
    binds.insert(bind, QString(u"{"_s + columns.join(u' ').toLower() + u"} : \""_s + phrase + u"\""_s));
    return prefilterTerm(bind);
}

BoundCondition stockOrderWalk(const BoundCondition& statement)
{
    static const QRegularExpression byName(u"\\sORDER\\s+BY\\s+pjmc\\s*,\\s*id\\s*$"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    if (!statement.text.contains(byName)) return {};
    static const QRegularExpression term(QRegularExpression::escape(prefilterTerm(u"BIND"_s)).replace(u"BIND"_s, u"(\\w+)"_s));
    BoundCondition walk{statement.text, statement.binds};
    for (const QRegularExpressionMatch& m : term.globalMatch(statement.text)) walk.binds.remove(m.captured(1));
    walk.text.remove(term);
    return walk;
}

}  // namespace axle
