/*
 * Shows the employee register as a sortable five-column list and opens the details window modally,
 * either for a new employee or for the chosen row, refilling the list once that window closes. The
 * constructor builds the toolbar, the list and a hidden deletion frame. Form_Load then sets the
 * columns, fits the list to the window, sizes the columns, fills the rows and translates the
 * window. The sort the user chose is kept in m_sortColumn and m_order, reapplied after every
 * refill and cleared after a deletion. The details window learns what to show through
 * employeeHandOver(): NewEmployee and CurEmpNo are set before showModal.
 */
#include "employees/frmEmployees.h"

#include "core/AppState.h"
#include "core/MainWindowService.h"
#include "core/Messages.h"
#include "core/PrintBesideTheWindow.h"
#include "core/PrintGuard.h"
#include "core/WaitSeconds.h"
#include "employees/EmployeeHandOver.h"
#include "employees/EmployeeListPrint.h"
#include "employees/EmployeeRegister.h"
#include "employees/ListSizes.h"
#include "employees/frmDetails.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FrameAnimation.h"
#include "platform/forms/ToolbarButtons.h"
#include "platform/forms/Twips.h"
#include "platform/text/VbText.h"
#include "platform/translation/BinaryDictionary.h"
#include "platform/widgets/FormTranslator.h"
#include "platform/widgets/HelpKey.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Column indices in header order. columnShares gives one share per column in the same order, and
// SetListColumns creates exactly five columns to match.
enum Column { AccessColumn, LastNameColumn, FirstNameColumn, NumberColumn, SlotColumn };
const QList<int> columnShares = {23, 23, 23, 18, 12};
// Top-left corner of the list, in twips. FitListToForm places the list there and passes the same
// corner to ListSizes::fittedList so the list fills the rest of the window.
const double listLeft = 240;
const double listTop = 960;

// Numbers sort as numbers, not as text ("9" before "10").
class EmployeeItem : public QTreeWidgetItem {
public:
    // Employee# and Slot# compare as numbers only when both texts parse: "9" against "10" compares
    // 9 < 10, while plain text would put "10" first. If either side does not parse, such as an
    // empty slot, or for any other column, the texts are compared. The column is the tree's sort
    // column, or 0 while the item is detached.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == NumberColumn || column == SlotColumn) {
            bool a = false;
            bool b = false;
            const double mine = text(column).toDouble(&a);
            const double theirs = other.text(column).toDouble(&b);
            if (a && b)
                return mine < theirs;
        }
        return text(column) < other.text(column);
    }
};

// Animation frames in play order, handed to anmAVI->open while a deletion runs.
QStringList deletionFrames()
{
    return {QStringLiteral(":/employees/shred1.svg"), QStringLiteral(":/employees/shred2.svg"),
            QStringLiteral(":/employees/shred3.svg"), QStringLiteral(":/employees/shred4.svg")};
}

}

