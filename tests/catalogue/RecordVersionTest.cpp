// Two workstations on one customer, supplier, part or employee: each opens
// the record, the first save stands, and the second, made on a record that
// changed since it was opened, is refused with the other's change kept. The
// second workstation is a connection of its own on the same database.

#include "PartsPartnersFixture.h"

#include "catalogue/Employees.h"
#include "catalogue/PartCatalogue.h"
#include "catalogue/Partners.h"
#include "catalogue/TForm_jcda_pjzldy.h"
#include "catalogue/TForm_jcda_pjzldy_add.h"
#include "catalogue/TForm_jcda_ygzldy.h"
#include "catalogue/TForm_jcda_ygzldy_add.h"
#include "catalogue/TForm_khgl_gysda.h"
#include "catalogue/TForm_khgl_gysda_add.h"
#include "catalogue/TForm_khgl_khda.h"
#include "catalogue/TForm_khgl_khda_add.h"

#include <QTest>

#include <functional>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::catalogue;

// One kind of record: its table, its name column, and its save of a new name
// through the kind's own save function.
struct RecordKind {
    const char* caption;
    QString table;
    QString nameColumn;
    QStringList notCompared;
    std::function<void(Database&, const UserContext&, qint64 id, const QString& name, const RecordVersion&)> saveName;
};

void savePartnerName(PartnerKind kind, Database& db, const UserContext& context, qint64 id, const QString& name,
                     const RecordVersion& opened)
{
    PartnerRecord record;
    record.mc = name;
    savePartner(db, context, kind, QString::number(id), record, opened);
}

const RecordKind kKinds[] = {
    {"customer", u"KHGL001"_s, u"mc"_s, partnerColumnsNotCompared(PartnerKind::Customer),
     [](Database& db, const UserContext& c, qint64 id, const QString& name, const RecordVersion& v) {
         savePartnerName(PartnerKind::Customer, db, c, id, name, v);
     }},
    {"supplier", u"KHGL002"_s, u"mc"_s, partnerColumnsNotCompared(PartnerKind::Supplier),
     [](Database& db, const UserContext& c, qint64 id, const QString& name, const RecordVersion& v) {
         savePartnerName(PartnerKind::Supplier, db, c, id, name, v);
     }},
    {"part", u"JCDA001"_s, u"pjmc"_s, {},
     [](Database& db, const UserContext& c, qint64 id, const QString& name, const RecordVersion& v) {
         PartRecord part;
         part.pjmc = name;
         part.ckjj = u"12.5"_s;
         savePart(db, c, QString::number(id), part, v);
     }},
    {"employee", u"JCDA004"_s, u"ygxm"_s, {},
     [](Database& db, const UserContext& c, qint64 id, const QString& name, const RecordVersion& v) {
         saveEmployee(db, c, id, {{u"ygxm"_s, name}, {u"jbgz"_s, 2500.5}}, v);
     }},
};

class RecordVersionTest : public PartsPartnersTest {
protected:
    QString storedName(const RecordKind& kind, qint64 id)
    {
        return row(kind.table, id).value(kind.nameColumn).toString();
    }

    // A stored record of the kind, with an amount and an empty text among its columns.
    qint64 record(const RecordKind& kind, const QString& name)
    {
        Binds values{{kind.nameColumn, name}};
        if (kind.table == "JCDA001"_L1) values.insert(u"ckjj"_s, 12.5);
        if (kind.table == "KHGL001"_L1) values.insert(u"xyed"_s, 1000);
        if (kind.table == "JCDA004"_L1) values.insert(u"jbgz"_s, 2500.5);
        return insert(kind.table, values);
    }
};

TEST_P(RecordVersionTest, TheLaterOfTwoSavesIsRefusedAndTheEarlierStays)
{
    const auto other = scratch().connect();
    for (const RecordKind& kind : kKinds) {
        SCOPED_TRACE(kind.caption);
        const qint64 id = record(kind, u"原名"_s);
        const auto mine = openTenantRecord(db(), context(), kind.table, id, kind.notCompared);
        const auto theirs = openTenantRecord(*other, context(), kind.table, id, kind.notCompared);
        ASSERT_TRUE(mine && theirs);
        EXPECT_EQ(mine->row.value(kind.nameColumn).toString(), u"原名"_s);

        kind.saveName(*other, context(), id, u"他改"_s, theirs->version);
        EXPECT_EQ(storedName(kind, id), u"他改"_s);
        try {
            kind.saveName(db(), context(), id, u"我改"_s, mine->version);
            ADD_FAILURE() << "the second save went through";
        } catch (const RecordChanged& refusal) {
            EXPECT_EQ(refusal.text(), u"此记录已被其它工作站修改,请重新打开后再修改!"_s);
        }
        EXPECT_EQ(storedName(kind, id), u"他改"_s);
        EXPECT_EQ(db().transactionDepth(), 0);

        // Opened again, the record saves; the other's old version is refused now.
        const auto reopened = openTenantRecord(db(), context(), kind.table, id, kind.notCompared);
        ASSERT_TRUE(reopened);
        kind.saveName(db(), context(), id, u"我改"_s, reopened->version);
        EXPECT_EQ(storedName(kind, id), u"我改"_s);
        EXPECT_THROW(kind.saveName(*other, context(), id, u"他又改"_s, theirs->version), RecordChanged);
        EXPECT_EQ(storedName(kind, id), u"我改"_s);

        // A save of the values the record holds already stands too.
        const auto again = openTenantRecord(db(), context(), kind.table, id, kind.notCompared);
        kind.saveName(db(), context(), id, u"我改"_s, again->version);
        EXPECT_EQ(storedName(kind, id), u"我改"_s);

        // Deleted meanwhile: the save says so.
        const auto gone = openTenantRecord(db(), context(), kind.table, id, kind.notCompared);
        other->exec(u"DELETE FROM %1 WHERE id = :id"_s.arg(kind.table), {{u"id"_s, id}});
        try {
            kind.saveName(db(), context(), id, u"我改"_s, gone->version);
            ADD_FAILURE() << "a save of a deleted record went through";
        } catch (const DbError& refusal) {
            EXPECT_EQ(refusal.text(), u"要修改的记录已不存在,可能已被删除!"_s);
        }
        EXPECT_FALSE(openTenantRecord(db(), context(), kind.table, id, kind.notCompared));
    }
}

