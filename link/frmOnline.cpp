/*
 * Runs the on-line monitor window: a list of today's and yesterday's door events, the picture of
 * the employee on the selected line, a door status panel and a clock in the status bar. Form_Load
 * fills the list from the history model, opens a subscription to code reads and adds reads still
 * waiting in the receive log. It then starts the 200 ms ReadCardTimer, which drains the
 * subscription into the list and redraws the door panel whenever the link state differs from what
 * was last drawn. Printing works from a snapshot of the list. In a guard-only run, closing the
 * window ends the program.
 */
#include "link/frmOnline.h"

#include "core/AppState.h"
#include "core/HeldReports.h"
#include "core/LoginRules.h"
#include "core/MainDatabase.h"
#include "core/MainWindowService.h"
#include "core/Messages.h"
#include "core/PrintBesideTheWindow.h"
#include "core/PrintGuard.h"
#include "core/PrintHelpers.h"
#include "core/Printout.h"
#include "link/LinkState.h"
#include "link/OnlineHistoryModel.h"
#include "link/ReceiveLog.h"
#include "platform/BusyPointer.h"
#include "platform/Clock.h"
#include "platform/ProgramEnd.h"
#include "platform/forms/CommandKeys.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormTimer.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ToolbarButtons.h"
#include "platform/forms/Twips.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/Printer.h"
#include "platform/text/DateTimeText.h"
#include "platform/text/VbText.h"
#include "platform/translation/BinaryDictionary.h"
#include "platform/widgets/FormTranslator.h"
#include "platform/widgets/HelpKey.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

namespace {

// Each column's share of the list width, in hundredths. The shares sum to 97, leaving a little of
// the width unused.
const int columnUnits[5] = {20, 24, 24, 14, 15};

}

// The toolbar buttons are numbered from 1 in the order given: Toolbar1_ButtonClick maps 1 to
// print, 2 to help and 3 to close, and ToolbarButton[3] is the close button.
frmOnline::frmOnline()
{
    setWindowTitle(QStringLiteral("On-Line"));
    Toolbar1 = makeToolbar(this, ToolbarButton,
                           {{"Print", "Print Online table", ":/pictures/print.svg", "Ctrl+P"},
                            {"Help", "Show Help", ":/pictures/help.svg", "F1"},
                            {"   Close   ", "Close Form", ":/pictures/close.svg", "Esc"}},
                           [this](int b) { Toolbar1_ButtonClick(b); });

    History = new QTreeView(this);
    HistoryLines = new OnlineHistoryModel(this);
    HistoryLines->setIcons(style()->standardIcon(QStyle::SP_DialogApplyButton),
                           style()->standardIcon(QStyle::SP_DialogCancelButton));
    History->setModel(HistoryLines);
    History->setRootIsDecorated(false);
    History->setItemsExpandable(false);
    History->setUniformRowHeights(true);
    History->setSelectionMode(QAbstractItemView::SingleSelection);
    History->setSelectionBehavior(QAbstractItemView::SelectRows);
    History->setAllColumnsShowFocus(true);
    // The lines always stand newest first, by the moment of the event.
    History->header()->setSortIndicator(1, Qt::DescendingOrder);
    History->header()->setSortIndicatorShown(true);
    // The sort indicator is shown only; with clicks turned off, the user cannot change the order.
    History->header()->setSectionsClickable(false);
    connect(History, &QTreeView::clicked, this, [this](const QModelIndex& index) { History_ItemClick(index); });

    EmpImage = new PictureBox(this);
    FrameDoors = new QGroupBox(QStringLiteral("Door Status"), this);
    lblDoorDescription = new QLabel(QStringLiteral("Door #1 - "), FrameDoors);
    ImageDoor = new PictureBox(FrameDoors);
    ImageDoor->setVisible(false);
    ImgTamper = new PictureBox(QStringLiteral(":/pictures/tamper-on.svg"), FrameDoors);
    ImgTamper->setVisible(false);
    lblTamper = new QLabel(QStringLiteral("Tamper"), FrameDoors);
    lblTamper->setVisible(false);

    StatusBar2 = new QStatusBar(this);
    StatusBar2->setSizeGripEnabled(false);
    statusDate = new QLabel(StatusBar2);
    statusTime = new QLabel(StatusBar2);
    // Both panels get the same fixed width of 2540 twips.
    for (QLabel* panel : {statusDate, statusTime}) {
        panel->setFixedWidth(Twips::toPixels(2540));
        StatusBar2->addWidget(panel);
    }
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, [this] { refreshClock(); });

    // The timer is created disabled here; Form_Load enables it only after the list and the
    // subscription are ready.
    ReadCardTimer = new FormTimer(
        200, [this] { ReadCardTimer_Timer(); }, this);
    resize(Twips::toPixels(15000), Twips::toPixels(9000));
}

