/*
 * Builds the "Personal Details" tab, fills its two choice lists with translated text, shows the
 * session's values and ties each field to a write into the record when it is left. addPersonalTab
 * creates the controls the other methods use. FillCombos must run before showPersonal, since rows
 * are picked by the list's count, and an empty list has none to pick. The choice lists map rows to
 * stored values through listIndexForChoice and choiceFromListIndex.
 */
#include "employees/forms/DetailsPersonalTab.h"

#include "core/Messages.h"
#include "employees/EmployeeEditSession.h"
#include "employees/EmployeeFieldRules.h"
#include "employees/EmployeeFields.h"
#include "employees/forms/CaptionedRow.h"
#include "employees/forms/DetailsFieldWrites.h"
#include "platform/forms/NullableDateEdit.h"
#include "platform/forms/Twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

void DetailsPersonalTab::addPersonalTab(QTabWidget* tabs)
{
    auto* personal = new QWidget;
    auto* personalForm = new QFormLayout(personal);
    txtID = addCaptionedRow<QLineEdit>(personalForm, "Id Number");
    cmbGender = addCaptionedRow<QComboBox>(personalForm, "Gender");
    cmbStatus = addCaptionedRow<QComboBox>(personalForm, "Family Status");
    txtBirthDate = addCaptionedRow<NullableDateEdit>(personalForm, "Birth Date");
    txtAddress = addCaptionedRow<QPlainTextEdit>(personalForm, "Address:");
    // Tab moves to the next field instead of typing a tab character, so leaving the address box
    // commits it like the other fields.
    txtAddress->setTabChangesFocus(true);
    // The height is given in twips and turned into pixels by Twips::toPixels.
    txtAddress->setFixedHeight(Twips::toPixels(900));
    txtPhoneNum = addCaptionedRow<QLineEdit>(personalForm, "Phone#1:");
    txtSelPhone = addCaptionedRow<QLineEdit>(personalForm, "Phone#2:");
    txtEmail = addCaptionedRow<QLineEdit>(personalForm, "Email:");
    tabs->addTab(personal, QStringLiteral("Personal Details"));
}

void DetailsPersonalTab::FillCombos()
{
    cmbGender->clear();
    // The order of the items is the order of rows, which choiceFromListIndex turns into the stored
    // value. Reordering them would change what each choice writes.
    cmbGender->addItems({Translate(QStringLiteral("Male")), Translate(QStringLiteral("Female"))});
    // Index -1 shows no choice until showPersonal finds the stored row.
    cmbGender->setCurrentIndex(-1);
    cmbStatus->clear();
    // These texts pass through Translate, so a change to a text must match its entry there.
    cmbStatus->addItems({Translate(QStringLiteral("Singel")), Translate(QStringLiteral("Married")),
                         Translate(QStringLiteral("Divorced")), Translate(QStringLiteral("Widower"))});
    cmbStatus->setCurrentIndex(-1);
}

void DetailsPersonalTab::showPersonal(const EmployeeEditSession& session)
{
    auto text = [&session](int position) { return session.value(position).textOrEmpty(); };
    txtID->setText(text(EmpField::Id_Number));
    // A row is chosen only when one is found within the list's count. Otherwise the list keeps its
    // current choice.
    if (const auto row = listIndexForChoice(session.value(EmpField::Gender), cmbGender->count()))
        cmbGender->setCurrentIndex(*row);
    if (const auto row = listIndexForChoice(session.value(EmpField::Status), cmbStatus->count()))
        cmbStatus->setCurrentIndex(*row);
    const FieldValue born = session.value(EmpField::Birth_Date);
    // The date editor gets both the display date and the stored variant, which the date watch
    // writes back when no date was typed.
    txtBirthDate->setValue(dateForDisplay(born), born.variant());
    txtAddress->setPlainText(text(EmpField::Address));
    txtPhoneNum->setText(text(EmpField::Phone_Number));
    txtSelPhone->setText(text(EmpField::SelPhone_Number));
    txtEmail->setText(text(EmpField::EmailAddr));
}

void DetailsPersonalTab::watchPersonal(const DetailsFieldWrites& writes)
{
    // Each lambda reads the field at the moment it is left, so the record gets what the field
    // shows then.
    writes.watch(txtID, EmpField::Id_Number, 357, [this] { return txtID->text(); });
    // The list's current row, -1 when nothing is chosen, goes through choiceFromListIndex before
    // it is written.
    writes.watch(cmbGender, EmpField::Gender, 358, [this] { return choiceFromListIndex(cmbGender->currentIndex()); });
    writes.watch(cmbStatus, EmpField::Status, 359, [this] { return choiceFromListIndex(cmbStatus->currentIndex()); });
    writes.watchDate(txtBirthDate, EmpField::Birth_Date, 361, "Birth Date");
    writes.watch(txtAddress, EmpField::Address, 362, [this] { return txtAddress->toPlainText(); });
    writes.watch(txtPhoneNum, EmpField::Phone_Number, 363, [this] { return txtPhoneNum->text(); });
    writes.watch(txtSelPhone, EmpField::SelPhone_Number, 364, [this] { return txtSelPhone->text(); });
    writes.watch(txtEmail, EmpField::EmailAddr, 365, [this] { return txtEmail->text(); });
}
