/*
 * Sends printing notices to the installed PrintNotice, or to the log when none is installed. A
 * thread that composes a printout registers a PrintNoticeFromThisThread, which keeps the last text
 * shown and forwards updates while it lives.
 */
#include "core/PrintNotice.h"

#include "platform/Log.h"
#include "platform/Seam.h"
#include "platform/WindowThread.h"

namespace {

class LoggedPrintNotice final : public PrintNotice {
public:
    void show(const QString& text) override { qCInfo(lcGt430).noquote() << text; }
    void open(const QString&) override {}
    void setText(const QString&) override {}
    void close() override {}
};

thread_local PrintNoticeFromThisThread* t_sink = nullptr;

}

PrintNotice& printNotice()
{
    return Seam<PrintNotice, LoggedPrintNotice>::get();
}

void setPrintNotice(PrintNotice* replacement)
{
    Seam<PrintNotice, LoggedPrintNotice>::install(replacement);
}

void ShowPrintNotice(const QString& text)
{
    // On a composing thread only the last text is remembered, for the caller to show once the
    // printout has ended.
    if (t_sink)
        t_sink->m_last = text;
    else if (onWindowThread())
        printNotice().show(text);
    else
        qCInfo(lcGt430).noquote() << text;
}

void UpdatePrintNotice(const QString& text)
{
    // Only a printout composed beside the window has a notice standing.
    if (t_sink)
        t_sink->m_update(text);
}

PrintNoticeFromThisThread::PrintNoticeFromThisThread(std::function<void(const QString&)> update)
    : m_update(std::move(update)), m_before(t_sink)
{
    // Each thread keeps its own sink; the one this replaces comes back on destruction, so sinks
    // nest.
    t_sink = this;
}

PrintNoticeFromThisThread::~PrintNoticeFromThisThread()
{
    t_sink = m_before;
}
