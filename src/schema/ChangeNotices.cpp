/*
 * Installs one shared trigger function and a trigger of the same name on each noticed table, and
 * tells whether they are there; on other engines there is nothing to build and the check answers
 * true.
 */
#include "schema/ChangeNotices.h"

#include "platform/TableChanges.h"

namespace axle::schema {

using namespace Qt::StringLiterals;

namespace {

const QString kTrigger = u"axle_changes"_s;

}  // namespace

const QStringList& noticedTables()
{
    static const QStringList tables{u"JCDA002"_s, u"JCDA004"_s, u"SJWH004"_s};
    return tables;
}

bool changeNoticesPresent(Database& db)
{
    if (db.engine() != Engine::Postgres) return true;
    // Triggers are counted by name alone, so with three noticed tables a count of 2 means the set
    // must be built again.
    return db.scalar(u"SELECT count(*) FROM pg_trigger WHERE tgname = :name AND NOT tgisinternal"_s,
                     {{u"name"_s, kTrigger}})
               .toInt()
        >= noticedTables().size();
}

void buildChangeNotices(Database& db)
{
    if (db.engine() != Engine::Postgres) return;
    Transaction tx(db);
    db.exec(u"CREATE OR REPLACE FUNCTION axle_notice_change() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
            "PERFORM pg_notify('"_s
            + kChangeChannel + u"', lower(TG_TABLE_NAME)); RETURN NULL; END $f$"_s);
    for (const QString& table : noticedTables()) {
        // Dropping first lets the build run again over a partly or fully installed set.
        db.exec(u"DROP TRIGGER IF EXISTS "_s + kTrigger + u" ON "_s + table);
        db.exec(u"CREATE TRIGGER "_s + kTrigger + u" AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON "_s + table
                + u" FOR EACH STATEMENT EXECUTE FUNCTION axle_notice_change()"_s);
    }
    tx.commit();
}

}  // namespace axle::schema
