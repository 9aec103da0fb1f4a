// The main of a test module that reads the voucher families: both are
// registered before the first test, as at the program's start.

#include "support/Families.h"
#include "support/TestMain.h"

int main(int argc, char** argv) { return axle::test::runTests(argc, argv, axle::test::registerVoucherFamilies); }
