#include "platform/WindowThread.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <mutex>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Recursive: the queued call's parameter goes while its poster still holds it.
std::recursive_mutex& handOverLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// A call on its way to the window's thread, made, called and dropped under
// the hand-over lock: Qt's queued call that carries it is made under it too,
// so nothing of either is touched before the window's thread has taken it.
class HandedCall {
public:
    explicit HandedCall(std::function<void()> call) : m_call(std::move(call)) {}
    HandedCall(HandedCall&& other) noexcept : m_call(std::move(other.m_call)) {}
    HandedCall(const HandedCall&) = delete;
    HandedCall& operator=(const HandedCall&) = delete;
    HandedCall& operator=(HandedCall&&) = delete;
    ~HandedCall()
    {
        const std::lock_guard lock(handOverLock());
        m_call = nullptr;
    }

    void operator()()
    {
        std::function<void()> call;
        {
            const std::lock_guard lock(handOverLock());
            call = std::exchange(m_call, nullptr);
        }
        if (call)
            call();
    }

private:
    std::function<void()> m_call;
};

}

bool onWindowThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void postToWindowThread(QObject* context, std::function<void()> call)
{
    const std::lock_guard lock(handOverLock());
    QMetaObject::invokeMethod(context, HandedCall(std::move(call)), Qt::QueuedConnection);
}

#ifdef GT430_THREAD_CHECKS
void requireWindowThread(const char* what)
{
    if (onWindowThread())
        return;
    // No exception: the work would take it for a failure of its own and go on.
    std::fprintf(stderr, "%s belongs to the window's thread, and work beside the window reached it:\n", what);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    __sanitizer_print_stack_trace();
#else
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
#endif
    std::abort();
}
#endif
