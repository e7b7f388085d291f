/*
 * The employee editor window, assembled from the Details* parts: toolbar, name fields, picture
 * column and two tabs. It is itself their DetailsRecord, so every field write goes through write
 * into the EmployeeEditSession. Form_Load opens the session and then either begins a new employee
 * or shows the one whose number EmployeeHandOver holds. Moves, undo and save-all show the record
 * again through ShowEmployeeDetails. Every toolbar and move action first calls commitFocused, so a
 * refused field value stops it. Closing by the Close button or the close box goes through
 * confirmClose. Form_Unload then closes the session and shows the employee list again.
 */
#include "employees/frmDetails.h"

#include "core/AppState.h"
#include "core/LoginRules.h"
#include "core/Messages.h"
#include "core/PrintBesideTheWindow.h"
#include "core/PrintGuard.h"
#include "core/widgets/SelectAndFocus.h"
#include "employees/EmployeeEditSession.h"
#include "employees/EmployeeFieldRules.h"
#include "employees/EmployeeFields.h"
#include "employees/EmployeeHandOver.h"
#include "employees/EmployeeRegister.h"
#include "employees/EmployeeSheetPrint.h"
#include "employees/forms/DetailsFieldWrites.h"
#include "employees/frmEmployees.h"
#include "platform/forms/FieldCommits.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/NullableDateEdit.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ToolbarButtons.h"
#include "platform/text/DateTimeText.h"
#include "platform/text/Windows1252Validator.h"
#include "platform/translation/BinaryDictionary.h"
#include "platform/widgets/FormTranslator.h"
#include "platform/widgets/HelpKey.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Gives empty text when the picker holds no date, and otherwise the short date text.
QString dateText(const NullableDateEdit* picker)
{
    const auto date = picker->value();
    return date ? DateTimeText::shortDate(*date) : QString();
}

}

frmDetails::frmDetails()
{
    setWindowTitle(QStringLiteral("Employee Details"));
    buildControls();
    // The commits need the controls built first, and watchFields needs m_commits, so this order is
    // fixed.
    m_commits = new FieldCommits(this, Picture1);
    watchFields();
    // A click leaves the focus in the field, which then commits once, before the button's action.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setFocusPolicy(Qt::TabFocus);
}

frmDetails::~frmDetails() = default;

void frmDetails::buildControls()
{
    Picture1 = new QWidget(this);
    Picture1->setFocusPolicy(Qt::StrongFocus);
    // Toolbar1_ButtonClick maps 1 to 6 onto Save, Save All, Undo, Print, Help and Close, the order
    // listed here.
    Toolbar1 = makeToolbar(Picture1, ToolbarButton,
                           {{"Save", "Save changes", ":/employees/save.svg", "Ctrl+S"},
                            {"Save All", "Save changes of all employees", ":/employees/saveall.svg", "Ctrl+Shift+S"},
                            {"Undo", "Undo last action", ":/employees/undo.svg"},
                            {"Print", "Print employee's details", ":/pictures/print.svg", "Ctrl+P"},
                            {"Help", "Show Help", ":/pictures/help.svg", "F1"},
                            {"   Close   ", "Close form", ":/pictures/close.svg", "Esc"}},
                           [this](int b) { Toolbar1_ButtonClick(b); });
    auto* toolbarLayout = new QVBoxLayout(Picture1);
    toolbarLayout->setContentsMargins(0, 0, 0, 0);
    toolbarLayout->addWidget(Toolbar1);

    txtUserNum = new QLineEdit(this);
    txtFirstName = new QLineEdit(this);
    txtLastName = new QLineEdit(this);
    // The names go into the report files as they are typed.
    for (QLineEdit* name : {txtFirstName, txtLastName}) {
        // A key the validator refuses raises inputRejected, which shows the name warning.
        name->setValidator(new Windows1252Validator(name));
        connect(name, &QLineEdit::inputRejected, this, [] { ShowInputWarning(invalidNameMessage()); });
    }

    // The parts write into the record the window keeps. The picture column is
    // made before the moves, as the Tab key goes from the names to its buttons.
    DetailsRecord* record = this;
    QLayout* picture = buildPicture(this, record);

    // Index 0 to 3 means first, previous, next and last. cmdMove_Click passes it as the Step and
    // disables buttons by these same indexes.
    const char* moveTips[4] = {"First Employee", "Previous Employee", "Next Employee", "Last Employee"};
    const char* moveCaptions[4] = {"|<", "<", ">", ">|"};
    auto* moves = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        cmdMove[i] = new QPushButton(QString::fromLatin1(moveCaptions[i]), this);
        cmdMove[i]->setToolTip(QString::fromLatin1(moveTips[i]));
        connect(cmdMove[i], &QPushButton::clicked, this, [this, i] { cmdMove_Click(i); });
        moves->addWidget(cmdMove[i]);
    }

    auto* names = new QFormLayout;
    names->addRow(new QLabel(QStringLiteral("Employee No."), this), txtUserNum);
    names->addRow(new QLabel(QStringLiteral("First Name"), this), txtFirstName);
    names->addRow(new QLabel(QStringLiteral("Last Name"), this), txtLastName);
    names->addRow(moves);

    SSTab1 = new QTabWidget(this);
    addPersonalTab(SSTab1);
    addFactoryTab(SSTab1, record);

    auto* top = new QHBoxLayout;
    top->addLayout(names, 1);
    top->addLayout(picture);
    auto* layout = new QVBoxLayout(this);
    // The window never gets smaller than its fields need, so that none runs into another.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addWidget(Picture1);
    layout->addLayout(top);
    layout->addWidget(SSTab1, 1);
}

