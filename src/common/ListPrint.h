#pragma once

// What a list window's print hands the report engine besides its rows: the
// company block as parameters, and the target the parameters choose.

#include "common/UserContext.h"
#include "platform/Platform.h"

#include <QVariantMap>

namespace axle {

// gsmc, gsdz, gsdh, gscz and zjxx ("***" + footer text + "***") of the company block.
QVariantMap companyReportParameters(const CompanyInfo& company);

// Preview for printpreview "Y", else Printer (printed at once).
ReportTarget listPrintTarget(const SystemParameters& parameters);

}  // namespace axle
