/*
 * Runs the system log viewer and its settings dialog on real widgets, with the database holding
 * five log entries placed around a fixed moment, 2024-03-15 10:30:00. The fixture seeds the
 * entries and remembers their ids, so the tests can name a listed row by its number 1 to 5. Clicks
 * and key presses go to the window, and the results are read back from the grid, the count label,
 * the recorded messages and the tables. Answers to questions, file choices, passwords and modal
 * dialogs have to be given to platform() before the click or key that asks for them. Rights and
 * parameters live in the shared context, and the tests put them there before they build the window
 * that depends on them.
 */
#include "admin/SystemLogRules.h"
#include "admin/TForm_sjwh_xtrz.h"
#include "admin/TForm_sjwh_xtrz_sz.h"

#include "common/AdminPassword.h"
#include "common/Passwords.h"
#include "common/Settings.h"
#include "schema/RightsCatalogue.h"
#include "support/Session.h"

#include <QFile>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace axle::test {
namespace {

using namespace axle::admin;

// Adds to the session a log whose contents are known row by row. The helpers translate between the
// ids the database gave out and the entry numbers used in the expectations.
class SystemLogWindowsTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // Switches both log parameters on in the table first and reloads them afterwards, because
        // the context works on its own copy of the row.
        db().exec(QStringLiteral("UPDATE SJWH003 SET rzsz_kg = '1', rzsz_sc = '1'"));
        reloadParameters();
        // Today is 2024-03-15 10:30:00.
        const struct {
            // sj is the moment of the entry, yh the user name, and tenant goes into SOFT_ZFDMC.
            // The values sit on the edges the queries must get right: entry 1 is one second before
            // today and entry 5 the first second after it. Entries 3 and 4 share a second, and the
            // user name of 3 is the beginning of that of 4.
            const char* sj;
            const char* yh;
            const char* tenant;
        } entries[] = {
            {"2024-03-14 23:59:59", "操作员", "TARNIK"},  // id 1
            {"2024-03-15 08:00:00", "操作员", "TARNIK"},  // 2
            {"2024-03-15 09:15:30", "张三", "TARNIK"},    // 3
            {"2024-03-15 09:15:30", "张三丰", "OTHER"},   // 4
            {"2024-03-16 00:00:00", "张三", "TARNIK"},    // 5
        };
        for (const auto& e : entries) {
            db().exec(QStringLiteral("INSERT INTO SJWH005 (sj, yh, jssm, ms, cz, SOFT_ZFDMC) "
                                     "VALUES (:sj, :yh, 'PC(1.1.1.1)', 'x', '登录', :t)"),
                      {{"sj", QString::fromUtf8(e.sj)}, {"yh", QString::fromUtf8(e.yh)}, {"t", QString::fromUtf8(e.tenant)}});
        }
        // The ids are read back in insertion order instead of being assumed to be 1 to 5, so
        // position n in ids_ belongs to entry n + 1 whatever the engine assigned.
        ids_ = idsOf(db().rows(QStringLiteral("SELECT id FROM SJWH005 ORDER BY id")));
    }

    static QList<qint64> idsOf(const std::vector<Row>& rows)
    {
        QList<qint64> ids;
        for (const Row& r : rows) ids << r.value("id").toLongLong();
        return ids;
    }

    // The listed entries as their numbers 1..5 of the set-up (0 for a later one).
    QList<int> listed(const TForm_sjwh_xtrz& w) const
    {
        // indexOf() gives -1 for an id that was not seeded, and the + 1 turns that into 0. An
        // entry written during the test therefore shows up as 0, while the third seeded id, at
        // index 2, shows up as 3.
        QList<int> numbers;
        for (int r = 0; r < w.GridEh_xtrz->recordCount(); ++r)
            numbers << int(ids_.indexOf(w.GridEh_xtrz->value(r, QStringLiteral("id")).toLongLong())) + 1;
        return numbers;
    }

    // Stores a hash in the rows with nzgly = 'Y'. Without such a row it changes nothing, so a test
    // that takes the flag away must call this first.
    void setAdministratorPassword(const QString& password)
    {
        db().exec(QStringLiteral("UPDATE SJWH004 SET yhmm = :h WHERE nzgly = 'Y'"), {{"h", hashPassword(password)}});
    }

    // The key goes to the grid's inner view, which needs an active window and the focus. A failed
    // ASSERT_TRUE leaves only this helper, not the calling test, which is also why it returns
    // void.
    static void pressShiftR(TForm_sjwh_xtrz& w)
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.GridEh_xtrz->view()->setFocus();
        QTest::keyClick(w.GridEh_xtrz->view(), Qt::Key_R, Qt::ShiftModifier);
    }

    QList<qint64> ids_;
};

