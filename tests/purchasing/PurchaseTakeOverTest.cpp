/*
 * Runs the purchase take-over functions against the real tables and checks headers, lines, locks
 * and notices afterwards. A window holding a receipt can switch to a parked voucher, or carry
 * quantities from an order into its receipt. Carrying raises sl_yr on the order's lines, adds
 * receipt lines that name the order and moves the order's dh_bs; voiding the receipt takes this
 * back. A refusal returns no value, shows one notice and must leave the rows as they were, so most
 * tests compare the state of both vouchers.
 */
#include "ReceiptVoucherFixture.h"

#include "purchasing/PurchaseTakeOver.h"
#include "schema/VoucherOpenLock.h"

namespace axle::test {
namespace {

using namespace axle::purchasing;

// Expected notices and receipt lines below spell these numbers out in full, so a change here has
// to be repeated there.
const QString kReceipt = QStringLiteral("RK-20240315-001");
const QString kParked = QStringLiteral("RK-20240314-007");
const QString kOrder = QStringLiteral("DH-20240310-002");

class PurchaseTakeOverTest : public ReceiptVoucherTest {
protected:
    void SetUp() override
    {
        ReceiptVoucherTest::SetUp();
        header(kReceipt, QStringLiteral("0"));
        // The window under test already holds its receipt; the refusal cases check that this lock
        // is still there afterwards.
        lock().take(kReceipt, QString());
        // The header's sl of 6 differs on purpose from the 14 that the two lines add up to, which
        // lets a test tell a copied total from a computed one.
        orderId = header(kOrder, QStringLiteral("2"),
                         {{"gysmc", "东风配件"}, {"gysdm", "G01"}, {"fkfs", "月结"}, {"fkfs_bs", "0"},
                          {"fplx", "普通发票"}, {"sl", 6}});
        brakeLine = line(kOrder, QStringLiteral("刹车片"), 10, 3);
        filterLine = line(kOrder, QStringLiteral("机油滤芯"), 4, 5);
    }

    VoucherOpenLock lock() { return VoucherOpenLock(db(), context(), VoucherFamily::Purchase); }

    // "pjmc sl_yr" of the order's lines and its mark, e.g. "刹车片 3|机油滤芯 0|1".
    QString orderState()
    {
        QStringList parts;
        for (const Row& r : db().rows(QStringLiteral("SELECT pjmc, sl_yr FROM JHGL002 WHERE ywdh = :n ORDER BY id"),
                                      {{"n", kOrder}}))
            parts << r.value("pjmc").toString() + u' ' + QString::number(r.value("sl_yr").toDouble());
        // The closing mark is 0 while nothing is taken over, 1 after a part and 2 once every line
        // is used up.
        return parts.join(u'|') + u'|' + headerRow(kOrder).value("dh_bs").toString();
    }
    // "pjmc sl" of the receipt's lines.
    QStringList receiptLines()
    {
        // Each entry also ends with the line's ywdh_dh, the order it was carried from, as in "刹车片
        // 3 DH-20240310-002".
        QStringList parts;
        for (const Row& r : db().rows(QStringLiteral("SELECT pjmc, sl, ywdh_dh FROM JHGL002 WHERE ywdh = :n ORDER BY id"),
                                      {{"n", kReceipt}}))
            parts << r.value("pjmc").toString() + u' ' + QString::number(r.value("sl").toDouble()) + u' '
                         + r.value("ywdh_dh").toString();
        return parts;
    }

    // The notices shown since the last call.
    QStringList newNotices()
    {
        // The platform keeps every message of the test, so the count already seen marks where the
        // new ones start: with 2 seen and 3 present, only the third is returned.
        const QStringList all = platform().messageTexts();
        const QStringList fresh = all.mid(seenNotices);
        seenNotices = all.size();
        return fresh;
    }

