/*
 * This is a report's preview window, which can also save the report to a text file or print it.
 * Each action first checks the report's required default settings (mayRun). It then fills the
 * report's work table beside the window's thread; save and print skip that fill when the preview
 * is already showing. Next it checks that the relevant query has rows, and only then shows the
 * grid, writes the file or prints. The filter window sets the filters before any action. During a
 * fill or a write, WindowFillShow drives the filter window's animation and this window's enabled
 * state, and StopOnClose turns a close of either window into a stop request.
 */
#include "reports/framework/frmReportWindow.h"

#include "core/AppState.h"
#include "core/BesideTheWindow.h"
#include "core/Messages.h"
#include "core/PrintBesideTheWindow.h"
#include "core/PrintGuard.h"
#include "core/WaitSeconds.h"
#include "employees/frmProgramming.h"
#include "platform/BackgroundTask.h"
#include "platform/BusyPointer.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/WindowThread.h"
#include "platform/db/DeferredCheckpoint.h"
#include "platform/files/SaveFileDialogs.h"
#include "platform/forms/AnimationBox.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Placement.h"
#include "platform/forms/TimeBox.h"
#include "platform/forms/ToolbarButtons.h"
#include "platform/forms/Twips.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/text/DateTimeText.h"
#include "platform/translation/BinaryDictionary.h"
#include "platform/widgets/FormTranslator.h"
#include "platform/widgets/HelpKey.h"
#include "reports/framework/FillShow.h"
#include "reports/framework/ReportMayRun.h"
#include "reports/framework/frmEmpReport.h"
#include "reports/framework/widgets/PreviewGridFit.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The window's width in twips (6.25 inches), used as the opening size and as the floor for
// widenToColumns.
constexpr double DesignWidth = 9000;

// The rows of a report's preview; a stored day shows in the short date form.
class ReportGridModel final : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant value = QSqlQueryModel::data(index, role);
        // Every text value on display goes through shortDateOfStored; other types and roles come
        // back as the query gave them.
        if (role == Qt::DisplayRole && value.typeId() == QMetaType::QString)
            return DateTimeText::shortDateOfStored(value.toString());
        return value;
    }
};

// The filter window's animation plays while the work table fills, and the
// report window takes no clicks. The fill runs beside the window's thread:
// what the windows show changes on their thread, while the pause that ends a
// fill passes on the fill's, which folds the pages it wrote into the file
// meanwhile.
class WindowFillShow final : public FillShow {
public:
    explicit WindowFillShow(QWidget& window) : m_window(&window) {}

    void start() override
    {
        // The change runs at once on the window's thread, or is posted there from the fill's
        // thread; a filter window that is gone is skipped.
        onWindowThread([window = m_window] {
            if (frmEmpReport* filter = FormInstance<frmEmpReport>::find()) {
                filter->anmAVI->setVisible(true);
                filter->anmAVI->open(ProgramFolder::path() + QStringLiteral("/findfile.avi"));
                filter->anmAVI->play();
            }
            if (window)
                window->setEnabled(false);
        });
    }

    void end(bool pause) override
    {
        if (pause) {
            // The fold and the wait happen on the calling thread before the windows change back;
            // an end without the pause re-enables at once.
            DeferredCheckpoint::foldLog(Db());
            WaitSeconds(2);
        }
        onWindowThread([window = m_window] {
            if (window)
                window->setEnabled(true);
            if (frmEmpReport* filter = FormInstance<frmEmpReport>::find()) {
                filter->anmAVI->stop();
                filter->anmAVI->setVisible(false);
            }
        });
    }

private:
    static void onWindowThread(std::function<void()> change)
    {
        // The leading :: reaches the free function, which this static member of the same name
        // would otherwise hide.
        if (::onWindowThread())
            change();
        else
            postToWindowThread(qApp, std::move(change));
    }

    // The pointer is null once the window is deleted, so a change posted before that leaves it
    // alone.
    QPointer<QWidget> m_window;
};

