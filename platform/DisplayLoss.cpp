#include "platform/DisplayLoss.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace {

std::function<void()> theEnd;
bool installed = false;
QtMessageHandler handlerBefore = nullptr;
QLoggingCategory::CategoryFilter filterBefore = nullptr;
// Whether the rules in force want Qt's own warnings shown.
std::atomic<bool> qtWarningsWanted{true};
std::atomic<bool> ending{false};

enum class Plugin { None, X11, Wayland };

// The words Qt's platform plugins say just before they end the process.
Plugin lastWords(const QString& message)
{
    if (message.startsWith(QLatin1String("The X11 connection broke")))
        return Plugin::X11;
    if (message.startsWith(QLatin1String("The Wayland connection broke")) ||
        message.startsWith(QLatin1String("The Wayland connection experienced a fatal error")))
        return Plugin::Wayland;
    return Plugin::None;
}

bool isQtsOwn(const char* category)
{
    return category && std::strcmp(category, "default") == 0;
}

// Once, on the window's thread; `theEnd` does not return.
void runTheEnd()
{
    if (ending.exchange(true))
        return;
    qCWarning(lcGt430).noquote() << QStringLiteral("The display is gone: GT-430 ends as View > Exit ends it");
    if (theEnd)
        theEnd();
}

void runTheEndAtExit()
{
    // An exit() from another thread would race the window's: only the window's ends here.
    if (QCoreApplication::instance() && onWindowThread())
        runTheEnd();
}

// The window's thread runs the end from its event loop.
void endFromTheEventLoop()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        postToWindowThread(app, [] { runTheEnd(); });
}

[[noreturn]] void holdThisThread()
{
    for (;;)
        ::pause();
}

void watch(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The rules decide what is shown, whatever the watch hears.
    if (type != QtWarningMsg || !isQtsOwn(context.category) || qtWarningsWanted.load()) {
        if (handlerBefore)
            handlerBefore(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
    const Plugin plugin = lastWords(message);
    if (plugin == Plugin::None)
        return;
    if (!onWindowThread()) {
        // Whatever this thread was about to do (each of the plugin's reading
        // threads may come), it does not end the process.
        if (!ending.load())
            endFromTheEventLoop();
        holdThisThread();
    }
    if (ending.load())
        return;
    if (plugin == Plugin::X11) {
        // exit(1) follows. Handlers registered last run first: this one runs
        // before anything exit() destroys. Should no exit() come, the event
        // loop goes on and ends.
        static std::atomic<bool> registered{false};
        if (!registered.exchange(true))
            std::atexit(runTheEndAtExit);
        endFromTheEventLoop();
        return;
    }
    // _exit(1) follows on this very thread: the end runs here.
    runTheEnd();
}

// The plugins' last words are warnings of Qt's own category: the watch hears
// them even where the rules turn those off.
void hearQtsWarnings(QLoggingCategory* category)
{
    if (filterBefore)
        filterBefore(category);
    if (isQtsOwn(category->categoryName())) {
        qtWarningsWanted.store(category->isWarningEnabled());
        category->setEnabled(QtWarningMsg, true);
    }
}

}

void DisplayLoss::install(std::function<void()> end)
{
    theEnd = std::move(end);
    if (std::exchange(installed, true))
        return;
    handlerBefore = qInstallMessageHandler(watch);
    filterBefore = QLoggingCategory::installFilter(hearQtsWarnings);
}
