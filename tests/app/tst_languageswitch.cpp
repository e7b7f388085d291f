/*
 * Switches the language through the options window and checks which windows change and when. The
 * main window must follow at once; each window already open must keep every text, including those
 * it writes after the switch, until it is unloaded and opened again. `textsOf` collects a window's
 * visible texts into one list, so whole windows can be compared before and after. Modal windows
 * are driven through `env->modalSteps`, whose queued step runs against the form the program opens,
 * and the language prompt is answered from `env->prompts.languageChoices`; both queues must be
 * filled before the call that opens the window.
 */
#include "app/frmMain.h"
#include "app/frmOptions.h"
#include "core/AppState.h"
#include "core/MainDatabase.h"
#include "core/ReportKind.h"
#include "employees/frmEmployees.h"
#include "employees/frmProgramming.h"
#include "link/LinkState.h"
#include "link/OnlineHistoryModel.h"
#include "link/frmOnline.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/PictureBox.h"
#include "reports/events/frmUnautorizedReport.h"
#include "reports/framework/frmEmpReport.h"
#include "tests/support/CodeReads.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/ReportWindows.h"
#include "tests/support/WindowTestEnvironment.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Every text a window shows: its title, captions, tips, tabs, list entries,
// column headers and rows.
QStringList textsOf(const QWidget& window)
{
    // The title comes first, so `value(0)` of the list is the window's title.
    QStringList texts{window.windowTitle()};
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // Every child adds its tooltip, empty ones included, so two lists of the same window line
        // up entry by entry.
        texts << w->toolTip();
        // Only one caption kind is taken per widget; a combo box adds all of its items, not just
        // the current one.
        if (const auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text();
        else if (const auto* frame = qobject_cast<const QGroupBox*>(w))
            texts << frame->title();
        else if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        else if (const auto* combo = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        // Item views are checked apart from the chain above: their model's headers come first,
        // then every cell row by row, as display text.
        const auto* view = qobject_cast<const QAbstractItemView*>(w);
        if (const QAbstractItemModel* model = view ? view->model() : nullptr) {
            for (int c = 0; c < model->columnCount(); ++c)
                texts << model->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c)
                    texts << model->index(r, c).data().toString();
        }
    }
    // Menu entries and toolbar buttons keep their captions in actions, not in the widgets.
    for (const QAction* action : window.findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    return texts;
}

QStringList toolbarTexts(const frmReportWindow& window)
{
    QStringList texts;
    // Buttons 1 to 4 are read; index 0 is not.
    for (int b = 1; b <= 4; ++b)
        texts << window.ToolbarButton[b]->text();
    return texts;
}

}

// The language chosen in the options reaches the main window at once and every
// other window when it is opened again.
class LanguageSwitchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowTestEnvironment> env;

    frmMain& openMain()
    {
        env->logInAsAdministrator();
        frmMain& main = FormInstance<frmMain>::get();
        main.showModeless(nullptr);
        return main;
    }

    // Tools > Options..., Language, the language chosen; `inOptions` looks at
    // the options window while it is still open.
    void switchInTheOptions(frmMain& main, int language, const std::function<void(frmOptions&)>& inOptions)
    {
        // Queued before the click, so the language prompt raised inside the options window finds
        // its answer.
        env->prompts.languageChoices.enqueue(language);
        // `inOptions` is captured by reference; the step runs inside `mnuOpt_Click` below, while
        // this call is still active.
        env->modalSteps.enqueue([&inOptions](Form& form) {
            auto& options = static_cast<frmOptions&>(form);
            options.cmdSetup[1]->click();
            inOptions(options);
            // Closing ends the modal window, so `mnuOpt_Click` returns.
            options.requestClose();
        });
        main.mnuOpt_Click();
        QCOMPARE(appState().LanguageIndex, int16_t(language));
    }