frmEmployees::frmEmployees()
{
    setWindowTitle(QStringLiteral("Employee's List"));
    // Toolbar1_ButtonClick maps the numbers 1 to 6 onto these entries in this order, so reordering
    // them changes what each button does.
    Toolbar1 = makeToolbar(this, ToolbarButton,
                           {{"New", "Add new employee", ":/employees/new.svg", "Ctrl+N"},
                            {"Delete", "Delete current employee", ":/employees/delete.svg", "Del"},
                            {"Edit", "Edit current employee", ":/employees/edit.svg", "Enter"},
                            {"Print", "Print employee's list", ":/pictures/print.svg", "Ctrl+P"},
                            {"Help", "Show Help", ":/pictures/help.svg", "F1"},
                            {"   Close   ", "Close form", ":/pictures/close.svg", "Esc"}},
                           [this](int b) { Toolbar1_ButtonClick(b); });

    lvwEmployees = new QTreeWidget(this);
    lvwEmployees->setRootIsDecorated(false);
    lvwEmployees->setUniformRowHeights(true);
    lvwEmployees->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwEmployees->setAllColumnsShowFocus(true);
    lvwEmployees->header()->setSectionsClickable(true);
    lvwEmployees->header()->setStretchLastSection(false);
    // A minimum of 1 pixel lets a small share keep its computed width instead of being raised to
    // the header's default minimum.
    lvwEmployees->header()->setMinimumSectionSize(1);
    // Sorting is driven by header clicks through lvwEmployees_ColumnClick; the tree's own sorting
    // is never switched on.
    connect(lvwEmployees->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lvwEmployees_ColumnClick(column); });
    connect(lvwEmployees, &QTreeWidget::itemDoubleClicked, this, [this] { lvwEmployees_DblClick(); });

    FrameDel = new QGroupBox(QStringLiteral("Delete Employee"), this);
    FrameDel->setVisible(false);
    // The frame stands over the list: its caption on the list's rows would be unreadable.
    FrameDel->setAutoFillBackground(true);
    // The animation is a child of FrameDel, so it is placed relative to the frame and hidden
    // whenever the frame is.
    anmAVI = new FrameAnimation(FrameDel);
    anmAVI->setVisible(false);
    Twips::place(FrameDel, 1320, 1920, 4860, 1995);
    Twips::place(anmAVI, 240, 360, 2055, 1395);
    resize(Twips::toPixels(9600), Twips::toPixels(6600));
}

void frmEmployees::Form_Load()
{
    guarded(502, [this] {
        SetListColumns();
        // FitListToForm must come before SizeListColumns, because the column widths are derived
        // from the list's width.
        FitListToForm();
        SizeListColumns();
        FillEmployeeList();
        FormTranslator(BinaryDict()).TranslateForm(this);
        // The list takes the keys: arrows choose a row, Enter edits it.
        lvwEmployees->setFocus(Qt::OtherFocusReason);
    });
}

void frmEmployees::SetListColumns()
{
    guarded(516, [this] {
        lvwEmployees->setColumnCount(5);
        lvwEmployees->setHeaderLabels({Translate(QStringLiteral("Access")), Translate(QStringLiteral("Last Name")),
                                       Translate(QStringLiteral("First Name")), Translate(QStringLiteral("Employee#")),
                                       Translate(QStringLiteral("Slot#"))});
    });
}

void frmEmployees::SizeListColumns()
{
    guarded(517, [this] {
        // The list width is converted to twips, split into one width per share by ListSizes, and
        // each width is converted back to pixels.
        const QList<int> widths = ListSizes::columnWidths(Twips::fromPixels(lvwEmployees->width()), columnShares);
        for (int c = 0; c < widths.size(); ++c)
            lvwEmployees->setColumnWidth(c, Twips::toPixels(widths.at(c)));
    });
}

void frmEmployees::FitListToForm()
{
    // The toolbar is at least 900 twips high, even when its size hint asks for less.
    const double toolbarHeight = std::max(Twips::fromPixels(Toolbar1->sizeHint().height()), 900.0);
    Toolbar1->setGeometry(0, 0, width(), Twips::toPixels(toolbarHeight));
    const ListSizes::Size list =
        ListSizes::fittedList(Twips::fromPixels(width()), Twips::fromPixels(height()), listLeft, listTop);
    Twips::place(lvwEmployees, listLeft, listTop, list.width, list.height);
}

void frmEmployees::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // After each resize the list is refitted first, then its columns are re-split over the new
    // width.
    FitListToForm();
    SizeListColumns();
}

void frmEmployees::ResizeFormControls(const QWidget& main)
{
    // Centres the window horizontally on the main window and places it 1300 twips below the main
    // window's top.
    guarded(512, [&] { move(main.x() + main.width() / 2 - width() / 2, main.y() + Twips::toPixels(1300)); });
}