void frmDetails::watchFields()
{
    // A local is enough: every watch copies the pointers it needs into its callback.
    const DetailsFieldWrites writes(m_commits, this);
    writes.watch(txtUserNum, [this] { return txtUserNum_LostFocus(); });
    // Each name has its own procedure number, 355 and 356, under which its failures are reported.
    writes.watch(txtFirstName, [this] { return commitName(txtFirstName, EmpField::First_Name, 355); });
    writes.watch(txtLastName, [this] { return commitName(txtLastName, EmpField::Last_Name, 356); });
    watchPersonal(writes);
    watchFactory(writes);
}

bool frmDetails::Dirty() const
{
    // Before Form_Load makes a session, nothing counts as changed.
    return m_session && m_session->dirty();
}

void frmDetails::write(int position, const QVariant& value)
{
    // A write with no session, or with none being edited, is dropped.
    if (m_session && m_session->isEditing())
        m_session->write(position, value);
}

bool frmDetails::commitFocused()
{
    return m_commits->commitFocused();
}

void frmDetails::Form_Load()
{
    EmployeeHandOver& handOver = employeeHandOver();
    // Errors in the load are caught below. FileNotFound is ignored, and any other error is
    // reported under 353.
    enterProcedure(353);
    try {
        // The window is translated before the session opens. FillCombos translates its own list
        // texts separately.
        FormTranslator(BinaryDict()).TranslateForm(this);
        m_session = std::make_unique<EmployeeEditSession>(Db());
        m_session->open();
        FillCombos();
        if (handOver.NewEmployee)
            InitNewEmployee();
        else
            ShowEmployeeDetails();
        // The keyboard starts at the number a new employee needs first.
        if (handOver.NewEmployee)
            txtUserNum->setFocus();
        // Cleared after the picture is shown, since showPicture left the employee's path here.
        handOver.CurPictureFile.clear();
        // When IsGuardOnlyRun holds, the load stops before the card button and the session's
        // change record are touched.
        if (IsGuardOnlyRun())
            return;
        cmdCard->setEnabled(appState().CommOpened);
        // This runs last, so the changes the session saw during the load are forgotten.
        m_session->forgetChanges();
    } catch (const AppError& error) {
        if (error.number() != Err::FileNotFound)
            ReportError(353, error);
    }
}

void frmDetails::InitNewEmployee()
{
    enterProcedure(377);
    // A new employee has no list to move through, so the move buttons are hidden.
    for (QPushButton* b : cmdMove)
        b->setVisible(false);
    for (int b : {3, 2, 4})
        ToolbarButton[b]->setEnabled(false);
    txtUserNum->setEnabled(true);
    // A picture that cannot be loaded is reported, and the new employee can be entered all the same.
    const QString fallback = appState().DefaultPictureFile;
    const bool shown = showDefaultPicture();
    m_session->beginNew();
    if (!shown && !fallback.isEmpty())
        ReportError(377, pictureError(fallback));
}

void frmDetails::ShowEmployeeDetails()
{
    guarded(378, [this] {
        txtUserNum->setEnabled(false);
        const int16_t number = employeeHandOver().CurEmpNo;
        // The number comes from the hand-over. Moves set it just before calling this.
        if (!m_session->show(number))
            raiseError(Err::NoCurrentRecord, Translate(QStringLiteral("Current Employee Not Found")) +
                                                 QStringLiteral(" (") + QString::number(number) + QLatin1Char(')'));
        const EmployeeEditSession& s = *m_session;
        auto text = [&s](int position) { return s.value(position).textOrEmpty(); };
        txtUserNum->setText(text(EmpField::Employee_Number));
        {
            // A name stored before the names were checked is shown as it is, unrefused.
            const QSignalBlocker quietFirst(txtFirstName);
            const QSignalBlocker quietLast(txtLastName);
            txtFirstName->setText(text(EmpField::First_Name));
            txtLastName->setText(text(EmpField::Last_Name));
        }
        showPersonal(s);
        showFactory(s);
        showPicture(text(EmpField::PictureFile));
    });
}

