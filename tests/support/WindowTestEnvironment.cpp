/*
 * Turns the test world into one for windows. The constructor puts the built dictionary into the
 * program folder and provides the main window. It then installs hooks: ports come from a fake set
 * up by the test's fields, the last window closing is noted, and modal windows are driven by
 * queued steps. The destructor destroys every form before removing these hooks. The helpers write
 * a password file and start an Administrator session.
 */
#include "tests/support/WindowTestEnvironment.h"

#include "app/forms/JoinSubsystemWindows.h"
#include "app/forms/ProgramRun.h"
#include "app/frmMain.h"
#include "core/AppState.h"
#include "core/IniSettings.h"
#include "core/MainDatabase.h"
#include "core/PasswordFile.h"
#include "platform/ProgramEnd.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/serial/CommPortFactory.h"

#include <QFile>

WindowTestEnvironment::WindowTestEnvironment()
{
    QFile::copy(QStringLiteral(GT430_BUILT_DICTIONARY), file(QStringLiteral("GT430.mld")));
    ProvideMainWindow();
    JoinSubsystemWindows();
    // Each port takes the settings as they stand when it is made, so tests set them beforehand.
    // port then points at the newest port, which is owned by whoever receives the unique_ptr.
    setCommPortFactoryForTests([this] {
        auto made = std::make_unique<FakeCommPort>();
        made->missing = missingPorts;
        made->busy = busyPorts;
        made->openFailure = portOpenFailure;
        made->waiting = waitingBeforeOpen;
        port = made.get();
        return made;
    });
    FormRegistry::setLastFormHandler([this] { noWindowLeft = true; });
    // The program's own end: the port and the database close before the end throws.
    setProgramEndCleanup(CloseTheRun);
    // Each modal window's class name is recorded first. A window without a queued step is closed
    // at once, so a test never stays inside a modal loop.
    Form::setModalHandlerForTests([this](Form& form) {
        modalWindows << QString::fromLatin1(form.metaObject()->className());
        if (modalSteps.isEmpty()) {
            form.requestClose();
            return;
        }
        modalSteps.dequeue()(form);
    });
}

WindowTestEnvironment::~WindowTestEnvironment()
{
    // Forms go while the hooks that refer to this environment are still installed, so anything a
    // closing form triggers still lands here.
    FormRegistry::destroyAllForTests();
    Form::setModalHandlerForTests(nullptr);
    FormRegistry::setLastFormHandler(nullptr);
    setCommPortFactoryForTests(nullptr);
    setMainWindowProvider({});
}

void WindowTestEnvironment::writePasswords(const QString& admin, const QString& guard, const QString& engineer)
{
    QFile file(this->file(QStringLiteral("setting.dat")));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return;
    // The second argument to WritePasswordRecord runs 1, 17, 33 for the administrator, the guard
    // and the engineer, in that order.
    const QString passwords[3] = {admin, guard, engineer};
    for (int r = 0; r < 3; ++r) {
        PasswordRecord code{};
        ScramblePassword(passwords[r], code);
        WritePasswordRecord(code, static_cast<uint8_t>(1 + 16 * r), file);
    }
}

void WindowTestEnvironment::logInAsAdministrator()
{
    OpenMainDatabase();
    LoadIniSettings();
    // The Administrator's password is only known once LoadIniSettings has read it, and that needs
    // the database opened first.
    appState().LoginPassword = appState().AdminPassword;
    appState().StartupDone = true;
}
