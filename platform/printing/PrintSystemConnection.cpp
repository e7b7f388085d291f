/*
 * Talks IPP to the CUPS daemon over one http_t kept for the object's life, with each wait bounded
 * by PrintSystem::answerBound(). A job is streamed by createJob, startDocument, sendPiece and
 * finishDocument, in that order. Every request hands what it got to took(), and libcups calls
 * giveUp() on a timeout. The flags these two set are what state(), usable() and failure() report.
 */
#include "platform/printing/PrintSystemConnection.h"

#include "platform/printing/UnfinishedJobs.h"

#include <QByteArray>
#include <cerrno>
#include <cstring>
#include <cups/cups.h>

namespace {

QByteArray jobUri(int job)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", job);
    return uri;
}

}

PrintSystemConnection::PrintSystemConnection()
{
    const auto bound = PrintSystem::answerBound();
    // Made without connecting, so that a failed connection still tells why.
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
    if (!m_http) {
        m_connected = PrintSystem::State::NotRunning;
        return;
    }
    // The bound is in seconds here (20 s becomes 20.0); each wait that runs past it calls
    // giveUp().
    httpSetTimeout(m_http, std::chrono::duration<double>(bound).count(), &PrintSystemConnection::giveUp, this);
    // The bound is in milliseconds here (20000); 0 means connected, and only then are earlier
    // unfinished jobs cancelled, on this new connection.
    if (httpReconnect2(m_http, static_cast<int>(bound.count()), nullptr) == 0) {
        UnfinishedJobs::cancelOn(*this);
        return;
    }
    const int error = httpError(m_http);
    httpClose(m_http);
    m_http = nullptr;
    // An error of 0, a failed connect with nothing recorded, counts as silence; only the default
    // case keeps the system's own words.
    switch (error) {
    // Every address refused at once (libcups says "host down"): nothing listens there.
    case EHOSTDOWN:
    case ECONNREFUSED:
    case ENOENT: m_connected = PrintSystem::State::NotRunning; break;
    case 0:
    case ETIMEDOUT: m_connected = PrintSystem::State::NoAnswer; break;
    default:
        m_connected = PrintSystem::State::Failed;
        m_connectFailure = QString::fromLocal8Bit(std::strerror(error));
        break;
    }
}

PrintSystemConnection::~PrintSystemConnection()
{
    if (m_http)
        httpClose(m_http);
}

PrintSystem::State PrintSystemConnection::state() const
{
    return m_gaveUp ? PrintSystem::State::NoAnswer : m_connected;
}

PrintSystem::Failure PrintSystemConnection::failure() const
{
    // Checked in order of weight: a given-up wait, a failed connect, a broken line (with its
    // socket error), a refusal kept by sendPiece(), and last libcups's latest error on this
    // thread, empty when it has no text.
    if (m_gaveUp)
        return {PrintSystem::State::NoAnswer, {}};
    if (m_connected != PrintSystem::State::Answered)
        return {m_connected, m_connectFailure};
    if (m_lost)
        return {PrintSystem::State::Lost, QString::fromLocal8Bit(std::strerror(httpError(m_http)))};
    if (!m_refusal.isEmpty())
        return {PrintSystem::State::Refused, m_refusal};
    const char* text = cupsLastErrorString();
    return {PrintSystem::State::Refused, text && *text ? QString::fromUtf8(text) : QString()};
}

int PrintSystemConnection::createJob(const QByteArray& queue, const QByteArray& title, int optionCount,
                                     cups_option_t* options)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.constData());
    // cupsDoRequest() frees the request itself, so only the response is deleted here.
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    if (!title.isEmpty())
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
    // Each call adds only the options that belong to its group, so both groups get theirs.
    cupsEncodeOptions2(request, optionCount, options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, optionCount, options, IPP_TAG_JOB);
    ipp_t* response = cupsDoRequest(m_http, request, ("/printers/" + queue).constData());
    took(response != nullptr);
    int job = 0;
    // Statuses up to IPP_STATUS_OK_EVENTS_COMPLETE are successes; a refusal or a missing job-id
    // leaves 0.
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        if (ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER))
            job = ippGetInteger(id, 0);
    ippDelete(response);
    return job;
}

