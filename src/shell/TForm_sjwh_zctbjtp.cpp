#include "shell/TForm_sjwh_zctbjtp.h"
#include "common/WidgetParts.h"

#include "common/Messages.h"
#include "common/Settings.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "platform/EngineErrors.h"
#include "platform/Platform.h"
#include "schema/Procedures.h"
#include "shell/MainPicture.h"
#include "shell/TForm_main.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace axle {

namespace {

QLineEdit* makePathEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

QRadioButton* makeRadio(const QString& text, const QString& name, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(name);
    return radio;
}

const QStringList kImageFilters = {
    QStringLiteral("All (*.gif *.jpg *.jpeg *.bmp *.ico)"), QStringLiteral("CompuServe GIF Image (*.gif)"),
    QStringLiteral("JPEG Image File (*.jpg)"),             QStringLiteral("JPEG Image File (*.jpeg)"),
    QStringLiteral("Bitmaps (*.bmp)"),                      QStringLiteral("Icons (*.ico)"),
};

void inform(const QString& text) { ShowMessageKind(text, QStringLiteral("1"), QString(), kApplicationTitle); }

}  // namespace

TForm_sjwh_zctbjtp::TForm_sjwh_zctbjtp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_sjwh_zctbjtp"));
    setWindowTitle(QStringLiteral("设置主窗体图片及背景"));

    GroupPicture = new QGroupBox(QStringLiteral("设置主窗体图片"), this);
    GroupPicture->setObjectName(QStringLiteral("GroupPicture"));
    EditPicture = makePathEdit(QStringLiteral("EditPicture"), GroupPicture);
    BtnChoosePicture = makeButton(GroupPicture, QStringLiteral("选择图片"), QStringLiteral("BtnChoosePicture"));
    BtnSavePicture = makeButton(GroupPicture, QStringLiteral("保存图片"), QStringLiteral("BtnSavePicture"));
    RadioCentred = makeRadio(QStringLiteral("居中显示"), QStringLiteral("RadioCentred"), GroupPicture);
    RadioTopLeft = makeRadio(QStringLiteral("靠左上方显示"), QStringLiteral("RadioTopLeft"), GroupPicture);
    RadioFilled = makeRadio(QStringLiteral("靠左拉伸显示"), QStringLiteral("RadioFilled"), GroupPicture);
    RadioStretched = makeRadio(QStringLiteral("拉伸"), QStringLiteral("RadioStretched"), GroupPicture);
    RadioTiled = makeRadio(QStringLiteral("平铺"), QStringLiteral("RadioTiled"), GroupPicture);
    RadioCentred->setChecked(true);
    BtnSaveMode = makeButton(GroupPicture, QStringLiteral("保存设置"), QStringLiteral("BtnSaveMode"));

    auto* pictureLayout = new QGridLayout(GroupPicture);
    pictureLayout->addWidget(EditPicture, 0, 0, 1, 3);
    pictureLayout->addWidget(BtnChoosePicture, 0, 3);
    pictureLayout->addWidget(BtnSavePicture, 0, 4);
    auto* radios = new QHBoxLayout;
    for (QRadioButton* radio : {RadioCentred, RadioTopLeft, RadioFilled, RadioStretched, RadioTiled})
        radios->addWidget(radio);
    pictureLayout->addLayout(radios, 1, 0, 1, 4);
    pictureLayout->addWidget(BtnSaveMode, 1, 4);

    GroupBackground = new QGroupBox(QStringLiteral("设置主窗体背景"), this);
    GroupBackground->setObjectName(QStringLiteral("GroupBackground"));
    EditBackground = makePathEdit(QStringLiteral("EditBackground"), GroupBackground);
    BtnChooseBackground = makeButton(GroupBackground, QStringLiteral("选择图片"), QStringLiteral("BtnChooseBackground"));
    BtnSaveBackground = makeButton(GroupBackground, QStringLiteral("保存图片"), QStringLiteral("BtnSaveBackground"));
    auto* backgroundLayout = new QHBoxLayout(GroupBackground);
    backgroundLayout->addWidget(EditBackground, 1);
    backgroundLayout->addWidget(BtnChooseBackground);
    backgroundLayout->addWidget(BtnSaveBackground);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupPicture);
    layout->addWidget(GroupBackground);

    connect(BtnChoosePicture, &QPushButton::clicked, this, &TForm_sjwh_zctbjtp::BtnChoosePictureClick);
    connect(BtnSavePicture, &QPushButton::clicked, this, &TForm_sjwh_zctbjtp::BtnSavePictureClick);
    connect(BtnSaveMode, &QPushButton::clicked, this, &TForm_sjwh_zctbjtp::BtnSaveModeClick);
    connect(BtnChooseBackground, &QPushButton::clicked, this, &TForm_sjwh_zctbjtp::BtnChooseBackgroundClick);
    connect(BtnSaveBackground, &QPushButton::clicked, this, &TForm_sjwh_zctbjtp::BtnSaveBackgroundClick);
}

QString TForm_sjwh_zctbjtp::selectedMode() const
{
    const QRadioButton* radios[] = {RadioCentred, RadioTopLeft, RadioFilled, RadioStretched, RadioTiled};
    for (int i = 0; i < 5; ++i)
        if (radios[i]->isChecked()) return QString::number(i + 1);
    return QStringLiteral("1");
}

void TForm_sjwh_zctbjtp::chooseInto(QLineEdit* edit)
{
    const auto choice = Platform::instance().openFile(FileRequest(QString(), QString(), QString(), kImageFilters));
    if (choice && QFileInfo::exists(choice->path)) edit->setText(choice->path);
}

void TForm_sjwh_zctbjtp::save(PictureKind kind, QLineEdit* edit, QPushButton* chooseButton, const QString& zt)
{
    if (edit->text().isEmpty()) {
        inform(QStringLiteral("请选择你要保存的图片！"));
        chooseButton->setFocus();
        return;
    }
    try {
        storeWindowPicture(Data().Conn(), userContext(), programFolder(), kind, edit->text(), zt);
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), QStringLiteral("3"), QString(), kApplicationTitle);
        return;
    }
    inform(QStringLiteral("图片保存成功！"));
    mainWindow().xtcs_fresh();
}

void TForm_sjwh_zctbjtp::BtnChoosePictureClick() { chooseInto(EditPicture); }

void TForm_sjwh_zctbjtp::BtnChooseBackgroundClick() { chooseInto(EditBackground); }

void TForm_sjwh_zctbjtp::BtnSavePictureClick()
{
    save(PictureKind::Picture, EditPicture, BtnChoosePicture, selectedMode());
}

void TForm_sjwh_zctbjtp::BtnSaveBackgroundClick()
{
    save(PictureKind::Background, EditBackground, BtnChooseBackground, QString());
}

void TForm_sjwh_zctbjtp::BtnSaveModeClick()
{
    const UserContext& context = userContext();
    try {
        schema::P_FZ002_update(Data().Conn(), selectedMode(), context.WorkstationName, context.WorkstationIP,
                               context.TenantCode);
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), QStringLiteral("3"), QString(), kApplicationTitle);
        return;
    }
    inform(QStringLiteral("图片设置保存成功！"));
    mainWindow().xtcs_fresh();
}

}  // namespace axle