TEST_P(SystemLogWindowsTest, OpensOnTodaysEntriesNewestFirst)
{
    // The preset is read when the window is built, so each value gets a new window. "J" selects
    // the exact search and "M" the partial one.
    for (const char* preset : {"J", "M"}) {
        context().Parameters.jqmhsz = QString::fromLatin1(preset);
        TForm_sjwh_xtrz w;
        w.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("系统日志"));
        // Entries 3 and 4 have the same time, so the higher id comes first. Entries 1 and 5 miss
        // the day by one second and by none: 23:59:59 is still yesterday and 00:00:00 already
        // tomorrow.
        EXPECT_EQ(listed(w), (QList<int>{4, 3, 2}));  // every tenant's entries of today
        EXPECT_EQ(w.Label_count->text(), QStringLiteral("共计 3 个事件"));
        EXPECT_EQ(w.RadioButton_jq->isChecked(), preset[0] == 'J');
        EXPECT_EQ(w.RadioButton_mh->isChecked(), preset[0] != 'J');
        EXPECT_TRUE(w.rq1_bs->isChecked() && w.rq2_bs->isChecked());
        EXPECT_EQ(w.sj1->text(), QStringLiteral("00:00:00"));
        EXPECT_EQ(w.sj2->text(), QStringLiteral("23:59:59"));
        QStringList captions;
        // The id that listed() reads is not among these captions: the grid carries it without
        // showing it.
        for (int c : w.GridEh_xtrz->visibleColumns())
            captions << w.GridEh_xtrz->model().headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(captions, (QStringList{"时间", "用户名", "计算机名", "描述", "操作"}));
    }
}