    qint64 orderId = 0, brakeLine = 0, filterLine = 0;
    qsizetype seenNotices = 0;
};

TEST_P(PurchaseTakeOverTest, ParkedReceiptIsTakenOverOnlyWhenFreeAndStillParked)
{
    // States 1 and 3 may be taken over, 2 and 4 may not. The case held elsewhere uses state 1, so
    // the lock is its only ground for refusal.
    const struct {
        const char* name;
        const char* state;
        bool heldElsewhere;
        bool sameNumber;
        bool granted;
    } cases[] = {
        {"parked, placeholder dropped", "1", false, false, true},
        {"awaiting audit", "3", false, false, true},
        {"the window's own number", "1", false, true, true},
        {"held elsewhere", "1", true, false, false},
        {"posted meanwhile", "2", false, false, false},
        {"audited meanwhile", "4", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Locks and headers of the previous case go, while the order stays. The call to
        // newNotices() is made only to mark earlier messages as seen.
        db().exec(QStringLiteral("DELETE FROM TempTable"));
        db().exec(QStringLiteral("DELETE FROM JHGL001 WHERE ywdh <> :o"), {{"o", kOrder}});
        newNotices();
        // With the same number the receipt itself carries the state and no second voucher exists;
        // otherwise the receipt is an unused placeholder in state 0.
        header(kReceipt, c.sameNumber ? QString::fromLatin1(c.state) : QStringLiteral("0"));
        lock().take(kReceipt, QString());
        if (!c.sameNumber) header(kParked, QString::fromLatin1(c.state), {{"gysmc", "华通配件"}});
        if (c.heldElsewhere) lockElsewhere(kParked);
        const QString chosen = c.sameNumber ? kReceipt : kParked;

        const auto taken = takeOverParkedVoucher(db(), context(), kReceipt, chosen);
        // This has to be an ASSERT, because the granted branch reads through the optional.
        ASSERT_EQ(taken.has_value(), c.granted);
        if (c.granted) {
            EXPECT_EQ(taken->value("ywdh").toString(), chosen);
            EXPECT_EQ(lockHolder(chosen), context().WorkstationIP);
            // Moving to another voucher deletes the placeholder header and frees its lock. When
            // the chosen number is the window's own, that header is the voucher and must survive.
            EXPECT_EQ(headerRow(kReceipt).isEmpty(), !c.sameNumber);
            if (!c.sameNumber) {
                EXPECT_EQ(lockHolder(kReceipt), QString());
            }
            EXPECT_TRUE(newNotices().isEmpty());
            continue;
        }
        // Refused: the window keeps its voucher and its lock.
        EXPECT_EQ(lockHolder(kReceipt), context().WorkstationIP);
        EXPECT_FALSE(headerRow(kReceipt).isEmpty());
        EXPECT_EQ(headerRow(kParked).value("rk_bs").toString(), QString::fromLatin1(c.state));
        EXPECT_EQ(lockHolder(kParked), c.heldElsewhere ? QString::fromLatin1(kOtherIp) : QString());
        EXPECT_EQ(newNotices(),
                  QStringList{c.heldElsewhere ? lock().heldElsewhereText(kParked, QStringLiteral("华通配件"), true)
                                              : QStringLiteral("业务单号为【RK-20240314-007】的单据已经入库或审核,不能再修改!")});
    }
}

TEST_P(PurchaseTakeOverTest, PartialThenWholeTakeOverCarriesEachQuantityOnce)
{
    // 3 of the 10 are taken. A zero beside a positive quantity is accepted and simply adds no
    // receipt line.
    ASSERT_TRUE(takeOverOrderPart(db(), context(), kReceipt, orderId, {{brakeLine, 3_money}, {filterLine, 0_money}}));
    EXPECT_EQ(orderState(), QStringLiteral("刹车片 3|机油滤芯 0|1"));
    EXPECT_EQ(receiptLines(), QStringList{"刹车片 3 DH-20240310-002"});
    // The first carry also turns the receipt from placeholder to parked, 0 to 1, copies the
    // order's payment terms and links the two headers to each other.
    Row receipt = headerRow(kReceipt);
    EXPECT_EQ(receipt.value("rk_bs").toString(), QStringLiteral("1"));
    EXPECT_EQ(receipt.value("dh_bs").toString(), QStringLiteral("1"));
    EXPECT_EQ(receipt.value("ywdh_dh").toString(), kOrder);
    EXPECT_EQ(receipt.value("fkfs").toString(), QStringLiteral("月结"));
    // 6 is the order header's own figure, neither the 3 carried nor the 14 ordered, so the value
    // is copied and not summed.
    EXPECT_DOUBLE_EQ(receipt.value("sl").toDouble(), 6);
    EXPECT_EQ(headerRow(kOrder).value("ywdh_dh").toString(), kReceipt);

    // The whole take-over carries only what is left.
    ASSERT_TRUE(takeOverWholeOrder(db(), context(), kReceipt, orderId));
    // The rest is 10 - 3 = 7 and 4 - 0 = 4. The 7 becomes a line of its own instead of being added
    // to the earlier 3, and with nothing left the mark turns to 2.
    EXPECT_EQ(orderState(), QStringLiteral("刹车片 10|机油滤芯 4|2"));
    EXPECT_EQ(receiptLines(), (QStringList{"刹车片 3 DH-20240310-002", "刹车片 7 DH-20240310-002",
                                           "机油滤芯 4 DH-20240310-002"}));
    // The order stays locked for this workstation after the take-over, and its own rk_bs does not
    // change.
    EXPECT_EQ(lockHolder(kOrder), context().WorkstationIP);
    EXPECT_EQ(headerRow(kOrder).value("rk_bs").toString(), QStringLiteral("2"));

    // Nothing is left to carry a second time.
    EXPECT_FALSE(takeOverWholeOrder(db(), context(), kReceipt, orderId));
    EXPECT_FALSE(takeOverOrderPart(db(), context(), kReceipt, orderId, {{brakeLine, 1_money}}));
    EXPECT_EQ(receiptLines().size(), 3);
    // Notices were not read earlier in this test, so exactly these two also shows that the
    // successful take-overs gave none.
    EXPECT_EQ(newNotices(),
              (QStringList{"订货单号为【DH-20240310-002】的单据中的配件已经全部入库!",
                           "配件【刹车片】的本次入库数超过未入数量,不能转入库!"}));
}

TEST_P(PurchaseTakeOverTest, RefusedOrderTakeOversWriteNothing)
{
    // In the first two cases the valid quantity comes first and the bad one second, 11 against an
    // order of 10 or a -2. A take-over that wrote line by line without undoing would leave the
    // first one behind. The last two cases change the database just before the call, as another
    // workstation would.
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::function<bool()> takeOver;
        QString notice;
    } cases[] = {
        {"over the remainder", [] {},
         [&] { return takeOverOrderPart(db(), context(), kReceipt, orderId, {{filterLine, 2_money}, {brakeLine, 11_money}}).has_value(); },
         QStringLiteral("配件【刹车片】的本次入库数超过未入数量,不能转入库!")},
        {"negative quantity", [] {},
         [&] { return takeOverOrderPart(db(), context(), kReceipt, orderId, {{brakeLine, 5_money}, {filterLine, -2_money}}).has_value(); },
         QStringLiteral("本次入库数不能为负数,不能转入库!")},
        {"all zero", [] {},
         [&] { return takeOverOrderPart(db(), context(), kReceipt, orderId, {{brakeLine, 0_money}, {filterLine, 0_money}}).has_value(); },
         QStringLiteral("本次入库数全部为零，不能转入库！")},
        {"order held elsewhere", [&] { lockElsewhere(kOrder); },
         [&] { return takeOverWholeOrder(db(), context(), kReceipt, orderId).has_value(); },
         lock().sourceTakenText(kOrder, QStringLiteral("东风配件"))},
        {"receipt posted meanwhile", [&] { db().exec(QStringLiteral("UPDATE JHGL001 SET rk_bs = '2' WHERE ywdh = :n"), {{"n", kReceipt}}); },
         [&] { return takeOverWholeOrder(db(), context(), kReceipt, orderId).has_value(); },
         QStringLiteral("业务单号为【RK-20240315-001】的单据已经入库或审核,不能再修改!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what an earlier case arranged: the order's lock is removed and the receipt goes
        // back to state 0. The receipt's own lock is kept.
        db().exec(QStringLiteral("DELETE FROM TempTable WHERE ywdh = :n"), {{"n", kOrder}});
        db().exec(QStringLiteral("UPDATE JHGL001 SET rk_bs = '0' WHERE ywdh = :n"), {{"n", kReceipt}});
        newNotices();
        c.arrange();
        EXPECT_FALSE(c.takeOver());
        EXPECT_EQ(orderState(), QStringLiteral("刹车片 0|机油滤芯 0|0"));
        EXPECT_TRUE(receiptLines().isEmpty());
        EXPECT_TRUE(headerRow(kReceipt).value("ywdh_dh").toString().isEmpty());
        EXPECT_EQ(newNotices(), QStringList{c.notice});
    }
}

TEST_P(PurchaseTakeOverTest, VoidGivesTheCarriedQuantitiesBackAndABookedReceiptIsNeitherVoidedNorParked)
{
    ASSERT_TRUE(takeOverOrderPart(db(), context(), kReceipt, orderId, {{brakeLine, 3_money}, {filterLine, 4_money}}));
    // This line comes from no order, so the void must delete it without giving anything back.
    line(kReceipt, QStringLiteral("齿轮"), 1, 1);
    voidPurchaseVoucher(db(), context(), receiptKind(), kReceipt);
    // Both quantities return to zero, 3 - 3 and 4 - 4, and the mark falls back from 1 to 0.
    EXPECT_EQ(orderState(), QStringLiteral("刹车片 0|机油滤芯 0|0"));
    EXPECT_TRUE(receiptLines().isEmpty());

    // A second receipt takes part; the first one's give-back left the rest.
    header(kParked, QStringLiteral("1"));
    ASSERT_TRUE(takeOverOrderPart(db(), context(), kParked, orderId, {{brakeLine, 2_money}}));
    // 2 + 8 uses up the 10 only because the void returned the first 3. Had they still counted,
    // just 5 would be left here and the 8 would be refused.
    ASSERT_TRUE(takeOverOrderPart(db(), context(), kParked, orderId, {{brakeLine, 8_money}, {filterLine, 4_money}}));
    EXPECT_EQ(orderState(), QStringLiteral("刹车片 10|机油滤芯 4|2"));

    db().exec(QStringLiteral("UPDATE JHGL001 SET rk_bs = '2' WHERE ywdh = :n"), {{"n", kParked}});
    // A booked receipt makes both calls throw instead of returning an empty result with a notice,
    // and the checks below show that neither left a partial change.
    EXPECT_THROW(voidPurchaseVoucher(db(), context(), receiptKind(), kParked), DbError);
    EXPECT_THROW(ReceiptHeaderSave(db(), context(), voucherHeader(kParked), std::nullopt), DbError);
    EXPECT_EQ(headerRow(kParked).value("rk_bs").toString(), QStringLiteral("2"));
    // The quantities 2, 8 and 4 each have their own line, as two carries of the same part are not
    // merged.
    EXPECT_EQ(lines(kParked), 3);
    EXPECT_EQ(orderState(), QStringLiteral("刹车片 10|机油滤芯 4|2"));
}

TEST_P(PurchaseTakeOverTest, ListsFilterByStateOwnerTextsAndTickedDates)
{
    // Removes the headers from SetUp, so the expected lists hold only the vouchers created here.
    db().exec(QStringLiteral("DELETE FROM JHGL001"));
    header(QStringLiteral("RK-20240301-001"), QStringLiteral("1"), {{"gysmc", "东风配件"}, {"ywrq", "2024-03-01"}});
    header(QStringLiteral("RK-20240305-001"), QStringLiteral("1"), {{"gysmc", "华通配件"}, {"ywrq", "2024-03-05"}});
    header(QStringLiteral("RK-20240306-001"), QStringLiteral("3"), {{"gysmc", "东风配件"}, {"ywrq", "2024-03-06"}});
    // An order is open in state 2 or 4 as long as dh_bs is not 2, so the partly taken one is
    // listed and the fully taken one is not. The last order is still in state 1 and belongs to the
    // parked list of its own kind.
    header(QStringLiteral("DH-20240305-001"), QStringLiteral("2"), {{"gysmc", "东风配件"}, {"ywrq", "2024-03-05"}});
    header(QStringLiteral("DH-20240305-002"), QStringLiteral("4"), {{"gysmc", "东风配件"}, {"ywrq", "2024-03-05"}, {"dh_bs", "1"}});
    header(QStringLiteral("DH-20240306-001"), QStringLiteral("2"), {{"gysmc", "东风配件"}, {"ywrq", "2024-03-06"}, {"dh_bs", "2"}});
    header(QStringLiteral("DH-20240306-002"), QStringLiteral("1"), {{"gysmc", "东风配件"}, {"ywrq", "2024-03-06"}});

    // The condition's text goes into the WHERE clause and its binds are passed along with it.
    // Sorting and joining make one comparable string, which is empty when nothing matches.
    const auto numbers = [&](const BoundCondition& c) {
        QStringList found;
        for (const Row& r : db().rows(QStringLiteral("SELECT ywdh FROM JHGL001 WHERE ") + c.text + QStringLiteral(" ORDER BY ywdh"), c.binds))
            found << r.value("ywdh").toString();
        return found.join(u' ');
    };
    const QDate d1(2024, 3, 1), d5(2024, 3, 5);
    // The filter's fields are supplier, number, from and to, in that order. Part of a text is
    // enough, as "0301" finds RK-20240301-001. The audit flag swaps state 1 for state 3 in the
    // parked list and has no effect on the orders. A start date alone again means just that day.
    const struct {
        const char* name;
        TakeOverFilter filter;
        bool audit;
        const char* parked;
        const char* orders;
    } cases[] = {
        {"no filter", {}, false, "RK-20240301-001 RK-20240305-001", "DH-20240305-001 DH-20240305-002"},
        {"awaiting audit", {}, true, "RK-20240306-001", "DH-20240305-001 DH-20240305-002"},
        {"supplier", {QStringLiteral("华通"), {}, {}, {}}, false, "RK-20240305-001", ""},
        {"number", {{}, QStringLiteral("0301"), {}, {}}, false, "RK-20240301-001", ""},
        {"from and to", {{}, {}, d1, d5}, false, "RK-20240301-001 RK-20240305-001", "DH-20240305-001 DH-20240305-002"},
        {"only from: that day", {{}, {}, d1, {}}, false, "RK-20240301-001", ""},
        {"only to: up to that day", {{}, {}, {}, d1}, false, "RK-20240301-001", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numbers(parkedVoucherCondition(context(), QStringLiteral("RK"), c.filter, c.audit)), QString::fromLatin1(c.parked));
        EXPECT_EQ(numbers(openOrderCondition(context(), c.filter)), QString::fromLatin1(c.orders));
    }
    // Each kind lists its own numbers only.
    EXPECT_EQ(numbers(parkedVoucherCondition(context(), QStringLiteral("DH"), {}, false)), QStringLiteral("DH-20240306-002"));
    EXPECT_EQ(numbers(parkedVoucherCondition(context(), QStringLiteral("RT"), {}, false)), QString());
}

}  // namespace

AXLE_ON_BOTH_ENGINES(PurchaseTakeOverTest);

}  // namespace axle::test