frmOnline::~frmOnline() = default;

// A PathNotFound error during loading is swallowed without a box, and any other error is reported
// under 156. In both cases the rest still runs: the subscription, the layout, the clock and the
// timer.
void frmOnline::Form_Load()
{
    ShownEmpNumber = 0;
    enterProcedure(156);
    try {
        BusyPointer busy;
        InitHistoryColumns();
        SetColumnWidths();
        FormTranslator(BinaryDict()).TranslateForm(this);
        StatusShown = false;
        LoadHistory();
        // Every read handed over from now on comes to the list; none runs while the window loads.
        m_reads = std::make_unique<CodeReadSubscription>();
        AddWaitingReads();
        if (IsGuardOnlyRun()) {
            const QString exit = Translate(QStringLiteral("   Exit   "));
            ToolbarButton[3]->setText(exit);
            // Closing the guard's monitor ends the program: no key does it by chance.
            setCancelCommand(nullptr);
            CommandKeys::showInTip(ToolbarButton[3], QKeySequence());
            CommandKeys::setTip(ToolbarButton[3], exit);
        }
        InitCurrentEmp();
    } catch (const AppError& error) {
        if (error.number() != Err::PathNotFound)
            ReportError(156, error);
    }
    // If loading failed before the subscription was made, it is made here so the timer still
    // receives reads after a failed load.
    if (!m_reads)
        m_reads = std::make_unique<CodeReadSubscription>();
    ResizeControls();
    refreshClock();
    m_clock->start();
    ReadCardTimer->setEnabled(true);
}

void frmOnline::InitHistoryColumns()
{
    guarded(174, [this] {
        HistoryLines->setHeaders({Translate(QStringLiteral("Door Action")), Translate(QStringLiteral("Date & Time")),
                                  Translate(QStringLiteral("Name")), Translate(QStringLiteral("In/Out")),
                                  Translate(QStringLiteral("Remark"))});
        History->header()->setStretchLastSection(false);
        History->header()->setMinimumSectionSize(1);
    });
}

void frmOnline::SetColumnWidths()
{
    guarded(517, [this] {
        const auto unit =
            static_cast<int16_t>(static_cast<int16_t>(std::lround(Twips::fromPixels(History->width()) - 240)) / 100);
        for (int c = 0; c < 5; ++c)
            History->setColumnWidth(c, Twips::toPixels(static_cast<int16_t>(unit * columnUnits[c])));
    });
}

