#include "accounts/Ledger.h"

#include "common/FieldChecks.h"
#include "common/Money.h"
#include "common/SearchCondition.h"
#include "common/TenantRows.h"


namespace axle::accounts {

using namespace Qt::StringLiterals;

const LedgerKind& expenseLedger()
{
    static const LedgerKind kind{u"ZC"_s, u"费用开支"_s, u"费用名称"_s, u"支付金额"_s};
    return kind;
}

const LedgerKind& incomeLedger()
{
    static const LedgerKind kind{u"SR"_s, u"其它收入"_s, u"收入名称"_s, u"收入金额"_s};
    return kind;
}

QString emptyNameMessage(const LedgerKind& kind) { return u"["_s + kind.nameCaption + u"]不能为空!"_s; }

QString amountNotNumberMessage(const LedgerKind& kind) { return notNumberText(kind.amountCaption); }

QString deleteLogText(const LedgerKind& kind, const QString& name)
{
    return u"删除"_s + kind.caption + u"中"_s + kind.nameCaption + u"为["_s + name + u"]记录"_s;
}

BoundCondition ledgerKindCondition(const LedgerKind& kind) { return {u"bs = :kind"_s, {{u"kind"_s, kind.code}}}; }

BoundCondition ledgerQuery(const LedgerKind& kind, const LedgerSearch& search, const UserContext& context)
{
    SearchCondition condition(context.TenantCode, false);
    condition.field({u"fymc"_s}, search.fymc).dates(u"rq"_s, search.from, search.to);
    const BoundCondition ofKind = ledgerKindCondition(kind);
    Binds binds = condition.condition().binds;
    binds.insert(ofKind.binds);
    return {u"SELECT * FROM "_s + kLedgerTable + u" WHERE "_s + condition.condition().text + u" AND "_s + ofKind.text
                + u" "_s + kLedgerOrder,
            binds};
}

std::optional<Money> ledgerAmount(const QString& text)
{
    const std::optional<Money> amount = typedMoney(text);
    if (!amount) return std::nullopt;
    return amount->cents();
}

std::optional<QString> ledgerEntryRefusal(const LedgerKind& kind, const QString& name, const QString& amountText)
{
    if (name.trimmed().isEmpty()) return emptyNameMessage(kind);
    if (!ledgerAmount(amountText)) return amountNotNumberMessage(kind);
    return std::nullopt;
}

void saveLedgerEntry(Database& db, const UserContext& context, const LedgerKind& kind, qint64 id,
                     const LedgerEntry& entry)
{
    Binds binds{{u"fymc"_s, entry.fymc}, {u"je"_s, entry.je.bound(Money::kCents)},   {u"zffs"_s, entry.zffs},
                {u"jbr"_s, entry.jbr},   {u"rq"_s, entry.rq.toString(u"yyyy-MM-dd"_s)},
                {u"bz"_s, entry.bz},     {u"tenant"_s, context.TenantCode}};
    if (id == 0) {
        binds.insert(u"kind"_s, kind.code);
        binds.insert(u"code"_s, context.CurrentUserCode);
        binds.insert(u"name"_s, context.CurrentUserName);
        db.exec(u"INSERT INTO ZYGL005 (bs, fymc, je, zffs, jbr, rq, bz, SOFT_ZFDMC, sys_Code, sys_Name) "
                u"VALUES (:kind, :fymc, :je, :zffs, :jbr, :rq, :bz, :tenant, :code, :name)"_s,
                binds);
        return;
    }
    binds.insert(u"id"_s, id);
    if (db.execAffected(u"UPDATE ZYGL005 SET fymc = :fymc, je = :je, zffs = :zffs, jbr = :jbr, rq = :rq, bz = :bz "
                        u"WHERE id = :id AND SOFT_ZFDMC = :tenant"_s,
                        binds)
        == 0)
        throw DbError(u"要修改的记录已不存在,可能已被删除!"_s);
}

bool deleteLedgerEntry(Database& db, const UserContext& context, const LedgerKind& kind, qint64 id)
{
    return deleteTenantRowLogged(db, context, kLedgerTable, id, u"fymc"_s,
                                             [&kind](const QString& name) { return deleteLogText(kind, name); });
}

}  // namespace axle::accounts
