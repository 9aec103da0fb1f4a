#pragma once

// The one process-wide record of the signed-in user, the chosen account set,
// the system parameters and the company block. Login and change of operator,
// the main window and the parameter reload write it; every window reads it.

#include "platform/Database.h"

#include <QString>

namespace axle {

// The tenant code written on every business row.
inline const QString kTenantCode = QStringLiteral("TARNIK");

// A condition fragment with its bound values, to be appended to a statement.
struct BoundCondition {
    QString text;
    Binds binds;
};

// The newest SJWH003 row of the tenant, one field per column.
struct SystemParameters {
    QString jqmhsz, rkppbz, rkjgbz, djbhsz;
    double bl_xsdj = 0, bl_ycdj = 0, bl_pfdj = 0, bl_dbdj = 0, bl_wbdj = 0, cbjjs = 0;
    QString bmcxsz, mccxsz, ckcxsz, cbjmm, cbjmm_bs, ckbmmcmr, ckcxtjsz, ckslsz, ckjgsz;
    QString rkmrjdsz, ckmrjdsz, csh_kc, csh_ysk, csh_yfk, csh_jzrq, rzsz_kg, rzsz_sc;
    QString rksfsh, cksfsh, print_dydk, print_zzhs, print_tzhs, print_btdx, print_tz, printpreview;
    QString rk_dydj, ck_dydj, dysz, rk_kcsxsz, ck_jjxsz;
};

// The company block printed on vouchers: the newest SJWH002 row of the tenant.
struct CompanyInfo {
    QString dwmc, dwdz, dh, cz, zjxx;
};

struct UserContext {
    QString MessageCaption;
    QString TenantCode;
    QString BranchFlag;
    QString CurrentUserCode;
    QString CurrentUserName;
    // The SJWH004 row found at sign-in (0 before anyone signed in): the rights
    // and the change of own password go by this row, not by the name.
    qint64 CurrentUserId = 0;
    QString QueryScope;
    QString BuiltInAdminFlag;
    QString UserRights;
    QString WorkstationName;
    QString WorkstationIP;
    QString CurrentDatabase;
    QString CurrentConnectionString;
    QString AccountSetName;
    QString NumberDateYMD;
    QString NumberDateYM;
    QString NumberDateY;
    // " 1=1 " for a user who may handle every operator's vouchers, otherwise
    // " sys_Name=:own_voucher_user " with the user name bound.
    BoundCondition OwnVoucherFilter{QStringLiteral(" 1=1 "), {}};
    SystemParameters Parameters;
    CompanyInfo Company;
};

// The process-wide instance.
UserContext& userContext();

// The application title, caption of the chooser's and the login window's boxes.
inline const QString kApplicationTitle = QStringLiteral("鼎川汽配");
// The caption of every other message box.
inline const QString kMessageCaption = QStringLiteral("鼎川软件");

}  // namespace axle
