#pragma once

// What the voucher windows of purchasing and sales do alike: the state of
// their line list and the close that follows from it, the pick-only payment
// and invoice kinds whose items carry their dictionary value, the drop-down
// list under an edit, and the keys that stand for buttons.

#include "common/UserContext.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "schema/VoucherOpenLock.h"

#include <QKeyCombination>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QKeyEvent;
class QWidget;

namespace axle::vouchers {

// ---- line list and close -------------------------------------------------------

// What the window's line list holds.
enum class LineListState { NeverOpened, OpenEmpty, OpenWithLines };
LineListState lineListStateOf(const DataGrid& lines);

// The close of a voucher window, in one transaction: with lines saveHeader
// runs; with an emptied list the header stays as it is; with a list never
// opened the number's placeholder header (state "0") is deleted. The
// number's open-lock is let go in every case, also when the save fails (the
// save's error then reaches the caller).
void closeVoucherWindow(Database& db, const UserContext& context, VoucherFamily family, const QString& ywdh, LineListState state, const std::function<void()>& saveHeader);

// Deletes the number's header while it is a placeholder (state "0"), a
// header no window works on any more. headerTable is a plain identifier.
void dropPlaceholderHeader(Database& db, const UserContext& context, const QString& headerTable, const QString& ywdh);

// ---- pick-only kinds with values --------------------------------------------------

// One item of a dictionary kind with its value (payment flag or tax rate).
struct DictionaryChoice {
    QString mc;
    QString bs;
    bool isDefault = false;
};
// The tenant's items of a kind in id order; stores only of the ordinary kind.
std::vector<DictionaryChoice> dictionaryChoices(Database& db, const UserContext& context, const QString& lx);

// The name of the item marked default (the last when several are), empty
// when none is.
QString defaultChoiceName(const std::vector<DictionaryChoice>& choices);

// Refills the combo with the items, each carrying its bs as item data, and
// returns the name of the item marked default (defaultChoiceName). Emits no
// change signal.
QString fillChoiceCombo(QComboBox* combo, const std::vector<DictionaryChoice>& choices);

// Selects the item of that name; when there is none, the first item if
// firstWhenNone, else no item (an editable combo then shows no text). Emits
// no change signal.
void selectChoice(QComboBox* combo, const QString& name, bool firstWhenNone);

// Selects the item of a stored voucher's kind; a kind the dictionary no
// longer has is kept as an item of its own carrying the stored value. Emits
// no change signal.
void selectStoredChoice(QComboBox* combo, const QString& name, const QString& storedValue);

// A key a pick-only combo refuses: any typed character, and Delete.
bool refusedByPickOnlyCombo(const QKeyEvent* key);

// Is the key a typed character (not a control key)?
bool isTypedKey(const QKeyEvent* key);

// Does the widget take typed text: an edit that is not read-only, an
// editable drop-down, a date or number field, a text area?
bool takesTypedText(const QObject* widget);

// ---- drop-down lists and keys -------------------------------------------------------

// Runs the list's query; shows the list just under the edit (in the
// window's coordinates) when it has rows, else hides it.
void showDropDownUnder(DataGrid* list, QWidget* under, QWidget* window, Database& db, const BoundCondition& query);

// Is the key the combination (a keypad key counts as the plain one)?
bool keyIs(const QKeyEvent* key, QKeyCombination combination);

// Is the key the void of a voucher window: Shift+D, except in a field that
// takes typed text (the letter is the field's there), and Shift+Delete
// everywhere?
bool isVoidKey(const QObject* watched, const QKeyEvent* key);

// Installs the filter on the widget and on each of its children that takes
// the focus, so that the window sees their keys first.
void watchKeysOf(QWidget* widget, QObject* filter);

// Presses the button when the user may (enabled) and it is there (visible).
void clickIfEnabled(QAbstractButton* button);

}  // namespace axle::vouchers
