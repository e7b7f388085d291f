/*
 * Drives the program's start as a user meets it. start() shows the splash form modeless, and that
 * start opens the database, reads the password file and the dictionary, opens the door port and
 * puts the login over the splash. The tests then type at the login, through typeLogin or through
 * real key clicks. They check which form singletons exist, the shared appState() and the boxes the
 * environment recorded. Every way the program ends arrives as a thrown ProgramEnded, whose status
 * the test catches and compares. init gives each test a fresh WindowTestEnvironment with its
 * database, and cleanup drops it.
 */
#include "app/forms/Reception.h"
#include "app/frmMain.h"
#include "core/AppState.h"
#include "core/MainDatabase.h"
#include "core/PasswordFile.h"
#include "core/frmLogin.h"
#include "core/frmSplash.h"
#include "link/OnlineHistoryModel.h"
#include "link/SerialLink.h"
#include "link/frmOnline.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormTimer.h"
#include "platform/forms/PictureBox.h"
#include "platform/serial/CommPort.h"
#include "platform/serial/CommPortFactory.h"
#include "tests/support/CodeReads.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PtyPair.h"
#include "tests/support/StoredRows.h"
#include "tests/support/UnprivilegedThread.h"
#include "tests/support/WindowTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <optional>

// Keeps only the environment, which init replaces before each slot runs.
class StartupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowTestEnvironment> env;

    // The start-up window loaded and shown, as the program starts it.
    frmSplash& start()
    {
        // The splash comes from FormInstance like every form here. Showing it modeless with no
        // owner, and the event processing after it, are all that start() does, so they carry the
        // whole start.
        frmSplash& splash = FormInstance<frmSplash>::get();
        splash.showModeless(nullptr);
        // Events posted while the splash was being shown are delivered here, before the caller
        // looks at the windows.
        QCoreApplication::processEvents();
        return splash;
    }

    void typeLogin(const QString& password)
    {
        frmLogin& login = FormInstance<frmLogin>::get();
        // The text is set as it stands, blanks included, and CheckLogin is called directly instead
        // of pressing a key. This is how " vantu " reaches the login with its blanks.
        login.Password->setText(password);
        login.CheckLogin();
    }

    // The door unit on a pseudo-terminal as COM1, the program's real port.
    std::unique_ptr<PtyPair> door()
    {
        // With the test factory cleared, the start opens COM1 as a device, here the
        // pseudo-terminal that linkAs ties to it.
        setCommPortFactoryForTests(nullptr);
        auto line = std::make_unique<PtyPair>();
        // Null makes the caller's QVERIFY(line) fail when the pseudo-terminal cannot be linked as
        // COM1 in the test folder.
        if (!line->linkAs(env->folder(), 1))
            return nullptr;
        return line;
    }

    // The unit sends `count` card reads, one a second by the clock, the first at
    // `first`; each card is 4660 plus its sequence byte. The real timers store
    // each before the next comes.
    bool sendReads(PtyPair& line, const QTime& first, int from, int count)
    {
        for (int i = 0; i < count; ++i) {
            // The test clock moves one second per read on the same day. With first at 03:00:00,
            // the third read (i = 2) is stamped 03:00:02.
            env->clock.current = QDateTime(QDate(2026, 3, 2), first.addSecs(i));
            // Sequences continue after from. A call with from 6 and count 1 sends sequence 7, card
            // 4667, the seventh stored row that theDoorIsReadWhileTheLoginWaits expects.
            const int sequence = from + i + 1;
            // Waiting until tblOnline holds exactly sequence rows stores each read under its own
            // clock time before the clock moves on. This assumes the table held from rows before
            // the call; a failed write or a wait that runs out returns false.
            if (!line.write(cardRead(quint32(4660 + sequence), uint8_t(sequence))) ||
                !runEventLoopUntil([&] { return StoredRows::count(QStringLiteral("tblOnline")) == sequence; }))
                return false;
        }
        return true;
    }

