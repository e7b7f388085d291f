/*
 * The start-up window. Its load opens the database and settings, loads the dictionary, starts
 * packet reception and fills the screen. Its first activation then either opens the main window at
 * once, when the admin password is blank, or shows the login. The login appears as its own window,
 * or inside a panel of this one where windows cannot be placed. A 500 ms timer swaps pictures to
 * make them blink, and the layout is recomputed in twips from the window's size at each resize.
 */
#include "core/frmSplash.h"

#include "core/AppState.h"
#include "core/EndAsExit.h"
#include "core/IniSettings.h"
#include "core/MainDatabase.h"
#include "core/MainWindowService.h"
#include "core/Messages.h"
#include "core/ProgramFiles.h"
#include "core/ProgramVersion.h"
#include "core/ReceptionStart.h"
#include "core/frmLogin.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormTimer.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Placement.h"
#include "platform/forms/Twips.h"
#include "platform/text/VbText.h"
#include "platform/translation/BinaryDictionary.h"
#include "platform/widgets/FormTranslator.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <utility>

namespace {

// Set at the start of the load and cleared at the unload; the login's unload reads it through
// SplashLoaded.
bool splashLoaded = false;

double heightTwips(const QWidget* w)
{
    return Twips::fromPixels(w->height());
}

double widthTwips(const QWidget* w)
{
    return Twips::fromPixels(w->width());
}

}

bool SplashLoaded()
{
    return splashLoaded;
}

frmSplash::frmSplash()
{
    setWindowTitle(QStringLiteral("Access Control GT-430"));
    // The window is disabled while the login is up; it must not look greyed out.
    QPalette look = palette();
    // Copies the active colour into the disabled group for every colour role.
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        look.setColor(QPalette::Disabled, QPalette::ColorRole(role),
                      look.color(QPalette::Active, QPalette::ColorRole(role)));
    setPalette(look);
    lblTitle = new QLabel(QStringLiteral("Access Control GT-430"), this);
    QFont big = lblTitle->font();
    big.setPointSize(28);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVer = new QLabel(this);
    lblFootLine = new QLabel(QStringLiteral("Door access control for the GT-430 unit"), this);
    // Only the third signal frame and the first product frame are shown; the other frames just
    // supply pictures for the timer to copy.
    const char* signal[3] = {":/pictures/signal-blink1.svg", ":/pictures/signal-blink2.svg", ":/pictures/signal.svg"};
    const char* product[3] = {":/pictures/product.svg", ":/pictures/product-blink1.svg",
                              ":/pictures/product-blink2.svg"};
    for (int i = 0; i < 3; ++i) {
        Image2[i] = new PictureBox(QString::fromLatin1(signal[i]), this);
        Image2[i]->resize(Twips::toPixels(1800), Twips::toPixels(1800));
        Image2[i]->setVisible(i == 2);
        ImgGt43W[i] = new PictureBox(QString::fromLatin1(product[i]), this);
        ImgGt43W[i]->setVisible(i == 0);
    }
    ImgTolvaneLogo = new PictureBox(QStringLiteral(":/pictures/brand.svg"), this);
    ImgTolvaneLogo->resize(Twips::toPixels(1200), Twips::toPixels(1200));
    TimerStartUp = new FormTimer(
        500, [this] { TimerStartUp_Timer(); }, this);
}

void frmSplash::Form_Load()
{
    guarded(803, [this] {
        splashLoaded = true;
        // Lets the window paint before the slower opening of the database.
        QApplication::processEvents();
        OpenMainDatabase();
        LoadIniSettings();
        BinaryDictionary& dict = StartDict();
        dict.setDictionaryFile(DictionaryPath());
        // A dictionary that fails to load is reported, but start-up goes on and the language is
        // still set.
        try {
            dict.LoadDictionary();
        } catch (const AppError& error) {
            ReportError(803, error);
        }
        dict.setLanguage(appState().LanguageIndex);
        // The door's reads are stored from now on, whoever logs in and when:
        // a PC that restarts at night waits at the login until somebody comes.
        m_portTrouble = StartReception();
        FormTranslator(dict).TranslateForm(this);
        lblTitle->setText(Translate(QStringLiteral("Access Control GT-430")));
        lblVer->setText(Translate(QStringLiteral("Version")) + QLatin1Char(' ') + programVersionText());
        // Sized to their text so that the layout below can read their widths and heights.
        for (QLabel* l : {lblTitle, lblVer, lblFootLine})
            l->adjustSize();
        // The whole screen less its panels, so that the footer and the login below the picture show.
        fillScreen(this);
        ResizeFormControls();
        TimerStartUp->setEnabled(true);
        QApplication::processEvents();
    });
}

