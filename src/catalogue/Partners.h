#pragma once

// Customers (KHGL001) and suppliers (KHGL002): saving through their stored
// procedures, searching, deleting and topping up a customer's prepaid money,
// without widgets.

#include "common/Money.h"
#include "common/TenantRows.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <optional>

namespace axle::catalogue {

enum class PartnerKind { Customer, Supplier };

QString partnerTable(PartnerKind kind);  // "KHGL001" / "KHGL002"

// The marks stored for the ticks.
inline const QString kCreditLimitOnMark = QStringLiteral("己启用");
inline const QString kDealingsStoppedMark = QStringLiteral("己停止");

// The fields of a partner record dialog, as typed (amounts as their texts).
// Credit limit, prepaid money and the credit tick are a customer's only.
struct PartnerRecord {
    QString bm, mc, mc_jm, lb, qy, xm, yb, dz, dh, cz, yx, wz, yh, zh, sh, bz;
    QString xyed, yck;
    bool creditLimitOn = false;
    bool dealingsStopped = false;
    bool alsoOtherSide = false;  // "也是供应商" / "也是客户"
};

// What a voucher keeps of a partner created on the spot besides its name:
// the header values it saves as *_jm, *_wbjm, lxr and lxdh.
struct NewPartner {
    QString name;     // mc
    QString pinyin;   // the dialog's pinyin field
    QString wubi;     // wubi initials of the name
    QString contact;  // xm
    QString phone;    // dh
};

// The record as the dialog shows a stored row.
PartnerRecord partnerFromRow(const Row& row);

// An amount column as the amount fields show it ("150.00").
QString amountText(const QVariant& value);

// The columns an edit does not compare with what it opened: a customer's
// prepaid money, which settlements and top-ups move by themselves.
QStringList partnerColumnsNotCompared(PartnerKind kind);

// Saves the partner through PR_KHGL001 or PR_KHGL002: editRecordId "0" adds
// it, any other id updates that row, first claiming the version it was
// opened with (RecordChanged when another workstation changed it since).
// The wubi initials of the name are computed here. An update never touches
// the prepaid money.
void savePartner(Database& db, const UserContext& context, PartnerKind kind, const QString& editRecordId,
                 const PartnerRecord& partner, const RecordVersion& opened = {});

// The list's search fields.
struct PartnerSearchFields {
    QString mc, xm, dh, bm, lb, qy;
};

// The tenant's partners matching the filled fields: the name on mc or its
// pinyin or wubi initials, the others on their own columns.
BoundCondition partnerSearchCondition(const UserContext& context, const PartnerSearchFields& fields, bool exact);

// The drop-down list under a voucher's partner edit: the given columns of
// the tenant's partners whose name, pinyin initials or code contain the typed
// text literally, in any letter case, by name.
BoundCondition partnerDropDownQuery(const UserContext& context, PartnerKind kind, const QString& columns,
                                    const QString& text);

// Deletes the partner and logs "删除客户档案中客户名称为[name]的记录" (suppliers:
// "删除供应商档案中供应商名称为[name]的记录").
bool deletePartner(Database& db, const UserContext& context, PartnerKind kind, qint64 id);

// The top-up's answer read as an amount; nothing when it is not a number.
std::optional<Money> topUpAmount(const QString& text);

// Raises the stored prepaid money of the customer by amount (a negative
// amount lowers it) in one statement, so that a change written meanwhile by
// another workstation stays, and returns the stored result. Throws DbError
// when the customer is gone, or when the result would pass the stored range
// (nothing changed).
Money topUpPrepaid(Database& db, const UserContext& context, qint64 customerId, Money amount);

// The top-up's texts.
inline const QString kTopUpTitle = QStringLiteral("追加预存款");
inline const QString kTopUpPrompt = QStringLiteral("请输入本次追加的预存款金额：");
inline const QString kTopUpNotNumberText = QStringLiteral("输入格式不正确，只能输入数字！");

}  // namespace axle::catalogue
