#include "employees/forms/DetailsPicture.h"

#include "core/AppState.h"
#include "core/Messages.h"
#include "employees/EmployeeHandOver.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/VbText.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AppError DetailsPicture::pictureError(const QString& path)
{
    if (!QFileInfo::exists(path))
        return AppError(Err::FileNotFound, standardErrorText(Err::FileNotFound) + QStringLiteral(": ") + path);
    return AppError(Err::InvalidCall, Translate(QStringLiteral("Invalid picture")) + QStringLiteral(": ") + path);
}

QLayout* DetailsPicture::buildPicture(QWidget* window)
{
    EmpImage = new PictureBox(window);
    EmpImage->setFixedSize(Twips::toPixels(1800), Twips::toPixels(2400));
    PictureID = new QLabel(window);
    PictureID->setWordWrap(true);
    PictureID->setMaximumWidth(Twips::toPixels(2400));
    // Room for a path of two lines from the start, under the picture, whatever path comes.
    PictureID->setFixedHeight(PictureID->fontMetrics().lineSpacing() * 2 + 2);
    PictureID->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdAddPicture = new QPushButton(QStringLiteral("&Add "), window);
    cmdAddPicture->setToolTip(QStringLiteral("Add Employee Picture "));
    cmdDelPicture = new QPushButton(QStringLiteral("&Delete"), window);
    cmdDelPicture->setToolTip(QStringLiteral("Delete Employee Picture"));
    cmdDelPicture->setEnabled(false);

    auto* picture = new QVBoxLayout;
    picture->addWidget(EmpImage, 0, Qt::AlignHCenter);
    picture->addWidget(PictureID);
    auto* pictureButtons = new QHBoxLayout;
    pictureButtons->addWidget(cmdAddPicture);
    pictureButtons->addWidget(cmdDelPicture);
    picture->addLayout(pictureButtons);
    return picture;
}

void DetailsPicture::showPicture(const QString& path)
{
    EmployeeHandOver& handOver = employeeHandOver();
    handOver.CurPictureFile = path;
    const QString own = VbText::trim(path);
    // A picture that cannot be loaded, wherever it lay, shows the default one.
    if (!own.isEmpty() && EmpImage->loadPicture(own)) {
        cmdDelPicture->setEnabled(true);
        PictureID->setText(path);
        return;
    }
    EmpImage->loadPicture(appState().DefaultPictureFile);
    cmdDelPicture->setEnabled(false);
    PictureID->clear();
}

bool DetailsPicture::showDefaultPicture()
{
    cmdDelPicture->setEnabled(false);
    // An empty name shows nothing.
    return EmpImage->loadPicture(appState().DefaultPictureFile);
}

QString DetailsPicture::showChosenPicture(const QString& chosen)
{
    if (!chosen.isEmpty()) {
        if (!EmpImage->loadPicture(chosen))
            throw pictureError(chosen);
        EmpImage->repaint();
        PictureID->setText(chosen);
    }
    cmdDelPicture->setEnabled(!VbText::trim(PictureID->text()).isEmpty());
    return PictureID->text();
}

void DetailsPicture::clearPicture()
{
    EmpImage->setPicture(QPixmap());
    PictureID->clear();
    cmdDelPicture->setEnabled(false);
}
