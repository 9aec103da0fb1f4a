/*
 * Looks up a part name by the beginning of the name or of one of its two short codes. The focus
 * starts in the list, and the event filter passes letters, digits and Backspace on to the edit
 * field. Each change of that field reloads the list with about as many names as fit on screen.
 * Enter or a double click stores the current name and accepts the dialog, and pickPartName returns
 * it.
 */
#include "purchasing/TForm_jhgl_rkd_pjcx.h"

#include "common/LikePattern.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "platform/Platform.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

QStringList partNamesBeginningWith(const QString& text, int limit)
{
    // An empty text would match every part, so it yields no names and no query is run.
    if (text.isEmpty() || limit <= 0) return {};
    // lower() on both sides, as the other lookup lists compare.
    const QString like = u" LIKE lower(:text)"_s + likeEscape();
    QStringList names;
    // The percent sign is added after likeLiteral has treated the text, so it stays a wildcard:
    // "ab" finds what begins with ab, in any case.
    const auto rows = Data().Conn().rows(
        u"SELECT pjmc FROM JCDA003 WHERE SOFT_ZFDMC = :tenant AND (lower(pjmc)%1 OR lower(pjmc_jm)%1 "
        "OR lower(pjmc_wbjm)%1) ORDER BY pjmc ASC LIMIT :limit"_s.arg(like),
        {{u"tenant"_s, userContext().TenantCode}, {u"text"_s, QString(likeLiteral(text) + u'%')}, {u"limit"_s, limit}});
    for (const Row& row : rows) names << row.value(u"pjmc"_s).toString();
    return names;
}

TForm_jhgl_rkd_pjcx::TForm_jhgl_rkd_pjcx(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_jhgl_rkd_pjcx"_s);
    setWindowTitle(u"配件名称查询"_s);
    resize(300, 400);

    Edit_jm = makeLineEdit(this, u"Edit_jm"_s);
    GridEh_pjmc = new QListWidget(this);
    GridEh_pjmc->setObjectName(u"GridEh_pjmc"_s);
    GridEh_pjmc->setToolTip(u"配件名称"_s);
    connect(Edit_jm, &QLineEdit::textChanged, this, &TForm_jhgl_rkd_pjcx::Edit_jmChange);
    connect(GridEh_pjmc, &QListWidget::itemDoubleClicked, this, &TForm_jhgl_rkd_pjcx::GridEh_pjmcDblClick);
    // Both widgets need the filter: keys in the list go to the field, and Down in the field goes
    // to the list.
    Edit_jm->installEventFilter(this);
    GridEh_pjmc->installEventFilter(this);

    auto* search = new QFormLayout;
    search->addRow(u"简码:"_s, Edit_jm);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(GridEh_pjmc, 1);
}

void TForm_jhgl_rkd_pjcx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_jhgl_rkd_pjcx::FormShow() { GridEh_pjmc->setFocus(); }

void TForm_jhgl_rkd_pjcx::Edit_jmChange()
{
    // Cleared before the query, so a failed or empty search does not leave the names of the
    // previous text to be picked.
    GridEh_pjmc->clear();
    runShowingErrors([this] { GridEh_pjmc->addItems(partNamesBeginningWith(Edit_jm->text(), rowsOnScreen())); });
    // The first match becomes current, and Enter can take it at once.
    if (GridEh_pjmc->count() > 0) GridEh_pjmc->setCurrentRow(0);
}

int TForm_jhgl_rkd_pjcx::rowsOnScreen() const
{
    // The list's place in the dialog, also before the dialog was first shown.
    ensurePolished();
    // Activating the layout gives the list its real height even when the dialog has not been shown
    // yet.
    if (layout()) layout()->activate();
    const int rowHeight = std::max(1, GridEh_pjmc->fontMetrics().height());
    const int inside = GridEh_pjmc->height() - 2 * GridEh_pjmc->frameWidth();
    // Rounds up so that a partly visible row is filled too: 300 pixels at 16 a row give 315 / 16 =
    // 19. At least 1 is returned, as a limit of 0 would find nothing.
    return std::max(1, (inside + rowHeight - 1) / rowHeight);
}

void TForm_jhgl_rkd_pjcx::GridEh_pjmcDblClick()
{
    const QListWidgetItem* current = GridEh_pjmc->currentItem();
    // Enter arrives here as well, so with no match the dialog simply stays open.
    if (GridEh_pjmc->count() == 0 || !current) return;
    picked_ = current->text();
    accept();
}

bool TForm_jhgl_rkd_pjcx::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Handled keys return true and go no further; the others return false, and the field edits its
    // text as usual.
    if (watched == Edit_jm) {
        if (enter) {
            GridEh_pjmcDblClick();
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            GridEh_pjmc->setFocus();
            return true;
        }
        return false;
    }
    if (watched == GridEh_pjmc) {
        if (enter) {
            GridEh_pjmcDblClick();
            return true;
        }
        // Swallows Ctrl+Delete, so the list does not see it.
        if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ControlModifier) return true;
        if (key->key() == Qt::Key_Backspace) {
            QString text = Edit_jm->text();
            // On an empty text this removes nothing, and setting the same text again starts no
            // search.
            text.chop(1);
            Edit_jm->setText(text);
            return true;
        }
        const QString typed = key->text();
        // Only a single ASCII letter or digit is added to the field, so "ab" and a typed c search
        // for "abc". Arrows and other keys stay with the list.
        if (typed.size() == 1 && typed.front().unicode() < 128 && typed.front().isLetterOrNumber()) {
            Edit_jm->setText(Edit_jm->text() + typed);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> pickPartName()
{
    TForm_jhgl_rkd_pjcx lookup;
    Platform::instance().execModal(&lookup);
    // Nothing is picked unless a name was confirmed, so a cancelled lookup returns an empty
    // optional.
    return lookup.picked();
}

}  // namespace axle::purchasing
