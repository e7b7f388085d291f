#include "platform/printing/PrintQueueJob.h"

#include "platform/Log.h"
#include "platform/printing/PrintSystemConnection.h"
#include "platform/printing/PrintSystemError.h"
#include "platform/printing/UnfinishedJobs.h"
#include "platform/translation/BinaryDictionary.h"

#include <cups/cups.h>

namespace {

// The PDF engine writes in small pieces; each request to the daemon carries many.
constexpr qsizetype SendChunk = 64 * 1024;

}

PrintQueueJob::PrintQueueJob(QString queue, QString title, Options options)
    : m_queue(std::move(queue)), m_title(std::move(title)), m_options(std::move(options))
{
}

PrintQueueJob::~PrintQueueJob()
{
    discard();
}

void PrintQueueJob::create()
{
    if (m_job)
        return;
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : m_options)
        count = cupsAddOption(name.constData(), value.constData(), count, &options);
    m_connection = std::make_unique<PrintSystemConnection>();
    // Nothing is asked on a connection that the cancel of earlier jobs found dead.
    if (!m_connection->usable()) {
        cupsFreeOptions(count, options);
        failAndDiscard(m_connection->failure());
    }
    const QByteArray queue = m_queue.toUtf8();
    const QByteArray title = m_title.toUtf8();
    m_job = m_connection->createJob(queue, title, count, options);
    cupsFreeOptions(count, options);
    if (m_job == 0 || !m_connection->startDocument(queue, m_job, title))
        failAndDiscard(m_connection->failure());
    m_sending = true;
    m_failure.reset();
    open(QIODevice::WriteOnly);
}

void PrintQueueJob::throwIfFailed()
{
    if (m_failure)
        failAndDiscard(*m_failure);
}

void PrintQueueJob::commit()
{
    throwIfFailed();
    if (!m_sending)
        fail({PrintSystem::State::Refused, QStringLiteral("the job was not created")});
    if (!flushBuffer())
        failAndDiscard(*m_failure);
    m_sending = false;
    close();
    if (!m_connection->finishDocument(m_queue.toUtf8()))
        failAndDiscard(m_connection->failure());
    qCInfo(lcGt430).noquote() << "Print job" << m_job << "on" << m_queue << "accepted";
    m_job = 0;
    m_connection.reset();
}

void PrintQueueJob::discard() noexcept
{
    if (isOpen())
        close();
    m_buffer.clear();
    if (m_job != 0) {
        // A print system that did not answer is asked nothing more now: each
        // request would wait as long again. Its job is cancelled once it answers.
        bool cancelled = false;
        if (m_connection && m_connection->usable()) {
            if (m_sending)
                // Ends the request the document was streaming in, so the cancel can be asked.
                m_connection->finishDocument(m_queue.toUtf8());
            m_sending = false;
            cancelled = m_connection->cancelJob(m_job, m_title.toUtf8(), cupsUser());
        }
        if (!cancelled)
            UnfinishedJobs::remember({cupsServer(), m_job, m_title.toUtf8(), cupsUser()});
    }
    m_sending = false;
    m_job = 0;
    m_connection.reset();
}

qint64 PrintQueueJob::readData(char*, qint64)
{
    return -1;
}

qint64 PrintQueueJob::writeData(const char* data, qint64 size)
{
    if (m_failure || !m_sending)
        return -1;
    m_buffer.append(data, static_cast<qsizetype>(size));
    if (m_buffer.size() >= SendChunk && !flushBuffer())
        return -1;
    return size;
}

bool PrintQueueJob::flushBuffer()
{
    if (m_buffer.isEmpty())
        return true;
    if (!m_connection->sendPiece(m_buffer.constData(), static_cast<size_t>(m_buffer.size()))) {
        m_failure = m_connection->failure();
        // A piece refused has had its answer: the request is over.
        m_sending = false;
        return false;
    }
    m_buffer.clear();
    return true;
}

void PrintQueueJob::failAndDiscard(PrintSystem::Failure failure)
{
    discard();
    if (failure.state == PrintSystem::State::Lost) {
        // Whether the daemon went away or only the connection broke, a new
        // connection tells; answered, it cancels the job at once.
        const PrintSystemConnection again;
        if (!again.http())
            failure.state = again.state();
    }
    fail(failure);
}

void PrintQueueJob::fail(const PrintSystem::Failure& failure) const
{
    const BinaryDictionary& dict = BinaryDict();
    QString cause;
    switch (failure.state) {
    case PrintSystem::State::NotRunning: cause = PrintSystem::notRunningText(); break;
    case PrintSystem::State::NoAnswer: cause = PrintSystem::noAnswerText(); break;
    case PrintSystem::State::Lost: cause = dict.Translate(QStringLiteral("The print system broke off the job.")); break;
    case PrintSystem::State::Failed: cause = PrintSystem::unreachableText(); break;
    case PrintSystem::State::Answered:
    case PrintSystem::State::Refused:
        cause = dict.Translate(QStringLiteral("The print system refused the job."));
        break;
    }
    throw PrintSystemError(
        dict.Translate(QStringLiteral("The printer %1 did not take the job \"%2\": %3")).arg(m_queue, m_title, cause),
        failure.reason);
}
