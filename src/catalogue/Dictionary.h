#pragma once

// The dictionary of short lookup lists (JCDA002): its 19 kinds on three
// pages, the checks of a typed item and the writes. Only the tenant's rows
// are read or changed; a new default and the reset of the old one are one
// transaction.

#include "common/UserContext.h"
#include "platform/Database.h"

#include <QList>
#include <QString>

#include <optional>

namespace axle::catalogue {

enum class DictionaryPage { Parts, Customers, Employees };

// What a kind keeps beside the item text.
enum class DictionaryExtra {
    None,         // the text alone
    PaymentFlag,  // bs: "1" paid at once, "0" not; and a default
    TaxRate,      // bs: the tax rate in percent; and a default
    Store,        // a default; bs marks a built-in store, ck_bs is the store kind
};

struct DictionaryKind {
    QString lx;  // the kind text, stored literally
    DictionaryPage page;
    DictionaryExtra extra;

    bool hasDefault() const { return extra != DictionaryExtra::None; }
    bool hasValue() const { return extra == DictionaryExtra::PaymentFlag || extra == DictionaryExtra::TaxRate; }
};

// The 19 kinds in the order of their tabs.
const QList<DictionaryKind>& dictionaryKinds();
// The kind of a kind text; nothing for an unknown text.
std::optional<DictionaryKind> dictionaryKind(const QString& lx);

// Kind texts other windows read their drop-downs by.
namespace DictionaryKinds {
inline const QString PaymentKind = QStringLiteral("付款方式");
inline const QString InvoiceKind = QStringLiteral("发票类型");
inline const QString Store = QStringLiteral("仓库");
inline const QString StaffCategory = QStringLiteral("员工类别");
inline const QString Department = QStringLiteral("部门");
inline const QString Post = QStringLiteral("职务");
inline const QString Employment = QStringLiteral("用工性质");
inline const QString JobState = QStringLiteral("岗位状态");
inline const QString Education = QStringLiteral("学历");
inline const QString VehicleModel = QStringLiteral("车型");
inline const QString Origin = QStringLiteral("产地");
inline const QString Bin = QStringLiteral("货位");
inline const QString PartCategory = QStringLiteral("配件分类");
}  // namespace DictionaryKinds

// Store kinds (ck_bs).
inline const QString kOrdinaryStore = QStringLiteral("0");
inline const QString kWarrantyStore = QStringLiteral("SBK");
inline const QString kDefectiveStore = QStringLiteral("CCK");

// One item as typed: the text, the value (payment flag or tax rate) and the
// default mark.
struct DictionaryEntry {
    QString mc;
    QString bs;
    QString mc_mr;
};

enum class DictionaryAction { Save, Edit };
enum class DictionaryField { Name, Value, Default };

// Why an entry may not be written, and the edit that gets the focus.
struct DictionaryRefusal {
    QString text;
    DictionaryField field;
};

std::optional<DictionaryRefusal> dictionaryEntryRefusal(const DictionaryKind& kind, const DictionaryEntry& entry,
                                                        DictionaryAction action);

// Is the text a tax rate: a number from 0 to 100?
bool isValidTaxRate(const QString& text);

// The question asked when another item of the kind is the default already.
QString otherDefaultQuestion(const DictionaryKind& kind, DictionaryAction action);

// The statement of a kind's grid: the tenant's items of the kind in id order.
BoundCondition dictionaryListQuery(const UserContext& context, const QString& lx);

// Is another item of the kind (not the row exceptId; 0 for a new item) the default?
bool hasOtherDefault(Database& db, const UserContext& context, const QString& lx, qint64 exceptId);

// Writes a new item (id 0) or changes the text, value and default of the
// item with that id. An entry marked default "1" becomes the only default of
// its kind: the old default is reset in the same transaction.
void writeDictionaryItem(Database& db, const UserContext& context, const DictionaryKind& kind, qint64 id,
                         const DictionaryEntry& entry);

// Built-in stores (bs not zero; empty counts as zero) are never deleted.
bool isBuiltInStore(const QVariant& bs);
inline const QString kBuiltInStoreRefusal = QStringLiteral("标识为SBK和CCK是系统内置仓库,不能删除!");

void deleteDictionaryItem(Database& db, const UserContext& context, qint64 id);

}  // namespace axle::catalogue
