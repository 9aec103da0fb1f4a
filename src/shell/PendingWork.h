#pragma once

// The pending work the navigation panel counts: vouchers waiting for the
// finance audit, overdue sales to chase, overstocked and short stock rows,
// each with the menu command that opens its window.

#include "common/UserContext.h"
#include "platform/Database.h"
#include "shell/MenuCommands.h"

#include <QDate>
#include <QList>

#include <functional>

namespace axle {

class ReadBatch;

enum class PendingWork {
    SalesChase,
    Overstock,
    Shortage,
    SalesAudit,
    TransferAudit,
    QuotationAudit,
    ReturnAudit,
    ReceiptAudit,
    InboundTransferAudit,
    OrderAudit,
    PurchaseReturnAudit,
};

struct PendingWorkItem {
    PendingWork kind;
    QString caption;    // "销售追款": the label reads caption + "[" + count + "]"
    QString labelName;  // the panel's label
    QString menuItem;   // the command that opens the window behind the count
};

// Every count in the order the panel sets them.
const QList<PendingWorkItem>& pendingWorkItems();

// The statement of a count; the voucher and stock counts each have a partial
// index written with the same condition (schema/SearchIndexes.cpp).
BoundCondition pendingWorkQuery(Engine engine, const UserContext& context, PendingWork kind, const QDate& today);

// The number of the tenant's rows the count stands for.
int countPendingWork(Database& db, const UserContext& context, PendingWork kind, const QDate& today);
// The same among other reads that go to the server with it; counted is given
// the number once they are there.
void countPendingWork(ReadBatch& batch, const UserContext& context, PendingWork kind, const QDate& today,
                      std::function<void(int count)> counted);

// What the command hands its window when the count is clicked: the chase
// list's overdue condition or the audit window's kind of voucher, queried
// before the window shows. Overstock and shortage pass nothing.
MenuPass pendingWorkPass(PendingWork kind, const QDate& today);

}  // namespace axle
