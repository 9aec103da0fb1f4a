#pragma once

// The parts of a voucher kind's description that the purchase and the sales
// family describe alike: the titles of its print, how the finance audit
// asks, books and answers, and the radios of its take-over list. Each
// family's kind table (PurchaseVoucherKind.h, SalesVoucherKind.h) holds one
// of each per kind; the print, the audit and the take-over dialogs read them
// from there.

#include "common/Money.h"
#include "common/UserContext.h"
#include "common/VoucherFamily.h"
#include "common/VoucherStates.h"
#include "platform/Database.h"

#include <QString>

#include <functional>
#include <vector>

namespace axle {

// The titles of a voucher's print: the report's ("入 库 单") and the text print's ("入库单").
struct PrintTitles {
    QString report;
    QString text;
};

// The stock posting of a kind at its audit, given the number and the header's rate.
using AuditPosting = std::function<void(Database&, const UserContext&, const QString& ywdh, Money taxRate)>;

// How the audit's confirmation question reads.
enum class AuditQuestion {
    WithAmounts,  // "总 金 额: …" (or "退货金额: …"), payment kind, invoice kind, then the question
    Plain,        // "您确认审核单号为[n]的业务单据吗?"
    PlainReturn,  // "您确认审核单号为[n]的退货业务单据吗?"
};

// What the finance audit does with a voucher of the kind.
struct KindAudit {
    QString djlx;  // the kind's text in the audit list: "入库"
    AuditQuestion question = AuditQuestion::Plain;
    QString amountCaption = QStringLiteral("总 金 额: ");  // WithAmounts only
    QString questionEnd = QStringLiteral("]的业务单据吗?");  // WithAmounts only
    bool stateTestFirst = false;  // the state is tested before the question (silently)
    AuditPosting posting;         // empty: only the lines are marked posted
    QString success;
};

// A radio of the take-over list: the vouchers of the kind in these states;
// without the right (when one is named) the radio is off and disabled.
struct TakeOverChoice {
    QString name;     // object name: "R_zc"
    QString caption;  // "暂存"
    std::vector<VoucherState> states;
    QString right;
};

}  // namespace axle
