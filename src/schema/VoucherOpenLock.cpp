#include "schema/VoucherOpenLock.h"

#include "common/Messages.h"
#include "schema/Procedures.h"

namespace axle {

namespace {

QString counterpartyLabel(VoucherFamily family)
{
    switch (family) {
    case VoucherFamily::Sales: return QStringLiteral("客户名称:");
    case VoucherFamily::Purchase: return QStringLiteral("供应商名称:");
    case VoucherFamily::Stocktake: return {};
    }
    return {};
}

QString numberLabel(VoucherFamily family, bool takeOver)
{
    switch (family) {
    case VoucherFamily::Sales: return QStringLiteral("业务单号:");
    case VoucherFamily::Purchase: return QStringLiteral("业务单号为:");
    case VoucherFamily::Stocktake: return takeOver ? QStringLiteral("盘点单号:") : QStringLiteral("盘点单号为:");
    }
    return {};
}

// Who holds it and which number, each followed by a blank line.
QString whoAndWhich(VoucherFamily family, const QString& number, const QString& counterparty, bool takeOver)
{
    QString text;
    if (family != VoucherFamily::Stocktake) text += counterpartyLabel(family) + counterparty + QStringLiteral("\n\n");
    text += numberLabel(family, takeOver) + number + QStringLiteral("\n\n");
    return text;
}

}  // namespace

VoucherOpenLock::VoucherOpenLock(Database& db, const UserContext& context, VoucherFamily family)
    : db_(db), context_(context), family_(family)
{
}

bool VoucherOpenLock::register_(const QString& number)
{
    return schema::PR_TempTable_Out(db_, number, context_.TenantCode, context_.WorkstationIP) != 1;
}

QString VoucherOpenLock::heldElsewhereText(const QString& number, const QString& counterparty, bool takeOver) const
{
    return whoAndWhich(family_, number, counterparty, takeOver) + QStringLiteral("的单据己经被用户打开,您不能再打开此单据!");
}

QString VoucherOpenLock::sourceTakenText(const QString& number, const QString& counterparty) const
{
    return whoAndWhich(family_, number, counterparty, false) + QStringLiteral("的单据己经被其它用户转入,你不能再转入!");
}

bool VoucherOpenLock::take(const QString& number, const QString& counterparty)
{
    if (number.isEmpty() || register_(number)) return true;
    ShowMessageKind(heldElsewhereText(number, counterparty, false), QStringLiteral("1"));
    return false;
}

bool VoucherOpenLock::tryTake(const QString& number) { return register_(number); }

bool VoucherOpenLock::takeForTakeOver(const QString& number, const QString& counterparty)
{
    if (register_(number)) return true;
    ShowMessageKind(heldElsewhereText(number, counterparty, true), QStringLiteral("1"));
    return false;
}

bool VoucherOpenLock::takeSource(const QString& number, const QString& counterparty)
{
    if (register_(number)) return true;
    ShowMessageKind(sourceTakenText(number, counterparty), QStringLiteral("1"));
    return false;
}

void VoucherOpenLock::release(const QString& number)
{
    if (!number.isEmpty()) schema::PR_TempTable_Del(db_, number, context_.TenantCode);
}

}  // namespace axle
