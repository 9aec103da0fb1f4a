#include "catalogue/TForm_jcda_ygzldy_add.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/StoredRange.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "catalogue/Dictionary.h"
#include "catalogue/Employees.h"
#include "common/ListWindowKit.h"
#include "catalogue/Partners.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace axle::catalogue {

using namespace Qt::StringLiterals;

TForm_jcda_ygzldy_add::TForm_jcda_ygzldy_add(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_jcda_ygzldy_add"_s);
    setWindowTitle(u"员工资料定义[新增]"_s);

    auto* grid = new QGridLayout;
    int cell = 0;  // fields fill two columns, row by row
    const auto place = [&](const QString& caption, QWidget* widget) {
        const int row = cell / 2;
        const int column = (cell % 2) * 2;
        grid->addWidget(makeFieldLabel(this, caption, widget), row, column);
        grid->addWidget(widget, row, column + 1);
        ++cell;
    };
    const auto text = [&](const QString& column, const QString& caption) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(column);
        texts_.append({column, edit});
        place(caption, edit);
        return edit;
    };
    const auto combo = [&](const QString& column, const QString& caption, bool editable = true) {
        auto* box = new QComboBox(this);
        box->setObjectName(column);
        box->setEditable(editable);
        combos_.append({column, box});
        place(caption, box);
        return box;
    };
    const auto amount = [&](const QString& column, const QString& caption) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(column);
        edit->setAlignment(Qt::AlignRight);
        auto* validator = new QDoubleValidator(edit);
        validator->setNotation(QDoubleValidator::StandardNotation);
        validator->setDecimals(2);
        edit->setValidator(validator);
        amounts_.append({column, edit});
        place(caption, edit);
        return edit;
    };

    ygxm = text(u"ygxm"_s, u"员工姓名:"_s);
    ygxm_jm = text(u"ygxm_jm"_s, u"助 记 符:"_s);
    ygbh = text(u"ygbh"_s, u"员工编号:"_s);
    bm = combo(u"bm"_s, u"部门:"_s);
    yglb = combo(u"yglb"_s, u"员工类别:"_s);
    csrq = text(u"csrq"_s, u"出生日期:"_s);
    xb = combo(u"xb"_s, u"性别:"_s, false);
    xb->addItems({u"男"_s, u"女"_s});
    xb->setCurrentIndex(-1);
    xl = combo(u"xl"_s, u"学历:"_s);
    sfzh = text(u"sfzh"_s, u"身份证号:"_s);
    sjhm = text(u"sjhm"_s, u"手机号码:"_s);
    rzsj = text(u"rzsj"_s, u"入职时间:"_s);
    lzsj = text(u"lzsj"_s, u"离职时间:"_s);
    zw = combo(u"zw"_s, u"职务:"_s);
    ygxz = combo(u"ygxz"_s, u"用工性质:"_s);
    gwzt = combo(u"gwzt"_s, u"岗位状态:"_s);
    gzdh = text(u"gzdh"_s, u"工作电话:"_s);
    jtdh = text(u"jtdh"_s, u"家庭电话:"_s);
    jbgz = amount(u"jbgz"_s, u"基本工资:"_s);
    jj = amount(u"jj"_s, u"奖金:"_s);
    jbf = amount(u"jbf"_s, u"加班费:"_s);
    qtfy = amount(u"qtfy"_s, u"其它费用:"_s);
    kcfy = amount(u"kcfy"_s, u"扣除费用:"_s);
    gzzh = text(u"gzzh"_s, u"工资帐号:"_s);
    dzyx = text(u"dzyx"_s, u"电子邮箱:"_s);
    yb = text(u"yb"_s, u"邮编:"_s);
    jg = text(u"jg"_s, u"籍贯:"_s);
    zz = text(u"zz"_s, u"住址:"_s);
    bz = text(u"bz"_s, u"备注:"_s);
    ywy_bs = new QCheckBox(u"业务员标志"_s, this);
    ywy_bs->setObjectName(u"ywy_bs"_s);
    grid->addWidget(ywy_bs, (cell + 1) / 2, 1);

    BtnSave = new QPushButton(u"保存[&S]"_s, this);
    BtnSave->setObjectName(u"BtnSave"_s);
    BtnExit = new QPushButton(u"关闭[&E]"_s, this);
    BtnExit->setObjectName(u"BtnExit"_s);
    for (QPushButton* button : {BtnSave, BtnExit}) button->setAutoDefault(false);
    connect(BtnSave, &QPushButton::clicked, this, &TForm_jcda_ygzldy_add::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &TForm_jcda_ygzldy_add::BtnExitClick);
    connect(ygxm, &QLineEdit::textChanged, this, &TForm_jcda_ygzldy_add::ygxmChange);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    FormKeyNavigate(this);
}

