/*
 * Keeps the jobs left unfinished under one mutex. remember() adds to them from any thread, and
 * cancelOn() takes out one server's jobs and cancels them outside the lock, putting back those
 * left unanswered.
 */
#include "platform/printing/UnfinishedJobs.h"

#include "platform/Log.h"
#include "platform/printing/PrintSystemConnection.h"

#include <QMutex>
#include <QMutexLocker>
#include <cups/cups.h>

namespace {

QMutex guard;
QList<UnfinishedJobs::Job> jobs;

}

namespace UnfinishedJobs {

void remember(const Job& job) noexcept
{
    // A failed append is dropped rather than thrown, since the function is noexcept; the warning
    // is logged only for a job actually kept.
    try {
        const QMutexLocker lock(&guard);
        jobs << job;
    } catch (...) {
        return;
    }
    qCWarning(lcGt430).noquote() << "Print job" << job.id << "left unfinished; cancelled once the print system answers";
}

void cancelOn(PrintSystemConnection& connection)
{
    const QByteArray server = cupsServer();
    QList<Job> mine;
    {
        const QMutexLocker lock(&guard);
        // Walking backwards keeps the takeAt() indices right, and prepend() keeps the jobs in the
        // order they were remembered.
        for (qsizetype i = jobs.size() - 1; i >= 0; --i)
            if (jobs[i].server == server)
                mine.prepend(jobs.takeAt(i));
    }
    for (qsizetype i = 0; i < mine.size(); ++i) {
        const Job& job = mine[i];
        if (!connection.cancelJob(job.id, job.title, job.user)) {
            // Silent again: what is left waits for the next answer.
            const QMutexLocker lock(&guard);
            jobs << mine.mid(i);
            return;
        }
        qCInfo(lcGt430).noquote() << "Unfinished print job" << job.id << "cancelled";
    }
}

QList<Job> waiting()
{
    const QMutexLocker lock(&guard);
    return jobs;
}

}
