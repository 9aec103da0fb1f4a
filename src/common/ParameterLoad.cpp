#include "common/ParameterLoad.h"
#include "common/KeptLists.h"
#include "platform/ReadBatch.h"

#include <QDate>

#include <variant>

namespace axle {

namespace {

using TextField = QString SystemParameters::*;
using NumberField = double SystemParameters::*;

struct ParameterColumn {
    const char* name;
    std::variant<TextField, NumberField> field;
};

const std::vector<ParameterColumn>& columns()
{
    using P = SystemParameters;
    static const std::vector<ParameterColumn> list = {
        {"jqmhsz", &P::jqmhsz},       {"rkppbz", &P::rkppbz},         {"rkjgbz", &P::rkjgbz},
        {"djbhsz", &P::djbhsz},       {"bl_xsdj", &P::bl_xsdj},       {"bl_ycdj", &P::bl_ycdj},
        {"bl_pfdj", &P::bl_pfdj},     {"bl_dbdj", &P::bl_dbdj},       {"bl_wbdj", &P::bl_wbdj},
        {"cbjjs", &P::cbjjs},         {"bmcxsz", &P::bmcxsz},         {"mccxsz", &P::mccxsz},
        {"ckcxsz", &P::ckcxsz},       {"cbjmm", &P::cbjmm},           {"cbjmm_bs", &P::cbjmm_bs},
        {"ckbmmcmr", &P::ckbmmcmr},   {"ckcxtjsz", &P::ckcxtjsz},     {"ckslsz", &P::ckslsz},
        {"ckjgsz", &P::ckjgsz},       {"rkmrjdsz", &P::rkmrjdsz},     {"ckmrjdsz", &P::ckmrjdsz},
        {"csh_kc", &P::csh_kc},       {"csh_ysk", &P::csh_ysk},       {"csh_yfk", &P::csh_yfk},
        {"csh_jzrq", &P::csh_jzrq},   {"rzsz_kg", &P::rzsz_kg},       {"rzsz_sc", &P::rzsz_sc},
        {"rksfsh", &P::rksfsh},       {"cksfsh", &P::cksfsh},         {"print_dydk", &P::print_dydk},
        {"print_zzhs", &P::print_zzhs}, {"print_tzhs", &P::print_tzhs}, {"print_btdx", &P::print_btdx},
        {"print_tz", &P::print_tz},   {"printpreview", &P::printpreview}, {"rk_dydj", &P::rk_dydj},
        {"ck_dydj", &P::ck_dydj},     {"dysz", &P::dysz},             {"rk_kcsxsz", &P::rk_kcsxsz},
        {"ck_jjxsz", &P::ck_jjxsz},
    };
    return list;
}

// Dates come back as QDate on PostgreSQL; the record holds "yyyy-MM-dd".
QString asText(const QVariant& value)
{
    if (value.isNull()) return {};
    if (value.metaType().id() == QMetaType::QDate) return value.toDate().toString(Qt::ISODate);
    return value.toString();
}

// The parameters' and the company's newest rows, as one row of both.
void copyParametersAndCompany(const Row& row, UserContext& context)
{
    if (!row.value(QStringLiteral("parameters_row")).isNull()) {
        for (const auto& c : columns()) {
            const QVariant value = row.value(QString::fromLatin1(c.name));
            if (const auto* text = std::get_if<TextField>(&c.field)) context.Parameters.*(*text) = asText(value);
            else context.Parameters.*(std::get<NumberField>(c.field)) = value.toDouble();
        }
    }
    if (!row.value(QStringLiteral("company_row")).isNull()) {
        context.Company.dwmc = row.value(QStringLiteral("dwmc")).toString();
        context.Company.dwdz = row.value(QStringLiteral("dwdz")).toString();
        context.Company.dh = row.value(QStringLiteral("dh")).toString();
        context.Company.cz = row.value(QStringLiteral("cz")).toString();
        context.Company.zjxx = row.value(QStringLiteral("zjxx")).toString();
    }
}

const QString kRightsSql = QStringLiteral("SELECT yhqx FROM SJWH004 WHERE id = :id");

}  // namespace

QStringList parameterColumns()
{
    QStringList names;
    for (const auto& c : columns()) names << QString::fromLatin1(c.name);
    return names;
}

void loadParametersAndCompany(Database& db, UserContext& context)
{
    ReadBatch batch(db);
    loadParametersAndCompany(batch, context);
    batch.run();
}

void loadParametersAndCompany(ReadBatch& batch, UserContext& context)
{
    // Both newest rows in one statement; a marker column tells a missing row
    // from one of empty values.
    batch.add(QStringLiteral("SELECT p.*, c.* FROM (SELECT 1 AS one) o "
                             "LEFT JOIN (SELECT 1 AS parameters_row, %1 FROM SJWH003 WHERE SOFT_ZFDMC = :p_tenant "
                             "ORDER BY id DESC LIMIT 1) p ON 1 = 1 "
                             "LEFT JOIN (SELECT 1 AS company_row, dwmc, dwdz, dh, cz, zjxx FROM SJWH002 "
                             "WHERE SOFT_ZFDMC = :c_tenant ORDER BY id DESC LIMIT 1) c ON 1 = 1")
                  .arg(parameterColumns().join(QStringLiteral(", "))),
              {{QStringLiteral("p_tenant"), context.TenantCode}, {QStringLiteral("c_tenant"), context.TenantCode}},
              [&context](std::vector<Row> rows) { copyParametersAndCompany(rows.front(), context); });
    // Read now, a window's first opening waits for none of them.
    keepOpeningLists(batch, context.TenantCode);
}

QString loadUserRights(Database& db, const UserContext& context)
{
    return db.scalar(kRightsSql, {{QStringLiteral("id"), context.CurrentUserId}}).toString();
}

void loadUserRights(ReadBatch& batch, UserContext& context)
{
    batch.add(kRightsSql, {{QStringLiteral("id"), context.CurrentUserId}}, [&context](std::vector<Row> rows) {
        context.UserRights = rows.empty() ? QString() : rows.front().value(QStringLiteral("yhqx")).toString();
    });
}

}  // namespace axle
