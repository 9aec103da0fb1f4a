#include "shell/TForm_user_change.h"

#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "common/DatabaseOpening.h"
#include "platform/EngineErrors.h"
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
    L_zt = new QLabel(this);
    L_zt->setObjectName(QStringLiteral("L_zt"));
    layout->addWidget(L_zt);
    GridEh_zt = new AccountSetGrid(this);
    GridEh_zt->setObjectName(QStringLiteral("GridEh_zt"));
    layout->addWidget(GridEh_zt);

    connect(BtnLogin, &QPushButton::clicked, this, &TForm_user_change::BtnLoginClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnSelect, &QPushButton::clicked, this, &TForm_user_change::BtnSelectClick);
    connect(GridEh_zt, &AccountSetGrid::picked, this, &TForm_user_change::GridEh_ztDblClick);
    connect(GridEh_zt, &QTableWidget::currentCellChanged, this, &TForm_user_change::GridEh_ztChange);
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
    chosen_.reset();
    chosenDb_.reset();
    GridEh_zt->selectWhere([this](const AccountSet& set) { return isSetInUse(set); });
    showChosen();
    yhmc->setFocus();
}

bool TForm_user_change::isSetInUse(const AccountSet& set) const
{
    const UserContext& context = userContext();
    // A set entered on the built-in connection holds no string of its own.
    return set.ztm == context.AccountSetName
           && (context.CurrentConnectionString.isEmpty() || set.ljc == context.CurrentConnectionString);
}

void TForm_user_change::showChosen()
{
    L_zt->setText(QStringLiteral("登录帐套：") + (chosen_ ? chosen_->ztm : userContext().AccountSetName));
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
    if (GridEh_zt->hasRows() && chooseHighlighted()) setExpanded(false);
}

void TForm_user_change::GridEh_ztChange()
{
    if (GridEh_zt->hasRows()) chooseHighlighted();
}

bool TForm_user_change::chooseHighlighted()
{
    const AccountSet set = GridEh_zt->current();
    if (isSetInUse(set)) {
        chosen_.reset();
        chosenDb_.reset();
    } else if (!chosen_ || chosen_->id != set.id) {
        std::unique_ptr<Database> db;
        try {
            // Change of operator always connects through the set's own string;
            // the built-in set has none and means the built-in database. A
            // database the data module is on already is not checked again.
            TData& data = Data();
            db = set.ljc.isEmpty() ? data.openBuiltIn()
                                   : openAxleUrlBeside(data.server(), set.ljc, {&data.Conn(), &data.Conn_zt()});
        } catch (const DbError& error) {
            ShowMessageKind(userMessage(error), QStringLiteral("3"), QString(), kApplicationTitle);
            const std::optional<AccountSet> before = chosen_;
            GridEh_zt->selectWhere([&](const AccountSet& s) { return before ? s.id == before->id : isSetInUse(s); });
            return false;
        }
        chosen_ = set;
        chosenDb_ = std::move(db);
    }
    fillLoginNames(yhmc, signInDatabase());
    showChosen();
    return true;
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
