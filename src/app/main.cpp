// AXLE: the business system of an auto-parts trader.

#include "accounts/AuditCommands.h"
#include "accounts/ExpenseCommands.h"
#include "accounts/SettlementCommands.h"
#include "accounts/StatisticsCommands.h"
#include "accounts/WageAssetCommands.h"
#include "admin/UserCommands.h"
#include "common/Settings.h"
#include "accounts/OpeningBalanceCommands.h"
#include "catalogue/DictionaryCommands.h"
#include "catalogue/PartnerCommands.h"
#include "common/TData.h"
#include "platform/HeapTuning.h"
#include "stock/OpeningStockCommands.h"
#include "stock/StockCommands.h"
#include "stock/StocktakeCommands.h"
#include "platform/Platform.h"
#include "purchasing/PendingListCommands.h"
#include "purchasing/PurchasePopupCommands.h"
#include "purchasing/ReceiptCommands.h"
#include "purchasing/ReturnCommands.h"
#include "purchasing/TForm_jhgl_rklscx.h"
#include "sales/SalesCommands.h"
#include "sales/SalesListCommands.h"
#include "sales/UrgentAndLendingCommands.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    axle::keepFreedHeapForReuse();
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("AXLE"));
    // Qt's own buttons and dialogs speak Chinese too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    axle::Platform::install(axle::makeRealPlatform(axle::settingsFile()));
    // The windows of the modules above the shell, behind their menu items.
    axle::registerUserCommands();
    axle::catalogue::registerPartAndPartnerCommands();
    axle::catalogue::registerDictionaryCommands();
    axle::stock::registerOpeningStockCommands();
    axle::accounts::registerOpeningBalanceCommands();
    axle::stock::registerStockCommands();
    axle::stock::registerStocktakeCommands();
    axle::purchasing::registerPurchasePopups();
    axle::purchasing::registerReceiptCommands();
    axle::purchasing::registerReturnCommands();
    axle::purchasing::registerPurchaseHistoryCommands();
    axle::purchasing::registerPendingListCommands();
    axle::sales::registerSalesVoucherCommands();
    axle::sales::registerSalesListCommands();
    axle::sales::registerUrgentAndLendingCommands();
    axle::accounts::registerAuditCommands();
    axle::accounts::registerExpenseCommands();
    axle::accounts::registerWageAssetCommands();
    axle::accounts::registerSettlementCommands();
    axle::accounts::registerStatisticsCommands();
    const int exitCode = axle::runAxle();
    // The connections close while Qt SQL is still there: the data module is
    // a static, and statics go after main() returns, in an order no code here
    // decides.
    axle::installData(nullptr);
    return exitCode;
}
