/*
 * Defines the kinds of dictionary items kept in JCDA002 and how an item is checked, listed,
 * written and deleted. The extra of a kind steers both dictionaryEntryRefusal and writtenColumns,
 * so a new extra needs a case in each. writeDictionaryItem does not repeat the checks; the caller
 * has to ask for a refusal first. Reads, updates and deletes are all limited to the tenant of the
 * context, and an insert stores that tenant.
 */
#include "catalogue/Dictionary.h"

#include "common/Money.h"

#include <QStringList>

namespace axle::catalogue {

using namespace Qt::StringLiterals;

const QList<DictionaryKind>& dictionaryKinds()
{
    using P = DictionaryPage;
    using E = DictionaryExtra;
    // The first value of each entry is the text stored in the lx column, so changing it here would
    // cut the kind off from its existing rows.
    static const QList<DictionaryKind> kinds{
        {u"车型"_s, P::Parts, E::None},          {u"产地"_s, P::Parts, E::None},
        {u"单位"_s, P::Parts, E::None},          {DictionaryKinds::PaymentKind, P::Parts, E::PaymentFlag},
        {DictionaryKinds::InvoiceKind, P::Parts, E::TaxRate},
        {u"配件分类"_s, P::Parts, E::None},      {DictionaryKinds::Store, P::Parts, E::Store},
        {u"货位"_s, P::Parts, E::None},          {u"运输方式"_s, P::Parts, E::None},
        {u"包装方式"_s, P::Parts, E::None},      {u"退货原因"_s, P::Parts, E::None},
        {u"客户类别"_s, P::Customers, E::None},  {u"区域"_s, P::Customers, E::None},
        {DictionaryKinds::Department, P::Employees, E::None},
        {DictionaryKinds::Post, P::Employees, E::None},
        {DictionaryKinds::StaffCategory, P::Employees, E::None},
        {DictionaryKinds::Employment, P::Employees, E::None},
        {DictionaryKinds::JobState, P::Employees, E::None},
        {DictionaryKinds::Education, P::Employees, E::None},
    };
    return kinds;
}

// Matches the stored text exactly and returns a copy of the kind, or nullopt for a text that is
// not in the list.
std::optional<DictionaryKind> dictionaryKind(const QString& lx)
{
    for (const DictionaryKind& kind : dictionaryKinds()) {
        if (kind.lx == lx) return kind;
    }
    return std::nullopt;
}

// Both limits are included, so a rate of 0 passes. Text that does not parse leaves the optional
// empty, and the && then stops before it is dereferenced.
bool isValidTaxRate(const QString& text)
{
    const std::optional<Money> taxRate = Money::parseShown(text);
    return taxRate && *taxRate >= Money() && *taxRate <= Money::fromUnits(100 * 10000);
}

namespace {

// Compares the exact text: an empty field, "01" or "1 " with a space is refused.
bool isZeroOrOne(const QString& text) { return text == "0"_L1 || text == "1"_L1; }

}  // namespace

// Returns the first objection, with the field it concerns, or nullopt when the entry may be
// written. The name is checked for every kind, and the action changes only the wording of that
// message.
std::optional<DictionaryRefusal> dictionaryEntryRefusal(const DictionaryKind& kind, const DictionaryEntry& entry,
                                                        DictionaryAction action)
{
    if (entry.mc.trimmed().isEmpty()) {
        const QString text = action == DictionaryAction::Save ? u"请输入您要保存的["_s + kind.lx + u"]名称!"_s
                                                              : u"["_s + kind.lx + u"]不能为空!"_s;
        return DictionaryRefusal{text, DictionaryField::Name};
    }
    // A break leads on to the shared check of the default mark below, a return ends the checks.
    // Store returns early because it has its own wording for that mark, None because it writes
    // neither bs nor mc_mr.
    switch (kind.extra) {
    case DictionaryExtra::None: return std::nullopt;
    case DictionaryExtra::PaymentFlag:
        if (!isZeroOrOne(entry.bs)) return DictionaryRefusal{u"[标识]只能为 1 或 0 "_s, DictionaryField::Value};
        break;
    case DictionaryExtra::TaxRate:
        // The rate becomes every voucher's tax rate: only a percentage will do.
        if (!isValidTaxRate(entry.bs))
            return DictionaryRefusal{u"[税率]填写的不正确,请重新输入!"_s, DictionaryField::Value};
        break;
    case DictionaryExtra::Store:
        if (!isZeroOrOne(entry.mc_mr)) return DictionaryRefusal{u"[默认]只能为 1 或 0 "_s, DictionaryField::Default};
        return std::nullopt;
    }
    if (!isZeroOrOne(entry.mc_mr)) return DictionaryRefusal{u"[是否默认]只能为 1 或 0 "_s, DictionaryField::Default};
    return std::nullopt;
}

QString otherDefaultQuestion(const DictionaryKind& kind, DictionaryAction action)
{
    if (action == DictionaryAction::Save) {
        return kind.lx + u"中己经有一个默认值,你是把新增项设为默认值还是保留还有默认值?\n\n"
                         u"是-新增项设为默认值  否-保留还有默认值"_s;
    }
    return kind.lx + u"中己经有一个默认值,您是否把你正在修改的此项设为默认值?\n\n是-设为默认值  否-不设为默认值"_s;
}

BoundCondition dictionaryListQuery(const UserContext& context, const QString& lx)
{
    return {u"SELECT id, lx, mc, bs, mc_mr, ck_bs FROM JCDA002 WHERE SOFT_ZFDMC = :tenant AND lx = :lx ORDER BY id"_s,
            {{u"tenant"_s, context.TenantCode}, {u"lx"_s, lx}}};
}

// An item that is itself the default does not count as another one, since exceptId leaves it out.
bool hasOtherDefault(Database& db, const UserContext& context, const QString& lx, qint64 exceptId)
{
    return db.scalar(u"SELECT COUNT(*) FROM JCDA002 WHERE SOFT_ZFDMC = :tenant AND lx = :lx AND mc_mr = '1' "
                     u"AND id <> :id"_s,
                     {{u"tenant"_s, context.TenantCode}, {u"lx"_s, lx}, {u"id"_s, exceptId}})
               .toLongLong() > 0;
}

namespace {

// The columns an item of the kind writes besides lx and the creator.
QStringList writtenColumns(const DictionaryKind& kind)
{
    // Must agree with the fields that dictionaryEntryRefusal checks: a column listed here without
    // a check there would take whatever was typed.
    switch (kind.extra) {
    case DictionaryExtra::None: return {u"mc"_s};
    case DictionaryExtra::PaymentFlag:
    case DictionaryExtra::TaxRate: return {u"mc"_s, u"bs"_s, u"mc_mr"_s};
    case DictionaryExtra::Store: return {u"mc"_s, u"mc_mr"_s};
    }
    return {u"mc"_s};
}

}  // namespace

void writeDictionaryItem(Database& db, const UserContext& context, const DictionaryKind& kind, qint64 id,
                         const DictionaryEntry& entry)
{
    const QStringList columns = writtenColumns(kind);
    Binds binds{{u"mc"_s, entry.mc}, {u"tenant"_s, context.TenantCode}};
    // Values are bound just for the columns that the statement will name, so binds and
    // placeholders match.
    if (columns.contains(u"bs"_s)) binds.insert(u"bs"_s, entry.bs);
    if (columns.contains(u"mc_mr"_s)) binds.insert(u"mc_mr"_s, entry.mc_mr);

    Transaction tx(db);
    // Clears the old default before the item is written. The other order would also wipe the mark
    // just stored, as this UPDATE spares no id. With A at '1' and B at '0', saving B with '1'
    // leaves A at '0' and B at '1'. The shared transaction keeps the kind from losing its default
    // if the write fails.
    if (kind.hasDefault() && entry.mc_mr == "1"_L1) {
        db.exec(u"UPDATE JCDA002 SET mc_mr = '0' WHERE SOFT_ZFDMC = :tenant AND lx = :lx AND mc_mr = '1'"_s,
                {{u"tenant"_s, context.TenantCode}, {u"lx"_s, kind.lx}});
    }
    if (id == 0) {
        binds.insert(u"lx"_s, kind.lx);
        binds.insert(u"code"_s, context.CurrentUserCode);
        binds.insert(u"name"_s, context.CurrentUserName);
        QStringList holders;
        // The placeholders follow the order of the columns: "mc, bs, mc_mr" is matched by ":mc,
        // :bs, :mc_mr". The names come from writtenColumns and never from input, so they can be
        // put into the SQL text.
        for (const QString& column : columns) holders << u":"_s + column;
        db.exec(u"INSERT INTO JCDA002 (lx, %1, SOFT_ZFDMC, sys_Code, sys_Name) VALUES (:lx, %2, :tenant, :code, :name)"_s
                    .arg(columns.join(u", "_s), holders.join(u", "_s)),
                binds);
    } else {
        QStringList assignments;
        // For a kind with the Store extra this gives "mc = :mc, mc_mr = :mc_mr", so bs keeps its
        // stored value.
        for (const QString& column : columns) assignments << column + u" = :"_s + column;
        binds.insert(u"id"_s, id);
        db.exec(u"UPDATE JCDA002 SET %1 WHERE id = :id AND SOFT_ZFDMC = :tenant"_s.arg(assignments.join(u", "_s)), binds);
    }
    tx.commit();
}

// An empty mark or a number equal to zero, such as "0" or "0.0", gives false; "1" gives true, and
// so does a text like "abc".
bool isBuiltInStore(const QVariant& bs)
{
    const QString text = bs.toString().trimmed();
    if (text.isEmpty()) return false;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // A mark that is no number is not a store this window added: keep it.
    return !ok || value != 0;
}

// Deletes without asking what the item is, so a caller that wants to keep built-in stores has to
// test isBuiltInStore first. An id of another tenant matches no row.
void deleteDictionaryItem(Database& db, const UserContext& context, qint64 id)
{
    db.exec(u"DELETE FROM JCDA002 WHERE id = :id AND SOFT_ZFDMC = :tenant"_s,
            {{u"id"_s, id}, {u"tenant"_s, context.TenantCode}});
}

}  // namespace axle::catalogue
