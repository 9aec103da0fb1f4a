#include "platform/BackgroundRow.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace axle {

BackgroundRow::BackgroundRow(const Database& db, QString sql, Binds binds, QObject* parent) : QObject(parent)
{
    worker_ = std::thread([this, server = db.server(), name = db.databaseName(), sql = std::move(sql),
                           binds = std::move(binds)] {
        try {
            // Opened, used and closed in this thread, as Qt SQL asks.
            const std::unique_ptr<Database> own = Database::open(server, name);
            QSqlQuery query = own->exec(sql, binds);
            if (query.next())
                for (int i = 0; i < query.record().count(); ++i) row_.append(query.value(i));
        } catch (const DbError& e) {
            row_.clear();
            error_ = e.text();
        } catch (const std::exception& e) {
            row_.clear();
            error_ = QString::fromUtf8(e.what());
        }
        finished_.store(true, std::memory_order_release);
        QMetaObject::invokeMethod(this, &BackgroundRow::finished, Qt::QueuedConnection);
    });
}

BackgroundRow::~BackgroundRow() { wait(); }

void BackgroundRow::wait()
{
    if (worker_.joinable()) worker_.join();
}

const QList<QVariant>& BackgroundRow::row()
{
    wait();
    return row_;
}

QString BackgroundRow::error()
{
    wait();
    return error_;
}

}  // namespace axle
