#pragma once

// The fixed texts of the opening-stock entry and the line editor.

#include <QString>

namespace axle::stock {

// The standard save-failure text "数据保存失败,..." is the message code "0".
inline const QString kSaveFailedCode = QStringLiteral("0");
inline const QString kPartNameMissingText = QStringLiteral("[配件名称]不能为空!");
inline const QString kStoreMissingText = QStringLiteral("[仓库]不能为空!");
inline const QString kQuantityZeroText = QStringLiteral("入库[数量]不能为零!");
inline const QString kOpeningEntryClosedText =
    QStringLiteral("您己从入库单中做配件入库处理,期初库存不能再录入!");
// Asked before the first receipt is issued.
inline const QString kFirstPostingQuestion =
    QStringLiteral("这是第一张入库单,开单后期初库存将不能再录入!\r\r如还有期初库存未录入,请选[否]先录入期初库存。您确认开单吗?");
inline const QString kDuplicateOpeningPartText = QStringLiteral("您期初库存中己录入相同配件,不能再录入!");

}  // namespace axle::stock