void frmOnline::ResizeControls()
{
    // The toolbar is at least 900 twips tall, but the list and the picture start at a fixed 960
    // whatever its height.
    const double toolbarHeight = std::max(Twips::fromPixels(Toolbar1->sizeHint().height()), 900.0);
    Toolbar1->setGeometry(0, 0, width(), Twips::toPixels(toolbarHeight));
    const double innerWidth = Twips::fromPixels(width());
    const double innerHeight = Twips::fromPixels(height());
    const double statusHeight = 375;
    // The list starts at x 2520 and fills to the right edge and down to the status bar, and it
    // never becomes smaller than 480 twips either way. A 15000 by 9000 twips window gives a list
    // 12240 wide and 7515 tall.
    const double listWidth = std::max(innerWidth - 2520 - 240, 480.0);
    const double listHeight = std::max(innerHeight - 960 - statusHeight - 150, 480.0);
    Twips::place(History, 2520, 960, listWidth, listHeight);
    Twips::place(EmpImage, 360, 960, 1815, 2160);
    Twips::place(FrameDoors, 360, 3480, 1815, 1275);
    // Inside the door frame: the caption and the door's picture above, the tamper sign below.
    Twips::place(lblDoorDescription, 90, 300, 950, 260);
    Twips::place(ImageDoor, 1080, 220, 640, 640);
    Twips::place(ImgTamper, 90, 880, 330, 330);
    Twips::place(lblTamper, 480, 920, 1250, 260);
    StatusBar2->setGeometry(0, height() - Twips::toPixels(statusHeight), width(), Twips::toPixels(statusHeight));
}

void frmOnline::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // Layout comes first because the column widths are computed from the list width that it has
    // just set.
    ResizeControls();
    SetColumnWidths();
}

void frmOnline::refreshClock()
{
    const QDateTime now = programClock().now();
    statusDate->setText(DateTimeText::shortDate(now.date()));
    statusTime->setText(DateTimeText::longTime(now.time()));
}

void frmOnline::LoadHistory()
{
    guarded(160, [this] {
        // The model loads the lines around the program clock's date; a first line, if there is
        // one, is selected.
        HistoryLines->load(programClock().now().date());
        if (HistoryLines->rowCount() == 0)
            return;
        selectFirstLine();
    });
}

void frmOnline::AddWaitingReads()
{
    // Reads the database has not taken yet are not in the history it gave.
    const QDate yesterday = HistoryLines->today().addDays(-1);
    bool added = false;
    for (const CodeRead& read : receiveLog().waitingReads()) {
        if (!read.Event || read.Packet.Received.date() < yesterday)
            continue;
        HistoryLines->addRecorded(*read.Event);
        added = true;
    }
    if (added)
        selectFirstLine();
}

bool frmOnline::AddHistoryItem(const RecordedEvent& event)
{
    // The line was written in the language of its moment; the window keeps its own.
    RecordedEvent shown = event;
    {
        const WindowLanguage own(this);
        const BinaryDictionary& dict = BinaryDict();
        for (QString* text : {&shown.line.doorAction, &shown.line.inOut, &shown.line.remark})
            *text = dict.retranslated(*text);
        if (shown.line.employeeNumber < 0)
            shown.line.name = dict.retranslated(shown.line.name);
    }
    HistoryLines->addRecorded(shown);
    // The newest line's employee becomes the one shown, and the return value tells whether its
    // picture loaded.
    ShownEmpNumber = shown.line.employeeNumber;
    return showPicture(shown.line.pictureFile);
}

bool frmOnline::showPicture(const QString& path)
{
    // A picture that cannot be loaded leaves the box empty.
    return EmpImage->loadPicture(VbText::trim(path).isEmpty() ? appState().DefaultPictureFile : VbText::trim(path));
}

void frmOnline::selectFirstLine()
{
    if (HistoryLines->rowCount() == 0)
        return;
    const QModelIndex first = HistoryLines->index(0, 0);
    History->scrollTo(first);
    History->setCurrentIndex(first);
}

void frmOnline::InitCurrentEmp()
{
    guarded(158, [this] {
        if (HistoryLines->rowCount() == 0)
            return;
        // The selected row is used, or row 0 if nothing is selected. An employee number of 0 or
        // below, no database row, or an empty PictureFile all lead to the default picture.
        const int selected = History->currentIndex().isValid() ? History->currentIndex().row() : 0;
        ShownEmpNumber = HistoryLines->lineAt(selected).employeeNumber;
        if (ShownEmpNumber <= 0) {
            EmpImage->loadPicture(appState().DefaultPictureFile);
            return;
        }
        const auto holder = Db().firstRow(
            QStringLiteral("SELECT PictureFile FROM tblEmployees WHERE Employee_Number = ?"), {ShownEmpNumber});
        const QString path = holder ? VbText::trim(FieldValue(holder->value(0)).textOrEmpty()) : QString();
        EmpImage->loadPicture(path.isEmpty() ? appState().DefaultPictureFile : path);
    });
}

