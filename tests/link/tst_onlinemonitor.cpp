/*
 * Runs the main window, the on-line monitor (frmOnline) and the code capture window (frmCodes)
 * against a fresh database and a fake serial port. Each test puts card reads and door statuses
 * into the port's waiting bytes and then either calls the tick handlers directly or lets the
 * timers run under runEventLoopUntil. It then checks rows in tblOnline, ReadCard_Tbl and
 * DoorStatus_Tbl, the history model's lines and selection, the employee picture, the door panel,
 * closing behaviour and printed output. The environment is rebuilt for every test, and startMain
 * must run before any form is fetched because it opens the database and sets the login.
 */
#include "app/frmMain.h"
#include "core/AppState.h"
#include "core/IniSettings.h"
#include "core/MainDatabase.h"
#include "link/LinkState.h"
#include "link/OnlineHistoryModel.h"
#include "link/PacketBuilder.h"
#include "link/ReceiveDispatcher.h"
#include "link/ReceiveLog.h"
#include "link/frmCodes.h"
#include "link/frmOnline.h"
#include "platform/BusyPointer.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormTimer.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/DateTimeText.h"
#include "platform/translation/BinaryDictionary.h"
#include "tests/support/BoxesLeftUp.h"
#include "tests/support/CodeReads.h"
#include "tests/support/DatabaseFaults.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/HeadingsFit.h"
#include "tests/support/PrintedColumns.h"
#include "tests/support/RecordingPrintBackend.h"
#include "tests/support/WindowTestEnvironment.h"

#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTreeView>
#include <QtTest>

