#pragma once

// What the user reads of a failed database operation. The engine's own text
// (SQLite's, PostgreSQL's, the client library's) is English and names
// things the user cannot act on: it goes to the program's log, and the user
// reads the program's Chinese text for the engine's code (an SQLite result
// code, a PostgreSQL SQLSTATE). A failure the program raised with a text of
// its own is shown as it is.
//
//     } catch (const DbError& error) {
//         ShowMessageKind(userMessage(error), u"3"_s);
//     }

#include "platform/Database.h"

#include <QString>

namespace axle {

inline const QString kDiskFullText = QStringLiteral("数据库所在的磁盘已满,本次操作未能完成,请清理磁盘空间后重试!");
inline const QString kValueOutOfRangeText =
    QStringLiteral("数值超出了数据库允许的范围,本次操作未能完成,请检查输入的数值!");
inline const QString kTextTooLongText = QStringLiteral("输入的文字太长,本次操作未能完成,请缩短后重试!");
inline const QString kDatabaseBusyText =
    QStringLiteral("数据库正忙,其他工作站正在使用相同的数据,本次操作未能完成,请稍后再试!");
inline const QString kDatabaseDamagedText =
    QStringLiteral("数据库文件已损坏或不是本系统的数据库,本次操作未能完成,请从备份还原!");
inline const QString kSearchTextTooLongText = QStringLiteral("查询条件的文字太长,请缩短后重试!");
// Any other failure of the engine, with its code when it has one.
inline const QString kDatabaseFailedText = QStringLiteral("数据库操作失败,本次操作未能完成!");
inline const QString kDatabaseFailedCodeText = QStringLiteral("数据库操作失败(错误代码 %1),本次操作未能完成!");

// Is the error the engine's (its text the engine's own), not one the
// program raised with a text of its own?
bool isEngineError(const DbError& error);

// The program's text for the error; an engine's error is written to the log
// with its code and text.
QString userMessage(const DbError& error);

}  // namespace axle