void frmEmployees::FillEmployeeList()
{
    guarded(518, [this] {
        const WindowLanguage own(this);
        const QList<EmployeeListRow> rows = EmployeeRegister::readList(Db());
        // The old rows are discarded on every refill, so the list always mirrors what
        // EmployeeRegister::readList returns.
        lvwEmployees->clear();
        const QIcon card(QStringLiteral(":/employees/card.svg"));
        const QIcon pin(QStringLiteral(":/employees/pin.svg"));
        QList<QTreeWidgetItem*> items;
        items.reserve(rows.size());
        for (const EmployeeListRow& row : rows) {
            auto* item = new EmployeeItem;
            item->setText(AccessColumn, row.access);
            if (row.image == EmployeeRegister::ImageCard)
                item->setIcon(AccessColumn, card);
            else if (row.image == EmployeeRegister::ImagePin)
                item->setIcon(AccessColumn, pin);
            // The employee number is also kept under Qt::UserRole on the Access cell.
            item->setData(AccessColumn, Qt::UserRole, row.number);
            item->setText(LastNameColumn, row.lastName);
            item->setText(FirstNameColumn, row.firstName);
            item->setText(NumberColumn, row.number);
            item->setText(SlotColumn, row.slot);
            items << item;
        }
        lvwEmployees->addTopLevelItems(items);
        // The sort the user chose outlives a refill.
        if (m_sortColumn >= 0)
            lvwEmployees->sortItems(m_sortColumn, m_order);
        // The first row becomes current so that Edit and Enter have a row to act on. An empty list
        // leaves no current item.
        if (QTreeWidgetItem* first = lvwEmployees->topLevelItem(0)) {
            lvwEmployees->scrollToItem(first);
            lvwEmployees->setCurrentItem(first);
        }
    });
}

void frmEmployees::lvwEmployees_ColumnClick(int column)
{
    guarded(519, [this, column] {
        // Every click flips the order, whatever the column. For example, after an ascending sort
        // on Employee#, clicking Last Name sorts it descending.
        m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_sortColumn = column;
        lvwEmployees->sortItems(column, m_order);
        lvwEmployees->header()->setSortIndicatorShown(true);
        lvwEmployees->header()->setSortIndicator(column, m_order);
    });
}

void frmEmployees::SetSortingOff()
{
    // Only the column is cleared; m_order is kept, so the next header click flips from it.
    m_sortColumn = -1;
    lvwEmployees->header()->setSortIndicatorShown(false);
}

void frmEmployees::Toolbar1_ButtonClick(int button)
{
    switch (button) {
    case 1: cmdNew_Click(); break;
    case 2: DeleteEmployee(); break;
    case 3: EditEmployee(); break;
    case 4: cmdPrint_Click(); break;
    case 5: ShowHelp(); break;
    case 6: CloseListForm(); break;
    default: break;
    }
}

void frmEmployees::cmdNew_Click()
{
    guarded(514, [this] {
        // NewEmployee must be set before the modal window opens. The refill after showModal
        // returns shows whatever that window saved.
        employeeHandOver().NewEmployee = true;
        FormInstance<frmDetails>::get().showModal(this);
        FillEmployeeList();
    });
}

void frmEmployees::ShowExistEmployee()
{
    guarded(515, [this] {
        QTreeWidgetItem* row = lvwEmployees->currentItem();
        // With no current row, an error is raised instead of opening the details window.
        if (!row)
            raiseError(Err::NoCurrentRecord);
        EmployeeHandOver& handOver = employeeHandOver();
        handOver.NewEmployee = false;
        // CurEmpNo comes from the Employee# text, converted by VbText::toInt16.
        handOver.CurEmpNo = VbText::toInt16(row->text(NumberColumn));
        FormInstance<frmDetails>::get().showModal(this);
    });
}