bool frmDetails::txtUserNum_LostFocus()
{
    bool accepted = true;
    guarded(354, [&] {
        EmployeeNumberVerdict verdict = checkEmployeeNumber(txtUserNum->text());
        // An empty box is accepted without a write. SaveEmployee refuses it later.
        if (verdict.empty)
            return;
        // A number that is otherwise valid is turned into a refusal when a new employee would take
        // one already stored.
        if (verdict.number && employeeHandOver().NewEmployee && EmployeeRegister::numberTaken(Db(), *verdict.number))
            verdict = {false, std::nullopt, numberTakenMessage()};
        if (!verdict.number) {
            accepted = false;
            ShowInputWarning(verdict.refusal);
            SelectAndFocus(txtUserNum);
            return;
        }
        // Only an accepted number reaches the record.
        write(EmpField::Employee_Number, *verdict.number);
    });
    return accepted;
}

bool frmDetails::commitName(QLineEdit* box, int position, int16_t procId)
{
    bool accepted = true;
    guarded(procId, [&] {
        // A name stored before the names were checked is refused when it is left.
        if (!nameFitsReportFiles(box->text())) {
            accepted = false;
            ShowInputWarning(invalidNameMessage());
            SelectAndFocus(box);
            return;
        }
        // The box is set to the capitalized name first, so it shows what is written.
        box->setText(capitalizeName(box->text()));
        write(position, box->text());
    });
    return accepted;
}

void frmDetails::Toolbar1_ButtonClick(int button)
{
    // The field being edited writes its value first; a refused value stops the action.
    if (!m_commits->commitFocused())
        return;
    switch (button) {
    case 1: SaveEmployee(); break;
    case 2: SaveAllEmployees(); break;
    case 3: UndoEmployeeChanges(); break;
    case 4: PrintEmployeeDetails(); break;
    case 5: ShowHelp(); break;
    case 6: CloseDetailsForm(); break;
    default: break;
    }
}

void frmDetails::cmdMove_Click(int index)
{
    if (!m_commits->commitFocused())
        return;
    // All four buttons are enabled first, so only the end just reached is disabled.
    guarded(352, [this, index] {
        for (QPushButton* b : cmdMove)
            b->setEnabled(true);
        const auto result = m_session->stepTo(EmployeeEditSession::Step(index));
        if (result.end == EmployeeEditSession::End::Start) {
            cmdMove[0]->setEnabled(false);
            cmdMove[1]->setEnabled(false);
        } else if (result.end == EmployeeEditSession::End::Finish) {
            cmdMove[3]->setEnabled(false);
            cmdMove[2]->setEnabled(false);
        }
        // ShowEmployeeDetails reads the number it shows from the hand-over.
        employeeHandOver().CurEmpNo = result.number;
        ShowEmployeeDetails();
    });
}

bool frmDetails::SaveEmployee()
{
    bool stored = false;
    EmployeeHandOver& handOver = employeeHandOver();
    enterProcedure(376);
    try {
        // Each early return inside the try gives false without storing.
        if (txtUserNum->text().isEmpty()) {
            ShowInputWarning(Translate(QStringLiteral("Please enter Employee Number.")));
            txtUserNum->setFocus();
            return false;
        }
        if (!m_session->isEditing()) {
            ShowInputWarning(Translate(QStringLiteral("Current Employee Not Found")));
            return false;
        }
        // The box may never have been left for a new employee, so its number is checked and
        // written here.
        if (handOver.NewEmployee) {
            // The number goes in as the box shows it, checked once more.
            const EmployeeNumberVerdict verdict = checkEmployeeNumber(txtUserNum->text());
            if (!verdict.number) {
                ShowInputWarning(verdict.refusal);
                SelectAndFocus(txtUserNum);
                return false;
            }
            write(EmpField::Employee_Number, *verdict.number);
        }
        m_session->store(handOver.NewEmployee);
        stored = true;
        if (handOver.NewEmployee) {
            handOver.NewEmployee = false;
            // The hand-over now names the stored employee, and later reshows find it by this
            // number.
            handOver.CurEmpNo = m_session->value(EmpField::Employee_Number).toInt16();
        }
        // Once stored, the number can no longer be changed.
        txtUserNum->setEnabled(false);
    } catch (const AppError& error) {
        // A duplicate number leaves `stored` false and sends the user back to the number box.
        // Other errors are reported under 376.
        if (error.number() == Err::DuplicateKey) {
            ShowInputWarning(Translate(QStringLiteral("This Employee number already exsist!")) + QLatin1Char('\r') +
                             Translate(QStringLiteral("Please enter another number.")));
            SelectAndFocus(txtUserNum);
        } else {
            ReportError(376, error);
        }
    }
    return stored;
}

