#pragma once

// The lookup list: a small stay-on-top list under an edit that offers the
// distinct values of one column containing the typed text or its pinyin or
// wubi initials. A pick writes the value into the edit that is registered for
// the caller key, and only while that edit's window is open.
//
// A host window registers each of its edits once, when it is built:
//
//     lookup_ = LookupTargets::attach(QStringLiteral("khda_khmc"), mc);
//
// From then on, while the guard lives, every change of the edit's text fills
// and shows the list (ShowLookupList) once the event loop comes to it (the
// changes made before then are looked up once, with the newest text), the Down arrow in the edit moves into
// the list, Esc in the host hides a visible list before it would close the
// host, and hiding or closing the host closes the list. A host whose Esc is a
// shortcut rather than a key press tests lookupListVisible() itself.

#include "platform/Database.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

class QLineEdit;
class QTableWidget;

namespace axle {

// One caller key: the window and edit that receive its picks and the column
// listed. Every listed table holds field_jm (pinyin initials), field_wbjm
// (wubi initials) and the tenant code beside the field.
struct LookupSource {
    QString key;
    QString host;   // class of the receiving window
    QString edit;   // objectName of the receiving edit
    QString field;
    QString table;
};

// Every caller key.
const std::vector<LookupSource>& lookupSources();
// The source of a key (exact, case-sensitive), or null.
const LookupSource* lookupSource(const QString& callerKey);

// Up to limit distinct values of the key's column among the tenant's rows
// whose value or initials contain the text (letters in any case), in no
// order. Nothing for an unknown key or an empty text. The first rows of the
// table are tested first, then the text index is asked, so a lookup costs
// about the same at any size of the table. Throws DbError.
QStringList lookupValues(Database& db, const QString& tenant, const QString& callerKey, const QString& text, int limit);

// The registry of receiving edits.
class LookupTargets {
public:
    // Keeps an edit registered (and its host driving the list) while it lives.
    class Guard {
    public:
        Guard() = default;
        ~Guard();
        Guard(Guard&& other) noexcept;
        Guard& operator=(Guard&& other) noexcept;
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

        bool attached() const { return !key_.isEmpty(); }

    private:
        friend class LookupTargets;
        void release();
        QString key_;
        QPointer<QLineEdit> edit_;
        QPointer<QObject> driver_;
    };

    // Registers the edit for the key. The edit must be the one the key names
    // (its objectName) in the window the key names (its class); otherwise, and
    // for an unknown key, nothing is registered and the guard is not attached.
    [[nodiscard]] static Guard attach(const QString& callerKey, QLineEdit* edit);

    // The edit registered for the key while it exists and its window is
    // shown, else null.
    static QLineEdit* openTarget(const QString& callerKey);
};

// The list window, caption "查询".
class TForm_search_grid : public QDialog {
    Q_OBJECT
public:
    explicit TForm_search_grid(QWidget* host);

    QTableWidget* Grid;

    QString field() const { return field_; }
    QString callerKey() const { return callerKey_; }
    QStringList values() const;
    // The rows the list shows without scrolling (a last one in part).
    int rowsOnScreen() const;

    // Lists the values under the edit and gives the focus back to the edit.
    void showUnder(QLineEdit* edit, const QString& field, const QString& callerKey, const QStringList& values);
    // Moves the focus into the list.
    void focusGrid();

    // Double-click or Enter: writes the current value into the key's open
    // target and hides the list.
    void GridDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString field_;
    QString callerKey_;
};

// Fills and shows the list for the edit's text under the key, or hides it
// (empty text, nothing found, unknown key). Throws DbError; the list then
// keeps its state.
void ShowLookupList(QLineEdit* edit, const QString& callerKey);

// The current list window, or null before the first use and after its host
// was destroyed.
TForm_search_grid* currentLookupList();
bool lookupListVisible();
// Hides the list and drops a lookup still waiting (a host's Esc, a host's
// close, a pick).
void closeLookupList();

}  // namespace axle
