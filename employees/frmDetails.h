#pragma once

#include "employees/forms/DetailsFactoryTab.h"
#include "employees/forms/DetailsPersonalTab.h"
#include "employees/forms/DetailsPicture.h"
#include "employees/forms/DetailsRecord.h"
#include "platform/forms/Form.h"

#include <QVariant>
#include <memory>

class EmployeeEditSession;
class FieldCommits;
class QAction;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

// "Employee Details": the editor of the register. It works on a copy of the
// register (tblTempEmp) and writes employees back on Save and Save All. The
// list window opens it modally for a new employee or for CurEmpNo.
// Its tabs and its picture column are parts of their own (employees/forms/),
// which it derives from as from Ui classes, so that every control keeps its
// name on the window; they reach the record through DetailsRecord.
class frmDetails : public Form,
                   public DetailsRecord,
                   public DetailsPersonalTab,
                   public DetailsFactoryTab,
                   public DetailsPicture {
    Q_OBJECT
public:
    frmDetails();
    ~frmDetails() override;

    // Shows the employee CurEmpNo and opens its record for editing.
    void ShowEmployeeDetails();

    void Toolbar1_ButtonClick(int button);
    void cmdMove_Click(int index);
    // False when nothing was stored (a message said why).
    bool SaveEmployee() override;
    bool SaveAllEmployees();
    void UndoEmployeeChanges();
    void ShowHelp();
    void PrintEmployeeDetails();
    void CloseDetailsForm();

    // What leaving the number does; false when its rule refused the value.
    bool txtUserNum_LostFocus();

    bool Dirty() const;

    QWidget* Picture1;
    QToolBar* Toolbar1;
    QAction* ToolbarButton[7]; // buttons 1 to 6
    QPushButton* cmdMove[4];
    QTabWidget* SSTab1;

    QLineEdit* txtUserNum;
    QLineEdit* txtFirstName;
    QLineEdit* txtLastName;

protected:
    void Form_Load() override;
    bool Form_QueryUnload(int mode) override;
    void Form_Unload() override;

private:
    void buildControls();
    void watchFields();
    void InitNewEmployee();
    void write(int position, const QVariant& value) override;
    bool commitFocused() override;
    // The name rule: refused when a report file could not carry it.
    bool commitName(QLineEdit* box, int position, int16_t procId);
    // Asks the save question when something changed; true when the window may close.
    bool confirmClose();

    std::unique_ptr<EmployeeEditSession> m_session;
    FieldCommits* m_commits;
    bool m_closing = false;
};