private slots:
    void init()
    {
        env = std::make_unique<WindowTestEnvironment>();
        env->createDatabase();
    }
    void cleanup() { env.reset(); }

    // Every window open at the switch keeps its language whole, the texts it
    // sets later included, until it is opened again; the main window follows at
    // once, and so does every window opened afterwards.
    void theOpenWindowsKeepTheirLanguage()
    {
        frmMain& main = openMain();
        ReportFixture::addEmployee(7, QStringLiteral("John"), QStringLiteral("Smith"));
        // Without a WHERE clause this sets every employee row; the list then shows "Allowed" in
        // the first column.
        Db().execute(QStringLiteral("UPDATE tblEmployees SET SlotNumber = 3, PinProx = 2"));
        // Items 0 to 3 open the four windows fetched below, all before the switch.
        for (int item = 0; item < 4; ++item)
            main.ShowInfo_Click(item);
        frmOnline& monitor = FormInstance<frmOnline>::get();
        frmEmployees& list = FormInstance<frmEmployees>::get();
        frmProgramming& settings = FormInstance<frmProgramming>::get();
        frmEmpReport& filter = FormInstance<frmEmpReport>::get();
        const QList<QWidget*> open{&monitor, &list, &settings, &filter};
        QList<QStringList> before;
        for (const QWidget* window : open)
            before << textsOf(*window);
        QCOMPARE(list.lvwEmployees->topLevelItem(0)->text(0), QStringLiteral("Allowed"));

        QStringList optionsBefore;
        QStringList optionsAfter;
        env->prompts.languageChoices.enqueue(1);
        // The options window is read before and after the Language click, while it is still open.
        env->modalSteps.enqueue([&](Form& form) {
            optionsBefore = textsOf(form);
            static_cast<frmOptions&>(form).cmdSetup[1]->click();
            optionsAfter = textsOf(form);
            form.requestClose();
        });
        main.mnuOpt_Click();
        QCOMPARE(appState().LanguageIndex, int16_t(1));
        // The main window's menu is already German.
        QCOMPARE(main.mnuShowInfo->title(), QStringLiteral("&Ansicht"));
        QCOMPARE(optionsAfter.value(0), QStringLiteral(" Options"));
        // The options window keeps its English texts, title " Options" included, until it closes.
        QCOMPARE(optionsAfter, optionsBefore);
        for (qsizetype w = 0; w < open.size(); ++w)
            QCOMPARE(textsOf(*open.at(w)), before.at(w));

        // What the windows write later comes in their language too.
        list.FillEmployeeList();
        QCOMPARE(list.lvwEmployees->topLevelItem(0)->text(0), QStringLiteral("Allowed"));
        filter.cmdSelectAll_Click();
        QCOMPARE(filter.cmdSelectAll->text(), QStringLiteral("Select All Employees"));
        // A card read and a door status arrive on the port; the monitor adds a history line and
        // the settings window's status label leaves "Unknown".
        env->port->waiting += cardRead(1001, 1) + PacketBuilder::doorStatus(DoorModeSecure, false);
        QVERIFY(runEventLoopUntil(
            [&] { return monitor.HistoryLines->rowCount() == 1 && settings.lblStatus->text() != "Unknown"; }));
        QCOMPARE(settings.lblStatus->text(), QStringLiteral("Secure"));
        // The door picture's tooltip changes on its own schedule, hence a separate wait.
        QVERIFY(runEventLoopUntil([&] { return monitor.ImageDoor->toolTip() == QStringLiteral("Secure"); }));
        QStringList line;
        for (int c = 0; c < monitor.HistoryLines->columnCount(); ++c)
            line << monitor.HistoryLines->index(0, c).data().toString();
        // Columns 0, 2 and 3 of the new history line are still in English.
        QCOMPARE(line.value(0), QStringLiteral("Opened"));
        QCOMPARE(line.value(2), QStringLiteral("Unknown Employee"));
        QCOMPARE(line.value(3), QStringLiteral("In"));

        // Opened again, a window comes in the language chosen.
        list.unloadForm();
        main.ShowInfo_Click(1);
        frmEmployees& again = FormInstance<frmEmployees>::get();
        QCOMPARE(again.windowTitle(), QStringLiteral("Mitarbeiterliste"));
        QCOMPARE(again.lvwEmployees->topLevelItem(0)->text(0), QStringLiteral("Zugelassen"));
        // No message box came up anywhere in the switch.
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    // Save made the report's window and the dialog was cancelled; after the
    // switch, Preview shows that window in the new language, grid and all.
    void aWindowMadeBeforeTheSwitchShowsTheNewLanguage()
    {
        frmMain& main = openMain();
        // A single row for the unauthorized report to show.
        Db().execute(QStringLiteral("INSERT INTO tblOnline (Employee_Number, Date_CR, Time_CR, iIn, iCard, iDoor, "
                                    "iReason, SlotNumber, CardNum) VALUES (-1, '2026-02-27', '07:00:00', 1, 1, 1, 3, "
                                    "0, '1000001')"));
        frmEmpReport& filter = FormInstance<frmEmpReport>::get();
        filter.showModeless(nullptr);
        filter.Option1[ReportKinds::Unauthorized]->click();
        // With the save dialog cancelled, the report window exists but stays hidden.
        env->saveDialogs.answerCancel();
        filter.SaveReport();
        QVERIFY(FormInstance<frmUnautorizedReport>::exists());
        QVERIFY(!FormInstance<frmUnautorizedReport>::get().isVisible());

        // No look at the options window is needed here.
        switchInTheOptions(main, 1, [](frmOptions&) {});
        QString title;
        QStringList toolbar;
        QString firstHeader;
        // Runs inside the preview's modal window and closes it, so `PreviewReport` returns.
        env->modalSteps.enqueue([&](Form& form) {
            auto& report = static_cast<frmReportWindow&>(form);
            title = report.windowTitle();
            toolbar = toolbarTexts(report);
            firstHeader = shownHeaders(report).value(0);
            report.requestClose();
        });
        filter.PreviewReport();
        // The last modal window opened is the unauthorized report.
        QCOMPARE(env->modalWindows.last(), QStringLiteral("frmUnautorizedReport"));
        QCOMPARE(title, QStringLiteral("Bericht über unberechtigten Zutritt"));
        QCOMPARE(toolbar, (QStringList{"Speichern", "Drucken", "Hilfe", "   Schließen   "}));
        // The grid's first header is in German too.
        QCOMPARE(firstHeader, QStringLiteral("Datum"));
    }
};

QTEST_MAIN(LanguageSwitchTest)
#include "tst_languageswitch.moc"
