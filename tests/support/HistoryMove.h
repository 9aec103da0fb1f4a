#pragma once

// A voucher moved to the history tables as the history transfer moves it:
// header and lines copied column for column (ids kept) into the family's
// archive, then deleted from the current tables.

#include "common/VoucherFamily.h"
#include "platform/Database.h"

namespace axle::test {

inline void moveToHistory(Database& db, VoucherFamily id, const QString& ywdh)
{
    const FamilyDescription& family = voucherFamily(id);
    const Binds voucher{{QStringLiteral("ywdh"), ywdh}};
    for (const auto& [current, archive] : {std::pair{family.header, family.archiveHeader}, {family.lines, family.archiveLines}}) {
        const QString columns = db.columns(current).join(QStringLiteral(", "));
        db.exec(QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2 WHERE ywdh = :ywdh ORDER BY id").arg(archive, current, columns),
                voucher);
        db.exec(QStringLiteral("DELETE FROM %1 WHERE ywdh = :ywdh").arg(current), voucher);
    }
}

}  // namespace axle::test
