// The named customer and supplier windows over their shared implementation.

#include "catalogue/TForm_khgl_gysda.h"
#include "catalogue/TForm_khgl_gysda_add.h"
#include "catalogue/TForm_khgl_khda.h"
#include "catalogue/TForm_khgl_khda_add.h"

namespace axle::catalogue {

// The base constructor has finished before these members are initialised, so the buttons and the
// grid it creates already exist when they are given their customer names here.
TForm_khgl_khda::TForm_khgl_khda(QWidget* parent)
    : PartnerListWindow(PartnerKind::Customer, parent), BtnDel(deleteButton_), BtnPr(printButton_), BtnE(exitButton_)
    , GridEh_khda(grid_)
{
    setObjectName(QStringLiteral("Form_khgl_khda"));
    attachLookup();
}

// The first argument is the list to reload after a save, the second the parent widget; here one
// window serves as both.
std::unique_ptr<PartnerRecordDialog> TForm_khgl_khda::makeDialog() { return std::make_unique<TForm_khgl_khda_add>(this, this); }

// With a null list the base dialog keeps the saved partner for its opener instead of reloading a
// list.
TForm_khgl_khda_add::TForm_khgl_khda_add(TForm_khgl_khda* list, QWidget* parent)
    : PartnerRecordDialog(PartnerKind::Customer, list, parent)
{
    setObjectName(QStringLiteral("Form_khgl_khda_add"));
}

TForm_khgl_gysda::TForm_khgl_gysda(QWidget* parent)
    : PartnerListWindow(PartnerKind::Supplier, parent), BtnDelete(deleteButton_), BtnPrint(printButton_)
    , BtnExit(exitButton_), GridEh_gysda(grid_)
{
    setObjectName(QStringLiteral("Form_khgl_gysda"));
    attachLookup();
}

// The base list window calls this for both adding and editing, so the supplier dialog is chosen in
// this one place.
std::unique_ptr<PartnerRecordDialog> TForm_khgl_gysda::makeDialog() { return std::make_unique<TForm_khgl_gysda_add>(this, this); }

TForm_khgl_gysda_add::TForm_khgl_gysda_add(TForm_khgl_gysda* list, QWidget* parent)
    : PartnerRecordDialog(PartnerKind::Supplier, list, parent)
{
    setObjectName(QStringLiteral("Form_khgl_gysda_add"));
}

}  // namespace axle::catalogue
