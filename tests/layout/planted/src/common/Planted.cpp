// A common routine that reaches up into stock: the module check must refuse it.
#include "stock/StockRows.h"

int planted() { return 0; }
