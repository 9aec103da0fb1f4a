#include "platform/ReadBatch.h"

namespace axle {

void ReadBatch::add(const QString& sql, const Binds& binds, Take take)
{
    reads_.push_back(Read{sql, binds, std::move(take)});
}

void ReadBatch::run()
{
    std::vector<Read> reads = std::exchange(reads_, {});
    if (reads.size() > 1 && db_.engine() == Engine::Postgres && db_.transactionDepth() == 0) {
        std::optional<std::vector<std::vector<Row>>> together;
        try {
            together = rowsInOneRoundTrip(db_, reads);
        } catch (const DbError& error) {
            // A server that cannot be reached is not asked again read by read.
            if (error.code().startsWith(QLatin1String("08"))) throw;
        }
        if (together) {
            for (std::size_t i = 0; i < reads.size(); ++i) reads[i].take(std::move(together->at(i)));
            return;
        }
    }
    for (Read& read : reads) read.take(db_.rows(read.sql, read.binds));
}

}  // namespace axle
