#include "employees/forms/DetailsFactoryTab.h"

#include "employees/EmployeeEditSession.h"
#include "employees/EmployeeFieldRules.h"
#include "employees/EmployeeFields.h"
#include "employees/forms/CaptionedRow.h"
#include "platform/forms/NullableDateEdit.h"
#include "platform/forms/TimeBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

void DetailsFactoryTab::addFactoryTab(QTabWidget* tabs)
{
    auto* factory = new QWidget;
    auto* factoryForm = new QFormLayout(factory);
    txtPosition = addCaptionedRow<QLineEdit>(factoryForm, "Position");
    txtPositionDate = addCaptionedRow<NullableDateEdit>(factoryForm, "Position Date");
    txtEmployDate = addCaptionedRow<NullableDateEdit>(factoryForm, "Employment Date");
    txtTime = addCaptionedRow<TimeBox>(factoryForm, "Start Time");
    cmbHours = addCaptionedRow<QComboBox>(factoryForm, "Working Hours");
    for (int h = 0; h <= 24; ++h)
        cmbHours->addItem(QString::number(h));
    cmbHours->setCurrentIndex(-1);
    factoryForm->addRow(buildAccessCode(factory));
    tabs->addTab(factory, QStringLiteral("Factory Details"));
}

void DetailsFactoryTab::showFactory(const EmployeeEditSession& session)
{
    const FieldValue employed = session.value(EmpField::Employment_Date);
    txtEmployDate->setValue(dateForDisplay(employed), employed.variant());
    const FieldValue positioned = session.value(EmpField::Position_Date);
    txtPositionDate->setValue(dateForDisplay(positioned), positioned.variant());
    txtPosition->setText(session.value(EmpField::Position).textOrEmpty());
    txtTime->setMaskText(startTimeForDisplay(session.value(EmpField::StartTime)));
    if (const auto row = listIndexForHours(session.value(EmpField::WorkingHours), cmbHours->count()))
        cmbHours->setCurrentIndex(*row);
    showAccessCode(session);
}
