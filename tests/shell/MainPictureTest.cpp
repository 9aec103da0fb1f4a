/*
 * Tests the main window's picture from three sides: how an area paints each style, how a reload
 * picks rows of FZ002 for the workstation, and how the settings window writes those rows and the
 * image files. The painting test needs no session and grabs the widget's pixels. The others run on
 * a temporary program folder, with images under Picture in their stored names and images to choose
 * from under chosen. Single-colour images let one pixel tell which file was loaded.
 */
#include "common/Settings.h"
#include "shell/MainPicture.h"
#include "shell/TForm_sjwh_zctbjtp.h"
#include "support/Session.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace axle::test {
namespace {

QPixmap filled(const QColor& colour, QSize size = {2, 2})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return QPixmap::fromImage(image);
}

// One pixel is enough because the pictures compared this way are of one colour throughout.
QColor topLeftColour(const QPixmap& pixmap) { return pixmap.toImage().pixelColor(0, 0); }

// ---- how each style places a picture (left half red, right half blue) over a white texture

TEST(MainPictureAreaTest, EachStylePlacesThePicture)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::blue);
    // The area is 4x4 and the picture 2x1. Centred, it starts at x = (4-2)/2 = 1 and covers (1,1)
    // and (2,1). Covering needs a factor of 4, giving 8x4, of which the left four columns show, so
    // even (3,3) is red. Stretched, red fills columns 0 and 1 and blue 2 and 3. Tiled, even
    // columns are red and odd ones blue.
    const struct {
        const char* zt;
        QPoint probe;
        QColor expected;
    } cases[] = {
        {"1", {0, 0}, Qt::white}, {"1", {1, 1}, Qt::red},   {"1", {2, 1}, Qt::blue},   // centred, unscaled
        {"2", {0, 0}, Qt::red},   {"2", {1, 0}, Qt::blue},  {"2", {0, 1}, Qt::white},  // top left, unscaled
        {"3", {0, 3}, Qt::red},   {"3", {3, 3}, Qt::red},                              // covers, proportions kept
        {"4", {0, 3}, Qt::red},   {"4", {3, 3}, Qt::blue},                             // stretched over the area
        {"5", {2, 0}, Qt::red},   {"5", {3, 2}, Qt::blue},                             // tiled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zt) + " at " + std::to_string(c.probe.x()) + "," + std::to_string(c.probe.y()));
        MainPictureArea area;
        area.resize(4, 4);
        area.setBackground(filled(Qt::white));
        area.setPicture(QPixmap::fromImage(picture));
        const auto style = pictureStyleFromCode(QString::fromLatin1(c.zt));
        // The optional is dereferenced below, so a code without a style has to end the test here.
        ASSERT_TRUE(style);
        area.setPictureStyle(*style);
        // grab() renders the widget off screen, so the area need not be shown first.
        const QColor seen = area.grab().toImage().pixelColor(c.probe);
        // The filled picture is smoothed: the nearer colour counts.
        const auto dominant = [](const QColor& x) {
            // White has to be tested first: its red equals its blue, so the next line would call
            // it red.
            if (x.red() > 200 && x.green() > 200 && x.blue() > 200) return QColor(Qt::white);
            return x.red() >= x.blue() ? QColor(Qt::red) : QColor(Qt::blue);
        };
        EXPECT_EQ(dominant(seen), c.expected) << seen.name().toStdString();
    }
    // Codes without a style give an empty result, which lets the reload keep the style the area
    // already has.
    EXPECT_FALSE(pictureStyleFromCode(QStringLiteral("6")));
    EXPECT_FALSE(pictureStyleFromCode(QString()));
}

// ---- the reload and the picture window, on a program folder of its own

class MainPictureTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        setProgramFolder(folder_.path());
        // Saving an image does not create missing folders, so both must exist before the helpers
        // write to them.
        QDir(folder_.path()).mkpath(QStringLiteral("Picture"));
        QDir(folder_.path()).mkpath(QStringLiteral("chosen"));
    }

    void TearDown() override
    {
        // The program folder is global and the temporary one is deleted along with the fixture, so
        // the setting is cleared first.
        setProgramFolder(QString());
        SessionTest::TearDown();
    }

    // An image in the Picture folder under its stored name.
    void storedImage(const QString& storedName, const QColor& colour)
    {
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(filled(colour).save(QDir(folder_.path()).filePath(QStringLiteral("Picture/") + storedName), "PNG"));
    }

    // An image the user may choose, outside the Picture folder.
    QString chosenImage(const QString& name, const QColor& colour)
    {
        const QString path = QDir(folder_.path()).filePath(QStringLiteral("chosen/") + name);
        // ASSERT cannot be used in a function that returns a value, hence EXPECT.
        EXPECT_TRUE(filled(colour).save(path, "PNG"));
        return path;
    }

    void addRow(const char* name, const char* bs, const char* zt, const char* cName, const char* cIp,
                const QString& tenant = kTenantCode)
    {
        // The id is left to the database. The reload cases rely on later inserts getting higher
        // ids, so the order of their rows matters.
        db().exec(QStringLiteral("INSERT INTO FZ002 (name, bs, zt, c_name, c_ip, SOFT_ZFDMC) "
                                 "VALUES (:name, :bs, :zt, :c_name, :c_ip, :tenant)"),
                  {{"name", QString::fromUtf8(name)},
                   {"bs", QString::fromUtf8(bs)},
                   {"zt", QString::fromUtf8(zt)},
                   {"c_name", QString::fromUtf8(cName)},
                   {"c_ip", QString::fromUtf8(cIp)},
                   {"tenant", tenant}});
    }

    QString folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

