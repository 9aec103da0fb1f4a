#include "common/AdminPassword.h"

#include "common/Passwords.h"
#include "common/Settings.h"
#include "platform/Platform.h"

#include <QSettings>

namespace axle {

QString fallbackAdministratorHash()
{
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(kFallbackAdminPasswordKey).toString();
}

bool checkAdministratorPassword(Database& db, const QString& typed)
{
    // The first built-in administrator of the database, whatever its tenant.
    const auto rows = db.rows(QStringLiteral("SELECT yhmm FROM SJWH004 WHERE nzgly = 'Y' ORDER BY id LIMIT 1"));
    const QString stored = rows.empty() ? fallbackAdministratorHash()
                                        : rows.front().value(QStringLiteral("yhmm")).toString();
    if (stored.isEmpty()) {
        verifyAgainstNothing(typed);
        return false;
    }
    return verifyPassword(stored, typed);
}

bool askAdministratorPassword(Database& db)
{
    const std::optional<QString> typed =
        Platform::instance().passwordInput(QStringLiteral("密码验证"), QStringLiteral("请输入密码："), QString());
    return typed && checkAdministratorPassword(db, *typed);
}

}  // namespace axle