TEST_P(SystemLogWindowsTest, QueryByUserAndTime)
{
    // The two limits mean different things alone and together. With both, they enclose a span; a
    // lone start matches just that second, so "09:15:30" finds 4 and 3 but not the later 5; a lone
    // end takes everything up to it, so "08:00:00" finds 2 and also 1 of the day before. An empty
    // user does not filter, even with the exact search chosen. "9:15:31" shows that an hour of one
    // digit is accepted.
    const struct {
        const char* user;
        bool exact;
        bool from;
        const char* fromTime;
        bool to;
        const char* toTime;
        QList<int> expected;
    } cases[] = {
        {"张三", true, true, "00:00:00", true, "23:59:59", {3}},
        {"张三", false, true, "00:00:00", true, "23:59:59", {4, 3}},
        {"", true, true, "09:15:30", false, "23:59:59", {4, 3}},  // exactly that second
        {"", true, true, "9:15:31", false, "23:59:59", {}},
        {"", true, false, "00:00:00", true, "08:00:00", {2, 1}},  // up to that moment
        {"", true, false, "00:00:00", false, "23:59:59", {5, 4, 3, 2, 1}},
        {"操作员", false, false, "00:00:00", false, "23:59:59", {2, 1}},
    };
    TForm_sjwh_xtrz w;
    w.show();
    // One window serves all the cases, so each must set every field; whatever it left alone would
    // still hold the value of the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user << " " << c.from << c.fromTime << " " << c.to << c.toTime);
        w.yh->setText(QString::fromUtf8(c.user));
        (c.exact ? w.RadioButton_jq : w.RadioButton_mh)->setChecked(true);
        // A click toggles the box, so it is clicked only when its state differs from the one
        // wanted.
        if (w.rq1_bs->isChecked() != c.from) QTest::mouseClick(w.rq1_bs, Qt::LeftButton);
        if (w.rq2_bs->isChecked() != c.to) QTest::mouseClick(w.rq2_bs, Qt::LeftButton);
        EXPECT_EQ(w.sj1->isEnabled(), c.from);
        EXPECT_EQ(w.sj2->isEnabled(), c.to);
        w.sj1->setText(QString::fromLatin1(c.fromTime));
        w.sj2->setText(QString::fromLatin1(c.toTime));
        QTest::mouseClick(w.BtnQuery, Qt::LeftButton);
        EXPECT_EQ(listed(w), c.expected);
        EXPECT_EQ(w.Label_count->text(), logCountText(int(c.expected.size())));
    }
    // A time that is no time: the message, and the list keeps what it showed.
    w.sj2->setText(QStringLiteral("25:00:00"));
    // The last case left the end limit unticked, so the time is checked even while its limit is
    // not in use. The single message also proves that none of the queries above raised one.
    QTest::mouseClick(w.BtnQuery, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts(), QStringList{"你输入的日期或时间格式不正确,请重新输入!"});
    EXPECT_EQ(listed(w), cases[std::size(cases) - 1].expected);
}

TEST_P(SystemLogWindowsTest, DeleteAndClearOnlyWhileTheSettingsAllow)
{
    // Deleting and clearing need both the right and rzsz_sc = "1", while exporting depends on the
    // right alone. In the third case all rights are held, yet "0" closes the first two and leaves
    // export open. In the fourth the empty value works like "0", and export is off because *qx12@
    // is missing.
    const struct {
        const char* rzsz_sc;
        const char* rights;
        bool del, clear, exportable;
    } cases[] = {
        {"1", "*qx9@,*qx10@,*qx11@,*qx12@", true, true, true},
        {"1", "*qx9@,*qx10@", true, false, false},
        {"0", "*qx9@,*qx10@,*qx11@,*qx12@", false, false, true},
        {"", "*qx9@,*qx10@,*qx11@", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rzsz_sc << " " << c.rights);
        setRights(QString::fromLatin1(c.rights));
        // Only the context is changed here, not the table, and it must happen before the window is
        // built.
        context().Parameters.rzsz_sc = QString::fromLatin1(c.rzsz_sc);
        TForm_sjwh_xtrz w;
        w.show();
        EXPECT_EQ(w.BtnDel->isEnabled(), c.del);
        EXPECT_EQ(w.BtnClear->isEnabled(), c.clear);
        EXPECT_EQ(w.BtnExport->isEnabled(), c.exportable);
    }
    // The rule itself refuses while deleting is forbidden.
    context().Parameters.rzsz_sc = QStringLiteral("0");
    // These calls go past the disabled buttons. The id belongs to an existing entry, and the final
    // count of 5 shows that a refusal neither removes a row nor logs one.
    EXPECT_FALSE(deleteLogEntry(db(), context(), ids_[0]));
    EXPECT_FALSE(clearTenantLog(db(), context()));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SJWH005")).toInt(), 5);
}

