#pragma once

#include "platform/forms/Form.h"

#include <QPointer>

class FormTimer;
class PictureBox;
class QFrame;
class QLabel;
class frmLogin;

// The first window: opens the database and the settings, loads the dictionary,
// then opens the main window at once or asks for the password.
class frmSplash : public Form {
    Q_OBJECT
public:
    frmSplash();

    // Lays the window out for the current screen size.
    void ResizeFormControls();
    // One blink of the pictures (the 500 ms timer).
    void TimerStartUp_Timer();

    QLabel* lblTitle;
    QLabel* lblVer;
    QLabel* lblFootLine;
    PictureBox* Image2[3];
    PictureBox* ImgGt43W[3];
    PictureBox* ImgTolvaneLogo;
    FormTimer* TimerStartUp;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_QueryUnload(int mode) override;
    void Form_Unload() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showLogin(frmLogin& login);
    // The login under the product picture, centred across the window.
    void placeLogin();

    bool m_blinkPhase = false;
    QPointer<frmLogin> m_login;
    // Where the window system places the windows itself, the login stands in this panel.
    QPointer<QFrame> m_loginPanel;
    // Why the port did not open at the load, for the first activation to tell.
    QString m_portTrouble;
};

// True from the start of the start-up window's load until its unload.
bool SplashLoaded();
