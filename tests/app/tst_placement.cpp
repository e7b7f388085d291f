/*
 * Checks that each window the program opens fits inside its screen's available area. Each slot
 * gets a fresh test environment with a new database. It opens windows through the main form, its
 * buttons or the shared window walks, and passes each one to look, which adds a line to seen. The
 * slot then compares seen with the expected class names. A modal window blocks the call that shows
 * it, so a lookAndClose step is queued on env->modalSteps first; the step records the window and
 * unloads it, which lets that call return.
 */
#include "app/frmMain.h"
#include "app/frmOptions.h"
#include "core/AppState.h"
#include "core/frmLogin.h"
#include "core/frmPasswords.h"
#include "core/frmSplash.h"
#include "core/widgets/BackAc.h"
#include "employees/EmployeeHandOver.h"
#include "employees/frmDetails.h"
#include "employees/frmEmployees.h"
#include "employees/frmProgramming.h"
#include "link/LinkState.h"
#include "link/frmOnline.h"
#include "link/frmPrpComms.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"
#include "platform/help/HelpService.h"
#include "platform/widgets/HelpWindow.h"
#include "platform/widgets/WindowHelpService.h"
#include "reports/framework/frmEmpReport.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/HelpFixture.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/WindowTestEnvironment.h"
#include "tests/support/WindowWalks.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