bool frmDetails::SaveAllEmployees()
{
    bool stored = false;
    guarded(374, [&] {
        m_session->storeAll();
        stored = true;
        // With no employees left, there is nothing to show again.
        if (m_session->count() > 0)
            ShowEmployeeDetails();
    });
    return stored;
}

void frmDetails::UndoEmployeeChanges()
{
    guarded(379, [this] {
        m_session->undo();
        ShowEmployeeDetails();
    });
}

void frmDetails::ShowHelp()
{
    guarded(385, [this] { HelpKey::press(this); });
}

void frmDetails::PrintEmployeeDetails()
{
    guardedPrinting(380, [this] {
        // The printer is asked for before the checks, so with no employee the dialog still shows
        // and nothing prints.
        const ChosenPrinter printer = ShowPrinter(PrinterDialogFlags);
        if (m_session->count() == 0)
            return;
        if (!m_session->isEditing()) {
            ShowInputWarning(Translate(QStringLiteral("Current Employee Not Found")));
            return;
        }
        // The sheet is built from what the controls show, including edits not yet stored.
        EmployeeSheet sheet;
        sheet.number = txtUserNum->text();
        sheet.firstName = txtFirstName->text();
        sheet.lastName = txtLastName->text();
        sheet.position = txtPosition->text();
        sheet.employmentDate = dateText(txtEmployDate);
        sheet.positionDate = dateText(txtPositionDate);
        sheet.idNumber = txtID->text();
        sheet.birthDate = dateText(txtBirthDate);
        sheet.gender = cmbGender->currentText();
        sheet.familyStatus = cmbStatus->currentText();
        sheet.address = txtAddress->toPlainText();
        sheet.phone1 = txtPhoneNum->text();
        sheet.phone2 = txtSelPhone->text();
        sheet.email = txtEmail->text();
        sheet.pictureFile = PictureID->text();
        sheet.picture = EmpImage->picture().toImage();
        PrintBesideTheWindow(printer, [&sheet](Printer& on) { PrintDetailsSheet(on, sheet); });
    });
}

bool frmDetails::confirmClose()
{
    if (!Dirty())
        return true;
    switch (AskToSave(Translate(QStringLiteral("Do you want to save changes?")))) {
    // Stay keeps the window open, and Discard closes it without storing.
    case SaveAnswer::Stay: return false;
    case SaveAnswer::Discard: return true;
    case SaveAnswer::Save: break;
    }
    // A new employee is stored and stays shown; a failed store keeps the window open with the edits.
    if (employeeHandOver().NewEmployee) {
        SaveEmployee();
        return false;
    }
    // The window closes only when all employees were stored.
    return SaveAllEmployees();
}

void frmDetails::CloseDetailsForm()
{
    guarded(351, [this] {
        if (!confirmClose())
            return;
        employeeHandOver().NewEmployee = false;
        m_session->close();
        // Set before unloadForm, so Form_QueryUnload lets this close through without asking again.
        m_closing = true;
        unloadForm();
        // If the employee list is open, its sorting is turned off.
        if (frmEmployees* list = FormInstance<frmEmployees>::find())
            list->SetSortingOff();
    });
}

bool frmDetails::Form_QueryUnload(int)
{
    // With no session, or a close already confirmed, nothing is asked.
    if (m_closing || !m_session)
        return true;
    // The close box asks what Close asks, so pending edits are never dropped unasked.
    if (!m_commits->commitFocused())
        return false;
    bool close = true;
    guarded(351, [&] { close = confirmClose(); });
    return close;
}

void frmDetails::Form_Unload()
{
    // Also reset here, since the window can be unloaded from the close box rather than Close.
    employeeHandOver().NewEmployee = false;
    try {
        if (m_session)
            m_session->close();
    } catch (const AppError&) {
        // The work table is emptied again when the editor next opens.
    }
    // The employee list, if open, is shown and repainted.
    if (frmEmployees* list = FormInstance<frmEmployees>::find()) {
        list->lvwEmployees->setVisible(true);
        list->lvwEmployees->update();
    }
}
