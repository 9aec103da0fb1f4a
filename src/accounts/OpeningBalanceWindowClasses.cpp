// The named opening receivables and payables windows over their shared implementation.

#include "accounts/TForm_jcda_qcyfkdj.h"
#include "accounts/TForm_jcda_qcyskdj.h"

namespace axle::accounts {

// Writes the bodies of one side's window and its edit, _jk and _search dialogs. Window must be the
// bare class name, because it is both pasted into the dialog class names and turned into text;
// mid(1) drops the leading T, so TForm_jcda_qcyskdj gets the object name Form_jcda_qcyskdj and its
// edit dialog Form_jcda_qcyskdj_edit. attachLookup() runs in these constructors, after the base
// constructor has created the name field it attaches to. In the make functions the first this is
// the window the dialog reports back to, the second its Qt parent; the returned unique_ptr still
// owns the dialog and destroys it before the window.
#define AXLE_OPENING_BALANCE_CLASSES(Window, Side)                                                              \
    Window::Window(QWidget* parent) : OpeningBalanceWindow(BalanceSide::Side, parent)                           \
    {                                                                                                          \
        setObjectName(QStringLiteral(#Window).mid(1));                                                         \
        attachLookup();                                                                                        \
    }                                                                                                          \
    std::unique_ptr<OpeningBalanceEditDialog> Window::makeEditDialog()                                         \
    {                                                                                                          \
        return std::make_unique<Window##_edit>(this, this);                                                    \
    }                                                                                                          \
    std::unique_ptr<OpeningBalanceSettleDialog> Window::makeSettleDialog()                                     \
    {                                                                                                          \
        return std::make_unique<Window##_jk>(this, this);                                                      \
    }                                                                                                          \
    std::unique_ptr<OpeningBalanceSearchDialog> Window::makeSearchDialog()                                     \
    {                                                                                                          \
        return std::make_unique<Window##_search>(this, this);                                                  \
    }                                                                                                          \
    Window##_edit::Window##_edit(OpeningBalanceWindow* window, QWidget* parent)                                \
        : OpeningBalanceEditDialog(BalanceSide::Side, window, parent)                                          \
    {                                                                                                          \
        setObjectName(QStringLiteral(#Window "_edit").mid(1));                                                 \
    }                                                                                                          \
    Window##_jk::Window##_jk(OpeningBalanceWindow* window, QWidget* parent)                                    \
        : OpeningBalanceSettleDialog(BalanceSide::Side, window, parent)                                        \
    {                                                                                                          \
        setObjectName(QStringLiteral(#Window "_jk").mid(1));                                                   \
    }                                                                                                          \
    Window##_search::Window##_search(OpeningBalanceWindow* window, QWidget* parent)                            \
        : OpeningBalanceSearchDialog(BalanceSide::Side, window, parent)                                        \
    {                                                                                                          \
        setObjectName(QStringLiteral(#Window "_search").mid(1));                                               \
        attachLookup();                                                                                        \
    }

// Each line expands to the members of four classes, which the two included headers must declare
// with matching signatures. The second argument is pasted behind BalanceSide::, so it has to be an
// enumerator's name, and it reaches the window and its three dialogs alike, which keeps them on
// the same side. No semicolon follows because the expansion ends with a function body. A new
// dialog type for both sides belongs in the macro, not here.
AXLE_OPENING_BALANCE_CLASSES(TForm_jcda_qcyskdj, Receivable)
AXLE_OPENING_BALANCE_CLASSES(TForm_jcda_qcyfkdj, Payable)

#undef AXLE_OPENING_BALANCE_CLASSES

}  // namespace axle::accounts
