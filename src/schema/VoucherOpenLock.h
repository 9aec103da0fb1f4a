#pragma once

// The voucher open-lock moments every voucher and stocktake window goes
// through: a window registers each number it works on for this workstation,
// and is told when another workstation holds it. The registration itself is
// PR_TempTable_Out / PR_TempTable_Del.

#include "common/UserContext.h"
#include "common/VoucherFamily.h"
#include "platform/Database.h"

namespace axle {

class VoucherOpenLock {
public:
    VoucherOpenLock(Database& db, const UserContext& context, VoucherFamily family);

    // At window creation and for each fresh number: takes the lock. When
    // another workstation holds the number, shows who and which number
    // ("...的单据己经被用户打开,您不能再打开此单据!") and returns false; the
    // window still opens.
    bool take(const QString& number, const QString& counterparty);

    // The same without a word: false when another workstation holds it.
    bool tryTake(const QString& number);

    // Take-over of a parked or submitted voucher: takes the chosen number
    // first; refused with the same message (the stocktake labels it
    // "盘点单号:"). Only when granted does the window let go of its own.
    bool takeForTakeOver(const QString& number, const QString& counterparty);

    // Whole take-over of an order or a quotation: the source is registered to
    // this workstation; held elsewhere: "...的单据己经被其它用户转入,你不能再转入!".
    bool takeSource(const QString& number, const QString& counterparty);

    // Lets go of a number.
    void release(const QString& number);

    // The texts, for windows and tests.
    QString heldElsewhereText(const QString& number, const QString& counterparty, bool takeOver) const;
    QString sourceTakenText(const QString& number, const QString& counterparty) const;

private:
    bool register_(const QString& number);

    Database& db_;
    const UserContext& context_;
    VoucherFamily family_;
};

}  // namespace axle