void frmEmployees::EditEmployee()
{
    guarded(509, [this] {
        // These checks keep the toolbar and Enter from reaching the no-current-record error in
        // ShowExistEmployee. The refill afterwards shows the edits.
        if (lvwEmployees->topLevelItemCount() == 0 || !lvwEmployees->currentItem())
            return;
        ShowExistEmployee();
        FillEmployeeList();
    });
}

void frmEmployees::lvwEmployees_DblClick()
{
    guarded(511, [this] {
        if (lvwEmployees->topLevelItemCount() == 0)
            return;
        ShowExistEmployee();
        FillEmployeeList();
    });
}

void frmEmployees::DeleteEmployee()
{
    // The pause after the deletion lets the window be closed; that waits for its end.
    const Hold hold(*this);
    // This uses enterProcedure with its own try, not guarded, so that endDeletion can restore the
    // window after ReportError.
    enterProcedure(508);
    try {
        QTreeWidgetItem* row = lvwEmployees->currentItem();
        if (lvwEmployees->topLevelItemCount() == 0 || !row)
            return;
        // The number is read before the question, from the row that is current at the time of the
        // click.
        const int16_t number = VbText::toInt16(row->text(NumberColumn));
        if (!AskYes(Translate(QStringLiteral("Are you sure you want to delete this Employee?"))))
            return;
        anmAVI->setVisible(true);
        FrameDel->setVisible(true);
        FrameDel->raise();
        {
            const WindowLanguage own(this);
            FrameDel->setTitle(Translate(QStringLiteral(" Deleting - ")) + row->text(LastNameColumn) +
                               QLatin1Char(' ') + row->text(FirstNameColumn));
        }
        // The whole window stays disabled through the removal and the pause; endDeletion enables
        // it again.
        setEnabled(false);
        // A clip that cannot be played leaves the frame empty; the deletion goes on.
        anmAVI->open(deletionFrames());
        anmAVI->play();
        // On failure there is no pause and no refill, so the list keeps the row. On success the
        // animation runs for two more seconds, the sort is dropped and the list is reloaded.
        if (EmployeeRegister::remove(Db(), number)) {
            WaitSeconds(2);
            endDeletion();
            SetSortingOff();
            FillEmployeeList();
        } else {
            endDeletion();
        }
    } catch (const AppError& error) {
        ReportError(508, error);
        endDeletion();
    }
}

// Undoes everything DeleteEmployee showed: it stops and hides the animation, hides the frame and
// re-enables the window. It is called on the success, failure and error paths.
void frmEmployees::endDeletion()
{
    anmAVI->stop();
    anmAVI->setVisible(false);
    FrameDel->setVisible(false);
    // The frame stands over the list: its caption on the list's rows would be unreadable.
    FrameDel->setAutoFillBackground(true);
    setEnabled(true);
}

void frmEmployees::cmdPrint_Click()
{
    // An empty list prints nothing and shows no printer dialog.
    if (lvwEmployees->topLevelItemCount() == 0)
        return;
    guardedPrinting(505, [this] {
        const ChosenPrinter printer = ShowPrinter(PrinterDialogFlags);
        QList<EmployeeListLine> lines;
        // Lines are taken in displayed order, so the printout follows the current sort.
        for (int i = 0; i < lvwEmployees->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = lvwEmployees->topLevelItem(i);
            lines << EmployeeListLine{item->text(NumberColumn), item->text(LastNameColumn), item->text(FirstNameColumn),
                                      item->text(SlotColumn), item->text(AccessColumn)};
        }
        PrintBesideTheWindow(printer, [&lines](Printer& on) { PrintEmployeeList(on, lines); });
    });
}

void frmEmployees::ShowHelp()
{
    guarded(501, [this] { HelpKey::press(this); });
}

void frmEmployees::CloseListForm()
{
    guarded(504, [this] { unloadForm(); });
}

void frmEmployees::Form_Unload()
{
    // Closing the list refreshes the main window's toolbar.
    RefreshMainToolbar();
}
