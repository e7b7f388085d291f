/*
 * Keeps a work copy of the employee register in tblTempEmp and edits one record of it at a time
 * through the m_work Recordset, then copies edits back into tblEmployees. open() refills the work
 * table in number order. show(), beginNew(), write() and stepTo() move through the open record and
 * fill it, and commit() pushes pending writes into the work table before each move or store.
 * store() copies the open record into the register and storeAll() copies every work row, each in a
 * Transaction, putting the record back into editing when the store throws. m_changed and the two
 * new-record flags record what was written since its last store, for dirty() and changed().
 */
#include "employees/EmployeeEditSession.h"

#include "employees/EmployeeFields.h"
#include "platform/AppError.h"
#include "platform/db/Database.h"

namespace {

const QString workTable = QStringLiteral("tblTempEmp");

QString numberCondition()
{
    return QStringLiteral("Employee_Number = ?");
}

}

EmployeeEditSession::EmployeeEditSession(Database& db) : m_db(db) {}

void EmployeeEditSession::open()
{
    // The work copy is closed before its table is emptied and refilled, then opened again
    // afterwards so that it reads the new rows.
    m_work.close();
    {
        // The emptying and the copy are committed together by the one t.commit().
        Transaction t(m_db);
        m_db.execute(QStringLiteral("DELETE FROM tblTempEmp"));
        // In number order, so the moves walk the register as the list shows it.
        m_db.execute(QStringLiteral("INSERT INTO tblTempEmp (%1) SELECT %1 FROM tblEmployees ORDER BY Employee_Number")
                         .arg(EmpField::columnList()));
        t.commit();
    }
    m_work = m_db.openTable(workTable);
    // A fresh copy matches the register, so no employee counts as changed.
    forgetChanges();
}

void EmployeeEditSession::forgetChanges()
{
    m_changed.clear();
    m_newChanged = false;
}

int16_t EmployeeEditSession::shownNumber() const
{
    // The open record's number is the key that m_changed and the step results use.
    return m_work.field(EmpField::Employee_Number).toInt16();
}

void EmployeeEditSession::close()
{
    m_work.close();
    m_db.execute(QStringLiteral("DELETE FROM tblTempEmp"));
}

int EmployeeEditSession::count() const
{
    return m_work.recordCount();
}

bool EmployeeEditSession::isEditing() const
{
    return m_work.isOpen() && m_work.isEditing();
}

bool EmployeeEditSession::show(int16_t number)
{
    // When no work record holds the number, this returns before edit(), so no record is left in
    // editing.
    if (!m_work.findFirst(numberCondition(), {number}))
        return false;
    m_work.edit();
    return true;
}

void EmployeeEditSession::beginNew()
{
    m_work.addNew();
    // While a new record is pending, write() sets m_newChanged instead of adding a number to
    // m_changed.
    m_newPending = true;
}

FieldValue EmployeeEditSession::value(int position) const
{
    return m_work.field(position);
}

void EmployeeEditSession::write(int position, const QVariant& value)
{
    m_work.setField(position, value);
    if (m_newPending)
        m_newChanged = true;
    else
        m_changed.insert(shownNumber());
}

void EmployeeEditSession::commit()
{
    // Only a record in editing is updated; after stepTo() none is, so a second commit does
    // nothing.
    if (m_work.isEditing())
        m_work.update();
}

EmployeeEditSession::StepResult EmployeeEditSession::stepTo(Step step)
{
    // The pending writes reach the work table before the cursor leaves the record.
    commit();
    StepResult result;
    switch (step) {
    case Step::First:
        m_work.moveFirst();
        result.end = End::Start;
        break;
    case Step::Previous:
        m_work.movePrevious();
        // A Previous from the first record lands on BOF. Moving back onto the first keeps a
        // current record for shownNumber() and reports Start. Example: three records, cursor on
        // the first, Previous gives BOF, then first again, with end Start.
        if (m_work.bof()) {
            m_work.moveFirst();
            result.end = End::Start;
        }
        break;
    case Step::Next:
        m_work.moveNext();
        if (m_work.eof()) {
            m_work.moveLast();
            result.end = End::Finish;
        }
        break;
    case Step::Last:
        m_work.moveLast();
        result.end = End::Finish;
        break;
    }
    result.number = shownNumber();
    return result;
}

void EmployeeEditSession::reopen()
{
    // Puts the record back into editing only when the work copy is open and the record is not
    // already editing.
    if (m_work.isOpen() && !m_work.isEditing())
        m_work.edit();
}

void EmployeeEditSession::store(bool asNew)
{
    commit();
    try {
        // As new, stored stays 0 and only the INSERT below runs. After addNew() and update(), the
        // committed record is taken to be the last one.
        if (asNew)
            m_work.moveLast(); // the record just committed
        QVariantList values;
        for (int i = 0; i < EmpField::Count; ++i)
            values << m_work.field(i).variant();
        // One placeholder per field. For example, a Count of 3 gives "?, ?, ?".
        const QString marks = QStringList(EmpField::Count, QStringLiteral("?")).join(QStringLiteral(", "));
        Transaction t(m_db);
        int stored = 0;
        if (!asNew) {
            // The SET covers every column but the first. The bound values follow that order, and
            // the record's own number is bound last for the WHERE.
            QStringList set;
            for (const QString& name : EmpField::names().mid(1))
                set << name + QStringLiteral(" = ?");
            QVariantList bound = values.mid(1);
            bound << values.at(EmpField::Employee_Number);
            stored = m_db.execute(QStringLiteral("UPDATE tblEmployees SET %1 WHERE Employee_Number = ?")
                                      .arg(set.join(QStringLiteral(", "))),
                                  bound);
        }
        // An employee removed from the register meanwhile comes back rather than being lost.
        if (stored == 0)
            m_db.execute(QStringLiteral("INSERT INTO tblEmployees (%1) VALUES (%2)").arg(EmpField::columnList(), marks),
                         values);
        t.commit();
    } catch (const AppError&) {
        // The record is made editable again before the error goes on to the caller, so the edits
        // remain in front of the user.
        reopen();
        throw;
    }
    if (asNew) {
        m_newPending = false;
        m_newChanged = false;
    }
    // Only this employee's mark is dropped; other employees that were written and not stored keep
    // the session dirty.
    m_changed.remove(shownNumber());
    reopen();
}

void EmployeeEditSession::storeAll()
{
    commit();
    // The number is taken before the update, or 0 when the cursor is on no record, so that show()
    // can find the employee again afterwards.
    const int16_t number = m_work.recordCount() > 0 && !m_work.eof() && !m_work.bof() ? shownNumber() : int16_t(0);
    try {
        const QString columns = EmpField::columnList(1);
        Transaction t(m_db);
        // Each register row whose number is in the work table takes every column but the first
        // from the work row of the same number. Register rows with no work row are left as they
        // are, and work rows with no register row are not added.
        m_db.execute(QStringLiteral("UPDATE tblEmployees SET (%1) = (SELECT %1 FROM tblTempEmp AS w"
                                    " WHERE w.Employee_Number = tblEmployees.Employee_Number)"
                                    " WHERE Employee_Number IN (SELECT Employee_Number FROM tblTempEmp)")
                         .arg(columns));
        t.commit();
    } catch (const AppError&) {
        reopen();
        throw;
    }
    // The marks are cleared only after the commit succeeded; a failure leaves them as they were.
    forgetChanges();
    show(number);
}

void EmployeeEditSession::undo()
{
    // cancelUpdate() drops only what is pending; m_changed keeps its marks.
    if (m_work.isEditing())
        m_work.cancelUpdate();
    m_work.edit();
}
