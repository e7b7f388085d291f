#include "platform/printing/PrintSystem.h"

#include "platform/printing/PrintSystemConnection.h"
#include "platform/translation/BinaryDictionary.h"

#include <atomic>
#include <cstring>
#include <cups/cups.h>
#include <optional>

namespace {

// Long enough for a busy print system to take a large job, short enough
// that nobody takes the program for hung.
constexpr std::chrono::milliseconds ProgramBound{20000};

std::atomic<std::chrono::milliseconds::rep> testBound{0};

}

namespace PrintSystem {

std::chrono::milliseconds answerBound()
{
    const auto shortened = testBound.load();
    return shortened > 0 ? std::chrono::milliseconds(shortened) : ProgramBound;
}

void setAnswerBoundForTests(std::chrono::milliseconds bound)
{
    testBound.store(bound.count());
}

QString notRunningText()
{
    return BinaryDict().Translate(QStringLiteral("The print system is not running."));
}

QString noAnswerText()
{
    return BinaryDict().Translate(QStringLiteral("The print system does not answer."));
}

QString unreachableText()
{
    return BinaryDict().Translate(QStringLiteral("The print system cannot be reached."));
}

namespace {

std::optional<Paper> sheetOf(ipp_t* media)
{
    ipp_t* size = ippGetCollection(ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION), 0);
    ipp_attribute_t* width = ippFindAttribute(size, "x-dimension", IPP_TAG_INTEGER);
    ipp_attribute_t* length = ippFindAttribute(size, "y-dimension", IPP_TAG_INTEGER);
    if (!width || !length)
        return std::nullopt;
    return Papers::ofSize(ippGetInteger(width, 0), ippGetInteger(length, 0));
}

// Why the print system gave no queues: the program's words, the system's reason below.
QString whyNoQueues(const Failure& failure)
{
    QString why;
    switch (failure.state) {
    case State::NotRunning: why = notRunningText(); break;
    case State::NoAnswer: why = noAnswerText(); break;
    case State::Answered:
    case State::Refused:
        why = BinaryDict().Translate(QStringLiteral("The print system refused the list of its printers."));
        break;
    case State::Lost:
    case State::Failed: why = unreachableText(); break;
    }
    return failure.reason.isEmpty() ? why : why + QLatin1Char('\n') + failure.reason;
}

}

Queues queues()
{
    PrintSystemConnection connection;
    Queues found;
    if (!connection.usable()) {
        const Failure failure = connection.failure();
        found.state = failure.state;
        found.failure = whyNoQueues(failure);
        return found;
    }
    // The queues the daemon holds, asked for on this connection alone (cupsGetDests2()
    // would browse the network and ask again on connections of its own).
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    static const char* const wanted[] = {"printer-name", "media-default", "media-col-default"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    ipp_t* response = cupsDoRequest(connection.http(), request, "/");
    // "Not found" is the answer of a print system without queues.
    if (connection.gaveUp() ||
        (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)) {
        ippDelete(response);
        const Failure failure = connection.failure();
        found.state = failure.state;
        found.failure = whyNoQueues(failure);
        return found;
    }
    // One group of attributes a queue, each ended by a separator without a name.
    QString name;
    std::optional<Paper> paper;
    std::optional<Paper> sheet;
    auto takeQueue = [&] {
        if (!name.isEmpty()) {
            found.names << name;
            if (paper || sheet)
                found.papers.insert(name, paper ? *paper : *sheet);
        }
        name.clear();
        paper.reset();
        sheet.reset();
    };
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute; attribute = ippNextAttribute(response)) {
        const char* what = ippGetName(attribute);
        if (ippGetGroupTag(attribute) != IPP_TAG_PRINTER || !what) {
            takeQueue();
            continue;
        }
        if (std::strcmp(what, "printer-name") == 0)
            name = QString::fromUtf8(ippGetString(attribute, 0, nullptr));
        else if (std::strcmp(what, "media-default") == 0)
            paper = Papers::ofMedia(ippGetString(attribute, 0, nullptr));
        // Where the daemon names no media for the driver's default paper, its size still tells.
        else if (std::strcmp(what, "media-col-default") == 0)
            sheet = sheetOf(ippGetCollection(attribute, 0));
    }
    takeQueue();
    ippDelete(response);
    found.names.sort(Qt::CaseInsensitive);
    found.state = State::Answered;
    // The user's own (LPDEST, PRINTER), else the print system's.
    if (!found.names.isEmpty())
        if (const char* chosen = cupsGetDefault2(connection.http()); chosen && !connection.gaveUp())
            found.defaultName = QString::fromUtf8(chosen);
    return found;
}

}