struct PictureRow {
    const char* name;
    const char* bs;
    const char* zt;
    const char* cName;
    const char* cIp;
    // Puts the row under another tenant, where the reload must not find it even if name and
    // address both match.
    bool otherTenant = false;
};

TEST_P(MainPictureTest, ReloadShowsTheWorkstationsNewestRows)
{
    // The workstation is "WS-TEST" at "192.168.1.10". Before each reload the
    // area shows a black picture, tiled, over a white texture.
    const struct {
        const char* what;
        // Inserted in this order, so the last matching row is the newest. In the "highest id" case
        // red matches by name, blue by address, the first green by neither, and the second green
        // belongs to another tenant; blue wins.
        std::vector<PictureRow> rows;
        QColor picture;  // invalid: no picture
        PictureStyle style;
        QColor background;
    } cases[] = {
        {"matched by address alone", {{"red.png", "1", "4", "OTHER-PC", "192.168.1.10"}},
         Qt::red, PictureStyle::Stretched, Qt::white},
        {"the highest id of the matching rows",
         {{"red.png", "1", "1", "WS-TEST", "10.0.0.1"},
          {"blue.png", "1", "2", "LAPTOP", "192.168.1.10"},
          {"green.png", "1", "3", "OTHER-PC", "10.0.0.9"},
          {"green.png", "1", "3", "WS-TEST", "192.168.1.10", true}},
         Qt::blue, PictureStyle::TopLeft, Qt::white},
        {"zt 6 keeps the style", {{"red.png", "1", "6", "WS-TEST", ""}}, Qt::red, PictureStyle::Tiled, Qt::white},
        {"empty zt keeps the style", {{"red.png", "1", "", "WS-TEST", ""}}, Qt::red, PictureStyle::Tiled, Qt::white},
        {"no picture row of its own clears the picture", {{"red.png", "1", "1", "OTHER-PC", "10.0.0.9"}},
         QColor(), PictureStyle::Tiled, Qt::white},
        {"a missing file keeps the picture", {{"gone.png", "1", "1", "WS-TEST", ""}},
         Qt::black, PictureStyle::Tiled, Qt::white},
        {"the newest texture", {{"grey.png", "2", "", "WS-TEST", ""}, {"yellow.png", "2", "", "", "192.168.1.10"}},
         QColor(), PictureStyle::Tiled, Qt::yellow},
        {"a texture row does not count as a picture", {{"yellow.png", "2", "1", "WS-TEST", ""}},
         QColor(), PictureStyle::Tiled, Qt::yellow},
    };
    // The stored name is a prefix plus the row's name: QJTP for bs 1, BJTP for bs 2. No file is
    // stored for gone.png, which makes it the missing one.
    storedImage(QStringLiteral("QJTPred.png"), Qt::red);
    storedImage(QStringLiteral("QJTPblue.png"), Qt::blue);
    storedImage(QStringLiteral("QJTPgreen.png"), Qt::green);
    storedImage(QStringLiteral("BJTPgrey.png"), Qt::gray);
    storedImage(QStringLiteral("BJTPyellow.png"), Qt::yellow);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(QStringLiteral("DELETE FROM FZ002"));
        for (const PictureRow& r : c.rows)
            addRow(r.name, r.bs, r.zt, r.cName, r.cIp, r.otherTenant ? QStringLiteral("OTHER") : kTenantCode);
        MainPictureArea area;
        // No stored image is black, so black afterwards means the picture was kept, while a null
        // pixmap means it was cleared.
        area.setPicture(filled(Qt::black));
        area.setPictureStyle(PictureStyle::Tiled);
        area.setBackground(filled(Qt::white));
        refreshMainPicture(area, db(), context(), folder());
        if (c.picture.isValid()) {
            ASSERT_FALSE(area.picture().isNull());
            EXPECT_EQ(topLeftColour(area.picture()), c.picture);
        } else {
            EXPECT_TRUE(area.picture().isNull());
        }
        EXPECT_EQ(area.pictureStyle(), c.style);
        EXPECT_EQ(topLeftColour(area.background()), c.background);
    }
}