// The prepaid balance moves by itself (top-up, settlement): a change of it
// does not refuse an edit of the customer, and the edit leaves it as it is.
TEST_P(RecordVersionTest, APrepaidTopUpMeanwhileKeepsTheEditAndTheBalance)
{
    const RecordKind& customer = kKinds[0];
    const auto other = scratch().connect();
    const qint64 id = insert(u"KHGL001"_s, {{u"mc"_s, u"配件城"_s}, {u"yck"_s, 50}});
    const auto mine = openTenantRecord(db(), context(), customer.table, id, customer.notCompared);
    ASSERT_TRUE(mine);
    EXPECT_EQ(topUpPrepaid(*other, context(), id, Money::fromDouble(30)), Money::fromDouble(80));
    customer.saveName(db(), context(), id, u"配件总城"_s, mine->version);
    EXPECT_EQ(storedName(customer, id), u"配件总城"_s);
    EXPECT_DOUBLE_EQ(row(u"KHGL001"_s, id).value(u"yck"_s).toDouble(), 80);
}

// Through the windows: the list's 修改 opens the record, another workstation
// saves it meanwhile, and the dialog's save shows the refusal and keeps the
// other's change; the dialog stays open with what was typed.
class RecordVersionWindowsTest : public RecordVersionTest {
protected:
    template <class List, class Dialog>
    void editMeanwhile(const RecordKind& kind, QLineEdit* Dialog::*nameEdit, DataGrid* (*grid)(List&))
    {
        SCOPED_TRACE(kind.caption);
        const qint64 id = record(kind, u"原名"_s);
        const auto other = scratch().connect();
        List list;
        list.show();
        QTest::mouseClick(list.Btn_cx, Qt::LeftButton);
        const DataGrid& rows = *grid(list);
        for (int r = 0; r < rows.recordCount(); ++r)
            if (rows.value(r, u"id"_s).toLongLong() == id) grid(list)->setCurrentRow(r);
        platform().onModal<Dialog>([&](Dialog& d) {
            EXPECT_EQ((d.*nameEdit)->text(), u"原名"_s);
            other->exec(u"UPDATE %1 SET %2 = '他改' WHERE id = :id"_s.arg(kind.table, kind.nameColumn), {{u"id"_s, id}});
            (d.*nameEdit)->setText(u"我改"_s);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
            EXPECT_EQ(platform().messageTexts().back(), u"此记录已被其它工作站修改,请重新打开后再修改!"_s);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ((d.*nameEdit)->text(), u"我改"_s);
            d.reject();
        });
        QTest::mouseClick(list.BtnEdit, Qt::LeftButton);
        EXPECT_EQ(storedName(kind, id), u"他改"_s);

        // Opened again, it shows the other's change and saves.
        platform().onModal<Dialog>([&](Dialog& d) {
            EXPECT_EQ((d.*nameEdit)->text(), u"他改"_s);
            (d.*nameEdit)->setText(u"我改"_s);
            QTest::mouseClick(d.BtnSave, Qt::LeftButton);
            EXPECT_EQ(d.result(), QDialog::Accepted);
        });
        QTest::mouseClick(list.BtnEdit, Qt::LeftButton);
        EXPECT_EQ(storedName(kind, id), u"我改"_s);
        list.close();
    }
};

TEST_P(RecordVersionWindowsTest, TheDialogsSaveIsRefusedWhenAnotherWorkstationSavedFirst)
{
    editMeanwhile<TForm_khgl_khda, TForm_khgl_khda_add>(kKinds[0], &PartnerRecordDialog::mc,
                                                          [](TForm_khgl_khda& w) { return w.GridEh_khda; });
    editMeanwhile<TForm_khgl_gysda, TForm_khgl_gysda_add>(kKinds[1], &PartnerRecordDialog::mc,
                                                            [](TForm_khgl_gysda& w) { return w.GridEh_gysda; });
    editMeanwhile<TForm_jcda_pjzldy, TForm_jcda_pjzldy_add>(kKinds[2], &TForm_jcda_pjzldy_add::pjmc,
                                                              [](TForm_jcda_pjzldy& w) { return w.GridEh_pjzldy; });
    editMeanwhile<TForm_jcda_ygzldy, TForm_jcda_ygzldy_add>(kKinds[3], &TForm_jcda_ygzldy_add::ygxm,
                                                              [](TForm_jcda_ygzldy& w) { return w.DBGrid; });
}

AXLE_ON_BOTH_ENGINES(RecordVersionTest);
AXLE_ON_BOTH_ENGINES(RecordVersionWindowsTest);

}  // namespace
}  // namespace axle::test
