#pragma once

// The administrator-password prompt in front of the maintenance commands. The
// typed text is checked against the built-in administrator's stored password
// and, only when there is no built-in administrator, against the fallback
// administrator password of the installation (its salted hash in axle.ini).
// With neither, every prompt fails. No window shows either.

#include "platform/Database.h"

#include <QString>

namespace axle {

// The settings key of the fallback password's stored form.
inline const QString kFallbackAdminPasswordKey = QStringLiteral("security/adminPasswordHash");

// The fallback password's stored form from the settings file (empty when unset).
QString fallbackAdministratorHash();

// Does the typed text match the administrator password?
bool checkAdministratorPassword(Database& db, const QString& typed);

// Asks for the administrator password ("密码验证", "请输入密码：") and checks
// it; false when cancelled or wrong, without a message.
bool askAdministratorPassword(Database& db);

}  // namespace axle
