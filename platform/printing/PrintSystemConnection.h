#pragma once

#include "platform/printing/PrintSystem.h"

#include <QString>
#include <cups/cups.h>

// A connection of the program's own to the print system, for the one thread
// that made it. Connecting, and every wait for an answer on it, ends after
// PrintSystem::answerBound() of silence; once a wait has been given up, or
// the connection has broken, it is dead and nothing more is asked on it.
// Once connected, it first cancels the jobs the program could not finish
// (platform/printing/UnfinishedJobs.h).
class PrintSystemConnection {
public:
    // Connects; state() says how that went.
    PrintSystemConnection();
    ~PrintSystemConnection();
    PrintSystemConnection(const PrintSystemConnection&) = delete;
    PrintSystemConnection& operator=(const PrintSystemConnection&) = delete;

    // Null when no connection was made.
    http_t* http() const { return m_http; }
    // NoAnswer once a wait was given up.
    PrintSystem::State state() const;
    bool gaveUp() const { return m_gaveUp; }
    // Still fit for a request: connected, answering, not broken.
    bool usable() const { return m_http && !m_gaveUp && !m_lost; }
    // What went wrong with the last request, or with the connecting.
    PrintSystem::Failure failure() const;

    // Creates a job on `queue` for a document to be streamed; its number, or
    // 0 when the print system refused it. Asked here rather than through
    // cupsCreateJob(), which looks the queue up on a connection of its own.
    int createJob(const QByteArray& queue, const QByteArray& title, int optionCount, cups_option_t* options);
    // Opens the job's one document, to be streamed piece by piece.
    bool startDocument(const QByteArray& queue, int job, const QByteArray& title);
    // Sends a piece of the document: false when the print system refused it
    // or the connection broke.
    bool sendPiece(const char* data, size_t size);
    // Ends the document streamed since startDocument(): whether the print
    // system took it. (cupsFinishDocument() takes no answer for a good one.)
    bool finishDocument(const QByteArray& queue);
    // Cancels a job made on this print system by `user` under `title`, if it
    // is still that job: false only when the print system did not answer.
    bool cancelJob(int job, const QByteArray& title, const QByteArray& user);

private:
    static int giveUp(http_t* http, void* self);
    // Takes what a request gave: `answered` is false when no answer came.
    void took(bool answered);

    http_t* m_http = nullptr;
    PrintSystem::State m_connected = PrintSystem::State::Answered;
    QString m_connectFailure;
    bool m_gaveUp = false;
    bool m_lost = false;
    // The daemon's answer to a piece it refused.
    QString m_refusal;
};
