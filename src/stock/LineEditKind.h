#pragma once

// What the line editor (TForm_jcda_qckcda_edit) edits: an opening-stock row,
// or a line of a purchase voucher (its note from pjbz).

#include <array>

namespace axle::stock {

enum class LineEditKind { OpeningStock, ReceiptLine, OrderInquiryLine, InboundTransferLine };

inline constexpr std::array<LineEditKind, 3> kPurchaseLineEditKinds = {
    LineEditKind::ReceiptLine, LineEditKind::OrderInquiryLine, LineEditKind::InboundTransferLine};

inline bool isPurchaseLine(LineEditKind kind) { return kind != LineEditKind::OpeningStock; }

}  // namespace axle::stock