void TForm_jcda_ygzldy_add::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_jcda_ygzldy_add::FormShow()
{
    const std::pair<QComboBox*, QString> lists[] = {
        {bm, DictionaryKinds::Department}, {yglb, DictionaryKinds::StaffCategory},
        {xl, DictionaryKinds::Education},  {zw, DictionaryKinds::Post},
        {ygxz, DictionaryKinds::Employment}, {gwzt, DictionaryKinds::JobState},
    };
    runShowingErrors([&] {
        for (const auto& [box, lx] : lists) fillDictionaryCombo(box, lx);
    });
    ygxm->setFocus();
}

void TForm_jcda_ygzldy_add::loadRecord(const OpenedRecord& opened)
{
    const Row& row = opened.row;
    OpenedVersion = opened.version;
    for (const auto& [column, edit] : texts_) edit->setText(row.value(column).toString());
    for (const auto& [column, box] : combos_) box->setCurrentText(row.value(column).toString());
    for (const auto& [column, edit] : amounts_) edit->setText(amountText(row.value(column)));
    ywy_bs->setChecked(row.value(kSalesmanColumn).toString() == "1"_L1);
    EditRecordId = row.value(u"id"_s).toString();
    setWindowTitle(u"员工资料定义[修改]"_s);
}

// The initials follow the name; the user may still change them.
void TForm_jcda_ygzldy_add::ygxmChange() { ygxm_jm->setText(PinyinInitials(ygxm->text())); }

Binds TForm_jcda_ygzldy_add::values() const
{
    Binds binds;
    for (const auto& [column, edit] : texts_) binds.insert(column, edit->text());
    for (const auto& [column, box] : combos_) binds.insert(column, box->currentText());
    for (const auto& [column, edit] : amounts_) binds.insert(column, typedMoney(edit->text()).value_or(Money()).bound());
    binds.insert(kSalesmanColumn, salesmanFlag(ywy_bs->isChecked()));
    return binds;
}

void TForm_jcda_ygzldy_add::BtnSaveClick()
{
    if (ygxm->text().trimmed().isEmpty()) {
        ShowMessageKind(kEmployeeNameEmpty, u"1"_s);
        ygxm->setFocus();
        return;
    }
    QList<QLineEdit*> amounts;
    for (const auto& entry : amounts_) amounts << entry.second;
    if (!numberFieldsValid(amounts)) return;
    const qint64 id = EditRecordId.toLongLong();
    Database& db = Data().Conn();
    try {
        if (employeeNameTaken(db, userContext(), ygxm->text(), id)) {
            ShowMessageKind(kEmployeeNameTaken, u"1"_s);
            ygxm->setFocus();
            return;
        }
        saveEmployee(db, userContext(), id, values(), OpenedVersion);
        ClearFormInputs(this);
        ywy_bs->setChecked(false);
        if (RefreshList) RefreshList();
    } catch (const StoredRangeRefused& refusal) {
        ShowMessageKind(refusal.text(), u"1"_s);
        return;
    } catch (const RecordChanged& refusal) {
        // The other workstation's change stays; the dialog keeps what was typed.
        ShowMessageKind(refusal.text(), u"3"_s);
        return;
    } catch (const DbError&) {
        ShowMessageKind(u"0"_s, u"1"_s);
        reject();
        return;
    }
    if (id != 0) accept();
    else ygxm->setFocus();
}

void TForm_jcda_ygzldy_add::BtnExitClick() { reject(); }

}  // namespace axle::catalogue
