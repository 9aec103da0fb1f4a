#pragma once

// Every line that brings stock in or takes it out by its store names one: a
// purchase line typed or imported, a line of a purchase or sales return.
// Without it the posting would make stock rows of no store beside the
// part's rows in its store.

#include <QString>

#include <optional>

namespace axle::vouchers {

inline const QString kStoreEmptyText = QStringLiteral("[仓库]不能为空!");

// The refusal of a line without a store (blanks are none); nothing when it names one.
inline std::optional<QString> storeRefusal(const QString& store)
{
    if (store.trimmed().isEmpty()) return kStoreEmptyText;
    return std::nullopt;
}

}  // namespace axle::vouchers