TEST_P(SystemLogWindowsTest, DeleteOneThenClearTheTenantsEntries)
{
    TForm_sjwh_xtrz w;
    w.show();
    ASSERT_EQ(listed(w), (QList<int>{4, 3, 2}));
    // The rows stand as 4, 3, 2, so index 1 is entry 3.
    w.GridEh_xtrz->setCurrentRow(1);  // entry 3
    platform().answer(MessageAnswer::No, QStringLiteral("是否要删除此项系统日志?"));
    QTest::mouseClick(w.BtnDel, Qt::LeftButton);
    EXPECT_EQ(listed(w), (QList<int>{4, 3, 2}));
    platform().answer(MessageAnswer::Yes, QStringLiteral("是否要删除此项系统日志?"));
    QTest::mouseClick(w.BtnDel, Qt::LeftButton);
    // The deletion is logged at 10:30:00 today, which the query covers.
    EXPECT_EQ(listed(w), (QList<int>{0, 4, 2}));
    EXPECT_EQ(w.GridEh_xtrz->value(0, QStringLiteral("ms")).toString(), QStringLiteral("用户[操作员]删除系统日志"));
    EXPECT_EQ(w.GridEh_xtrz->value(0, QStringLiteral("cz")).toString(), QStringLiteral("删除"));
    EXPECT_EQ(w.Label_count->text(), QStringLiteral("共计 3 个事件"));

    platform().answer(MessageAnswer::Yes, QStringLiteral("是否确认清空所有系统日志?"));
    QTest::mouseClick(w.BtnClear, Qt::LeftButton);
    // Only the other tenant's entry stays, beside the clearing itself.
    EXPECT_EQ(listed(w), (QList<int>{0, 4}));
    EXPECT_EQ(w.GridEh_xtrz->value(0, QStringLiteral("ms")).toString(), QStringLiteral("用户[操作员]清空所有系统日志"));
    EXPECT_EQ(w.GridEh_xtrz->value(0, QStringLiteral("cz")).toString(), QStringLiteral("清空"));
    // The total of 2 proves that entries 1 and 5, outside the listed day, were cleared as well.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SJWH005")).toInt(), 2);
}

