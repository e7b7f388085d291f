#pragma once

#include <QByteArray>
#include <QList>

class PrintSystemConnection;

// The jobs the program made but could not finish or cancel: the print system
// stopped answering, or went away, while a document was sent. Left alone, such
// a job stays held in its queue for good ("job-incoming", nothing printed).
// Each is cancelled on the next connection that the print system answers (the
// print dialog asking for the queues, the next printout), if it is still the
// program's job and not done.
//
// Kept for the run, not in a file: a job number names the job only for the
// print system that gave it, and across an end of the program that print
// system may have been restarted with its jobs cleared, its numbers given
// anew to other people's jobs; a job that outlives the run is the print
// system's administrator's to cancel (cancel -a).
namespace UnfinishedJobs {

struct Job {
    QByteArray server; // cupsServer() of the connection that made it
    int id = 0;
    QByteArray title;
    QByteArray user;
};

// From any thread.
void remember(const Job& job) noexcept;
// Cancels the jobs of this connection's print system, which has just
// answered; keeps those it could not be asked about.
void cancelOn(PrintSystemConnection& connection);
// Those still waiting, for tests.
QList<Job> waiting();

}
