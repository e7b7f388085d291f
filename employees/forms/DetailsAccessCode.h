#pragma once

#include <cstdint>

class EmployeeEditSession;
class PictureBox;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The "Access Code" group of the editor: whether the employee holds a code,
// its kind, the slot, and the buttons that read and delete it. The window
// derives from it, as from a Ui class, so that each control keeps its name on
// the window.
class DetailsAccessCode {
public:
    QLineEdit* txtSlotNumber = nullptr;
    QCheckBox* ChkCard = nullptr;
    PictureBox* Image1 = nullptr;    // the kind: card or PIN
    PictureBox* imgAccess = nullptr; // a slot or none
    QPushButton* cmdCard = nullptr;
    QPushButton* cmdDelCode = nullptr;

protected:
    DetailsAccessCode() = default;
    ~DetailsAccessCode() = default;

    // The group, on the tab's page.
    QGroupBox* buildAccessCode(QWidget* page);
    // The code of the employee the session shows.
    void showAccessCode(const EmployeeEditSession& session);
    // A code just read, before it is stored: its slot as read and its kind.
    void showCodeRead(int16_t slot, int codeType);
    // The code read is in the record.
    void showCodeStored(int16_t slot);
    void showNoCode();

private:
    void showSlot(int16_t slot);
    void showCodeKind(int kind);
    void showCodeHeld(bool held);
};
