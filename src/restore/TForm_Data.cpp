#include "restore/TForm_Data.h"

#include "platform/EngineErrors.h"
#include "platform/Platform.h"
#include "platform/ProgressWindow.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace axle::restore {

namespace {

void inform(const QString& text, MessageIcon icon = MessageIcon::Information)
{
    Platform::instance().message(Message(kMessageCaption, text, icon));
}

QLineEdit* field(QWidget* parent, const char* name, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    edit->setMinimumWidth(320);
    return edit;
}

}  // namespace

TForm_Data::TForm_Data(RestoreServer& connection, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , ConnM(connection)
{
    setObjectName(QStringLiteral("Form_Data"));
    setWindowTitle(QStringLiteral("【鼎川汽配】数据库还原工具"));
    data_1 = field(this, "data_1", true);
    data_2 = field(this, "data_2", true);
    data_3 = field(this, "data_3", false);
    But_1 = new QToolButton(this);
    But_1->setObjectName(QStringLiteral("But_1"));
    But_1->setText(QStringLiteral("选择"));
    Btn_1 = new QPushButton(QStringLiteral("还原数据库"), this);
    Btn_1->setObjectName(QStringLiteral("Btn_1"));
    Btn_2 = new QPushButton(QStringLiteral("退出"), this);
    Btn_2->setObjectName(QStringLiteral("Btn_2"));
    // Enter presses nothing; Esc is the dialog's reject, as 退出 is.
    Btn_1->setAutoDefault(false);
    Btn_2->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("选择还原数据库文件:"), this), 0, 0);
    grid->addWidget(data_1, 0, 1);
    grid->addWidget(But_1, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("当前数据文件为:"), this), 1, 0);
    grid->addWidget(data_2, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("还原数据库名为:"), this), 2, 0);
    grid->addWidget(data_3, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_1);
    buttons->addWidget(Btn_2);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);  // a parentless dialog opens centred on the screen

    connect(But_1, &QToolButton::clicked, this, &TForm_Data::But_1Click);
    connect(Btn_1, &QPushButton::clicked, this, &TForm_Data::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &TForm_Data::Btn_2Click);
}

void TForm_Data::But_1Click()
{
    const auto choice = Platform::instance().openFile(FileRequest());
    if (!choice) return;
    const QFileInfo file(choice->path);
    if (!file.exists()) return;
    data_1->setText(file.absoluteFilePath());
    data_2->setText(file.fileName());
    data_3->setText(proposedDatabaseName(file.fileName()));
}

void TForm_Data::Btn_1Click()
{
    const std::pair<QLineEdit*, QString> required[] = {
        {data_1, kChooseFileText}, {data_2, kFileNameEmptyText}, {data_3, kDatabaseNameEmptyText}};
    for (const auto& [edit, text] : required) {
        if (edit->text().trimmed().isEmpty()) {
            inform(text);
            edit->setFocus();
            return;
        }
    }
    RestoreResult result{RestoreOutcome::Restored, {}};
    {
        ProgressWindow progress(kMessageCaption, QStringLiteral("正在还原数据库，请稍候..."), ProgressWindow::Cancel::Offered);
        result = ConnM.restore(data_1->text(), data_3->text(),
                               [&](qint64 done, qint64 total) { return progress.goOn(done, total); });
    }
    switch (result.outcome) {
    case RestoreOutcome::Restored:
        inform(kRestoredText);
        break;
    case RestoreOutcome::InvalidName:
        inform(kInvalidNameText + data_3->text(), MessageIcon::Error);
        data_3->setFocus();
        break;
    case RestoreOutcome::ServerError:
        inform(result.serverText, MessageIcon::Error);
        break;
    case RestoreOutcome::BadBackup:
        inform(kRestoreFailedText);
        break;
    case RestoreOutcome::Stopped:
        inform(kRestoreStoppedText, MessageIcon::Warning);
        break;
    case RestoreOutcome::RestoreFailed:
        // The user reads the program's own words; the server's or tool's
        // (English, with paths) go to the program's log.
        if (!result.serverText.isEmpty())
            qWarning("%s %s: %s", qPrintable(kRestoreFailedText), qPrintable(data_3->text()),
                     qPrintable(result.serverText));
        inform(kRestoreFailedText);
        break;
    }
}

void TForm_Data::Btn_2Click() { reject(); }

int runRestoreTool(const ServerConfig& server)
{
    std::unique_ptr<RestoreServer> connection;
    try {
        connection = std::make_unique<RestoreServer>(server);
    } catch (const DbError& error) {
        inform(userMessage(error), MessageIcon::Error);
        return 1;
    }
    TForm_Data form(*connection);
    Platform::instance().execModal(&form);
    return 0;
}

}  // namespace axle::restore
