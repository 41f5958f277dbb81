#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>

namespace titleserver
{

class SqlConnection;

// Group commit for the title's writes. SQLite takes one writer at a time and every durable commit waits for
// the disk, so concurrent write transactions are queued here and the first waiting thread runs the whole
// queue in one transaction, each job inside its own savepoint: a job that throws is undone alone and gets
// its exception back, the others commit together, and every caller returns only after the commit is on disk.
class WriteBatcher
{
public:
    using Job = std::function<void(SqlConnection&)>;

    // Runs job as part of the next commit, using `own` when this thread ends up leading the batch; rethrows
    // the job's exception, or the commit's.
    void run(SqlConnection& own, const Job& job);

private:
    struct Pending
    {
        const Job* job;
        std::exception_ptr error;
        bool done = false;
    };

    void runBatch(SqlConnection& connection, std::deque<Pending*>& batch);

    std::mutex mutex_;
    std::condition_variable finished_;
    std::deque<Pending*> queue_;
    bool leading_ = false;
};

} // namespace titleserver
