/*
 * Gathers the start-up registrations of the modules into one table and runs them. Each entry pairs
 * a label with a function pointer, so building the table registers nothing; that happens when
 * registerModuleWindows walks it. A new module needs its include here and an entry in the table,
 * or its menu items stay without openers.
 */
#include "app/ModuleWindows.h"

#include "accounts/AuditCommands.h"
#include "accounts/ExpenseCommands.h"
#include "accounts/OpeningBalanceCommands.h"
#include "accounts/SettlementCommands.h"
#include "accounts/StatisticsCommands.h"
#include "accounts/WageAssetCommands.h"
#include "admin/UserCommands.h"
#include "catalogue/DictionaryCommands.h"
#include "catalogue/PartnerCommands.h"
#include "purchasing/PendingListCommands.h"
#include "purchasing/PurchaseFamily.h"
#include "purchasing/PurchasePopupCommands.h"
#include "purchasing/ReceiptCommands.h"
#include "purchasing/ReturnCommands.h"
#include "purchasing/TForm_jhgl_rklscx.h"
#include "sales/SalesCommands.h"
#include "sales/SalesFamily.h"
#include "sales/SalesListCommands.h"
#include "sales/UrgentAndLendingCommands.h"
#include "stock/OpeningStockCommands.h"
#include "stock/StockCommands.h"
#include "stock/StocktakeCommands.h"

namespace axle {

const QList<ModuleRegistration>& moduleRegistrations()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls get the same list. The labels are string literals, which makes it fine
    // for the entries to hold bare pointers to them.
    static const QList<ModuleRegistration> registrations = {
        {"purchase family", purchasing::registerPurchaseFamily},
        {"sales family", sales::registerSalesFamily},
        {"users", registerUserCommands},
        {"parts and partners", catalogue::registerPartAndPartnerCommands},
        {"dictionary", catalogue::registerDictionaryCommands},
        {"opening stock", stock::registerOpeningStockCommands},
        {"stock", stock::registerStockCommands},
        {"stocktakes", stock::registerStocktakeCommands},
        {"purchase pop-ups", purchasing::registerPurchasePopups},
        {"receipts", purchasing::registerReceiptCommands},
        {"purchase returns", purchasing::registerReturnCommands},
        {"purchase histories", purchasing::registerPurchaseHistoryCommands},
        {"purchase pending lists", purchasing::registerPendingListCommands},
        {"sales vouchers", sales::registerSalesVoucherCommands},
        {"sales lists", sales::registerSalesListCommands},
        {"urgent parts and lending", sales::registerUrgentAndLendingCommands},
        {"opening balances", accounts::registerOpeningBalanceCommands},
        {"audit", accounts::registerAuditCommands},
        {"expenses and income", accounts::registerExpenseCommands},
        {"wages and assets", accounts::registerWageAssetCommands},
        {"settlement", accounts::registerSettlementCommands},
        {"statistics", accounts::registerStatisticsCommands},
    };
    return registrations;
}

void registerModuleWindows()
{
    // Runs the entries one after another in table order. An exception from one of them leaves the
    // loop, and the entries after it are then not registered.
    for (const ModuleRegistration& registration : moduleRegistrations()) registration.run();
}

}  // namespace axle
