#include "UsersFixture.h"

#include "admin/OpenRegistrationsWindow.h"
#include "admin/TForm_sjwh_xtyh.h"
#include "schema/OpenRegistrations.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

class OpenRegistrationsWindowTest : public UsersSession {
protected:
    void registration(const QString& ywdh, const QString& tenant, qint64 pid, const QString& session)
    {
        db().exec(u"INSERT INTO TempTable (ywdh, SOFT_ZFDMC, myip, myhost, mypid, mysession) "
                  "VALUES (:ywdh, :tenant, '10.0.0.1', :host, :pid, :session)"_s,
                  {{u"ywdh"_s, ywdh}, {u"tenant"_s, tenant}, {u"host"_s, schema::thisProgram(QString()).host},
                   {u"pid"_s, pid}, {u"session"_s, session}});
    }
    void drive(OpenRegistrationsWindow& window);
    qint64 endedPid = 0;
    QStringList held()
    {
        QStringList numbers;
        for (const Row& r : db().rows(u"SELECT ywdh FROM TempTable ORDER BY ywdh"_s)) numbers << r.value("ywdh").toString();
        return numbers;
    }
};

// The administrator sees the shop's registrations with their program's state
// and releases one: it is gone, logged; another shop's stays and is not shown.
TEST_P(OpenRegistrationsWindowTest, ListsTheShopsRegistrationsAndReleasesOne)
{
    QProcess ended;
    ended.start(u"true"_s, {});
    ASSERT_TRUE(ended.waitForStarted());
    endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    registration(u"RK-000001"_s, kTenantCode, endedPid, u"a program that is gone"_s);
    registration(u"XS-000009"_s, u"OTHER"_s, endedPid, u"another shop's program"_s);
    auto running = scratch().connect();
    ASSERT_EQ(schema::registerOpenVoucher(*running, u"RK-000002"_s, kTenantCode,
                                          {u"10.0.0.2"_s, u"WS-2"_s, QCoreApplication::applicationPid(), u"running"_s}),
              0);

    // Opened from the system users' window.
    TForm_sjwh_xtyh users;
    users.show();
    platform().onModal<OpenRegistrationsWindow>([&](OpenRegistrationsWindow& window) { drive(window); });
    QTest::mouseClick(users.BtnZy, Qt::LeftButton);
    EXPECT_EQ(platform().shownWindows().back().className, u"axle::OpenRegistrationsWindow"_s);
}

void OpenRegistrationsWindowTest::drive(OpenRegistrationsWindow& window)
{
    ASSERT_EQ(window.Grid_zy->rowCount(), 2);
    const auto rowText = [&](int row) {
        QStringList cells;
        for (int column = 0; column < window.Grid_zy->columnCount(); ++column) cells << window.Grid_zy->item(row, column)->text();
        return cells.join(u'|');
    };
    EXPECT_EQ(rowText(0), u"RK-000001|10.0.0.1|"_s + schema::thisProgram(QString()).host + u"|"_s +
                              QString::number(endedPid) + u"|程序已退出"_s);
    EXPECT_EQ(rowText(1), u"RK-000002|10.0.0.2|WS-2|"_s + QString::number(QCoreApplication::applicationPid()) +
                              u"|使用中"_s);

    const QString question = u"释放后其他工作站可以打开该单据,是否释放业务单号[RK-000002]的占用?"_s;
    window.Grid_zy->selectRow(1);
    platform().answer(MessageAnswer::No, question);
    QTest::mouseClick(window.BtnRelease, Qt::LeftButton);
    EXPECT_EQ(held(), (QStringList{u"RK-000001"_s, u"RK-000002"_s, u"XS-000009"_s}));

    window.Grid_zy->selectRow(1);
    platform().answer(MessageAnswer::Yes, question);
    QTest::mouseClick(window.BtnRelease, Qt::LeftButton);
    EXPECT_EQ(held(), (QStringList{u"RK-000001"_s, u"XS-000009"_s}));
    EXPECT_EQ(window.Grid_zy->rowCount(), 1);
    EXPECT_EQ(logLines(), QStringList{u"释放单据占用,业务单号为[RK-000002]|释放占用"_s});
    // Released, the voucher is free for another workstation.
    EXPECT_EQ(schema::registerOpenVoucher(db(), u"RK-000002"_s, kTenantCode, {u"10.0.0.3"_s, u"WS-3"_s, 1, u"third"_s}), 0);
    window.reject();
}

AXLE_ON_BOTH_ENGINES(OpenRegistrationsWindowTest);

}  // namespace
}  // namespace axle::test
