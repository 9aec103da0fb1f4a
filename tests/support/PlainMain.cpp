// The main of a test module below the voucher families: nothing registered.

#include "support/TestMain.h"

int main(int argc, char** argv) { return axle::test::runTests(argc, argv); }
