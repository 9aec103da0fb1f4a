#include "shell/TForm_help_gywm.h"

#include "common/Settings.h"

#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>

namespace axle {

QString makerWebSite()
{
    return QSettings(settingsFile(), QSettings::IniFormat).value(QStringLiteral("about/website")).toString();
}

QStringList aboutLines()
{
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    const auto line = [](const QString& caption, const QString& value) -> QString {
        return caption + (value.trimmed().isEmpty() ? QStringLiteral("未设置") : value.trimmed());
    };
    return {QString(), QStringLiteral("版本：") + QLatin1String(AXLE_VERSION),
            line(QStringLiteral("用户单位："), settings.value(QStringLiteral("about/owner")).toString()),
            line(QStringLiteral("联系电话："), settings.value(QStringLiteral("about/telephone")).toString()),
            line(QStringLiteral("网址："), makerWebSite())};
}

TForm_help_gywm::TForm_help_gywm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_help_gywm"));
    setWindowTitle(QStringLiteral("关于软件"));
    auto* layout = new QVBoxLayout(this);
    myImage1 = new QLabel(this);
    myImage1->setObjectName(QStringLiteral("myImage1"));
    myImage1->setAlignment(Qt::AlignCenter);
    myImage1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64, 64));
    layout->addWidget(myImage1);

    for (const QString& text : aboutLines()) {
        auto* line = new QLabel(text, this);
        line->setAlignment(Qt::AlignCenter);
        Lines.append(line);
        layout->addWidget(line);
    }
    BtnExit = new QPushButton(QStringLiteral("关闭[&E]"), this);
    BtnExit->setObjectName(QStringLiteral("BtnExit"));
    layout->addWidget(BtnExit, 0, Qt::AlignCenter);
    connect(BtnExit, &QPushButton::clicked, this, &TForm_help_gywm::BtnExitClick);
    // Wide enough for the caption and the longest line.
    setMinimumWidth(360);
    adjustSize();
}

void TForm_help_gywm::BtnExitClick() { accept(); }

}  // namespace axle