void frmOnline::History_ItemClick(const QModelIndex& index)
{
    guarded(163, [this, index] {
        if (HistoryLines->rowCount() == 0)
            return;
        if (index.isValid())
            History->setCurrentIndex(index);
        const int selected = History->currentIndex().isValid() ? History->currentIndex().row() : 0;
        // InitCurrentEmp reads the same row again from the current index, so this assignment and
        // the one inside it agree.
        ShownEmpNumber = HistoryLines->lineAt(selected).employeeNumber;
        InitCurrentEmp();
    });
}

void frmOnline::UpdateStatus()
{
    guarded(173, [this] {
        LinkState& link = linkState();
        ImageDoor->setVisible(true);
        // An out-of-range mode is first turned into Unknown through SetDoorMode, because the
        // pictures array below is indexed by the mode itself.
        if (link.DoorMode < DoorModeNormal || link.DoorMode > DoorModeBypass)
            SetDoorMode(DoorModeUnknown);
        StatusShown = true;
        const char* pictures[5] = {nullptr, ":/pictures/door-normal.svg", ":/pictures/door-secure.svg",
                                   ":/pictures/door-bypass.svg", ":/pictures/door-unknown.svg"};
        ImageDoor->loadPicture(QString::fromLatin1(pictures[link.DoorMode]));
        const WindowLanguage own(this);
        ImageDoor->setToolTip(Translate(QString::fromLatin1(link.DoorMode == DoorModeNormal   ? "Normal"
                                                            : link.DoorMode == DoorModeSecure ? "Secure"
                                                            : link.DoorMode == DoorModeBypass ? "Bypass"
                                                                                              : "Unknown")));
        // A door whose state is not known has no tamper state either.
        const bool tamper = link.TamperFlag && link.DoorMode != DoorModeUnknown;
        ImgTamper->setVisible(tamper);
        lblTamper->setVisible(tamper);
        // What was drawn is recorded here so that each timer tick can compare the link state
        // against it.
        m_shownMode = link.DoorMode;
        m_shownTamper = link.TamperFlag ? 1 : 0;
        link.DoorStatusChanged = false;
    });
}

void frmOnline::ReadCardTimer_Timer()
{
    {
        // A box of this tick waits until the lines are in; the reception goes on behind it.
        ReportHold hold;
        guarded(167, [this] {
            // Past midnight the day before yesterday leaves the list.
            HistoryLines->setToday(programClock().now().date());
            if (m_reads && m_reads->pending()) {
                bool added = false;
                for (const CodeRead& read : m_reads->takeAll()) {
                    if (!read.Event)
                        continue;
                    added = true;
                    const EventLine& line = read.Event->line;
                    // A missing picture is reported only when the line names its own picture; a
                    // failure of the default picture goes unreported.
                    if (!AddHistoryItem(*read.Event) && line.ownPicture)
                        ReportError(172, AppError(Err::FileNotFound,
                                                  QStringLiteral("File not found: %1").arg(line.pictureFile)));
                }
                // The newest line, first, is in view and selected after every read.
                if (added)
                    selectFirstLine();
            }
            const LinkState& link = linkState();
            // This panel redraws whenever the door differs from what it shows,
            // whichever window saw the status packet first.
            if (!StatusShown || link.DoorMode != m_shownMode || (link.TamperFlag ? 1 : 0) != m_shownTamper)
                UpdateStatus();
        });
    }
    ShowHeldReports();
}

void frmOnline::Toolbar1_ButtonClick(int button)
{
    switch (button) {
    case 1: PrintHistory(); break;
    case 2: HelpKey::press(this); break;
    case 3: CloseOnline(); break;
    default: break;
    }
}

