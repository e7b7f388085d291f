#include "core/AppState.h"

#include "core/HeldReports.h"
#include "core/ReportKind.h"
#include "platform/AppError.h"
#include "platform/WindowThread.h"

namespace {

AppState* current = nullptr;

}

AppStateScope::AppStateScope() : m_outer(current)
{
    current = &m_state;
}

AppStateScope::~AppStateScope()
{
    if (m_state.Db)
        m_state.Db->close();
    current = m_outer;
}

AppState& appState()
{
    requireWindowThread("appState()");
    if (current)
        return *current;
    // Code run outside a run (a test of one procedure) has a state that lasts
    // as long as the process: it is never destroyed.
    static AppState* const outsideARun = new AppState;
    return *outsideARun;
}

void resetAppState()
{
    AppState& s = appState();
    if (s.Db)
        s.Db->close();
    s = AppState{};
    SetReportKind(0);
    ForgetHeldReports();
}

namespace {

thread_local Database* t_ownDatabase = nullptr;

}

UseDatabaseOnThisThread::UseDatabaseOnThisThread(const QString& path)
    : m_db(Database::open(path, {})), m_before(t_ownDatabase)
{
    t_ownDatabase = m_db.get();
}

UseDatabaseOnThisThread::~UseDatabaseOnThisThread()
{
    t_ownDatabase = m_before;
}

Database& Db()
{
    if (t_ownDatabase)
        return *t_ownDatabase;
    // The window's connection serves the window's thread alone.
    if (!onWindowThread())
        raiseError(Err::ObjectNotSet);
    auto& db = appState().Db;
    if (!db)
        raiseError(Err::ObjectNotSet);
    return *db;
}