TEST_P(SystemLogWindowsTest, ExportWritesTheListedEntries)
{
    QTemporaryDir folder;
    // The path has no extension, and the file is looked for below with ".csv" added.
    const QString path = folder.filePath(QStringLiteral("日志"));
    platform().answerFile(path, 4);  // CSV
    TForm_sjwh_xtrz w;
    w.show();
    QTest::mouseClick(w.BtnExport, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts(), QStringList{"数据导出成功！"});
    QFile file(path + QStringLiteral(".csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The export follows the list and not the table: entry 4 of the other tenant is in it, while
    // entry 5 of the next day is not.
    EXPECT_TRUE(text.contains(QStringLiteral("张三丰")));
    EXPECT_FALSE(text.contains(QStringLiteral("2024-03-16")));
}

TEST_P(SystemLogWindowsTest, ShiftRAsksTheAdministratorPasswordBeforeTheSettings)
{
    setAdministratorPassword(QStringLiteral("admin-pw"));
    // A newer parameter row of the tenant is the one written.
    db().exec(QStringLiteral("INSERT INTO SJWH003 (rzsz_kg, rzsz_sc, SOFT_ZFDMC) VALUES ('1', '0', 'TARNIK')"));
    // From here the newer row applies, with logging on and deleting forbidden, so the viewer opens
    // with its delete button disabled.
    reloadParameters();
    TForm_sjwh_xtrz w;
    w.show();

    // A wrong password and a cancelled prompt end alike: no dialog and no message.
    platform().answerPassword(QStringLiteral("wrong"));
    pressShiftR(w);
    platform().cancelPassword();
    pressShiftR(w);
    EXPECT_TRUE(platform().shownWindows().empty());
    EXPECT_TRUE(platform().messages().empty());

    platform().answerPassword(QStringLiteral("admin-pw"));
    platform().onModal<TForm_sjwh_xtrz_sz>([](TForm_sjwh_xtrz_sz& s) {
        EXPECT_EQ(s.windowTitle(), QStringLiteral("系统日志设置"));
        // The seeded row holds '1' and '1', the newer one '1' and '0', so the ticked
        // RadioButton_sc0 shows which row was loaded.
        EXPECT_TRUE(s.RadioButton_kg1->isChecked());
        EXPECT_TRUE(s.RadioButton_sc0->isChecked());
        s.RadioButton_kg0->setChecked(true);
        s.RadioButton_sc1->setChecked(true);
        QTest::mouseClick(s.BtnSave, Qt::LeftButton);
    });
    pressShiftR(w);
    EXPECT_EQ(platform().messageTexts(), QStringList{"系统日志设置保存成功！"});
    const auto settings = db().rows(QStringLiteral("SELECT rzsz_kg, rzsz_sc FROM SJWH003 ORDER BY id"));
    ASSERT_EQ(settings.size(), 2u);
    // Each row is compared as rzsz_kg followed by rzsz_sc. The older row keeps "11"; the newer one
    // turns from "10" into "01".
    EXPECT_EQ(settings[0].value("rzsz_kg").toString() + settings[0].value("rzsz_sc").toString(), QStringLiteral("11"));
    EXPECT_EQ(settings[1].value("rzsz_kg").toString() + settings[1].value("rzsz_sc").toString(), QStringLiteral("01"));
    // In effect at once: the context was reloaded, so the log stays quiet.
    EXPECT_EQ(context().Parameters.rzsz_kg, QStringLiteral("0"));
    EXPECT_EQ(context().Parameters.rzsz_sc, QStringLiteral("1"));
    // The viewer keeps its delete buttons as they were.
    EXPECT_FALSE(w.BtnDel->isEnabled());

    // "关闭[Esc]" leaves the settings unsaved.
    platform().answerPassword(QStringLiteral("admin-pw"));
    // The password is asked again for each opening. The dialog now starts from the value saved
    // before.
    platform().onModal<TForm_sjwh_xtrz_sz>([](TForm_sjwh_xtrz_sz& s) {
        EXPECT_TRUE(s.RadioButton_kg0->isChecked());
        s.RadioButton_kg1->setChecked(true);
        QTest::mouseClick(s.BtnClose, Qt::LeftButton);
    });
    pressShiftR(w);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT rzsz_kg FROM SJWH003 ORDER BY id DESC LIMIT 1")).toString(),
              QStringLiteral("0"));
}

TEST_P(SystemLogWindowsTest, WithoutABuiltInAdministratorOnlyTheFallbackPasswordOpensTheSettings)
{
    QTemporaryDir home;
    // The program folder is set through a free function and not held by the fixture, so the old
    // one is kept and put back as the last step.
    const QString before = programFolder();
    setProgramFolder(home.path());
    // The QSettings object lives only for this statement, and its destructor writes the value to
    // the file before the window needs it.
    QSettings(settingsFile(), QSettings::IniFormat).setValue(kFallbackAdminPasswordKey, hashPassword("fallback-pw"));
    // The password must be stored while the row still has nzgly = 'Y'. Afterwards the row keeps
    // its hash, and the test shows that this password no longer opens anything.
    setAdministratorPassword(QStringLiteral("admin-pw"));
    db().exec(QStringLiteral("UPDATE SJWH004 SET nzgly = 'N' WHERE nzgly = 'Y'"));

    TForm_sjwh_xtrz w;
    w.show();
    platform().answerPassword(QStringLiteral("admin-pw"));
    pressShiftR(w);
    EXPECT_TRUE(platform().shownWindows().empty());
    platform().answerPassword(QStringLiteral("fallback-pw"));
    platform().onModal<TForm_sjwh_xtrz_sz>([](TForm_sjwh_xtrz_sz& s) { s.reject(); });
    pressShiftR(w);
    // One window for two presses: only the fallback password got through.
    EXPECT_EQ(platform().shownWindows().size(), 1u);
    setProgramFolder(before);
}

AXLE_ON_BOTH_ENGINES(SystemLogWindowsTest);

}  // namespace
}  // namespace axle::test
