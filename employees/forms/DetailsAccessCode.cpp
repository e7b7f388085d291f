#include "employees/forms/DetailsAccessCode.h"

#include "employees/EmployeeEditSession.h"
#include "employees/EmployeeFields.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char* const accessIcons[5] = {nullptr, ":/employees/slot.svg", ":/employees/noslot.svg", ":/employees/card.svg",
                                    ":/employees/pin.svg"};

QString accessIcon(int number)
{
    return QString::fromLatin1(accessIcons[number]);
}

}

QGroupBox* DetailsAccessCode::buildAccessCode(QWidget* page)
{
    auto* code = new QGroupBox(QStringLiteral("Access Code"), page);
    auto* codeLayout = new QGridLayout(code);
    // Made in the order the Tab key takes them.
    ChkCard = new QCheckBox(code);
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
    cmdDelCode->setEnabled(false);
    codeLayout->addWidget(cmdDelCode, 1, 3, 1, 2);
    return code;
}

void DetailsAccessCode::showAccessCode(const EmployeeEditSession& session)
{
    // A slot stored unsigned (65535, no slot) reads back as the signed -1.
    showSlot(static_cast<int16_t>(session.value(EmpField::SlotNumber).variant().toLongLong()));
    showCodeHeld(!session.value(EmpField::Employee_Code).textOrEmpty().isEmpty());
    showCodeKind(session.value(EmpField::PinProx).variant().toInt());
}

void DetailsAccessCode::showCodeRead(int16_t slot, int codeType)
{
    txtSlotNumber->setText(QString::number(slot));
    showCodeKind(codeType == PinProx::Pin ? PinProx::Pin : PinProx::Card);
}

void DetailsAccessCode::showCodeStored(int16_t slot)
{
    ChkCard->setCheckState(Qt::PartiallyChecked);
    imgAccess->loadPicture(accessIcon(slot != 0 ? 1 : 2));
    cmdDelCode->setEnabled(true);
}

void DetailsAccessCode::showNoCode()
{
    cmdDelCode->setEnabled(false);
    showCodeKind(PinProx::None);
    imgAccess->loadPicture(accessIcon(2));
    ChkCard->setCheckState(Qt::Unchecked);
    txtSlotNumber->clear();
}

void DetailsAccessCode::showSlot(int16_t slot)
{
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
    if (kind == PinProx::Pin)
        Image1->loadPicture(accessIcon(4));
    else if (kind == PinProx::Card)
        Image1->loadPicture(accessIcon(3));
    else
        Image1->setPicture(QPixmap());
}
