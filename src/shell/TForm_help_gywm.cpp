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

    const QSettings settings(settingsFile(), QSettings::IniFormat);
    const QString lines[] = {QString(), settings.value(QStringLiteral("about/version")).toString(),
                             settings.value(QStringLiteral("about/owner")).toString(),
                             settings.value(QStringLiteral("about/telephone")).toString(), makerWebSite()};
    for (const QString& text : lines) {
        auto* line = new QLabel(text, this);
        line->setAlignment(Qt::AlignCenter);
        Lines.append(line);
        layout->addWidget(line);
    }
    BtnExit = new QPushButton(QStringLiteral("关闭[&E]"), this);
    BtnExit->setObjectName(QStringLiteral("BtnExit"));
    layout->addWidget(BtnExit, 0, Qt::AlignCenter);
    connect(BtnExit, &QPushButton::clicked, this, &TForm_help_gywm::BtnExitClick);
}

void TForm_help_gywm::BtnExitClick() { accept(); }

}  // namespace axle