// Every window the program opens stands whole within the screen's available
// area, its frame included. ctest runs this on a screen of 1024 x 768, one of
// 1280 x 800, one of 1280 x 1024, and one of 2560 x 1600 at scale factor 2.
class PlacementTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowTestEnvironment> env;
    // One entry per window looked at, in call order. An entry is the bare class name only when the
    // window is visible and inside the area, so a misplaced window fails the QCOMPARE and shows
    // its geometry.
    QStringList seen;

    // "class: geometry" for a window not whole on the screen.
    void look(const QWidget& window)
    {
        // The window's own screen is used, not the primary one, because the two can differ.
        const QRect area = window.screen()->availableGeometry();
        // The frame includes the title bar and borders, which geometry() leaves out.
        const QRect frame = window.frameGeometry();
        QString name = QString::fromLatin1(window.metaObject()->className());
        if (!window.isVisible())
            name += QStringLiteral(" (hidden)");
        // For example, with an area of 0,0 1024x740 and a frame of 0,0 1030x700, the entry gains "
        // at 0,0 1030x700".
        if (!area.contains(frame))
            name +=
                QStringLiteral(" at %1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
        seen << name;
    }

    // Queued before a call that opens a modal window; unloading the form ends the modal wait.
    std::function<void(Form&)> lookAndClose()
    {
        return [this](Form& form) {
            look(form);
            form.unloadForm();
        };
    }

    // processEvents lets the pending show and layout events run before any test reads geometry.
    frmMain& openMain()
    {
        env->logInAsAdministrator();
        frmMain& main = FormInstance<frmMain>::get();
        main.showModeless(nullptr);
        QCoreApplication::processEvents();
        return main;
    }

private slots:
    void initTestCase()
    {
        // Logged so the output shows which of the screen sizes this run used.
        const QSize screen = QGuiApplication::primaryScreen()->size();
        qInfo("screen of %dx%d", screen.width(), screen.height());
    }

    void init()
    {
        env = std::make_unique<WindowTestEnvironment>();
        env->createDatabase();
        // These globals outlive a slot; resetting them keeps one slot's state out of the next.
        employeeHandOver() = EmployeeHandOver{};
        linkState() = LinkState{};
        seen.clear();
    }

    void cleanup() { env.reset(); }

    void theStartUpWindowAndItsLogin()
    {
        // Stored passwords are written before the splash starts, because the splash goes on to
        // open the login.
        env->writePasswords(QStringLiteral("a"), QStringLiteral("g"), QStringLiteral("e"));
        frmSplash& splash = FormInstance<frmSplash>::get();
        splash.showModeless(nullptr);
        // The splash creates the login from the event loop, so the test waits for it rather than
        // reading it at once.
        QVERIFY(runEventLoopUntil([] { return FormInstance<frmLogin>::exists(); }));
        look(splash);
        frmLogin& login = FormInstance<frmLogin>::get();
        look(login);
        // The version stands clear of the picture.
        QVERIFY(!splash.lblVer->geometry().intersects(splash.ImgGt43W[0]->geometry()));
        QCOMPARE(seen, (QStringList{"frmSplash", "frmLogin"}));
        // The whole area to the pixel, once the frame round the window is known.
        const QRect area = splash.screen()->availableGeometry();
        // The frame size is only known once the window system reports it, so the check polls until
        // the frame covers the area exactly.
        QVERIFY(runEventLoopUntil([&] { return splash.frameGeometry() == area; }));
        // Laid out for that size: the title in the middle.
        QVERIFY(qAbs(splash.lblTitle->geometry().center().x() - splash.rect().center().x()) <= 1);
        // The login under the picture, in the middle across the window.
        const QRect picture(splash.ImgGt43W[0]->mapToGlobal(QPoint(0, 0)), splash.ImgGt43W[0]->size());
        // bottom() is the picture's last row, so bottom() + 1 is the first row under it; the login
        // must start 300 twips below that, within one pixel.
        QVERIFY2(qAbs(login.frameGeometry().top() - (picture.bottom() + 1 + Twips::toPixels(300))) <= 1,
                 qPrintable(QStringLiteral("login at %1, picture ends at %2")
                                .arg(login.frameGeometry().top())
                                .arg(picture.bottom())));
        QVERIFY2(qAbs(login.frameGeometry().center().x() - splash.geometry().center().x()) <= 1,
                 qPrintable(QStringLiteral("login %1, window %2")
                                .arg(login.frameGeometry().center().x())
                                .arg(splash.geometry().center().x())));
    }

    void theMainWindowAndWhatItOpens()
    {
        frmMain& main = openMain();
        look(main);
        // Buttons 0 to 3 open the four windows that are then recorded in that order.
        for (int i = 0; i < 4; ++i)
            main.ShowInfo_Click(i);
        look(FormInstance<frmOnline>::get());
        look(FormInstance<frmEmployees>::get());
        look(FormInstance<frmProgramming>::get());
        look(FormInstance<frmEmpReport>::get());
        // ShowHelpTopic(5) opens a modal window, expected as frmAboutGT430; the queued step
        // records and closes it.
        env->modalSteps.enqueue(lookAndClose());
        main.ShowHelpTopic(5);
        QCOMPARE(seen, (QStringList{"frmMain", "frmOnline", "frmEmployees", "frmProgramming", "frmEmpReport",
                                    "frmAboutGT430"}));
    }

    void theRegistersWindows()
    {
        frmMain& main = openMain();
        // The walk calls the lambda for each window it opens, in the order the QCOMPARE lists.
        WindowWalks::registersWindows(*env, main, [this](Form& form) { look(form); });
        QCOMPARE(seen, (QStringList{"frmDetails", "frmCodes", "frmPicture", "frmHoliday"}));
    }

    void theOptionsWindows()
    {
        frmMain& main = openMain();
        WindowWalks::optionsWindows(*env, main, [this](Form& form) { look(form); });
        QCOMPARE(seen, (QStringList{"frmOptions", "frmPasswords", "frmPassword", "frmCompact", "frmLogin",
                                    "frmPrpComms", "BackAc"}));
    }

    // Each preview opens as wide as its columns, within the screen.
    void thePreviews()
    {
        openMain();
        ReportFixture::addEmployee(7, QStringLiteral("John"), QStringLiteral("Smith"));
        ReportFixture::addEvent(7, QStringLiteral("2026-03-02"), QStringLiteral("08:10:00"), 1);
        ReportFixture::addEvent(7, QStringLiteral("2026-03-02"), QStringLiteral("16:10:00"), 2);
        // A short day, and a code nobody holds.
        ReportFixture::addEmployee(8, QStringLiteral("Ann"), QStringLiteral("Baker"));
        ReportFixture::addEvent(8, QStringLiteral("2026-03-02"), QStringLiteral("08:00:00"), 1);
        ReportFixture::addEvent(8, QStringLiteral("2026-03-02"), QStringLiteral("10:00:00"), 2);
        // Code -1 belongs to no employee added above.
        ReportFixture::addEvent(-1, QStringLiteral("2026-03-02"), QStringLiteral("11:00:00"), 1);
        ReportFixture::setGroupStartTimes(QStringLiteral("08:00"), QString(), QString(), QString());
        appState().DefaultStartTime = QStringLiteral("08:00");
        appState().DefaultWorkHours = 9;
        FormInstance<frmMain>::get().ShowInfo_Click(3);
        frmEmpReport& filter = FormInstance<frmEmpReport>::get();
        // Checks each of the seven report kinds in turn. Each preview is modal and is recorded and
        // closed by its queued step, so seen ends with seven entries.
        for (int kind = 0; kind < 7; ++kind) {
            filter.Option1[kind]->setChecked(true);
            env->modalSteps.enqueue(lookAndClose());
            filter.PreviewReport();
        }
        QCOMPARE(seen.size(), 7);
        for (const QString& window : seen)
            QVERIFY2(!window.contains(QLatin1String(" at ")), qPrintable(window));
    }

    void theGuardsMonitor()
    {
        env->logInAsAdministrator();
        // With the guard's password as the login password, the main form opens the monitor by
        // itself; no click is made.
        appState().LoginPassword = appState().GuardPassword;
        frmMain& main = FormInstance<frmMain>::get();
        main.showModeless(nullptr);
        QVERIFY(QTest::qWaitFor([] { return FormInstance<frmOnline>::exists(); }));
        frmOnline& monitor = FormInstance<frmOnline>::get();
        look(monitor);
        QCOMPARE(seen, QStringList{"frmOnline"});
        // At the top left of the area, frame and all.
        QCOMPARE(monitor.frameGeometry().topLeft(), monitor.screen()->availableGeometry().topLeft());
    }

    // The help opens over the window it is asked from, not over the main toolbar.
    void theHelp()
    {
        HelpFixture::write(env->file(QStringLiteral("help")));
        WindowHelpService help;
        // The help window is real only through this service. The service is a local, so it is
        // removed again before the slot returns.
        setHelpService(&help);
        frmMain& main = openMain();
        main.ShowInfo_Click(1);
        frmEmployees& list = FormInstance<frmEmployees>::get();
        list.activateWindow();
        // Help places itself over the active window, so the list must be active before the topic
        // is asked for.
        QVERIFY(QTest::qWaitForWindowActive(&list));
        help.showTopic(QStringLiteral("frmEmployees"));
        look(*help.window());
        setHelpService(nullptr);
        QCOMPARE(seen, QStringList{"HelpWindow"});
        // Centres within 4 pixels (x plus y distance) counts as over the list.
        QVERIFY((help.window()->frameGeometry().center() - list.frameGeometry().center()).manhattanLength() < 4);
    }
};

// Creates the QApplication that the windows and screens need, then runs the slots.
QTEST_MAIN(PlacementTest)
#include "tst_placement.moc"
