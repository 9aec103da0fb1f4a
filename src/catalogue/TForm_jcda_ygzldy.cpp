#include "catalogue/TForm_jcda_ygzldy.h"

#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/TData.h"
#include "catalogue/Dictionary.h"
#include "catalogue/Employees.h"
#include "common/ListWindowKit.h"
#include "catalogue/TForm_jcda_ygzldy_add.h"
#include "common/TenantRows.h"
#include "platform/Platform.h"
#include "shell/Rights.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace axle::catalogue {

using namespace Qt::StringLiterals;

TForm_jcda_ygzldy::TForm_jcda_ygzldy(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_jcda_ygzldy"_s);
    setWindowTitle(u"员工资料定义"_s);
    resize(820, 520);

    auto* tools = new QHBoxLayout;
    BtnNew = addToolButton(tools, u"BtnNew"_s, u"新增"_s);
    BtnEdit = addToolButton(tools, u"BtnEdit"_s, u"修改"_s);
    BtnDelete = addToolButton(tools, u"BtnDelete"_s, u"删除"_s);
    BtnXls = addToolButton(tools, u"BtnXls"_s, u"导出"_s);
    BtnPrint = addToolButton(tools, u"BtnPrint"_s, u"打印"_s);
    BtnExit = addToolButton(tools, u"BtnExit"_s, u"关闭"_s);
    tools->addStretch();
    connect(BtnNew, &QToolButton::clicked, this, &TForm_jcda_ygzldy::BtnNewClick);
    connect(BtnEdit, &QToolButton::clicked, this, &TForm_jcda_ygzldy::BtnEditClick);
    connect(BtnDelete, &QToolButton::clicked, this, &TForm_jcda_ygzldy::BtnDeleteClick);
    connect(BtnXls, &QToolButton::clicked, this, &TForm_jcda_ygzldy::BtnXlsClick);
    connect(BtnPrint, &QToolButton::clicked, this, &TForm_jcda_ygzldy::BtnPrintClick);
    connect(BtnExit, &QToolButton::clicked, this, &TForm_jcda_ygzldy::BtnExitClick);

    ygxm = new QLineEdit(this);
    ygxm->setObjectName(u"ygxm"_s);
    ygbh = new QLineEdit(this);
    ygbh->setObjectName(u"ygbh"_s);
    yglb = new QComboBox(this);
    yglb->setObjectName(u"yglb"_s);
    yglb->setEditable(true);
    Btn_cx = new QPushButton(u"查询[F1]"_s, this);
    Btn_cx->setObjectName(u"Btn_cx"_s);
    Btn_cx->setShortcut(Qt::Key_F1);
    Btn_qc = new QPushButton(u"清除[&C]"_s, this);
    Btn_qc->setObjectName(u"Btn_qc"_s);
    for (QPushButton* button : {Btn_cx, Btn_qc}) button->setAutoDefault(false);
    connect(Btn_cx, &QPushButton::clicked, this, &TForm_jcda_ygzldy::Btn_cxClick);
    connect(Btn_qc, &QPushButton::clicked, this, &TForm_jcda_ygzldy::Btn_qcClick);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"姓名:"_s, this));
    search->addWidget(ygxm);
    search->addWidget(new QLabel(u"编号:"_s, this));
    search->addWidget(ygbh);
    search->addWidget(new QLabel(u"员工类别:"_s, this));
    search->addWidget(yglb);
    const SearchModeRadios radios = addSearchModeRadios(search, this);
    RadioExact = radios.exact;
    RadioFuzzy = radios.fuzzy;
    search->addWidget(Btn_cx);
    search->addWidget(Btn_qc);

    DBGrid = new DataGrid(this);
    DBGrid->setObjectName(u"DBGrid"_s);
    DBGrid->setColumns({{u"xh"_s, u"序号"_s, true, 50},
                        {u"ygbh"_s, u"员工编号"_s},
                        {u"ygxm"_s, u"姓名"_s},
                        {u"bm"_s, u"部门名称"_s, true, 100},
                        {u"yglb"_s, u"员工类别"_s},
                        {u"sjhm"_s, u"手机号码"_s, true, 100},
                        {u"jbgz"_s, u"基本工资"_s, true, 90, u"0.00"_s, true},
                        {u"bz"_s, u"备注"_s, true, 160}});
    connect(DBGrid, &DataGrid::rowDoubleClicked, this, &TForm_jcda_ygzldy::DBGridDblClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(search);
    layout->addWidget(DBGrid, 1);
}

void TForm_jcda_ygzldy::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_jcda_ygzldy::FormShow()
{
    ApplyToolButtonRight(BtnNew, u"qx31"_s);
    ApplyToolButtonRight(BtnEdit, u"qx32"_s);
    ApplyToolButtonRight(BtnDelete, u"qx33"_s);
    ApplyToolButtonRight(BtnXls, u"qx34"_s);
    ApplyToolButtonRight(BtnPrint, u"qx35"_s);
    runShowingErrors([this] { fillDictionaryCombo(yglb, DictionaryKinds::StaffCategory); });
    ygxm->setFocus();
}

void TForm_jcda_ygzldy::Btn_cxClick()
{
    const EmployeeSearch search{ygxm->text(), ygbh->text(), yglb->currentText(), RadioExact->isChecked()};
    const BoundCondition query = employeeSearchQuery(search, userContext());
    runShowingErrors([&] { DBGrid->setQuery(Data().Conn(), query.text, query.binds); });
}

void TForm_jcda_ygzldy::Btn_qcClick()
{
    ClearFormInputs(this);
}

void TForm_jcda_ygzldy::RefreshList()
{
    if (DBGrid->isOpen() && DBGrid->recordCount() > 0) {
        DBGrid->refresh();
        return;
    }
    const BoundCondition query = allEmployeesQuery(userContext());
    DBGrid->setQuery(Data().Conn(), query.text, query.binds);
}

void TForm_jcda_ygzldy::openRecord(const OpenedRecord* record)
{
    TForm_jcda_ygzldy_add dialog(this);
    if (record) dialog.loadRecord(*record);
    dialog.RefreshList = [this] { RefreshList(); };
    Platform::instance().execModal(&dialog);
}

void TForm_jcda_ygzldy::BtnNewClick()
{
    if (BtnNew->isEnabled()) openRecord(nullptr);
}

void TForm_jcda_ygzldy::BtnEditClick()
{
    if (!BtnEdit->isEnabled() || DBGrid->currentRow() < 0) return;
    runShowingErrors([this] {
        const auto opened =
            openTenantRecord(Data().Conn(), userContext(), u"JCDA004"_s, DBGrid->value(u"id"_s).toLongLong());
        if (opened) openRecord(&*opened);
    });
}

void TForm_jcda_ygzldy::DBGridDblClick() { BtnEditClick(); }

void TForm_jcda_ygzldy::BtnDeleteClick()
{
    if (!BtnDelete->isEnabled() || DBGrid->recordCount() == 0 || DBGrid->currentRow() < 0) return;
    if (!confirmDelete()) return;
    runShowingErrors([this] {
        deleteEmployee(Data().Conn(), userContext(), DBGrid->value(u"id"_s).toLongLong());
        DBGrid->refresh();
    });
}

void TForm_jcda_ygzldy::BtnXlsClick()
{
    if (BtnXls->isEnabled()) ExportGridToFile(*DBGrid, this);
}

void TForm_jcda_ygzldy::BtnPrintClick()
{
    if (BtnPrint->isEnabled()) printGridList(u"ygzl.grf"_s, *DBGrid);
}

void TForm_jcda_ygzldy::BtnExitClick() { reject(); }

}  // namespace axle::catalogue
