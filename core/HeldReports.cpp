/*
 * Queues warning texts and shows them one box at a time on the window's thread, dropping a text
 * that is already shown or waiting. While any ReportHold lives, nothing is shown. A thread with a
 * live KeepReportsOnThisThread collects its texts in a list instead.
 */
#include "core/HeldReports.h"

#include "core/Messages.h"
#include "platform/WindowThread.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

struct Reports {
    int holds = 0;
    bool boxUp = false;
    bool showQueued = false;
    QString shown;
    QStringList waiting;
};

thread_local QStringList* t_kept = nullptr;

Reports& reports()
{
    static Reports r;
    return r;
}

void showWaiting()
{
    Reports& r = reports();
    // A report delivered while a box is open only joins the queue: the box's event loop lets
    // DeliverReport run again, and the loop below takes the new text after the current box.
    if (r.holds > 0 || r.boxUp)
        return;
    // Clears the flag and the text even when ShowWarning throws, so later reports are not blocked.
    struct BoxUp {
        Reports& r;
        explicit BoxUp(Reports& reports) : r(reports) { r.boxUp = true; }
        ~BoxUp()
        {
            r.boxUp = false;
            r.shown.clear();
        }
    } up(r);
    while (!r.waiting.isEmpty()) {
        r.shown = r.waiting.takeFirst();
        // The box runs its own event loop, in which the timers go on.
        ShowWarning(r.shown);
    }
}

}

ReportHold::ReportHold()
{
    ++reports().holds;
}

ReportHold::~ReportHold()
{
    --reports().holds;
}

KeepReportsOnThisThread::KeepReportsOnThisThread(QStringList& kept) : m_before(t_kept)
{
    t_kept = &kept;
}

KeepReportsOnThisThread::~KeepReportsOnThisThread()
{
    t_kept = m_before;
}

void DeliverReport(const QString& text)
{
    if (t_kept) {
        t_kept->append(text);
        return;
    }
    if (!onWindowThread()) {
        postToWindowThread(QCoreApplication::instance(), [text] { DeliverReport(text); });
        return;
    }
    Reports& r = reports();
    if ((r.boxUp && r.shown == text) || r.waiting.contains(text))
        return;
    r.waiting << text;
    showWaiting();
}

void ShowHeldReports()
{
    Reports& r = reports();
    if (r.waiting.isEmpty() || r.showQueued)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        showWaiting();
        return;
    }
    // At most one queued call: further calls before it runs add nothing.
    r.showQueued = true;
    QMetaObject::invokeMethod(
        app,
        [] {
            reports().showQueued = false;
            showWaiting();
        },
        Qt::QueuedConnection);
}

void ForgetHeldReports()
{
    reports() = Reports{};
}