private slots:
    void init()
    {
        // Each test gets a new environment and database, so the stored settings and tables start
        // from what createDatabase writes.
        env = std::make_unique<WindowTestEnvironment>();
        env->createDatabase();
    }

    void cleanup() { env.reset(); }

    void withoutAnAdministratorPasswordTheMainWindowOpensAtOnce_data()
    {
        QTest::addColumn<QString>("admin");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks only") << "   ";
    }

    void withoutAnAdministratorPasswordTheMainWindowOpensAtOnce()
    {
        QFETCH(QString, admin);
        env->writePasswords(admin, QString(), QStringLiteral("medek"));
        start();
        // With no Administrator password there is nothing to ask. The start goes straight to the
        // main window, no login form is made and the splash is gone.
        QVERIFY(FormInstance<frmMain>::exists());
        QVERIFY(!FormInstance<frmLogin>::exists());
        QVERIFY(!SplashLoaded());
        // Both passwords come out as eight blanks, whether the stored one was empty or three
        // blanks.
        QCOMPARE(appState().LoginPassword, QStringLiteral("        "));
        QCOMPARE(appState().SessionPassword, QStringLiteral("        "));
        QVERIFY(appState().StartupDone);
    }

    // Without its database the program says so, naming the file, and ends
    // with a status that is not 0, before anyone logs in.
    void withoutADatabaseTheStartEnds_data()
    {
        // Each row gives a way to damage the database file, the error number the first box must
        // end with in parentheses, and a piece of text the box must contain.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing") << "missing" << 3024 << "Could not find file";
        QTest::newRow("not a database") << "garbage" << 3051 << "file is not a database";
        QTest::newRow("empty") << "empty" << 3051 << "is empty (0 bytes): it holds no database";
        QTest::newRow("a folder") << "folder" << 3051 << "is a folder, not the database file";
        QTest::newRow("columns of another program") << "columns" << 3075 << "Employee_Number";
        QTest::newRow("read-only folder") << "read-only" << 3027 << "cannot be written";
    }

    void withoutADatabaseTheStartEnds()
    {
        QFETCH(QString, damage);
        QFETCH(int, failure);
        QFETCH(QString, says);
        // The environment's database is removed first, so every row starts from no file.
        // QFile::remove fails, and with it the test, if there was none.
        const QString path = env->file(QStringLiteral("GT430.mdb"));
        QVERIFY(QFile::remove(path));
        if (damage == QLatin1String("empty")) {
            QFile file(path);
            // Opening for writing creates the file with zero bytes.
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (damage == QLatin1String("folder")) {
            // A folder with the database's own name takes the place of the file.
            QVERIFY(QDir(env->folder()).mkdir(QStringLiteral("GT430.mdb")));
        } else if (damage == QLatin1String("garbage")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        } else if (damage == QLatin1String("columns")) {
            // A real database whose tblEmployees has other columns, so the report names the
            // missing Employee_Number.
            auto db = Database::create(path, {});
            db->execute(QStringLiteral("CREATE TABLE tblEmployees (Name TEXT, Code TEXT)"));
        } else if (damage == QLatin1String("read-only")) {
            // Anyone may write the file, no one the folder beside it.
            env->createDatabase();
            // The owner bits are copied down to group (shifted 8) and others (shifted 12).
            // ReadOwner|WriteOwner, 0x6000, adds 0x60 and 0x6, that is ReadGroup|WriteGroup and
            // ReadOther|WriteOther.
            const auto everyone = [](QFile::Permissions owner) {
                return owner | QFile::Permissions::fromInt(owner.toInt() >> 8) |
                       QFile::Permissions::fromInt(owner.toInt() >> 12);
            };
            QVERIFY(QFile::setPermissions(path, everyone(QFile::ReadOwner | QFile::WriteOwner)));
            // The folder gets read and search for everyone and write for no one, so only writing
            // beside the file can fail.
            QVERIFY(QFile::setPermissions(env->folder(), everyone(QFile::ReadOwner | QFile::ExeOwner)));
        }
        // Stays 0 if the start returns without ending, which the comparison with NoDatabase then
        // reports.
        int status = 0;
        {
            // Root may write in any folder; there the start runs as an ordinary user.
            std::optional<UnprivilegedThread> user;
            // Only for this row an UnprivilegedThread is made. It lives until the closing brace,
            // so the start runs while it exists; if ok() is false, the test stops.
            if (damage == QLatin1String("read-only"))
                QVERIFY(user.emplace().ok());
            try {
                start();
            } catch (const ProgramEnded& end) {
                status = end.status;
            }
        }
        // The folder's write bit comes back before any check, since a failing QCOMPARE returns at
        // once and would leave the folder unwritable.
        QFile::setPermissions(env->folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(status, ExitStatus::NoDatabase);
        // Two boxes: the report of the failed open, then the notice that the program ends, naming
        // the path.
        QCOMPARE(env->prompts.boxes.size(), 2);
        const QString report = env->prompts.boxes.first().text;
        QVERIFY2(report.startsWith(QStringLiteral("Funcion error#: 2904\r")), qPrintable(report));
        QVERIFY2(report.endsWith(QStringLiteral("(%1)").arg(failure)), qPrintable(report));
        QVERIFY2(report.contains(says), qPrintable(report));
        QCOMPARE(env->prompts.boxes.last().text,
                 QStringLiteral("GT-430 cannot work without its database and ends now:\r") + path);
        QVERIFY(!FormInstance<frmLogin>::exists());
        QVERIFY(!FormInstance<frmMain>::exists());
        // An empty file is not made a new database.
        if (damage == QLatin1String("empty"))
            QCOMPARE(QFileInfo(path).size(), 0);
    }

    // The password file and the dictionary, damaged: the box says what it is
    // and, where the program cannot go on, what to do; the start goes on only
    // without the dictionary (in English).
    void aDamagedFileAtTheStartIsTold_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("boxes");
        // A status of -1 marks a start that goes on: no ProgramEnded is thrown and the caught
        // status keeps its starting value.
        QTest::addColumn<int>("status");
        const QString endsNow = QStringLiteral(
            "GT-430 cannot work without its password file and ends now:\r%1\rRemove the file: the next start makes "
            "a new one with the default passwords.");
        const QString endsNowGerman = QStringLiteral(
            "GT-430 kann ohne seine Kennwortdatei nicht arbeiten und wird jetzt beendet:\r%1\rEntfernen Sie die "
            "Datei: Der nächste Start legt eine neue mit den voreingestellten Kennwörtern an.");
        const int noPasswords = ExitStatus::NoPasswordFile;
        // clang-format off
        QTest::newRow("setting.dat cut short") << "setting.dat" << "cut" << 0 << QStringList{QStringLiteral("Funcion error#: 974\rThe password file is shorter than 48 bytes.(62)"), endsNow} << noPasswords;
        // The German row changes only the second box and the title; the error report itself stays
        // in English.
        QTest::newRow("setting.dat cut short, German") << "setting.dat" << "cut" << 1 << QStringList{QStringLiteral("Funcion error#: 974\rThe password file is shorter than 48 bytes.(62)"), endsNowGerman} << noPasswords;
        QTest::newRow("setting.dat of another program") << "setting.dat" << "garbage" << 0 << QStringList{QStringLiteral("Funcion error#: 974\rRecord 1 of the password file is damaged.(5)"), endsNow} << noPasswords;
        // A dictionary cut short is told in one box and the start goes on. %1 becomes the file's
        // native path in the test.
        QTest::newRow("GT430.mld cut short") << "GT430.mld" << "cut" << 0 << QStringList{QStringLiteral("Funcion error#: 803\rThe dictionary %1 is cut short: its last line is not END(62)")} << -1;
        // clang-format on
    }

    void aDamagedFileAtTheStartIsTold()
    {
        QFETCH(QString, file);
        QFETCH(QString, damage);
        QFETCH(int, language);
        QFETCH(QStringList, boxes);
        QFETCH(int, status);
        // The language is stored in tblIni before the start reads it; 1 selects German for the
        // boxes and their title.
        Database::open(env->file(DatabaseFileName), {})
            ->execute(QStringLiteral("UPDATE tblIni SET Ini_Language = ?"), {language});
        const QString path = env->file(file);
        // Garbage fills the full 48 bytes with 0xFF, so the length passes and record 1 is reported
        // damaged.
        QByteArray bytes = damage == QLatin1String("garbage") ? QByteArray(48, '\xff') : QByteArray();
        if (damage == QLatin1String("cut")) {
            QFile whole(path);
            QVERIFY(!QFileInfo::exists(path) || whole.open(QIODevice::ReadOnly));
            bytes = QFileInfo::exists(path) ? whole.readAll() : QByteArray(48, ' ');
            // A file longer than 48 bytes loses 30, a shorter one 10. A missing file, read as 48
            // blanks, becomes 38 bytes, shorter than the 48 the message asks for.
            bytes.chop(bytes.size() > 48 ? 30 : 10);
        }
        QFile out(path);
        // Truncate drops the old contents, so the file holds exactly bytes, which the last check
        // compares.
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        // Stays -1 when the start goes on, matching the dictionary row.
        int ended = -1;
        try {
            start();
        } catch (const ProgramEnded& end) {
            ended = end.status;
        }
        QCOMPARE(ended, status);
        for (QString& box : boxes)
            box.replace(QStringLiteral("%1"), QDir::toNativeSeparators(path));
        QCOMPARE(env->prompts.texts(), boxes);
        QCOMPARE(env->prompts.boxes.first().title,
                 language == 1 ? QStringLiteral("Warnung") : QStringLiteral("Warning"));
        // Only a start that goes on asks for the password.
        QCOMPARE(FormInstance<frmLogin>::exists(), status < 0);
        // The start leaves the damaged file exactly as it was written, neither repaired nor
        // replaced.
        QCOMPARE(fileBytes(path), bytes);
    }

    void theVersionIsShown()
    {
        frmSplash& splash = start();
        QCOMPARE(splash.lblVer->text(), QStringLiteral("Version 1.0.0"));
        QCOMPARE(splash.lblTitle->text(), QStringLiteral("Access Control GT-430"));
    }

    void theLoginWaitsUnderTheSplash()
    {
        frmSplash& splash = start();
        QVERIFY(FormInstance<frmLogin>::exists());
        QVERIFY(FormInstance<frmLogin>::get().isVisible());
        // While the login waits, the splash stays shown but disabled, and no main window exists
        // yet.
        QVERIFY(!splash.isEnabled());
        QVERIFY(!FormInstance<frmMain>::exists());
    }

    void theAdministratorLogsIn()
    {
        start();
        typeLogin(QStringLiteral(" vantu "));
        QVERIFY(FormInstance<frmMain>::exists());
        QVERIFY(!FormInstance<frmLogin>::exists());
        QVERIFY(!SplashLoaded());
        // " vantu " is kept as "vantu" followed by three blanks: the leading blank goes and the
        // whole is eight characters long.
        QCOMPARE(appState().LoginPassword, QStringLiteral("vantu   "));
        QVERIFY(!FormInstance<frmMain>::get().GuardOnly);
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    void theEngineerCannotLogInAtStartUp()
    {
        start();
        // medek is refused at start-up: one Illegal password box, the field emptied for the next
        // try, and the login still open.
        typeLogin(QStringLiteral("medek"));
        QCOMPARE(env->prompts.boxes.size(), 1);
        QCOMPARE(env->prompts.boxes.first().text, QStringLiteral("Illegal password!"));
        QVERIFY(FormInstance<frmLogin>::exists());
        QVERIFY(FormInstance<frmLogin>::get().Password->text().isEmpty());
        QVERIFY(!FormInstance<frmMain>::exists());
    }

    void theThirdWrongPasswordEndsTheProgram()
    {
        start();
        typeLogin(QStringLiteral("x"));
        typeLogin(QStringLiteral("y"));
        QVERIFY(FormInstance<frmLogin>::exists());
        // The third wrong password throws ProgramEnded out of CheckLogin, and each of the three
        // tries left a box.
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, typeLogin(QStringLiteral("z")));
        QCOMPARE(env->prompts.boxes.size(), 3);
    }

    void theGuardGetsOnlyTheMonitor()
    {
        start();
        typeLogin(QStringLiteral("lopri"));
        QCoreApplication::processEvents();
        frmMain& main = FormInstance<frmMain>::get();
        QVERIFY(main.GuardOnly);
        // Each of the three menus named here is disabled, the main window stays hidden and the
        // monitor alone is shown.
        for (QMenu* menu : {main.mnuShowInfo, main.mnuSetInfo, main.mnuHelpInfo})
            QVERIFY(!menu->menuAction()->isEnabled());
        QVERIFY(!main.isVisible());
        QVERIFY(FormInstance<frmOnline>::exists());
        QVERIFY(FormInstance<frmOnline>::get().isVisible());
        // At the top left of the screen, whole.
        const frmOnline& monitor = FormInstance<frmOnline>::get();
        const QRect area = monitor.screen()->availableGeometry();
        QVERIFY(area.contains(monitor.frameGeometry()));
        QCOMPARE(monitor.frameGeometry().topLeft(), area.topLeft());
    }

    void aGuardPasswordEqualToTheAdministratorsIsNoGuardMode()
    {
        env->writePasswords(QStringLiteral("same"), QStringLiteral("same"), QStringLiteral("medek"));
        start();
        typeLogin(QStringLiteral("same"));
        // When the guard's password equals the Administrator's, typing it gives the full main
        // window and no monitor.
        QVERIFY(!FormInstance<frmMain>::get().GuardOnly);
        QVERIFY(!FormInstance<frmOnline>::exists());
    }

    void closingTheSplashDuringTheLoginEndsTheProgram()
    {
        frmSplash& splash = start();
        // Closing the splash while the login waits ends the program at once, as a thrown
        // ProgramEnded.
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, splash.requestClose());
    }

    void cancellingTheLoginLeavesNoWindow()
    {
        start();
        FormInstance<frmLogin>::get().cmdCancel->click();
        QVERIFY(!FormInstance<frmLogin>::exists());
        QVERIFY(!SplashLoaded());
        QVERIFY(env->noWindowLeft);
        // Cancel leaves 2 as the dialog result in the app state, and the environment sees no
        // window left.
        QCOMPARE(appState().DialogResult, int16_t(2));
    }

    // Nobody comes to the login for a while (a PC that restarted at night):
    // what the door sends meanwhile is stored as it comes, each read with its
    // own time. The login, later, opens the main window (the guard's, the
    // monitor alone), which shows those reads; the start's steps that follow
    // the port's opening come with it, after the login.
    void theDoorIsReadWhileTheLoginWaits_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("the Administrator comes") << "vantu";
        QTest::newRow("the Guard comes") << "lopri";
    }

    void theDoorIsReadWhileTheLoginWaits()
    {
        QFETCH(QString, password);
        // The pseudo-terminal is linked before start(), so the start itself opens it as COM1.
        const auto line = door();
        QVERIFY(line);
        start();
        QVERIFY(FormInstance<frmLogin>::get().isVisible());
        QVERIFY(appState().CommOpened);
        // Six reads, 03:00:00 to 03:00:05 with cards 4661 to 4666, each stored while the login
        // still waits.
        QVERIFY(sendReads(*line, QTime(3, 0, 0), 0, 6));
        QVERIFY(FormInstance<frmLogin>::exists());
        QVERIFY(!FormInstance<frmMain>::exists());
        // The steps that follow the port's opening have not run yet: there is no Pictures folder
        // and no default start time.
        QVERIFY(!QFileInfo::exists(env->file(QStringLiteral("Pictures"))));
        QVERIFY(appState().DefaultStartTime.isEmpty());

        // Somebody comes and types the password.
        QTimer::singleShot(0, this, [password] {
            frmLogin& login = FormInstance<frmLogin>::get();
            QTest::keyClicks(login.Password, password);
            QTest::keyClick(login.Password, Qt::Key_Return);
        });
        QVERIFY(runEventLoopUntil([] { return FormInstance<frmMain>::exists(); }));
        QVERIFY(QFileInfo(env->file(QStringLiteral("Pictures"))).isDir());
        // After the login the deferred steps have run: the Pictures folder exists and the default
        // start time is 08:00.
        QCOMPARE(appState().DefaultStartTime, QStringLiteral("08:00"));
        QVERIFY(sendReads(*line, QTime(7, 30, 0), 6, 1));
        // Card numbers are stored as ten digits with leading zeros, 4661 as 0000004661, each
        // beside the clock time it came at.
        QCOMPARE(StoredRows::rows(QStringLiteral("SELECT Time_CR, CardNum FROM tblOnline ORDER BY rowid")),
                 (QList<QStringList>{{"03:00:00", "0000004661"},
                                     {"03:00:01", "0000004662"},
                                     {"03:00:02", "0000004663"},
                                     {"03:00:03", "0000004664"},
                                     {"03:00:04", "0000004665"},
                                     {"03:00:05", "0000004666"},
                                     {"07:30:00", "0000004667"}}));
        if (password == QLatin1String("lopri")) {
            frmOnline& monitor = FormInstance<frmOnline>::get();
            QVERIFY(monitor.isVisible());
            // The last one as the monitor's own timer takes it.
            QVERIFY(runEventLoopUntil([&] { return monitor.HistoryLines->rowCount() == 7; }));
        }
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    // The stored port that does not open at the start is told once, over the
    // start-up window, before the login; it is tried until it opens, and the
    // main window does not tell it again.
    void aPortMissingAtTheStartIsToldBeforeTheLogin()
    {
        // COM1 is made missing, so opening the port fails at the start.
        env->missingPorts = {1};
        frmSplash& splash = start();
        QCOMPARE(
            env->prompts.texts(),
            QStringList{QStringLiteral(
                "Invalid Port! Please enter to Configuration Setting and fix it.\rCOM 1 is the device /dev/ttyS0.\r"
                "The system's reason: No such file or directory\rThe program keeps trying the port and reads it "
                "as soon as it opens.")});
        QVERIFY(splash.isVisible());
        QVERIFY(FormInstance<frmLogin>::exists());
        typeLogin(QStringLiteral("vantu"));
        QVERIFY(FormInstance<frmMain>::exists());
        QCOMPARE(env->prompts.boxes.size(), 1);
        // Once the port is no longer missing, the program's own retries open it, and no new box
        // comes.
        env->port->missing.clear();
        QVERIFY(runEventLoopUntil([] { return appState().CommOpened; }));
        // The steps that wait for the port follow its late opening and make the Pictures folder.
        QVERIFY(QFileInfo(env->file(QStringLiteral("Pictures"))).isDir());
        QCOMPARE(env->prompts.boxes.size(), 1);
    }

    // The program ends from the login as View > Exit ends it: the settings
    // row is written, and what the door sent is stored, the read the port's
    // reader took and no tick framed yet too; the port and the database close.
    void anEndFromTheLoginKeepsWhatTheDoorSent_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("three wrong passwords") << "passwords";
        QTest::newRow("the start-up window's close box") << "close box";
    }

    void anEndFromTheLoginKeepsWhatTheDoorSent()
    {
        QFETCH(QString, end);
        const auto line = door();
        QVERIFY(line);
        // Ini_Spare is set to 5, so reading 0 at the end shows the settings row was written back
        // on the way out.
        Database::open(env->file(DatabaseFileName), {})->execute(QStringLiteral("UPDATE tblIni SET Ini_Spare = 5"));
        start();
        QVERIFY(sendReads(*line, QTime(3, 0, 0), 0, 2));
        Reception& r = *reception();
        // With the reception timer off, the third read reaches the port's input buffer but is not
        // framed or stored while the login waits.
        r.timer().setEnabled(false);
        env->clock.current = QDateTime(QDate(2026, 3, 2), QTime(3, 0, 2));
        QVERIFY(line->write(cardRead(4663, 3)));
        // Waits until the bytes are in the port's buffer before the program is ended.
        QVERIFY(runEventLoopUntil([&] { return r.link().port().inBufferCount() > 0; }));
        int status = -1;
        try {
            if (end == QLatin1String("passwords")) {
                typeLogin(QStringLiteral("x"));
                typeLogin(QStringLiteral("y"));
                typeLogin(QStringLiteral("z"));
            } else {
                FormInstance<frmSplash>::get().requestClose();
            }
        } catch (const ProgramEnded& ended) {
            status = ended.status;
        }
        // Both ways of ending give status 0.
        QCOMPARE(status, 0);
        QVERIFY(!r.link().isOpen());
        QVERIFY(!appState().Db->isOpen());
        auto db = Database::open(env->file(DatabaseFileName), {});
        // Three rows in each table: the two stored while the login waited, and the one still in
        // the buffer when the program ended.
        QCOMPARE(StoredRows::count(*db, QStringLiteral("tblOnline")), 3);
        QCOMPARE(StoredRows::count(*db, QStringLiteral("ReadCard_Tbl")), 3);
        QCOMPARE(db->openSql(QStringLiteral("SELECT Ini_Spare FROM tblIni")).field(0).variant().toInt(), 0);
    }

    void theLogosBlink()
    {
        frmSplash& splash = start();
        // The timer's handler is called directly instead of waiting for the timer, so each call is
        // exactly one tick.
        splash.TimerStartUp_Timer();
        QCOMPARE(splash.ImgGt43W[0]->picture().toImage(), splash.ImgGt43W[2]->picture().toImage());
        QCOMPARE(splash.Image2[2]->picture().toImage(), splash.Image2[0]->picture().toImage());
        splash.TimerStartUp_Timer();
        QCOMPARE(splash.ImgGt43W[0]->picture().toImage(), splash.ImgGt43W[1]->picture().toImage());
    }
};

// QTEST_MAIN makes the application object and runs every private slot, with init before and
// cleanup after each.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
