#include "common/ListPrint.h"

namespace axle {

using namespace Qt::StringLiterals;

QVariantMap companyReportParameters(const CompanyInfo& company)
{
    return {{u"gsmc"_s, company.dwmc},
            {u"gsdz"_s, company.dwdz},
            {u"gsdh"_s, company.dh},
            {u"gscz"_s, company.cz},
            {u"zjxx"_s, QString(u"***"_s + company.zjxx + u"***"_s)}};
}

ReportTarget listPrintTarget(const SystemParameters& parameters)
{
    return parameters.printpreview == "Y"_L1 ? ReportTarget::Preview : ReportTarget::Printer;
}

}  // namespace axle
