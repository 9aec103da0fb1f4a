// The check of a whole SQLite file: a file made by the engine passes; one cut
// short, or with a page of a table or of an index overwritten, does not.

#include "platform/Database.h"
#include "platform/SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace axle {
namespace {

class SqliteFileCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServerConfig server;
        server.dataFolder = folder_.path();
        auto db = Database::open(server, QStringLiteral("parts"));
        db->exec(QStringLiteral("CREATE TABLE parts (id INTEGER PRIMARY KEY, code TEXT, name TEXT)"));
        db->exec(QStringLiteral("CREATE INDEX parts_name ON parts (name, id)"));
        db->exec(QStringLiteral("CREATE INDEX parts_short ON parts (code) WHERE id < 10"));
        Transaction transaction(*db);
        for (int i = 0; i < 3000; ++i)
            db->exec(QStringLiteral("INSERT INTO parts (code, name) VALUES (:c, :n)"),
                     {{QStringLiteral("c"), QStringLiteral("P%1").arg(i)}, {QStringLiteral("n"), QStringLiteral("配件%1").arg(i)}});
        transaction.commit();
        file_ = QDir(folder_.path()).filePath(QStringLiteral("copy"));
        backupSqliteDatabase(db->handle(), file_);
        QFile in(file_);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        bytes_ = in.readAll();
        SqliteFile copy(file_, QStringLiteral("QSQLITE_OPEN_READONLY"));
        pageSize_ = copy.values(QStringLiteral("PRAGMA page_size")).value(0).toInt();
        tableRoot_ = copy.values(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'parts'")).value(0).toInt();
        indexRoot_ = copy.values(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'parts_name'")).value(0).toInt();
    }

    // The file with the bytes, written beside the copy.
    QString written(const QByteArray& bytes)
    {
        const QString path = QDir(folder_.path()).filePath(QStringLiteral("changed%1").arg(++files_));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // The copy with the first page under a b-tree's root overwritten.
    QByteArray withJunkBelow(int root) const
    {
        SqliteFile copy(file_, QStringLiteral("QSQLITE_OPEN_READONLY"));
        QByteArray bytes = bytes_;
        // The root's first child: an interior page points to it after its 12-byte header.
        const qsizetype at = qsizetype(root - 1) * pageSize_;
        EXPECT_TRUE(bytes.at(at) == 0x05 || bytes.at(at) == 0x02) << "the root is no interior page";
        const int child = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + at
                                                  + qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData()) + at + 12));
        for (qsizetype i = 0; i < pageSize_; ++i) bytes[qsizetype(child - 1) * pageSize_ + i] = char(0x5a);
        return bytes;
    }

    QTemporaryDir folder_;
    QString file_;
    QByteArray bytes_;
    int pageSize_ = 0;
    int tableRoot_ = 0;
    int indexRoot_ = 0;
    int files_ = 0;
};

TEST_F(SqliteFileCheck, AWholeFilePassesAndACutOrOverwrittenOneDoesNot)
{
    EXPECT_TRUE(isWholeSqliteFile(file_));
    EXPECT_FALSE(isWholeSqliteFile(written(bytes_.left(bytes_.size() - pageSize_))));  // the last page cut off
    EXPECT_FALSE(isWholeSqliteFile(written(withJunkBelow(tableRoot_))));               // a page of the table
    EXPECT_FALSE(isWholeSqliteFile(written(withJunkBelow(indexRoot_))));               // a page of an index
    EXPECT_FALSE(isWholeSqliteFile(written(QByteArray("SQLite format 3\0", 16) + QByteArray(4096, 'x'))));
    EXPECT_FALSE(isWholeSqliteFile(written({})));
    EXPECT_FALSE(isWholeSqliteFile(QDir(folder_.path()).filePath(QStringLiteral("missing"))));
}

}  // namespace
}  // namespace axle
