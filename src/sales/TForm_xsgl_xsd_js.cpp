/*
 * Gives the shared sales issue dialog the object name, title and two button captions of the sales
 * voucher; start values and confirm step pass straight through.
 */
#include "sales/TForm_xsgl_xsd_js.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

const SalesIssueDialogKind& saleIssue()
{
    static const SalesIssueDialogKind kind{u"Form_xsgl_xsd_js"_s, u"销售开单"_s, u"销售出库[F1]"_s, u"审核出库[F1]"_s};
    return kind;
}

}  // namespace

TForm_xsgl_xsd_js::TForm_xsgl_xsd_js(const SalesIssueStart& start, Confirm confirm, QWidget* parent)
    : SalesIssueDialog(saleIssue(), start, std::move(confirm), parent)
{
}

}  // namespace axle::sales
