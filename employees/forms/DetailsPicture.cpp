/*
 * Builds the picture column on the editor: the image, its path in a label and the add and delete
 * buttons. It also shows either the employee's own picture or the application's default one.
 * buildPicture must run first, since it keeps the record and makes every control the other methods
 * use. The path being shown is handed to EmployeeHandOver's CurPictureFile. The add button reads
 * the path left there after the modal frmPicture returns, and writes the label's path into the
 * record.
 */
#include "employees/forms/DetailsPicture.h"

#include "core/AppState.h"
#include "core/Messages.h"
#include "employees/EmployeeFields.h"
#include "employees/EmployeeHandOver.h"
#include "employees/forms/DetailsRecord.h"
#include "employees/frmPicture.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/VbText.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// A missing file gives FileNotFound with the path appended. A file that exists but would not load
// gives InvalidCall with "Invalid picture".
AppError DetailsPicture::pictureError(const QString& path)
{
    if (!QFileInfo::exists(path))
        return AppError(Err::FileNotFound, standardErrorText(Err::FileNotFound) + QStringLiteral(": ") + path);
    return AppError(Err::InvalidCall, Translate(QStringLiteral("Invalid picture")) + QStringLiteral(": ") + path);
}

QLayout* DetailsPicture::buildPicture(QWidget* window, DetailsRecord* record)
{
    m_record = record;
    EmpImage = new PictureBox(window);
    // The frame is 1800 by 2400 twips, a 3:4 portrait shape.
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
    // Delete stays off until a picture of the employee's own is shown.
    cmdDelPicture->setEnabled(false);
    // The window is the connection's context, so the connection ends with the window.
    QObject::connect(cmdAddPicture, &QPushButton::clicked, window, [this] { cmdAddPicture_Click(); });
    QObject::connect(cmdDelPicture, &QPushButton::clicked, window, [this] { cmdDelPicture_Click(); });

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
    // The hand-over gets the path as given, even when it is blank or cannot be loaded.
    handOver.CurPictureFile = path;
    // The trimmed path is the one loaded, while the label shows the path untrimmed.
    const QString own = VbText::trim(path);
    // A picture that cannot be loaded, wherever it lay, shows the default one.
    if (!own.isEmpty() && EmpImage->loadPicture(own)) {
        cmdDelPicture->setEnabled(true);
        PictureID->setText(path);
        return;
    }
    // Whether the default loads is not checked here. Delete is turned off and the label cleared,
    // so nothing suggests a stored picture.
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

void DetailsPicture::cmdAddPicture_Click()
{
    // The focused field commits first, and a refused value cancels the add.
    if (!m_record->commitFocused())
        return;
    guarded(370, [this] {
        EmployeeHandOver& handOver = employeeHandOver();
        // The hand-over is cleared so that, if the dialog is left without a choice, nothing new is
        // loaded.
        handOver.CurPictureFile.clear();
        FormInstance<frmPicture>::get().showModal(EmpImage->window());
        QApplication::processEvents();
        const QString chosen = VbText::trim(handOver.CurPictureFile);
        if (!chosen.isEmpty()) {
            // The throw comes before the label and record change, so both keep the previous path.
            if (!EmpImage->loadPicture(chosen))
                throw pictureError(chosen);
            EmpImage->repaint();
            PictureID->setText(chosen);
        }
        // This runs even when nothing was chosen, so the record gets the label's current path.
        m_record->write(EmpField::PictureFile, PictureID->text());
        // Delete is enabled only when the label holds non-blank text.
        cmdDelPicture->setEnabled(!VbText::trim(PictureID->text()).isEmpty());
    });
}

void DetailsPicture::cmdDelPicture_Click()
{
    if (!m_record->commitFocused())
        return;
    guarded(371, [this] {
        if (!AskYes(Translate(QStringLiteral("Are you sure you want to delete this item?"))))
            return;
        QWidget* window = EmpImage->window();
        window->setEnabled(false);
        // The image is emptied rather than set to the default picture.
        EmpImage->setPicture(QPixmap());
        PictureID->clear();
        // The record gets an empty path, the same text the cleared label would give.
        m_record->write(EmpField::PictureFile, QString(QLatin1String("")));
        cmdDelPicture->setEnabled(false);
        window->setEnabled(true);
    });
}
