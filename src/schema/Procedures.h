#pragma once

// The database's stored procedures, as C++ functions with their given names
// and parameters. Each runs in one transaction (nested in the caller's when
// there is one). Amount parameters arrive as the texts of amount fields: an
// empty text counts as 0, grouping commas are ignored, and any other text that
// is not a number is refused with a DbError naming the parameter.

#include "platform/Database.h"

namespace axle::schema {

// Voucher open-lock. Registers the number as open for this program on the
// workstation myip and returns 0, or returns 1 when another workstation, or
// another program of this one, holds it while its program runs
// (OpenRegistrations.h). The program that holds the number is granted it again.
int PR_TempTable_Out(Database& db, const QString& ywdh, const QString& SOFT_ZFDMC, const QString& myip);
// Removes the registration of the number; nothing happens when there is none.
void PR_TempTable_Del(Database& db, const QString& ywdh, const QString& SOFT_ZFDMC);

// Partner registration after a voucher: adds the customer (KHGL001) or the
// supplier (KHGL002) of that name when the tenant has none of that name;
// an existing partner is left as it is, an empty name is ignored.
void PR_KHGL001_XS(Database& db, const QString& MC, const QString& MC_JM, const QString& MC_WBJM,
                   const QString& SOFT_ZFDMC, const QString& sys_Code, const QString& sys_Name);
void PR_KHGL002_RK(Database& db, const QString& MC, const QString& MC_JM, const QString& MC_WBJM,
                   const QString& SOFT_ZFDMC, const QString& sys_Code, const QString& sys_Name);

// The fields of the parameter structs are the procedures' parameters, in
// their order. id "0" inserts a row; any other id updates the row with that
// id, which must exist. An update keeps the row's tenant and creator.
struct JCDA001Params {
    QString id, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, tycx, cd, dw, pjfl, ycbm, hhm;
    QString ckjj, cksj, zdsj, zgjj;  // amounts
    QString bz, SOFT_ZFDMC, sys_Code, sys_Name;
};
void PR_JCDA001(Database& db, const JCDA001Params& p);

// khgys_bs "1": the partner is also kept in the other partner table. When the
// tenant has no partner of that name there, one is added with the shared
// columns; an existing one is only marked (khgys_bs "1"), never overwritten.
struct KHGL001Params {
    QString id, bm, mc, mc_jm, mc_wbjm, lb, qy, xm, yb, dz, dh, cz, yx, wz, yh, zh, sh;
    QString xyed;  // amount
    QString yck;   // amount: the opening prepaid balance of a new customer only
    QString bz, xyed_bs, tzwl_bs, SOFT_ZFDMC, sys_Code, sys_Name, khgys_bs;
};
// An update never writes yck: the prepaid balance changes only through the
// operations that move money (top-up, settlement), so saving an edited
// customer cannot undo a change made meanwhile on another workstation.
void PR_KHGL001(Database& db, const KHGL001Params& p);

struct KHGL002Params {
    QString id, bm, mc, mc_jm, mc_wbjm, lb, qy, xm, yb, dz, dh, cz, yx, wz, yh, zh, sh;
    QString bz, tzwl_bs, SOFT_ZFDMC, sys_Code, sys_Name, khgys_bs;
};
void PR_KHGL002(Database& db, const KHGL002Params& p);

// Sets the display style zt of the workstation's newest picture row (FZ002,
// bs "1", the tenant's row with the highest id whose c_name is the
// workstation's name or whose c_ip is its address), the row the main window
// shows. Nothing happens when the workstation has no picture.
void P_FZ002_update(Database& db, const QString& zt, const QString& workstationName, const QString& workstationIp,
                    const QString& SOFT_ZFDMC);

}  // namespace axle::schema
