#pragma once

#include <cstdint>

class DetailsRecord;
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

    void cmdCard_Click();
    void cmdDelCode_Click();

protected:
    DetailsAccessCode() = default;
    ~DetailsAccessCode() = default;

    // The group, on the tab's page; the buttons change the code in `record`.
    QGroupBox* buildAccessCode(QWidget* page, DetailsRecord* record);
    // The code of the employee the session shows.
    void showAccessCode(const EmployeeEditSession& session);

private:
    void showSlot(int16_t slot);
    void showCodeKind(int kind);
    void showCodeHeld(bool held);

    DetailsRecord* m_record = nullptr;
};
