// The real platform's own pieces: clock, workstation, printer ports and PDF
// output. Nothing here opens a window but the preview, which is only sized.

#include "platform/Platform.h"
#include "platform/RealPlatform.h"

#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QHostAddress>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace axle {
namespace {

class RealPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString settingsWith(const QString& key, const QString& value) const
    {
        QSettings settings(path(QStringLiteral("axle.ini")), QSettings::IniFormat);
        settings.setValue(key, value);
        return settings.fileName();
    }

    QTemporaryDir dir_;
};

TEST_F(RealPlatformTest, APrintPreviewOpensOnMostOfTheScreenFitToTheWidth)
{
    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    sizePrintPreview(preview);
    const QRect area = preview.screen()->availableGeometry();
    EXPECT_GE(preview.width(), area.width() * 8 / 10);
    EXPECT_GE(preview.height(), area.height() * 8 / 10);
    const auto* pages = preview.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->zoomMode(), QPrintPreviewWidget::FitToWidth);
}

TEST_F(RealPlatformTest, ClockAndWorkstationAreSane)
{
    const auto platform = makeRealPlatform(path(QStringLiteral("axle.ini")));
    EXPECT_LE(std::abs(platform->now().secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(platform->today(), platform->now().date());
    EXPECT_FALSE(platform->workstationName().isEmpty());
    const QHostAddress ip(platform->workstationIp());
    EXPECT_EQ(ip.protocol(), QAbstractSocket::IPv4Protocol) << platform->workstationIp().toStdString();
}

TEST(WorkstationIp, FirstNonLoopbackIpv4)
{
    const struct {
        QStringList addresses;
        const char* expected;
    } cases[] = {
        {{}, "127.0.0.1"},
        {{"127.0.0.1", "::1"}, "127.0.0.1"},
        {{"127.0.0.1", "fe80::1", "10.0.0.5", "192.168.1.7"}, "10.0.0.5"},
        {{"::1", "2001:db8::2", "172.16.3.4"}, "172.16.3.4"},
    };
    for (const auto& c : cases) {
        QList<QHostAddress> addresses;
        for (const QString& text : c.addresses) addresses << QHostAddress(text);
        EXPECT_EQ(firstNonLoopbackIpv4(addresses).toStdString(), c.expected) << c.addresses.join(' ').toStdString();
    }
}

TEST_F(RealPlatformTest, PortNamesMapToDevicesOrQueues)
{
    QSettings(path(QStringLiteral("axle.ini")), QSettings::IniFormat).setValue(QStringLiteral("ports/LPT3"),
                                                                                QStringLiteral("Office"));
    const QString settings = settingsWith(QStringLiteral("ports/LPT1"), QStringLiteral("/var/spool/axle/lpt1"));
    const QStringList queues{QStringLiteral("Office"), QStringLiteral("Counter")};
    const struct {
        const char* port;
        const char* device;
        const char* queue;
    } cases[] = {
        {"LPT1", "/var/spool/axle/lpt1", ""},  // from the settings
        {"lpt1:", "/var/spool/axle/lpt1", ""},
        {"LPT2", "/dev/lp1", ""},
        {"COM1", "/dev/ttyS0", ""},
        {"PRN", "/dev/lp0", ""},
        {"LPT3", "", "Office"},      // the settings name a queue
        {"counter", "", "Counter"},  // a queue by its own name
        // Neither configured nor a queue: refused, never a path or a command.
        {"/tmp/print.txt", "", ""},
        {"|lpr", "", ""},
        {"Office; rm -rf /", "", ""},
    };
    for (const auto& c : cases) {
        const PortTarget target = portTarget(settings, QString::fromUtf8(c.port), queues);
        EXPECT_EQ(target.device.toStdString(), c.device) << c.port;
        EXPECT_EQ(target.queue.toStdString(), c.queue) << c.port;
    }
}

TEST_F(RealPlatformTest, PortBytesReachTheMappedFile)
{
    const QString target = path(QStringLiteral("lpt1.out"));
    const auto platform = makeRealPlatform(settingsWith(QStringLiteral("ports/LPT1"), target));
    EXPECT_TRUE(platform->writePort(QStringLiteral("LPT1"), "\xc5\xe4\xbc\xfe\r\n"));
    EXPECT_TRUE(platform->writePort(QStringLiteral("LPT1"), "\x0c"));
    EXPECT_FALSE(platform->writePort(path(QStringLiteral("no/such/folder/port")), "x"));
    EXPECT_FALSE(platform->writePort(path(QStringLiteral("unconfigured.out")), "x"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("unconfigured.out"))));

    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("\xc5\xe4\xbc\xfe\r\n\x0c"));
}

TEST_F(RealPlatformTest, ReportToPdf)
{
    const auto platform = makeRealPlatform(path(QStringLiteral("axle.ini")));
    QTextDocument document(QStringLiteral("库存清单"));
    const QString pdf = path(QStringLiteral("kc.pdf"));
    ASSERT_TRUE(platform->outputReport({&document, QStringLiteral("库存清单"), ReportTarget::Pdf, {}, pdf}));
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");

    EXPECT_FALSE(platform->outputReport(
        {&document, QStringLiteral("库存清单"), ReportTarget::Pdf, {}, path(QStringLiteral("no/such/kc.pdf"))}));
}

// A modal window offers no minimise button; its title, close and maximise
// buttons stay as they were.
TEST(ModalWindowFlags, OfferNoMinimiseButton)
{
    QDialog plain;
    QDialog resizable(nullptr, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    for (QDialog* dialog : {&plain, &resizable}) {
        const bool maximise = dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
        withoutMinimise(*dialog);
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), maximise);
    }
}

// A modal window minimised (by a window manager that offers it whatever the
// flags say) comes back at once: nothing else would while it blocks its owners.
TEST(ModalWindowFlags, AMinimisedModalWindowComesBack)
{
    QDialog dialog;
    const KeptFromMinimising kept(dialog);
    dialog.show();
    dialog.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isMinimized(); }));
    EXPECT_TRUE(dialog.isVisible());
}

// A message box with a short text is still wide enough for its caption.
TEST(MessageBoxes, AreWideEnoughForTheirCaption)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("鼎川软件"), QStringLiteral("好"), QMessageBox::Ok);
    fitCaption(box);
    box.show();
    EXPECT_GE(box.width(), QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) * 5 / 4 + 100);
}

}  // namespace
}  // namespace axle
