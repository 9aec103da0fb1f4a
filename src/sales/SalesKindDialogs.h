#pragma once

// The dialogs of the quotation "报价单" and the outbound transfer "调拨单"
// under their own names: each is the sales voucher's dialog of the same
// role, working on the window that opens it; the issue dialogs differ in
// captions and in what they take (the quotation no money, the transfer a
// typed amount due).

#include "sales/SalesIssueDialog.h"
#include "sales/SalesLineDialogs.h"
#include "sales/TForm_xsgl_xsd_pjcx.h"

namespace axle::sales {

// A sales dialog under another name, made on what the original is made on.
template <class Base>
class RenamedSalesDialog : public Base {
public:
    template <class On>
    RenamedSalesDialog(On& on, const QString& name) : Base(on)
    {
        this->setObjectName(name);
    }
};

class TForm_xsgl_bjd_add : public RenamedSalesDialog<TForm_xsgl_xsd_add> {
    Q_OBJECT
public:
    explicit TForm_xsgl_bjd_add(const SalesLineSubject& s) : RenamedSalesDialog(s, QStringLiteral("Form_xsgl_bjd_add")) {}
};
class TForm_xsgl_bjd_edit : public RenamedSalesDialog<TForm_xsgl_xsd_edit> {
    Q_OBJECT
public:
    explicit TForm_xsgl_bjd_edit(const SalesLineSubject& s) : RenamedSalesDialog(s, QStringLiteral("Form_xsgl_bjd_edit")) {}
};
class TForm_xsgl_bjd_pjcx : public RenamedSalesDialog<TForm_xsgl_xsd_pjcx> {
    Q_OBJECT
public:
    explicit TForm_xsgl_bjd_pjcx(const PartQueryTarget& t) : RenamedSalesDialog(t, QStringLiteral("Form_xsgl_bjd_pjcx")) {}
};
class TForm_xsgl_dbd_add : public RenamedSalesDialog<TForm_xsgl_xsd_add> {
    Q_OBJECT
public:
    explicit TForm_xsgl_dbd_add(const SalesLineSubject& s) : RenamedSalesDialog(s, QStringLiteral("Form_xsgl_dbd_add")) {}
};
class TForm_xsgl_dbd_edit : public RenamedSalesDialog<TForm_xsgl_xsd_edit> {
    Q_OBJECT
public:
    explicit TForm_xsgl_dbd_edit(const SalesLineSubject& s) : RenamedSalesDialog(s, QStringLiteral("Form_xsgl_dbd_edit")) {}
};
class TForm_xsgl_dbd_pjcx : public RenamedSalesDialog<TForm_xsgl_xsd_pjcx> {
    Q_OBJECT
public:
    explicit TForm_xsgl_dbd_pjcx(const PartQueryTarget& t) : RenamedSalesDialog(t, QStringLiteral("Form_xsgl_dbd_pjcx")) {}
};

// "报价开单": total, discount, freight and amount due; no received amount.
class TForm_xsgl_bjd_js : public SalesIssueDialog {
    Q_OBJECT
public:
    TForm_xsgl_bjd_js(const SalesIssueStart& start, Confirm confirm, QWidget* parent = nullptr);
};

// "调拨开单": the sale's issue with an amount due that can be typed.
class TForm_xsgl_dbd_js : public SalesIssueDialog {
    Q_OBJECT
public:
    TForm_xsgl_dbd_js(const SalesIssueStart& start, Confirm confirm, QWidget* parent = nullptr);
};

}  // namespace axle::sales
