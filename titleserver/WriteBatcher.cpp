/*
 * Each caller queues a pointer to a record on its own stack and stays in run until that record is
 * done, which keeps the pointer valid. A caller that finds no leader drains the queue and runs
 * those jobs on its own connection. The mutex guards the queue and flags but is released during
 * database work, so others can queue meanwhile.
 */
#include "titleserver/WriteBatcher.h"

#include "titleserver/SqlConnection.h"

namespace titleserver
{

namespace
{

constexpr std::size_t kMaxBatch = 256;

// Set while this thread runs a batch, so that a write started inside a job joins it instead of waiting.
thread_local bool tInsideBatch = false;

} // namespace

void WriteBatcher::run(SqlConnection& own, const Job& job)
{
    if (tInsideBatch)
    {
        // An exception here reaches the enclosing job, whose savepoint undoes both unless that job
        // catches it.
        job(own);
        return;
    }
    Pending pending{&job, nullptr, false};
    std::unique_lock lock(mutex_);
    queue_.push_back(&pending);
    while (!pending.done)
    {
        if (leading_)
        {
            finished_.wait(lock);
            continue;
        }
        leading_ = true;
        std::deque<Pending*> batch;
        // With 300 queued, this takes 256 and leaves 44; a leader whose own record is among the 44
        // loops again.
        while (!queue_.empty() && batch.size() < kMaxBatch)
        {
            batch.push_back(queue_.front());
            queue_.pop_front();
        }
        lock.unlock();
        runBatch(own, batch);
        lock.lock();
        for (Pending* done : batch)
        {
            done->done = true;
        }
        leading_ = false;
        finished_.notify_all();
    }
    if (pending.error)
    {
        std::rethrow_exception(pending.error);
    }
}

void WriteBatcher::runBatch(SqlConnection& connection, std::deque<Pending*>& batch)
{
    tInsideBatch = true;
    try
    {
        connection.exec("BEGIN IMMEDIATE");
        for (Pending* pending : batch)
        {
            connection.exec("SAVEPOINT job");
            try
            {
                (*pending->job)(connection);
                connection.exec("RELEASE job");
            }
            catch (...)
            {
                pending->error = std::current_exception();
                connection.exec("ROLLBACK TO job");
                // ROLLBACK TO undoes the changes but keeps the savepoint open, so it must still be
                // released.
                connection.exec("RELEASE job");
            }
        }
        connection.exec("COMMIT");
    }
    catch (...)
    {
        // The transaction as a whole failed (lock time-out, full disk): nothing of the batch was written.
        const std::exception_ptr failure = std::current_exception();
        connection.rollback();
        for (Pending* pending : batch)
        {
            // This also replaces errors stored earlier for single jobs.
            pending->error = failure;
        }
    }
    tInsideBatch = false;
}

} // namespace titleserver