bool PrintSystemConnection::startDocument(const QByteArray& queue, int job, const QByteArray& title)
{
    const http_status_t status =
        cupsStartDocument(m_http, queue.constData(), job, title.constData(), CUPS_FORMAT_PDF, 1);
    if (status == HTTP_STATUS_CONTINUE)
        return true;
    // A status of the daemon's own is its answer; an error is a write that failed.
    took(status != HTTP_STATUS_ERROR);
    return false;
}

bool PrintSystemConnection::sendPiece(const char* data, size_t size)
{
    const http_status_t status = cupsWriteRequestData(m_http, data, size);
    if (status == HTTP_STATUS_CONTINUE)
        return true;
    took(status != HTTP_STATUS_ERROR);
    // A daemon that refuses a request in the middle answers and hangs up: the
    // write after fails, and its answer waits to be read, line by line.
    http_status_t answer = HTTP_STATUS_CONTINUE;
    // Reads at most 100 status lines, and only while the line counts as lost, no wait was given
    // up, nothing final has come, and httpWait() finds data already there (timeout 0, so it never
    // blocks).
    for (int line = 0; m_lost && !m_gaveUp && answer == HTTP_STATUS_CONTINUE && line < 100 && httpWait(m_http, 0);
         ++line)
        answer = httpUpdate(m_http);
    // A status of 300 or more is the daemon's refusal: it replaces the loss, and failure() then
    // says Refused.
    if (answer >= HTTP_STATUS_MULTIPLE_CHOICES) {
        m_lost = false;
        m_refusal = QString::fromUtf8(httpStatus(answer));
    }
    return false;
}

bool PrintSystemConnection::finishDocument(const QByteArray& queue)
{
    ipp_t* response = cupsGetResponse(m_http, ("/printers/" + queue).constData());
    took(response != nullptr);
    // An answer that came only after a wait was given up does not count as taken.
    const bool taken = response && !m_gaveUp && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    return taken;
}

bool PrintSystemConnection::cancelJob(int job, const QByteArray& title, const QByteArray& user)
{
    if (!usable())
        return false;
    const QByteArray uri = jobUri(job);
    // A job number of a print system whose jobs were cleared away may since be another's.
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"job-name", "job-originating-user-name", "job-state"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    ipp_t* response = cupsDoRequest(m_http, request, "/jobs/");
    took(response != nullptr);
    if (!usable() || !response) {
        ippDelete(response);
        return usable();
    }
    const char* name = ippGetString(ippFindAttribute(response, "job-name", IPP_TAG_NAME), 0, nullptr);
    const char* owner = ippGetString(ippFindAttribute(response, "job-originating-user-name", IPP_TAG_NAME), 0, nullptr);
    const int state = ippGetInteger(ippFindAttribute(response, "job-state", IPP_TAG_ENUM), 0);
    // The job is ours only if the look-up succeeded, name and owner came back, the title matches
    // (any title when `title` is empty), the owner is `user`, and the state is below canceled.
    const bool ours = ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE && name && owner &&
                      (title.isEmpty() || title == name) && user == owner && state < IPP_JSTATE_CANCELED;
    ippDelete(response);
    // A job that is not ours, or has already ended, counts as handled: true.
    if (!ours)
        return true;
    request = ippNewRequest(IPP_OP_CANCEL_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    response = cupsDoRequest(m_http, request, "/jobs/");
    took(response != nullptr);
    ippDelete(response);
    return usable();
}

void PrintSystemConnection::took(bool answered)
{
    // A missing answer marks the line lost only when a socket error is recorded and no wait was
    // given up; otherwise the connection stays usable.
    if (!answered && !m_gaveUp && m_http && httpError(m_http) != 0)
        m_lost = true;
}

int PrintSystemConnection::giveUp(http_t*, void* self)
{
    // Returning 0 tells libcups to stop waiting; state() then says NoAnswer and usable() says
    // false.
    static_cast<PrintSystemConnection*>(self)->m_gaveUp = true;
    return 0;
}
