/*
 * Sets the application-wide name, version and desktop file name, and an icon from the program's
 * resources that later windows take by default.
 */
#include "app/ProgramIdentity.h"

#include "core/ProgramVersion.h"

#include <QGuiApplication>
#include <QIcon>

void NameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("gt430"));
    QCoreApplication::setApplicationVersion(programVersionText());
    QGuiApplication::setDesktopFileName(QStringLiteral("gt430"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/gt430.svg")));
}