// While it lives, closing the report window or the filter window asks the
// work beside the window to stop; the close itself waits until the work has
// ended.
class StopOnClose {
public:
    // Both connections use the report window as their context, so they end with it as well. The
    // filter window is watched only when it exists and is a different window.
    explicit StopOnClose(Form& window) : m_hold(window)
    {
        const auto ask = [this] { stop.request(); };
        m_closes << QObject::connect(&window, &Form::unloadAsked, &window, ask);
        if (frmEmpReport* filter = FormInstance<frmEmpReport>::find(); filter && filter != &window)
            m_closes << QObject::connect(filter, &Form::unloadAsked, &window, ask);
    }
    // The connections are cut before stop is destroyed, since the lambdas reach it through this.
    ~StopOnClose()
    {
        for (const QMetaObject::Connection& close : std::as_const(m_closes))
            QObject::disconnect(close);
    }
    StopOnClose(const StopOnClose&) = delete;
    StopOnClose& operator=(const StopOnClose&) = delete;

    BackgroundTask::StopRequest stop;

private:
    Form::Hold m_hold;
    QList<QMetaObject::Connection> m_closes;
};

}

frmReportWindow::frmReportWindow(std::unique_ptr<Report> report, ProcedureNumbers numbers, int noticeButtons)
    : m_report(std::move(report)), m_numbers(numbers), m_noticeButtons(noticeButtons)
{
    Toolbar1 = makeToolbar(this, ToolbarButton,
                           {{"Save", "Save report at file", ":/pictures/save.svg", "Ctrl+S"},
                            {"Print", "Print report", ":/pictures/print.svg", "Ctrl+P"},
                            {"Help", "Shoe help", ":/pictures/help.svg", "F1"},
                            {"   Close   ", "Close form", ":/pictures/close.svg", "Esc"}},
                           [this](int b) { Toolbar1_ButtonClick(b); });
    // The grid stays empty until preview gives the model a query.
    m_model = new ReportGridModel(this);
    MSFlexGrid1 = new QTableView(this);
    MSFlexGrid1->setModel(m_model);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->verticalHeader()->setVisible(false);
    // One line a row: the columns are fitted to the values on the screen.
    MSFlexGrid1->setWordWrap(false);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(MSFlexGrid1->fontMetrics().height() + 6);
    // Sections may shrink to 1 pixel, so the least widths that InitGrid hands the fit helper are
    // the real lower bound.
    MSFlexGrid1->horizontalHeader()->setMinimumSectionSize(1);
    m_fit = new PreviewGridFit(*MSFlexGrid1);
    lblMatchLines = new QLabel(QStringLiteral("(*) Incompleted Data"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Toolbar1);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(lblMatchLines);
    // The window opens at 9000 by 6600 twips; widenToColumns may widen it before the first show.
    resize(Twips::toPixels(DesignWidth), Twips::toPixels(6600));
}

frmReportWindow::~frmReportWindow() = default;

void frmReportWindow::Form_Load()
{
    FormTranslator(BinaryDict()).TranslateForm(this);
}

// When the report kind needs a default start time or work hours that are unset, the user is told
// and the action does not run. The programming window then opens with the missing setting's field
// focused. A preview whose problem has previewWarns gets a warning; every other case gets a
// notice.
bool frmReportWindow::mayRun(Operation operation)
{
    const std::optional<MissingDefault> missing =
        missingDefault(m_report->kind(), appState().DefaultStartTime, appState().DefaultWorkHours);
    if (!missing)
        return true;
    const QString text = Translate(missing->message);
    if (missing->previewWarns && operation == Operation::Preview)
        ShowWarning(text);
    else
        ShowNotice(text);
    frmProgramming& settings = FormInstance<frmProgramming>::get();
    settings.showModeless(opener());
    QWidget* field = settings.cmbHours[0];
    if (missing->setting == MissingDefault::Setting::StartTime)
        field = settings.txtTime[0];
    settings.FocusWorkingDaysField(field);
    return false;
}

QString frmReportWindow::chooseSaveFile()
{
    return ShowSaveReportFile();
}

const QWidget* frmReportWindow::opener() const
{
    // Before the first show this window is not on screen, so the filter window, which may be null,
    // serves as the opener.
    if (isVisible())
        return this;
    return FormInstance<frmEmpReport>::find();
}

void frmReportWindow::Toolbar1_ButtonClick(int button)
{
    switch (button) {
    case 1: cmdSave_Click(); break;
    case 2: cmdPrintReport_Click(); break;
    case 3: ShowReportHelp(); break;
    case 4: CloseReport(); break;
    default: break;
    }
}

void frmReportWindow::ShowReportHelp()
{
    guarded(m_numbers.help, [this] { HelpKey::press(this); });
}

void frmReportWindow::CloseReport()
{
    guarded(m_numbers.close, [this] { unloadForm(); });
}

bool frmReportWindow::fillWorkTable()
{
    // Taken now: the window's thread may change the door settings while the fill runs.
    const ReportFilters filters = m_filters.withDefaultSchedule();
    WindowFillShow show(*this);
    StopOnClose closes(*this);
    bool filled = false;
    {
        // The receive tick's commits leave the fill's pages to the fill, which folds them itself.
        DeferredCheckpoint deferred(Db());
        filled = RunBesideTheWindow([&] {
            // The Watch ties the fill's stop checks to the close requests of this window for as
            // long as the fill runs.
            const BackgroundTask::StopRequest::Watch watch(closes.stop);
            return m_report->fill(filters, show);
        });
    }
    // A fill that succeeded still counts as failed when this window's unload was put off while it
    // ran, so the action ends and the window can go.
    return filled && !unloadPutOff();
}

void frmReportWindow::showNotice(const QString& text)
{
    // The pointer turns normal first, since the box waits for the user.
    showNormalPointer();
    TranslatedMsgBox(text, QStringLiteral("GT-430"), MsgBox::KindNotice, m_noticeButtons);
}

// Preview always refills the work table, loads the preview query into the grid and opens this
// window modally over the filter window. When there are no rows, or an error is reported under the
// preview's number, the window is not shown.
void frmReportWindow::preview()
{
    if (!mayRun(Operation::Preview))
        return;
    enterProcedure(m_numbers.preview);
    try {
        showBusyPointer();
        if (!fillWorkTable()) {
            showNormalPointer();
            return;
        }
        // The window is enabled at once rather than waiting for the change that the fill's end may
        // post to the window's thread.
        setEnabled(true);
        const ReportQuery rows = m_report->previewQuery(m_filters);
        if (!hasRows(rows)) {
            showNotice(Translate(QStringLiteral("No Match With This Filters")));
            return;
        }
        m_model->setQuery(Db().queryForModel(rows.sql, rows.params));
        InitGrid();
        // widenToColumns runs after InitGrid, whose least widths it uses, and while the window is
        // still hidden.
        widenToColumns();
        showNormalPointer();
    } catch (const AppError& error) {
        setEnabled(true);
        showNormalPointer();
        ReportError(m_numbers.preview, error);
        return;
    }
    showModal(FormInstance<frmEmpReport>::find());
}

void frmReportWindow::InitGrid()
{
    // Columns beyond the report's list get no title and a least width of 0. A positive width in
    // twips becomes at least 1 pixel; for example, 1440 twips become one inch's worth.
    guarded(m_numbers.grid, [this] {
        const QList<GridColumn> columns = m_report->gridColumns();
        QList<int> least;
        for (int c = 0; c < m_model->columnCount(); ++c) {
            const GridColumn column = c < columns.size() ? columns.at(c) : GridColumn{nullptr, 0};
            if (column.title)
                m_model->setHeaderData(c, Qt::Horizontal, Translate(QString::fromLatin1(column.title)));
            m_model->setHeaderData(c, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
            least << (column.width > 0 ? std::max(1, Twips::toPixels(column.width)) : 0);
        }
        m_fit->setLeastWidths(least);
    });
}

void frmReportWindow::widenToColumns()
{
    // Once the window is shown, the size the user gave it stands.
    if (isVisible())
        return;
    ensurePolished();
    const QMargins margins = layout()->contentsMargins();
    const int wanted = m_fit->wantedWidth(height()) + margins.left() + margins.right();
    const int widest = widestOnScreen(this, FormInstance<frmEmpReport>::find());
    // The design width is the floor and the widest screen room the ceiling: with a 600 floor, 900
    // wanted and 800 room, the width is 800.
    resize(std::min(std::max(Twips::toPixels(DesignWidth), wanted), widest), height());
}

// A showing preview already filled the table for these filters, so only a hidden window fills it
// first. The file is chosen with a normal pointer and written beside the window. An error numbered
// Err::CancelError goes unreported; any other AppError is reported.
void frmReportWindow::cmdSave_Click()
{
    if (!mayRun(Operation::Save))
        return;
    enterProcedure(m_numbers.save);
    try {
        showBusyPointer();
        setEnabled(true);
        if (!isVisible() && !fillWorkTable()) {
            showNormalPointer();
            return;
        }
        const ReportQuery rows = m_report->saveQuery(m_filters);
        if (!hasRows(rows)) {
            showNotice(Translate(QStringLiteral("No Match With This Filters")));
            return;
        }
        showNormalPointer();
        const QString path = chooseSaveFile();
        showBusyPointer();
        // writeFile returns false only when a close stopped the write; no success notice follows
        // then.
        if (!writeFile(path, rows))
            return;
        showNotice(Translate(QStringLiteral("save file successful")));
    } catch (const AppError& error) {
        setEnabled(true);
        showNormalPointer();
        if (error.number() != Err::CancelError)
            ReportError(m_numbers.save, error);
    }
}

// writeReportFile runs beside the window while the window is disabled, then the earlier enabled
// state is restored. A stop from a close returns false. An AppError skips the restore and passes
// on to cmdSave_Click, whose catch enables the window.
bool frmReportWindow::writeFile(const QString& path, const ReportQuery& rows)
{
    // Closed meanwhile, the window goes once the file is dropped: the file
    // chosen stays as it was.
    StopOnClose closes(*this);
    const TextFileLayout layout = m_report->textFileFor(m_filters);
    const bool wasEnabled = isEnabled();
    setEnabled(false);
    bool written = false;
    try {
        RunBesideTheWindow([&] {
            const BackgroundTask::StopRequest::Watch watch(closes.stop);
            writeReportFile(path, layout, rows);
        });
        written = true;
    } catch (const BackgroundTask::Stopped&) {
        showNormalPointer();
    }
    setEnabled(wasEnabled);
    return written;
}

void frmReportWindow::cmdPrintReport_Click()
{
    if (!mayRun(Operation::Print))
        return;
    guardedPrinting(m_numbers.print, [this] {
        showBusyPointer();
        setEnabled(true);
        if (!isVisible() && !fillWorkTable())
            return;
        // The print query is only tested for rows here; the printing itself gets the report and a
        // copy of the filters.
        if (!hasRows(m_report->printQuery(m_filters))) {
            showNotice(Translate(QStringLiteral("No Match With This Filters")));
            return;
        }
        const ChosenPrinter printer = ShowPrinter(PrinterDialogFlags);
        // The print run's time is taken once here, before printing starts beside the window.
        const PrintRun run{programClock().now(), true};
        PrintBesideTheWindow(printer, [report = m_report.get(), filters = m_filters, run](Printer& on) {
            printReport(*report, on, filters, run);
        });
    });
    // The window is enabled again whatever path guardedPrinting took.
    setEnabled(true);
}
