/*
 * Builds the Access Code group of the employee details page and keeps it matched to the open
 * record's Employee_Code, SlotNumber and PinProx fields. showAccessCode() fills the controls from
 * the session. The two buttons capture or clear a code through m_record, which buildAccessCode()
 * sets; each writes all three fields and stores the employee at once. Icons are chosen by number:
 * 1 slot, 2 no slot, 3 card and 4 pin.
 */
#include "employees/forms/DetailsAccessCode.h"

#include "core/Messages.h"
#include "employees/EmployeeEditSession.h"
#include "employees/EmployeeFields.h"
#include "employees/forms/DetailsRecord.h"
#include "link/LinkState.h"
#include "link/frmCodes.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Entry 0 is empty; the calls here pass only 1 to 4.
const char* const accessIcons[5] = {nullptr, ":/employees/slot.svg", ":/employees/noslot.svg", ":/employees/card.svg",
                                    ":/employees/pin.svg"};

QString accessIcon(int number)
{
    return QString::fromLatin1(accessIcons[number]);
}

}

QGroupBox* DetailsAccessCode::buildAccessCode(QWidget* page, DetailsRecord* record)
{
    m_record = record;
    auto* code = new QGroupBox(QStringLiteral("Access Code"), page);
    auto* codeLayout = new QGridLayout(code);
    // Made in the order the Tab key takes them.
    ChkCard = new QCheckBox(code);
    // Only the code sets this box, and a held code shows as PartiallyChecked and never as Checked.
    ChkCard->setTristate(true);
    ChkCard->setAttribute(Qt::WA_TransparentForMouseEvents);
    ChkCard->setFocusPolicy(Qt::NoFocus);
    codeLayout->addWidget(ChkCard, 0, 0);
    Image1 = new PictureBox(code);
    codeLayout->addWidget(Image1, 0, 1);
    imgAccess = new PictureBox(code);
    codeLayout->addWidget(imgAccess, 0, 2);
    for (PictureBox* p : {Image1, imgAccess})
        p->setFixedSize(Twips::toPixels(480), Twips::toPixels(480));
    codeLayout->addWidget(new QLabel(QStringLiteral("Slot#"), code), 0, 3);
    txtSlotNumber = new QLineEdit(code);
    txtSlotNumber->setReadOnly(true);
    txtSlotNumber->setFocusPolicy(Qt::NoFocus);
    codeLayout->addWidget(txtSlotNumber, 0, 4);
    cmdCard = new QPushButton(QStringLiteral("Add Code"), code);
    cmdCard->setToolTip(QStringLiteral("Read Employee Code"));
    codeLayout->addWidget(cmdCard, 1, 0, 1, 3);
    cmdDelCode = new QPushButton(QStringLiteral("Delete &Code"), code);
    cmdDelCode->setToolTip(QStringLiteral("Delete Employee Code"));
    // The button stays disabled until a code is shown as held.
    cmdDelCode->setEnabled(false);
    codeLayout->addWidget(cmdDelCode, 1, 3, 1, 2);
    QObject::connect(cmdCard, &QPushButton::clicked, code, [this] { cmdCard_Click(); });
    QObject::connect(cmdDelCode, &QPushButton::clicked, code, [this] { cmdDelCode_Click(); });
    return code;
}

void DetailsAccessCode::showAccessCode(const EmployeeEditSession& session)
{
    // A slot stored unsigned (65535, no slot) reads back as the signed -1.
    showSlot(static_cast<int16_t>(session.value(EmpField::SlotNumber).variant().toLongLong()));
    showCodeHeld(!session.value(EmpField::Employee_Code).textOrEmpty().isEmpty());
    showCodeKind(session.value(EmpField::PinProx).variant().toInt());
}

void DetailsAccessCode::cmdCard_Click()
{
    // When the focused field's value cannot be committed, the click does nothing and no dialog
    // opens.
    if (!m_record->commitFocused())
        return;
    guarded(372, [this] {
        // The dialog is modal, so the link state is read only after it closes.
        FormInstance<frmCodes>::get().showModal(cmdCard->window());
        const LinkState& link = linkState();
        // Without a captured code, nothing is written and the controls stay as they were.
        if (!link.CodeCaptured)
            return;
        // 65535, no slot, is -1 in the signed column, as the event log keeps it.
        const auto slot = static_cast<int16_t>(link.LastSlot);
        // Each write marks the employee changed through m_record.
        m_record->write(EmpField::Employee_Code, link.CapturedCode);
        m_record->write(EmpField::SlotNumber, slot);
        m_record->write(EmpField::PinProx, link.CapturedCodeType);
        txtSlotNumber->setText(QString::number(slot));
        // Any code type other than Pin shows the card icon.
        showCodeKind(link.CapturedCodeType == PinProx::Pin ? PinProx::Pin : PinProx::Card);
        // A store that fails has said why; the code stays in the record for the next Save.
        m_record->SaveEmployee();
        ChkCard->setCheckState(Qt::PartiallyChecked);
        // A slot of 0 shows the no-slot icon; any other slot, -1 included, shows the slot icon.
        imgAccess->loadPicture(accessIcon(slot != 0 ? 1 : 2));
        cmdDelCode->setEnabled(true);
    });
}

void DetailsAccessCode::cmdDelCode_Click()
{
    if (!m_record->commitFocused())
        return;
    guarded(373, [this] {
        // Declining leaves the record and the controls untouched.
        if (!AskYes(Translate(QStringLiteral("Are you sure you want to delete this item?"))))
            return;
        // Clearing stores an empty code, slot 0 and PinProx 0, the values showAccessCode() reads
        // as no code.
        m_record->write(EmpField::Employee_Code, QString(QLatin1String("")));
        m_record->write(EmpField::SlotNumber, 0);
        m_record->write(EmpField::PinProx, 0);
        m_record->SaveEmployee();
        cmdDelCode->setEnabled(false);
        showCodeKind(PinProx::None);
        imgAccess->loadPicture(accessIcon(2));
        ChkCard->setCheckState(Qt::Unchecked);
        txtSlotNumber->clear();
    });
}

void DetailsAccessCode::showSlot(int16_t slot)
{
    // Slot 0 shows an empty box; -1 shows as "-1" with the slot icon.
    txtSlotNumber->setText(slot != 0 ? QString::number(slot) : QString());
    imgAccess->loadPicture(accessIcon(slot != 0 ? 1 : 2));
}

void DetailsAccessCode::showCodeHeld(bool held)
{
    ChkCard->setCheckState(held ? Qt::PartiallyChecked : Qt::Unchecked);
    cmdDelCode->setEnabled(held);
}

void DetailsAccessCode::showCodeKind(int kind)
{
    // Any kind other than Pin or Card clears the picture.
    if (kind == PinProx::Pin)
        Image1->loadPicture(accessIcon(4));
    else if (kind == PinProx::Card)
        Image1->loadPicture(accessIcon(3));
    else
        Image1->setPicture(QPixmap());
}