void frmOnline::PrintHistory()
{
    guardedPrinting(154, [this] {
        if (HistoryLines->rowCount() == 0)
            return;
        // An empty list returns before the printer dialog opens. The snapshot is taken after a
        // printer has been chosen.
        showBusyPointer();
        const ChosenPrinter printer = ShowPrinter(PrinterDialogFlags);
        // The list goes on taking the door's reads while its lines are printed.
        const OnlineHistoryModel::Snapshot lines = HistoryLines->snapshot();
        PrintBesideTheWindow(printer, [&lines](Printer& on) { PrintOnlineTable(on, lines); });
    });
}

void frmOnline::PrintOnlineTable(Printer& printer, const OnlineHistoryModel::Snapshot& lines)
{
    guarded(152, [&] {
        const QString printedAt = PrintedAtText(programClock().now());
        const QString title = Translate(QStringLiteral("On-Line Table"));
        PrintoutLayout layout;
        layout.footerX = 600;
        printer.setDocumentName(title);
        Printout printout(
            printer, [&](bool continued) { PrintOnlinePage(printer, 600, 100, title, printedAt, continued); }, layout);
        printer.setFontSize(12);
        for (int i = 0; i < lines.size(); ++i) {
            const EventLine line = lines.lineAt(i);
            printout.bodyLine([&] {
                // The x positions match the headings in PrintOnlinePage; the Remark column is not
                // printed.
                PrintRow(printer,
                         {{600, line.dateTime}, {3500, line.inOut}, {4500, line.doorAction}, {6500, line.name}});
            });
        }
        printout.finish();
    });
}

void frmOnline::PrintOnlinePage(Printer& printer, int16_t X, int16_t Y, const QString& Title, const QString& PrintedAt,
                                bool Continued)
{
    guarded(153, [&] {
        // The continuation mark appears only on pages after the first.
        PrintHeaderStart(printer, X, Y, Continued ? ContinuationMark() : QString(), PrintedAt);
        printer.setFontUnderline(true);
        printer.setFontSize(12);
        printer.setFontBold(true);
        PrintCentredLine(printer, Title);
        printer.printLine();
        printer.setCurrentX(X);
        printer.setFontUnderline(false);
        const std::pair<int, const char*> headings[4] = {
            {600, "Date"}, {3500, "In/Out"}, {4500, "Door Action"}, {6500, "Name"}};
        for (const auto& [left, heading] : headings) {
            printer.setCurrentX(left);
            PrintColumnHeading(printer, Translate(QString::fromLatin1(heading)), QString());
        }
        printer.printLine();
        // Two line feeds leave a blank line between the headings and the first row.
        printer.printLine();
    });
}

void frmOnline::CloseOnline()
{
    guarded(151, [this] {
        // The form is unloaded first; a guard-only run then ends the program from here.
        unloadForm();
        // A guard's run has nothing behind the monitor: it ends here, without saving the settings.
        if (IsGuardOnlyRun())
            endProgram();
    });
}

bool frmOnline::Form_QueryUnload(int mode)
{
    // True is returned whatever happens inside, so closing is never cancelled. In guard mode,
    // closing by the close box also closes the database and ends the program, while any other way
    // of closing in guard mode does nothing more. Outside guard mode the main window is shown
    // again.
    guarded(161, [mode] {
        MainWindowService* main = mainWindow();
        const bool guardMode = main && main->guardOnly();
        if (guardMode && mode == CloseBox) {
            CloseMainDatabase();
            endProgram();
        }
        if (!guardMode && main)
            main->showMainWindow();
    });
    return true;
}

void frmOnline::Form_Unload()
{
    guarded(162, [this] {
        // The timer and clock stop and the subscription is dropped, so no reads collect while the
        // window is gone. StatusShown is reset so that the next load redraws the door panel.
        ReadCardTimer->setEnabled(false);
        m_clock->stop();
        m_reads.reset();
        StatusShown = false;
        RefreshMainToolbar();
    });
}
