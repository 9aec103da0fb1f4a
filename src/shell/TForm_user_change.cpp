#include "shell/TForm_user_change.h"

#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "shell/TForm_main.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace axle {

TForm_user_change::TForm_user_change(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_user_change"));
    setWindowTitle(QStringLiteral("更换用户[dez]"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    controls_ = buildSignInControls(this, grid);
    yhmc = controls_.yhmc;
    yhmm = controls_.yhmm;
    BtnLogin = controls_.BtnLogin;
    BtnExit = controls_.BtnExit;
    BtnSelect = new QPushButton(QStringLiteral("选择帐套↓"), this);
    BtnSelect->setObjectName(QStringLiteral("BtnSelect"));
    BtnSelect->setAutoDefault(false);
    grid->addWidget(BtnSelect, 3, 1, 1, 2);
    layout->addLayout(grid);
    GridEh_zt = new AccountSetGrid(this);
    GridEh_zt->setObjectName(QStringLiteral("GridEh_zt"));
    layout->addWidget(GridEh_zt);

    connect(BtnLogin, &QPushButton::clicked, this, &TForm_user_change::BtnLoginClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnSelect, &QPushButton::clicked, this, &TForm_user_change::BtnSelectClick);
    connect(GridEh_zt, &AccountSetGrid::picked, this, &TForm_user_change::GridEh_ztDblClick);
    FormKeyNavigate(this, {GridEh_zt});
    setFormDefaultButton(this, BtnLogin);
    setExpanded(false);
}

void TForm_user_change::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_user_change::FormShow()
{
    fillLoginNames(yhmc, Data().Conn());
    GridEh_zt->load(Data().Conn_zt());
    yhmc->setFocus();
}


void TForm_user_change::setExpanded(bool expanded)
{
    GridEh_zt->setVisible(expanded);
    BtnSelect->setText(expanded ? QStringLiteral("选择帐套↑") : QStringLiteral("选择帐套↓"));
    setFixedHeight(expanded ? kExpandedHeight : kCollapsedHeight);
}

void TForm_user_change::BtnSelectClick() { setExpanded(!GridEh_zt->isVisible()); }

void TForm_user_change::GridEh_ztDblClick()
{
    if (!GridEh_zt->hasRows()) return;
    const AccountSet set = GridEh_zt->current();
    try {
        // Change of operator always connects through the set's own string;
        // the built-in set has none and means the built-in database.
        chosenDb_ = set.ljc.isEmpty() ? Data().openBuiltIn()
                                      : Database::openUrl(Data().server(), set.ljc);
    } catch (const DbError& error) {
        ShowMessageKind(error.text(), QStringLiteral("3"), QString(), kApplicationTitle);
        return;
    }
    chosen_ = set;
    fillLoginNames(yhmc, *chosenDb_);
    setExpanded(false);
}

Database& TForm_user_change::signInDatabase() { return chosenDb_ ? *chosenDb_ : Data().Conn(); }

void TForm_user_change::BtnLoginClick()
{
    if (!signIn(signInDatabase(), controls_)) return;
    if (chosen_) {
        // Only now, with a user signed in to it, the chosen set comes into use.
        UserContext& context = userContext();
        Data().useConnection(std::move(chosenDb_));
        context.CurrentDatabase = Data().Conn().databaseName();
        context.CurrentConnectionString = chosen_->ljc;
        context.AccountSetName = chosen_->ztm;
        chosen_.reset();
    }
    TForm_main& main = mainWindow();
    main.xtcs_fresh();
    main.SoftQxFresh();
    main.setStatusPanels(yhmc->currentText());
    accept();
}

}  // namespace axle
