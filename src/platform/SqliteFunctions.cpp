#include "platform/SqliteFunctions.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

namespace axle {

namespace {

// charindex(needle, haystack): 1-based position of needle in characters, 0
// when absent, as PostgreSQL's strpos (which the schema's function of the
// same name calls). The stored condition fragments use it. It runs for every
// row a list's condition tests, so it works on the engine's UTF-8 bytes: a
// match of whole characters starts on a character's first byte.
void sqliteCharindex(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto text = [](sqlite3_value* value) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return std::string_view(bytes ? bytes : "", static_cast<size_t>(sqlite3_value_bytes(value)));
    };
    const std::string_view needle = text(argv[0]);
    const std::string_view haystack = text(argv[1]);
    const size_t at = haystack.find(needle);
    if (at == std::string_view::npos) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const std::string_view before = haystack.substr(0, at);
    const auto characters = std::count_if(before.begin(), before.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(characters) + 1);
}

}  // namespace

void addSqliteFunctions(sqlite3* connection)
{
    sqlite3_create_function(connection, "charindex", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqliteCharindex,
                            nullptr, nullptr);
}

long long sqliteSchemaVersion(sqlite3* connection)
{
    sqlite3_stmt* statement = nullptr;
    long long version = -1;
    if (sqlite3_prepare_v2(connection, "PRAGMA schema_version", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return version;
}

void rereadSqliteSchema(sqlite3* connection)
{
    sqlite3_exec(connection, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
}

}  // namespace axle
