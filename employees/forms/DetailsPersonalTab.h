#pragma once

class DetailsFieldWrites;
class EmployeeEditSession;
class NullableDateEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

// The editor's "Personal Details" tab: the id, gender, family status, birth
// date and how to reach the employee. The window derives from it, as from a Ui
// class, so that each field keeps its name on the window.
class DetailsPersonalTab {
public:
    QLineEdit* txtID = nullptr;
    QComboBox* cmbGender = nullptr;
    QComboBox* cmbStatus = nullptr;
    NullableDateEdit* txtBirthDate = nullptr;
    QPlainTextEdit* txtAddress = nullptr;
    QLineEdit* txtPhoneNum = nullptr;
    QLineEdit* txtSelPhone = nullptr;
    QLineEdit* txtEmail = nullptr;

protected:
    DetailsPersonalTab() = default;
    ~DetailsPersonalTab() = default;

    void addPersonalTab(QTabWidget* tabs);
    // The lists of gender and family status in the language in use, nothing chosen.
    void FillCombos();
    // The fields of the employee the session shows.
    void showPersonal(const EmployeeEditSession& session);
    // Each field writes its value when it is left.
    void watchPersonal(const DetailsFieldWrites& writes);
};
