#pragma once

#include "platform/AppError.h"

class DetailsRecord;
class PictureBox;
class QLabel;
class QLayout;
class QPushButton;
class QString;
class QWidget;

// The employee's picture on the editor, its path under it and the buttons that
// change it. The window derives from it, as from a Ui class, so that each
// control keeps its name on the window.
class DetailsPicture {
public:
    PictureBox* EmpImage = nullptr;
    QLabel* PictureID = nullptr;
    QPushButton* cmdAddPicture = nullptr;
    QPushButton* cmdDelPicture = nullptr;

    void cmdAddPicture_Click();
    void cmdDelPicture_Click();

protected:
    DetailsPicture() = default;
    ~DetailsPicture() = default;

    // The controls, made on `window`, and the column they stand in; the
    // buttons change the picture in `record`.
    QLayout* buildPicture(QWidget* window, DetailsRecord* record);
    // The employee's own picture, or the default one when it has none or it cannot be loaded.
    void showPicture(const QString& path);
    // A new employee's picture: false when the default picture could not be loaded.
    bool showDefaultPicture();
    // Why a picture file could not be shown: gone, or no picture.
    static AppError pictureError(const QString& path);

private:
    DetailsRecord* m_record = nullptr;
};