TEST_P(MainPictureTest, WindowStoresTheChosenImagesAndTheMode)
{
    TForm_sjwh_zctbjtp w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("设置主窗体图片及背景"));
    EXPECT_TRUE(w.RadioCentred->isChecked());

    // Saving with nothing chosen only shows a message; the row count further down confirms that no
    // row came of it.
    QTest::mouseClick(w.BtnSavePicture, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts(), QStringList{QStringLiteral("请选择你要保存的图片！")});

    const QString logo = chosenImage(QStringLiteral("logo.png"), Qt::red);
    const QString paper = chosenImage(QStringLiteral("paper.png"), Qt::gray);
    // The answer is queued before the click, since the file is asked for during the click.
    platform().answerFile(logo);
    QTest::mouseClick(w.BtnChoosePicture, Qt::LeftButton);
    platform().answerFile(paper);
    QTest::mouseClick(w.BtnChooseBackground, Qt::LeftButton);
    EXPECT_EQ(w.EditPicture->text(), logo);
    EXPECT_EQ(w.EditBackground->text(), paper);

    // The picture row is saved while Stretched is checked, so the mode saved later has a different
    // value to replace.
    w.RadioStretched->setChecked(true);
    QTest::mouseClick(w.BtnSavePicture, Qt::LeftButton);
    QTest::mouseClick(w.BtnSaveBackground, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(pictureFilePath(folder(), PictureKind::Picture, QStringLiteral("logo.png"))));
    EXPECT_TRUE(QFile::exists(pictureFilePath(folder(), PictureKind::Background, QStringLiteral("paper.png"))));
    // Spells the stored path out, so a change of prefix fails here even if pictureFilePath changes
    // along with it.
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("Picture/QJTPlogo.png"))));

    // Saving the mode alone rewrites the existing picture row to zt 5. It adds no row and leaves
    // the texture's zt empty.
    w.RadioTiled->setChecked(true);
    QTest::mouseClick(w.BtnSaveMode, Qt::LeftButton);

    const auto rows = db().rows(QStringLiteral("SELECT name, bs, zt, c_name, c_ip, SOFT_ZFDMC, sys_Name FROM FZ002 "
                                               "ORDER BY id"));
    ASSERT_EQ(rows.size(), 2u);
    const QString user = context().CurrentUserName;
    const QStringList expected[] = {
        {"logo.png", "1", "5", "WS-TEST", "192.168.1.10", kTenantCode, user},  // the mode set afterwards
        {"paper.png", "2", "", "WS-TEST", "192.168.1.10", kTenantCode, user},  // no mode on a texture
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        QStringList seen;
        // The keys are lower case although the statement writes SOFT_ZFDMC and sys_Name, so the
        // lookup must not depend on that spelling.
        for (const char* column : {"name", "bs", "zt", "c_name", "c_ip", "soft_zfdmc", "sys_name"})
            seen << rows[i].value(QString::fromLatin1(column)).toString();
        EXPECT_EQ(seen, expected[i]);
    }
    // The first message is the refusal checked above, so it is skipped.
    EXPECT_EQ(platform().messageTexts().mid(1),
              (QStringList{"图片保存成功！", "图片保存成功！", "图片设置保存成功！"}));
    for (const Message& box : platform().messages()) EXPECT_EQ(box.caption, kApplicationTitle);
}

TEST_P(MainPictureTest, AFileOfTheSameNameStaysAndTheRowIsAddedAllTheSame)
{
    // The file already stored is blue and the chosen one red, so the colour found later tells
    // whether it was overwritten.
    storedImage(QStringLiteral("QJTPlogo.png"), Qt::blue);
    TForm_sjwh_zctbjtp w;
    w.show();
    platform().answerFile(chosenImage(QStringLiteral("logo.png"), Qt::red));
    QTest::mouseClick(w.BtnChoosePicture, Qt::LeftButton);
    QTest::mouseClick(w.BtnSavePicture, Qt::LeftButton);

    QPixmap kept(pictureFilePath(folder(), PictureKind::Picture, QStringLiteral("logo.png")));
    EXPECT_EQ(topLeftColour(kept), QColor(Qt::blue));
    // The new row has zt 1 because the window starts with Centred checked and the test leaves it
    // so.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM FZ002 WHERE name = 'logo.png' AND bs = '1' AND zt = '1'"))
                  .toInt(),
              1);
}

// TEST_P bodies run only once instantiated. MainPictureAreaTest uses plain TEST and needs no
// engine.
AXLE_ON_BOTH_ENGINES(MainPictureTest);

}  // namespace
}  // namespace axle::test