void frmSplash::ResizeFormControls()
{
    guarded(802, [this] {
        // The room the window has on the screen.
        const double W = widthTwips(this);
        const double H = heightTwips(this);
        // The product picture takes fixed shares of the window: a 14400 by 10800 twips window
        // gives a picture 3442.5 wide and 4770 tall.
        const double pictureHeight = H * 0.441666666666667;
        const double pictureWidth = W * 0.2390625;
        for (PictureBox* p : ImgGt43W)
            p->resize(Twips::toPixels(pictureWidth), Twips::toPixels(pictureHeight));
        const double titleHeight = heightTwips(lblTitle);
        // The height left after the title, the picture and the login is split into four equal
        // gaps, rounded down; on a short window g can be negative.
        const double g = std::floor((H - titleHeight - pictureHeight - frmLogin::DesignHeightTwips) / 4);
        const double titleLeft = (W - widthTwips(lblTitle)) / 2;
        Twips::place(lblTitle, titleLeft, g);
        // The picture stands below the title, with one gap above the title and one between them.
        const double pictureTop = titleHeight + 2 * g;
        // Above the picture, however tall the screen makes the gaps.
        Twips::place(lblVer, titleLeft + 3000, std::min(g * 2.5, pictureTop - heightTwips(lblVer) - 60));
        // The logo sits left of the title, 100 twips apart, at the same top.
        Twips::place(ImgTolvaneLogo, titleLeft - widthTwips(ImgTolvaneLogo) - 100, g);
        Twips::place(lblFootLine, (W - widthTwips(lblFootLine)) / 8, H - 1000);
        // Centres the product picture, the 300 twips gap and the signal picture together across
        // the window.
        const double pictureLeft = W / 2 - (pictureWidth + widthTwips(Image2[2]) + 300) / 2;
        for (PictureBox* p : ImgGt43W)
            Twips::place(p, pictureLeft, pictureTop);
        for (PictureBox* p : Image2)
            Twips::place(p, pictureLeft + pictureWidth + 300, pictureTop + (pictureHeight - heightTwips(p)) / 2);
    });
}

void frmSplash::Form_Activate()
{
    guarded(801, [this] {
        QApplication::processEvents();
        // Over the window, once it is up.
        if (!m_portTrouble.isEmpty())
            ShowWarning(std::exchange(m_portTrouble, {}));
        AppState& s = appState();
        // A blank admin password, after trimming, skips the login: the session takes that password
        // and the main window opens at once.
        if (VbText::trim(s.AdminPassword).isEmpty()) {
            s.LoginPassword = s.AdminPassword;
            s.SessionPassword = s.LoginPassword;
            ShowMainWindow();
            unloadForm();
            return;
        }
        showLogin(FormInstance<frmLogin>::get());
    });
}

void frmSplash::showLogin(frmLogin& login)
{
    m_login = &login;
    // Wayland lets no program place its windows: there the login stands inside this one.
    if (!windowsCanBePlaced()) {
        m_loginPanel = new QFrame(this);
        m_loginPanel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        m_loginPanel->setAutoFillBackground(true);
        // The login becomes a child of the panel; the panel then takes the login's size grown by
        // its own margins.
        login.setParent(m_loginPanel, Qt::Widget);
        const QRect inside = m_loginPanel->contentsRect();
        login.move(inside.topLeft());
        m_loginPanel->resize(login.size().grownBy(m_loginPanel->contentsMargins()));
        m_loginPanel->show();
    }
    placeLogin();
    login.showModeless(this);
    // Only the login takes input.
    if (login.isWindow())
        setEnabled(false);
    else
        login.Password->setFocus(Qt::OtherFocusReason);
}

void frmSplash::placeLogin()
{
    // Places the panel when there is one, else the login; before showLogin has run there is
    // nothing to place.
    QWidget* shown = m_loginPanel ? static_cast<QWidget*>(m_loginPanel) : m_login.data();
    if (!shown)
        return;
    // The login stays whole on the screen all the same; its frame is this window's until it has its own.
    const int width = shown->isWindow() ? shown->size().grownBy(frameMargins(shown, this)).width() : shown->width();
    const double left = (widthTwips(this) - Twips::fromPixels(width)) / 2;
    // The login's top is 300 twips below the product picture's bottom.
    const double top = Twips::fromPixels(ImgGt43W[0]->y()) + heightTwips(ImgGt43W[0]) + 300;
    const QPoint at(Twips::toPixels(left), Twips::toPixels(top));
    // A top-level window is moved in global coordinates; a child in this window's coordinates.
    shown->move(shown->isWindow() ? mapToGlobal(at) : at);
}

void frmSplash::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // The window fills the screen again once the frame round it is known.
    if (isLoaded()) {
        ResizeFormControls();
        placeLogin();
    }
}

void frmSplash::TimerStartUp_Timer()
{
    guarded(807, [this] {
        // Alternates the shown pictures: the signal takes frame 1 then frame 0, the product frame
        // 1 then frame 2.
        if (m_blinkPhase) {
            Image2[2]->setPicture(Image2[1]->picture());
            ImgGt43W[0]->setPicture(ImgGt43W[1]->picture());
            m_blinkPhase = false;
        } else {
            Image2[2]->setPicture(Image2[0]->picture());
            ImgGt43W[0]->setPicture(ImgGt43W[2]->picture());
            m_blinkPhase = true;
        }
    });
}

bool frmSplash::Form_QueryUnload(int mode)
{
    bool allow = true;
    guarded(805, [&] {
        // Closing through the close box is refused and ends as Exit does; any other close mode is
        // allowed.
        if (mode == CloseBox) {
            allow = false;
            EndAsExit(805);
        }
    });
    return allow;
}

void frmSplash::Form_Unload()
{
    guarded(806, [] {
        splashLoaded = false;
        // Marks start-up as done, which the login reads to decide whether acceptance opens the
        // main window.
        appState().StartupDone = true;
    });
}
