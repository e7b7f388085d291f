#include "platform/BackgroundTask.h"

#include "platform/translation/BinaryDictionary.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <memory>
#include <mutex>

namespace {

// Guarded by a mutex of the C++ library, not Qt's: the thread sanitizer sees
// it, so that what a work wrote is known to come before what the window's
// thread reads of it once the work has ended (a QThread's end, and Qt's
// queued calls, pass through locks of Qt's own, built without the sanitizer).
struct Running {
    std::mutex mutex;
    QSet<QThread*> threads;
    // The stop requests work is watching now.
    QSet<BackgroundTask::StopRequest*> watched;
};

thread_local BackgroundTask::StopRequest* t_watched = nullptr;

Running& running()
{
    static Running r;
    return r;
}

// Runs the work straight from the thread's start: QThread::create() runs it
// inside a std::call_once, where the thread sanitizer may stop watching.
class WorkThread final : public QThread {
public:
    explicit WorkThread(std::function<void()> work) : m_work(std::move(work)) {}

private:
    void run() override { m_work(); }

    std::function<void()> m_work;
};

// A thread that runs the work, keeps what it threw and is known to waitForAll
// until it is deleted. The work translates with the dictionary as it stands
// now, on the window's thread.
QThread* startThread(std::function<void()> work, std::shared_ptr<std::exception_ptr> failure)
{
    auto dictionary = std::make_shared<BinaryDictionary>(BinaryDict().taken());
    QThread* thread = new WorkThread([work = std::move(work), failure, dictionary] {
        {
            const DictionaryOnThisThread translating(*dictionary);
            try {
                work();
            } catch (...) {
                *failure = std::current_exception();
            }
        }
        // Ends what the work did before whoever takes the lock after the thread's end.
        const std::lock_guard ended(running().mutex);
    });
    {
        const std::lock_guard lock(running().mutex);
        running().threads.insert(thread);
    }
    return thread;
}

// After the thread's end: what its work did comes before what follows here.
void forget(QThread* thread)
{
    const std::lock_guard lock(running().mutex);
    running().threads.remove(thread);
}

}

void BackgroundTask::runFunctionAndWait(const std::function<void()>& work)
{
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    auto failure = std::make_shared<std::exception_ptr>();
    QThread* thread = startThread(work, failure);
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // The loop ends early when the program ends; the work is still waited for.
    if (!thread->isFinished())
        loop.exec();
    thread->wait();
    forget(thread);
    delete thread;
    if (*failure)
        std::rethrow_exception(*failure);
}

void BackgroundTask::runThen(QObject* context, std::function<void()> work, std::function<void(std::exception_ptr)> done)
{
    auto failure = std::make_shared<std::exception_ptr>();
    if (!QCoreApplication::instance()) {
        try {
            work();
        } catch (...) {
            *failure = std::current_exception();
        }
        done(*failure);
        return;
    }
    QThread* thread = startThread(std::move(work), failure);
    QPointer<QObject> alive(context);
    // Queued to the application's thread, where the thread object lives, so that
    // it is deleted there whether the context still exists or not.
    QObject::connect(
        thread, &QThread::finished, QCoreApplication::instance(),
        [thread, alive, failure, done = std::move(done)] {
            thread->wait();
            forget(thread);
            thread->deleteLater();
            if (alive)
                done(*failure);
        },
        Qt::QueuedConnection);
    thread->start();
}

bool BackgroundTask::anyRunning()
{
    const std::lock_guard lock(running().mutex);
    for (QThread* thread : std::as_const(running().threads))
        if (!thread->isFinished())
            return true;
    return false;
}

void BackgroundTask::waitForAll()
{
    QList<QThread*> threads;
    {
        const std::lock_guard lock(running().mutex);
        threads = running().threads.values();
        for (StopRequest* request : std::as_const(running().watched))
            request->request();
    }
    for (QThread* thread : threads)
        thread->wait();
    // What the work did comes before what the caller does next.
    const std::lock_guard ended(running().mutex);
}

BackgroundTask::StopRequest::Watch::Watch(StopRequest& request) : m_before(t_watched)
{
    t_watched = &request;
    const std::lock_guard lock(running().mutex);
    running().watched.insert(&request);
}

BackgroundTask::StopRequest::Watch::~Watch()
{
    {
        const std::lock_guard lock(running().mutex);
        running().watched.remove(t_watched);
    }
    t_watched = m_before;
}

bool BackgroundTask::stopRequested()
{
    return t_watched && t_watched->requested();
}

void BackgroundTask::stopIfRequested()
{
    if (stopRequested())
        throw Stopped{};
}