// Each test gets its own WindowTestEnvironment through init and cleanup, so forms, database,
// clock, port and recorded prompts never carry over from one test to the next.
class OnlineMonitorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowTestEnvironment> env;

    // Opens the database, loads settings and sets the login before the main form is created, so
    // the form is built with this login. The guard tests pass "lopri" and expect GuardOnly; every
    // other test uses the default.
    frmMain& startMain(const QString& loginAs = QStringLiteral("vantu"))
    {
        OpenMainDatabase();
        LoadIniSettings();
        // leftJustified pads with spaces without truncating, so "vantu" is stored as "vantu"
        // followed by three spaces, eight characters in all.
        appState().LoginPassword = loginAs.leftJustified(8);
        appState().StartupDone = true;
        return FormInstance<frmMain>::get();
    }

    // The unit sends; the main window's receive tick takes it in.
    void send(const QByteArray& bytes)
    {
        env->port->waiting += bytes;
        // Calls the receive tick directly instead of waiting for the timer, so everything that was
        // fed is framed and recorded before send returns.
        FormInstance<frmMain>::get().ReceiveTimer_Timer();
        // The tick posts its message boxes instead of showing them inside itself. Delivering the
        // posted events here makes those boxes appear in env->prompts before the test checks it.
        QCoreApplication::sendPostedEvents(); // the tick's boxes
    }

    int onlineRows() { return Db().openSql(QStringLiteral("SELECT count(*) FROM tblOnline")).field(0).toInt16(); }

    void storeEvent(const QString& date, const QString& time, int employee)
    {
        // Binds time before date to match the column order Time_CR, Date_CR. The event has fixed
        // In, Card and Opened texts, so only the moment and the employee number vary between rows.
        Db().execute(QStringLiteral("INSERT INTO tblOnline (Time_CR, Date_CR, sIn, sCard, Employee_Number, sDoor, "
                                    "sReason, Employee_Full_Name, SlotNumber, CardNum, iIn, iDoor, iCard) "
                                    "VALUES (?, ?, 'In', 'Card', ?, 'Opened', '', '', 0, '1', 1, 1, 1)"),
                     {time, date, employee});
    }

    QString writePicture(const QString& name, Qt::GlobalColor color)
    {
        // A solid 8x8 image, so shownColor can sample any pixel and get the one colour back.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(color);
        const QString path = env->file(name);
        image.save(path);
        return path;
    }

    static QColor shownColor(const frmOnline& monitor)
    {
        // Samples the middle pixel (4,4) of the shown picture. Any pixel of a solid fill would do,
        // but the middle one keeps clear of any border.
        return monitor.EmpImage->picture().toImage().pixelColor(4, 4);
    }

    static int lines(const frmOnline& monitor) { return monitor.HistoryLines->rowCount(); }

    int rowsOf(const QString& table, const QString& condition, const QVariant& value)
    {
        // Only the value is bound as a parameter; the table name and the condition are pasted into
        // the SQL text, so callers pass fixed literals there.
        return Db()
            .openSql(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ") + condition, {value})
            .field(0)
            .toInt16();
    }

private slots:
    void init()
    {
        env = std::make_unique<WindowTestEnvironment>();
        env->createDatabase();
    }

    void cleanup()
    {
        env.reset();
        // Puts back the default locale that thePrintedTableKeepsItsColumns sets, so later tests
        // format dates and numbers in the C locale again.
        QLocale::setDefault(QLocale::c());
    }

    // From the moment the port opens, its own timer takes every read and door
    // status in and records it with the time of that tick, with no window open.
    void thePortIsReadWhateverWindowIsOpen()
    {
        frmMain& main = startMain();
        QVERIFY(main.ReceiveTimer->isEnabled());
        env->clock.current = QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0));
        env->port->waiting += cardRead(1001, 1) + PacketBuilder::doorStatus(DoorModeBypass, false);
        // The door status goes to DoorStatus_Tbl and not to tblOnline, so one row plus an empty
        // port means both packets were taken in.
        QVERIFY(runEventLoopUntil([this] { return onlineRows() == 1 && env->port->waiting.isEmpty(); }));
        env->clock.current = QDateTime(QDate(2026, 3, 2), QTime(9, 30, 0));
        env->port->waiting += cardRead(1002, 2);
        QVERIFY(runEventLoopUntil([this] { return onlineRows() == 2; }));
        // The stored time is the clock of the tick that took the read in: 09:00:00 for the first
        // read and 09:30:00 for the second.
        QCOMPARE(rowsOf(QStringLiteral("tblOnline"), QStringLiteral("Time_CR = ?"), QStringLiteral("09:00:00")), 1);
        QCOMPARE(rowsOf(QStringLiteral("tblOnline"), QStringLiteral("Time_CR = ?"), QStringLiteral("09:30:00")), 1);
        QCOMPARE(rowsOf(QStringLiteral("DoorStatus_Tbl"), QStringLiteral("Door_time = ?"), QStringLiteral("09:00:00")),
                 1);
        // Windows that come and go change nothing of it.
        FormInstance<frmOnline>::get();
        FormInstance<frmCodes>::get();
        // Creating and unloading the monitor and the capture window must not stop the main
        // window's receive timer.
        FormInstance<frmOnline>::get().unloadForm();
        FormInstance<frmCodes>::get().unloadForm();
        QVERIFY(main.ReceiveTimer->isEnabled());
    }

    void theHistoryHoldsYesterdayAndTodayNewestFirst()
    {
        // With today on 10 March the history holds only 9 and 10 March, so the row from 8 March is
        // left out and three lines remain.
        env->clock.current = QDateTime(QDate(2026, 3, 10), QTime(12, 0));
        startMain();
        storeEvent(QStringLiteral("2026-03-08"), QStringLiteral("09:00:00"), 1);
        storeEvent(QStringLiteral("2026-03-09"), QStringLiteral("17:00:00"), 2);
        storeEvent(QStringLiteral("2026-03-10"), QStringLiteral("08:00:00"), 3);
        storeEvent(QStringLiteral("2026-03-10"), QStringLiteral("11:30:00"), 4);
        frmOnline& monitor = FormInstance<frmOnline>::get();
        QCOMPARE(lines(monitor), 3);
        QList<int> order;
        for (int i = 0; i < 3; ++i)
            order << monitor.HistoryLines->index(i, 0).data(OnlineHistoryModel::TagRole).toInt();
        // By the moment, even where the short date's text would sort "3/9" above "3/10".
        QCOMPARE(order, (QList<int>{4, 3, 2}));
        QCOMPARE(monitor.HistoryLines->lineAt(2).dateTime, QStringLiteral("9 Mar 2026 17:00:00"));
        // The newest line is selected on opening, and its employee (4) is the one shown.
        QCOMPARE(monitor.History->currentIndex().row(), 0);
        QCOMPARE(monitor.ShownEmpNumber, int16_t(4));
    }

    // Opened on a day with no events yet: after each read the newest line
    // stands first, in view and selected.
    void theNewestLineIsInViewAndSelectedAfterEachRead()
    {
        startMain();
        frmOnline& monitor = FormInstance<frmOnline>::get();
        monitor.showModeless(nullptr);
        // The window is only a line or two high, so the check below proves the view scrolls to the
        // top after each new line.
        monitor.resize(Twips::toPixels(9000), Twips::toPixels(2500)); // room for a line or two
        QCOMPARE(lines(monitor), 0);
        const QDate today = env->clock.current.date();
        const QStringList shown{"2 Mar 2026 10:01:00", "2 Mar 2026 10:02:00", "2 Mar 2026 10:03:00",
                                "2 Mar 2026 10:04:00", "2 Mar 2026 10:05:00", "2 Mar 2026 10:06:00"};
        for (int i = 1; i <= 6; ++i) {
            env->clock.current = QDateTime(today, QTime(10, i, 0));
            env->port->waiting += cardRead(quint32(500 + i), uint8_t(i));
            // Both timers run here: the main window's tick records the read and the monitor's own
            // tick adds the line.
            QVERIFY(runEventLoopUntil([&] { return lines(monitor) == i; }));
            QCOMPARE(monitor.HistoryLines->lineAt(0).dateTime, shown.at(i - 1));
            QCOMPARE(monitor.History->currentIndex().row(), 0);
            const QRect first = monitor.History->visualRect(monitor.HistoryLines->index(0, 0));
            // The newest line's top-left corner must lie inside the viewport, which means it is in
            // view and not only selected.
            QVERIFY(monitor.History->viewport()->rect().contains(first.topLeft()));
        }
        // After six reads the first read, 10:01, has moved to the bottom of the list.
        QCOMPARE(monitor.HistoryLines->lineAt(5).dateTime, QStringLiteral("2 Mar 2026 10:01:00"));
    }

    // While another program holds the database the monitor shows every read
    // as it comes; one opened meanwhile shows those that wait too, and their
    // lines stay whole once they are stored.
    void readsThatWaitForTheDatabaseAreShown()
    {
        startMain();
        frmOnline& before = FormInstance<frmOnline>::get();
        before.showModeless(nullptr);
        storeEvent(QStringLiteral("2026-03-02"), QStringLiteral("08:00:00"), 7);
        // While this lock is held, reads cannot be stored and wait in the receive log; the monitor
        // still shows the first one.
        auto other = std::make_unique<OtherProgramHoldsTheDatabase>(appState().DbPath);
        env->clock.current = QDateTime(QDate(2026, 3, 2), QTime(10, 1, 0));
        env->port->waiting += cardRead(501, 1);
        QVERIFY(runEventLoopUntil([&] { return lines(before) == 1; }));
        QCOMPARE(before.HistoryLines->lineAt(0).dateTime, QStringLiteral("2 Mar 2026 10:01:00"));
        // The window is unloaded with one read waiting. The second read arrives with no monitor
        // open, so receiveLog().waiting() rises to 2.
        FormInstance<frmOnline>::unload();
        env->clock.current = QDateTime(QDate(2026, 3, 2), QTime(10, 2, 0));
        env->port->waiting += cardRead(502, 2);
        QVERIFY(runEventLoopUntil([] { return receiveLog().waiting() == 2; }));

        frmOnline& monitor = FormInstance<frmOnline>::get();
        monitor.showModeless(nullptr);
        const auto shownTimes = [&] {
            QStringList times;
            for (int i = 0; i < lines(monitor); ++i)
                times << monitor.HistoryLines->lineAt(i).dateTime;
            return times;
        };
        const QStringList expected{"2 Mar 2026 10:02:00", "2 Mar 2026 10:01:00", "2 Mar 2026 08:00:00"};
        // A monitor opened later lists both waiting reads above the stored 08:00 event, newest
        // first, and selects the top line.
        QCOMPARE(shownTimes(), expected);
        QCOMPARE(monitor.History->currentIndex().row(), 0);
        other.reset();
        // Releasing the lock lets the waiting reads be stored. After that there are three rows,
        // and the lines shown stay exactly the same.
        QVERIFY(runEventLoopUntil([] { return receiveLog().waiting() == 0; }));
        QCOMPARE(onlineRows(), 3);
        QCOMPARE(shownTimes(), expected);
    }

    // A busy door: the list reads the lines it shows, not every event of two days.
    void aBusyDayReadsOnlyTheLinesShown()
    {
        env->clock.current = QDateTime(QDate(2026, 3, 10), QTime(12, 0));
        startMain();
        // 3000 events, one in three on each of the last three days, a second apart.
        Db().execute(
            QStringLiteral("INSERT INTO tblOnline (Time_CR, Date_CR, sIn, sCard, Employee_Number, sDoor, sReason, "
                           "Employee_Full_Name, SlotNumber, CardNum, iIn, iDoor, iCard) "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                           "SELECT printf('%02d:%02d:%02d', 6 + i / 3600, (i / 60) % 60, i % 60), "
                           "CASE i % 3 WHEN 0 THEN '2026-03-08' WHEN 1 THEN '2026-03-09' ELSE '2026-03-10' END, "
                           "'In', 'Card', i, 'Opened', '', '', 0, '1', 1, 1, 1 FROM n"));
        frmOnline& monitor = FormInstance<frmOnline>::get();
        monitor.showModeless(nullptr);
        // grab paints the view, so the model is asked only for the rows that are visible.
        monitor.grab();
        // Only 9 and 10 March count, which is two thirds of 3000, so 2000 lines. Far fewer than
        // 100 are actually read from the database.
        QCOMPARE(lines(monitor), 2000);
        QVERIFY2(monitor.HistoryLines->linesRead() < 100,
                 qPrintable(QString::number(monitor.HistoryLines->linesRead())));
        // The newest row is i = 2999, the last value with i % 3 == 2. Its time is 06:00:00 plus
        // 2999 seconds, which is 06:49:59.
        QCOMPARE(monitor.HistoryLines->index(0, 0).data(OnlineHistoryModel::TagRole).toInt(), 2999);
        QCOMPARE(monitor.HistoryLines->lineAt(0).dateTime, QStringLiteral("10 Mar 2026 06:49:59"));
        // Rows 0 to 999 are the 1000 events of 10 March, ending with i = 2. Row 1000 starts 9
        // March with i = 2998, and row 1999 is i = 1 at 06:00:01.
        QCOMPARE(monitor.HistoryLines->index(999, 0).data(OnlineHistoryModel::TagRole).toInt(), 2);
        QCOMPARE(monitor.HistoryLines->index(1000, 0).data(OnlineHistoryModel::TagRole).toInt(), 2998);
        QCOMPARE(monitor.HistoryLines->lineAt(1999).dateTime, QStringLiteral("9 Mar 2026 06:00:01"));
    }

    // Open over midnight: the day before yesterday leaves the list, the rest stays.
    void theDayBeforeYesterdayLeavesWhenTheDayChanges()
    {
        env->clock.current = QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59));
        startMain();
        storeEvent(QStringLiteral("2026-03-08"), QStringLiteral("09:00:00"), 1);
        storeEvent(QStringLiteral("2026-03-09"), QStringLiteral("08:00:00"), 2);
        storeEvent(QStringLiteral("2026-03-09"), QStringLiteral("17:00:00"), 3);
        storeEvent(QStringLiteral("2026-03-10"), QStringLiteral("08:00:00"), 4);
        storeEvent(QStringLiteral("2026-03-10"), QStringLiteral("23:30:00"), 5);
        frmOnline& monitor = FormInstance<frmOnline>::get();
        monitor.showModeless(nullptr);
        // 8 March is already outside the window, so the four events of 9 and 10 March are listed.
        QCOMPARE(lines(monitor), 4);
        // Crossing midnight makes 10 March the new yesterday. The monitor's timer drops the two
        // lines of 9 March and keeps 5 and 4.
        env->clock.current = QDateTime(QDate(2026, 3, 11), QTime(0, 0, 1));
        QVERIFY(runEventLoopUntil([&] { return lines(monitor) == 2; }));
        QCOMPARE(monitor.HistoryLines->index(0, 0).data(OnlineHistoryModel::TagRole).toInt(), 5);
        QCOMPARE(monitor.HistoryLines->index(1, 0).data(OnlineHistoryModel::TagRole).toInt(), 4);
        env->port->waiting += cardRead(77, 1);
        QVERIFY(runEventLoopUntil([&] { return lines(monitor) == 3; }));
        QCOMPARE(monitor.HistoryLines->lineAt(0).dateTime, QStringLiteral("11 Mar 2026 00:00:01"));
        QCOMPARE(monitor.History->currentIndex().row(), 0);
    }

    void everyReadIsRecordedOnce()
    {
        startMain();
        frmOnline& monitor = FormInstance<frmOnline>::get();
        // Two reads and a door status before the monitor's tick: none is lost.
        send(cardRead(1001, 1) + cardRead(1002, 2) + PacketBuilder::doorStatus(DoorModeSecure, false));
        send(cardRead(1003, 3));
        QCOMPARE(onlineRows(), 3); // recorded by the ticks that took them in
        // The monitor's list stays empty until its own ReadCardTimer tick runs, even though the
        // rows are already stored.
        QCOMPARE(lines(monitor), 0);
        monitor.ReadCardTimer_Timer();
        QCOMPARE(lines(monitor), 3);
        // A second tick with nothing new must not add the same reads again, either as rows or as
        // lines.
        monitor.ReadCardTimer_Timer();
        QCOMPARE(onlineRows(), 3);
        QCOMPARE(lines(monitor), 3);
    }

    // Nobody at the screen: the monitor's own report (a picture that is gone)
    // stays up while a read comes every five ticks. Both timers run as the
    // program runs them, twenty times quicker; the monitor shows every read
    // while its box is up.
    void itsOwnBoxStopsNotTheMonitor()
    {
        // Both timers fire every 10 ms, and a read is offered at most every 50 ms.
        constexpr int TickMs = 10;
        frmMain& main = startMain();
        const QString gone = env->file(QStringLiteral("gone.png"));
        Db().execute(QStringLiteral("INSERT INTO tblEmployees (Employee_Number, Employee_Code, PictureFile) "
                                    "VALUES (5, '0000000005', ?)"),
                     {gone});
        frmOnline& monitor = FormInstance<frmOnline>::get();
        // Message boxes opened from here on stay up until closeBox is called, which models nobody
        // being at the screen.
        BoxesLeftUp boxes(env->prompts, 0);
        setPrompts(&boxes);
        main.ReceiveTimer->setIntervalForTests(TickMs);
        monitor.ReadCardTimer->setIntervalForTests(TickMs);
        QVERIFY(main.ReceiveTimer->isEnabled() && monitor.ReadCardTimer->isEnabled());

        int step = 0;
        int shownWhileUp = -1;
        QEventLoop door;
        QTimer unit;
        unit.setInterval(5 * TickMs);
        // Step 1 sends a read for employee 5, whose picture file is missing, and that opens the
        // one box. Steps 2 to 9 send reads 202 to 209. Step 10 records what is shown and closes
        // the box, and the loop quits at step 15.
        connect(&unit, &QTimer::timeout, &door, [&] {
            // The next read comes once a tick has taken the last, however late the tick under load.
            if (!env->port->waiting.isEmpty())
                return;
            // With the box still up, the monitor's own timer shows the last read when it comes round.
            if (step == 9 && boxes.up == 1 && lines(monitor) < 9)
                return;
            ++step;
            if (step == 1)
                env->port->waiting += cardRead(5, 99);
            else if (step <= 9)
                env->port->waiting += cardRead(quint32(200 + step), uint8_t(step));
            else if (step == 10) {
                // Taken only while the box is up; otherwise -1 makes the later comparison with 9
                // fail.
                shownWhileUp = boxes.up == 1 ? lines(monitor) : -1;
                boxes.closeBox();
            } else if (step > 14)
                door.quit();
        });
        unit.start();
        // A limit of 30 seconds on the whole loop, so a monitor that stalls fails the checks
        // instead of hanging the test.
        QTimer::singleShot(30000, &door, &QEventLoop::quit);
        door.exec();
        unit.stop();
        setPrompts(&env->prompts);

        // The same missing picture appears on each read of employee 5, but only that one read was
        // sent, so one box at most.
        QCOMPARE(boxes.mostUpAtOnce, 1);
        QCOMPARE(env->prompts.texts(),
                 QStringList{QStringLiteral("Funcion error#: 172\rFile not found: %1(53)").arg(gone)});
        QCOMPARE(shownWhileUp, 9);
        QCOMPARE(lines(monitor), 9);
        // Every read reached ReadCard_Tbl as action 0x20, nine in all, including those that came
        // while the box was up.
        QCOMPARE(rowsOf(QStringLiteral("ReadCard_Tbl"), QStringLiteral("Action = ?"), 0x20), 9);
    }

    // An employee's own picture that cannot be found is reported; the event is kept.
    void aMissingPictureIsReported()
    {
        startMain();
        const QString gone = env->file(QStringLiteral("gone.png"));
        Db().execute(QStringLiteral("INSERT INTO tblEmployees (Employee_Number, Employee_Code, PictureFile) "
                                    "VALUES (5, '0000000005', ?)"),
                     {gone});
        frmOnline& monitor = FormInstance<frmOnline>::get();
        send(cardRead(5, 1));
        monitor.ReadCardTimer_Timer();
        // The box is posted during the monitor's tick and shown only after the tick returns, so
        // the prompts are still empty at this point.
        QVERIFY(env->prompts.boxes.isEmpty()); // not inside the tick: once it has returned
        QCoreApplication::sendPostedEvents();
        QCOMPARE(onlineRows(), 1);
        QCOMPARE(env->prompts.boxes.size(), 1);
        QCOMPARE(env->prompts.boxes.first().text,
                 QStringLiteral("Funcion error#: 172\rFile not found: %1(53)").arg(gone));
    }

    void aReadSeenByBothIsRecordedAndCaptured()
    {
        startMain();
        frmOnline& monitor = FormInstance<frmOnline>::get();
        frmCodes& capture = FormInstance<frmCodes>::get();
        capture.show();
        send(cardRead(4242, 7));
        // The capture window unloads itself once it has taken a code. The code is stored
        // zero-padded to ten digits, so 4242 becomes "0000004242".
        capture.ReadTimer_Timer();
        QVERIFY(!FormInstance<frmCodes>::exists());
        QCOMPARE(linkState().CapturedCode.trimmed(), QStringLiteral("0000004242"));
        QVERIFY(linkState().CodeCaptured);
        monitor.ReadCardTimer_Timer();
        QCOMPARE(onlineRows(), 1);
        // The monitor's tick records the same read without clearing CodeCaptured, so both windows
        // get it.
        QVERIFY(linkState().CodeCaptured); // the monitor's recording leaves the capture standing
    }

    void aPictureThatCannotBeLoadedStopsNoEvent()
    {
        startMain();
        // With no own picture and a default that does not exist, the picture is left empty and no
        // box is raised.
        appState().DefaultPictureFile = env->file(QStringLiteral("missing.png"));
        frmOnline& monitor = FormInstance<frmOnline>::get();
        send(cardRead(7, 1));
        monitor.ReadCardTimer_Timer();
        QCOMPARE(onlineRows(), 1);
        QVERIFY(monitor.EmpImage->picture().isNull());
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    void theDoorStatusPanel()
    {
        frmMain& main = startMain();
        frmOnline& monitor = FormInstance<frmOnline>::get();
        // The panel is shown on the first tick even before any door status, while the door mode is
        // still unknown.
        monitor.ReadCardTimer_Timer();
        QVERIFY(monitor.StatusShown);
        QCOMPARE(linkState().DoorMode, DoorModeUnknown); // nothing reported yet
        QVERIFY(monitor.ImageDoor->isVisibleTo(&monitor));

        send(PacketBuilder::doorStatus(DoorModeSecure, true));
        // Another window took the change flag first: the panel still follows the door.
        linkState().DoorStatusChanged = false;
        monitor.ReadCardTimer_Timer();
        QCOMPARE(linkState().DoorMode, DoorModeSecure);
        QVERIFY(monitor.ImgTamper->isVisibleTo(&monitor) && monitor.lblTamper->isVisibleTo(&monitor));
        const QImage secure = monitor.ImageDoor->picture().toImage();

        send(PacketBuilder::doorStatus(DoorModeSecure, false));
        monitor.ReadCardTimer_Timer();
        QVERIFY(!monitor.ImgTamper->isVisibleTo(&monitor));
        // Clearing tamper hides its picture and label but keeps the same door picture.
        QCOMPARE(monitor.ImageDoor->picture().toImage(), secure);

        // The link went silent with tamper last reported: an unknown door shows no tamper.
        send(PacketBuilder::doorStatus(DoorModeSecure, true));
        monitor.ReadCardTimer_Timer();
        QVERIFY(monitor.ImgTamper->isVisibleTo(&monitor));
        // LinkLostTicks + 1 receive ticks with nothing waiting reset the door mode to unknown, and
        // the next monitor tick hides the tamper that was last reported.
        for (int i = 0; i <= LinkLostTicks; ++i)
            main.ReceiveTimer_Timer();
        // The panel's own tick sees the door it shows is no longer the door's.
        monitor.ReadCardTimer_Timer();
        QCOMPARE(linkState().DoorMode, DoorModeUnknown);
        QVERIFY(!monitor.ImgTamper->isVisibleTo(&monitor) && !monitor.lblTamper->isVisibleTo(&monitor));
    }

    void clickingALineShowsItsEmployee()
    {
        startMain();
        const QString own = writePicture(QStringLiteral("ann.png"), Qt::red);
        appState().DefaultPictureFile = writePicture(QStringLiteral("none.png"), Qt::blue);
        Db().execute(QStringLiteral("INSERT INTO tblEmployees (Employee_Number, PictureFile) VALUES (5, ?)"), {own});
        const QDate today = env->clock.current.date();
        storeEvent(DateTimeText::isoDate(today), QStringLiteral("08:00:00"), 5);
        storeEvent(DateTimeText::isoDate(today), QStringLiteral("09:00:00"), -1);
        frmOnline& monitor = FormInstance<frmOnline>::get();
        // Newest first: row 0 is the 09:00 event of employee -1 and row 1 is the 08:00 event of
        // employee 5.
        const QModelIndex unknown = monitor.HistoryLines->index(0, 2);
        const QModelIndex ann = monitor.HistoryLines->index(1, 2);
        monitor.History_ItemClick(ann);
        QCOMPARE(monitor.ShownEmpNumber, int16_t(5));
        QCOMPARE(shownColor(monitor), QColor(Qt::red));
        // An unknown employee shows the default picture. Clicking employee 5 again reloads the red
        // one, so the default does not stay.
        monitor.History_ItemClick(unknown);
        QCOMPARE(monitor.ShownEmpNumber, int16_t(-1));
        QCOMPARE(shownColor(monitor), QColor(Qt::blue));
        monitor.History_ItemClick(ann);
        QCOMPARE(shownColor(monitor), QColor(Qt::red));
    }

    void theListNeverShrinksBelowItsLeast()
    {
        startMain();
        frmOnline& monitor = FormInstance<frmOnline>::get();
        monitor.show();
        // Shrinking the window to 50x50 pixels leaves the list at its least size of 480 twips each
        // way.
        monitor.resize(50, 50);
        QCoreApplication::processEvents();
        QCOMPARE(monitor.History->width(), Twips::toPixels(480));
        QCOMPARE(monitor.History->height(), Twips::toPixels(480));
        // Least column widths in twips for the five columns, converted to pixels as the view
        // applies them.
        const int expected[5] = {40, 48, 48, 28, 30};
        for (int c = 0; c < 5; ++c)
            QCOMPARE(monitor.History->columnWidth(c), Twips::toPixels(expected[c]));
    }

    void inAGuardRunClosingEndsTheProgram_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("exit button") << false;
        QTest::newRow("close box") << true;
    }

    void inAGuardRunClosingEndsTheProgram()
    {
        QFETCH(bool, closeBox);
        // Logging in as "lopri" makes the main window GuardOnly, and the monitor's fourth toolbar
        // button then reads Exit.
        frmMain& main = startMain(QStringLiteral("lopri"));
        QVERIFY(main.GuardOnly);
        frmOnline& monitor = FormInstance<frmOnline>::get();
        QCOMPARE(monitor.ToolbarButton[3]->text(), QStringLiteral("   Exit   "));
        // In a guard run, the close box and the Exit button both end the program by throwing
        // ProgramEnded.
        if (closeBox)
            QVERIFY_THROWS_EXCEPTION(ProgramEnded, monitor.requestClose());
        else
            QVERIFY_THROWS_EXCEPTION(ProgramEnded, monitor.Toolbar1_ButtonClick(3));
    }

    void otherwiseClosingReturnsToTheMainWindow()
    {
        frmMain& main = startMain();
        frmOnline& monitor = FormInstance<frmOnline>::get();
        QCOMPARE(monitor.ToolbarButton[3]->text(), QStringLiteral("   Close   "));
        monitor.Toolbar1_ButtonClick(3);
        // Outside a guard run, the button unloads the monitor and shows the main window again, so
        // the program keeps running.
        QVERIFY(!FormInstance<frmOnline>::exists());
        QVERIFY(main.isVisible());
        QVERIFY(!env->noWindowLeft);
    }

    void printingTheTable()
    {
        startMain();
        frmOnline& monitor = FormInstance<frmOnline>::get();
        // With no lines in the list, PrintHistory returns before any print dialog is shown.
        monitor.PrintHistory(); // nothing to print: no dialog
        QVERIFY(env->printDialogs.flagsShown.isEmpty());

        for (int i = 0; i < 48; ++i)
            send(cardRead(quint32(100 + i), uint8_t(i + 1)));
        // One monitor tick takes all 48 recorded reads into the list at once.
        monitor.ReadCardTimer_Timer();
        QCOMPARE(lines(monitor), 48);

        env->printDialogs.answerCancel();
        monitor.PrintHistory();
        // Cancelling the dialog prints nothing, raises no box and leaves no busy pointer.
        QCOMPARE(env->printDialogs.flagsShown, QList<int>{2368});
        QVERIFY(env->prompts.boxes.isEmpty());
        QVERIFY(!busyPointerShown());

        PrintRecord record;
        env->printDialogs.answerRecording(record);
        monitor.PrintHistory();
        // 48 lines need two pages. Only the second page opens with the "Continue --- " line, and
        // both pages form one document.
        QCOMPARE(record.pages, 2);
        QCOMPARE(record.documentsEnded, 1);
        QVERIFY(record.drawnBesideTheWindow);
        QVERIFY(record.find(QStringLiteral("On-Line Table")));
        QCOMPARE(record.documentName, QStringLiteral("On-Line Table"));
        QVERIFY(record.textsOnPage(2).first().startsWith(QStringLiteral("Continue --- ")));
        QVERIFY(!record.textsOnPage(1).first().startsWith(QStringLiteral("Continue")));
        const PrintRecord::Text* heading = record.find(QStringLiteral("In/Out"));
        QVERIFY(heading && heading->font.bold && heading->font.underline);
        // Headings are bold and underlined, and the In/Out heading stands at x = 3500, the same x
        // as its column's text.
        QCOMPARE(heading->at.x(), 3500.0);
        QVERIFY(!busyPointerShown());
    }

    // "Kommen/Gehen" ran into "Türaktion".
    void thePrintedHeadingsFitTheirColumns_data()
    {
        QTest::addColumn<bool>("german");
        QTest::newRow("English") << false;
        QTest::newRow("German") << true;
    }

    void thePrintedHeadingsFitTheirColumns()
    {
        QFETCH(bool, german);
        startMain();
        // Switches the dictionary to German, whose headings are longer and previously ran into the
        // next column.
        if (german)
            BinaryDict().setLanguage(1);
        frmOnline& monitor = FormInstance<frmOnline>::get();
        send(cardRead(100, 1));
        monitor.ReadCardTimer_Timer();
        PrintRecord record;
        env->printDialogs.answerRecording(record);
        monitor.PrintHistory();
        QCOMPARE(record.documentsEnded, 1);
        // headingsRunningOn lists each heading on page 1 that runs into its neighbour. An empty
        // join means none do.
        QCOMPARE(headingsRunningOn(record, 1).join(QLatin1Char(';')), QString());
    }

    // Each column of a printed line stands under its own heading.
    void aPrintedLineHoldsItsColumns()
    {
        startMain();
        Db().execute(QStringLiteral("INSERT INTO tblEmployees (Employee_Number, First_Name, Last_Name, Employee_Code) "
                                    "VALUES (12, 'Ann', 'Smith', '0000004660')"));
        frmOnline& monitor = FormInstance<frmOnline>::get();
        PacketBuilder::CodeReadFields f;
        f.cardNumber = 4660;
        f.out = true;
        // A secure-mode result prints as "Not opened", and out prints as "Out".
        f.result = PacketBuilder::ResultSecureMode;
        f.sequence = 1;
        send(PacketBuilder::codeRead(f));
        monitor.ReadCardTimer_Timer();
        const QString when = QStringLiteral("2 Mar 2026 09:00:00");
        PrintRecord record;
        env->printDialogs.answerRecording(record);
        monitor.PrintHistory();
        const PrintRecord::Text* date = record.find(when);
        QVERIFY(date);
        QMap<double, QString> line;
        for (const PrintRecord::Text& t : record.onPage(1)) {
            if (t.at.y() == date->at.y())
                line.insert(t.at.x(), t.text);
        }
        // One printed line, keyed by x: date at 600, In/Out at 3500, door action at 4500 and
        // "#number  Last  First" at 6500.
        const QMap<double, QString> expected{{600, when},
                                             {3500, QStringLiteral("Out")},
                                             {4500, QStringLiteral("Not opened")},
                                             {6500, QStringLiteral("#12  Smith  Ann")}};
        QCOMPARE(line, expected);
        // Each column's heading stands at the same x as that column's text.
        for (const auto& [x, heading] :
             {std::pair{600.0, "Date"}, {3500.0, "In/Out"}, {4500.0, "Door Action"}, {6500.0, "Name"}}) {
            const PrintRecord::Text* h = record.find(QString::fromLatin1(heading));
            QVERIFY(h);
            QCOMPARE(h->at.x(), x);
        }
    }

    // The printed table, read back from its PDF: no text runs into the next
    // column or off the sheet, in English and in German, on A4 and on Letter,
    // with the widest day and the longest names; the words of a read print
    // whole ("Kommen" ran into "Geöffnet").
    void thePrintedTableKeepsItsColumns_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<QStringList>("whole");
        const QStringList english{"In", "Out", "Opened", "Not opened"};
        const QStringList german{"Kommt", "Geht", "Geöffnet", "Nicht geöffnet"};
        QTest::newRow("English, A4") << false << QPageSize::A4 << english;
        QTest::newRow("English, Letter") << false << QPageSize::Letter << english;
        QTest::newRow("German, A4") << true << QPageSize::A4 << german;
        QTest::newRow("German, Letter") << true << QPageSize::Letter << german;
    }

    void thePrintedTableKeepsItsColumns()
    {
        QFETCH(bool, german);
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(QStringList, whole);
        QLocale::setDefault(QLocale(german ? QStringLiteral("de_DE") : QStringLiteral("en_US")));
        // 30 December at 23:59:59 gives the widest date text used here.
        env->clock.current = QDateTime(QDate(2025, 12, 30), QTime(23, 59, 59));
        startMain();
        if (german)
            TestEnvironment::useGerman();
        Db().execute(QStringLiteral("INSERT INTO tblEmployees (Employee_Number, First_Name, Last_Name) "
                                    "VALUES (500, 'Anna-Magdalena-Josephine', 'Hohenzollern-Sigmaringen')"));
        // i % 2 + 1 alternates iIn between 1 and 2. Every third row, where i % 3 == 0, gets iDoor
        // 2 and iReason 1, and the others get 1 and 0, so every word listed in whole is printed.
        for (int i = 0; i < 60; ++i)
            Db().execute(QStringLiteral("INSERT INTO tblOnline (Time_CR, Date_CR, Employee_Number, CardNum, iIn, "
                                        "iDoor, iReason, iCard) VALUES ('23:59:59', '2025-12-30', 500, "
                                        "'4294967295', ?, ?, ?, 1)"),
                         {i % 2 + 1, i % 3 == 0 ? 2 : 1, i % 3 == 0 ? 1 : 0});
        frmOnline& monitor = FormInstance<frmOnline>::get();
        QCOMPARE(lines(monitor), 60);
        const QString path = env->file(QStringLiteral("table.pdf"));
        env->printDialogs.answerPdf(path, sheetOf(paper));
        monitor.PrintHistory();
        // Reads the PDF back through pdftotext. If the tool is missing, the test is skipped
        // instead of failing.
        const auto sheets = pdfSheets(path);
        if (!sheets)
            QSKIP("pdftotext is not installed");
        // 60 lines with the longest names fill two sheets on both A4 and Letter.
        QCOMPARE(sheets->sizes.size(), 2);
        const QStringList headings = translated({"Date", "In/Out", "Door Action", "Name"});
        QCOMPARE(textsOutOfPlace(*sheets, headings).join(QLatin1Char('\n')), QString());
        QCOMPARE(phrasesMissing(*sheets, whole).join(QLatin1Char('\n')), QString());
    }
};

// QTEST_MAIN builds a full application object, which these widget tests need, unlike the GUI-less
// framing test.
QTEST_MAIN(OnlineMonitorTest)
#include "tst_onlinemonitor.moc"
