#pragma once

#include "employees/forms/DetailsAccessCode.h"

class DetailsFieldWrites;
class DetailsRecord;
class EmployeeEditSession;
class NullableDateEdit;
class QComboBox;
class QLineEdit;
class QTabWidget;
class TimeBox;

// The editor's "Factory Details" tab: the position, the dates, the working
// times and the access code group. The window derives from it, as from a Ui
// class, so that each control keeps its name on the window.
class DetailsFactoryTab : public DetailsAccessCode {
public:
    QLineEdit* txtPosition = nullptr;
    NullableDateEdit* txtPositionDate = nullptr;
    NullableDateEdit* txtEmployDate = nullptr;
    TimeBox* txtTime = nullptr;
    QComboBox* cmbHours = nullptr;

protected:
    DetailsFactoryTab() = default;
    ~DetailsFactoryTab() = default;

    // The buttons of its access code change the code in `record`.
    void addFactoryTab(QTabWidget* tabs, DetailsRecord* record);
    // The fields of the employee the session shows.
    void showFactory(const EmployeeEditSession& session);
    // Each field writes its value when it is left.
    void watchFactory(const DetailsFieldWrites& writes);

private:
    // False when the start time was refused.
    bool commitStartTime(const DetailsFieldWrites& writes);
};
