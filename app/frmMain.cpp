/*
 * Builds the main window on top of the run's Reception, whose link and receive timer it only
 * points to. Menus and toolbar are built from the caption tables, and the captions' array
 * positions are the numbers the click handlers switch on. The Reception calls followPort on every
 * port change, which switches On Line and Programming with the port and runs the start's port
 * steps once. Form_Load translates, fills the screen, applies guard login and then follows or
 * opens the port. Every handler runs inside guarded with a number of its own, and every exit goes
 * to the global EndAsExit(10).
 */
#include "app/frmMain.h"

#include "app/forms/Reception.h"
#include "app/frmOptions.h"
#include "core/AppState.h"
#include "core/EndAsExit.h"
#include "core/LoginRules.h"
#include "core/Messages.h"
#include "core/ProgramFiles.h"
#include "core/frmAboutGT430.h"
#include "core/frmSplash.h"
#include "employees/DoorSettings.h"
#include "employees/frmEmployees.h"
#include "employees/frmProgramming.h"
#include "link/SerialLink.h"
#include "link/frmOnline.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormTimer.h"
#include "platform/forms/Placement.h"
#include "platform/forms/ToolbarButtons.h"
#include "platform/help/HelpService.h"
#include "platform/translation/BinaryDictionary.h"
#include "platform/widgets/FormTranslator.h"
#include "platform/widgets/HelpKey.h"
#include "reports/framework/frmEmpReport.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Slot 0 is empty so that a caption's index is its button number, 1 to 6, as Toolbar1_ButtonClick
// and RefreshToolbar count them.
const char* const toolbarCaptions[7] = {nullptr, "On Line", "Employees", "Programming", "Reports", "Help", "Exit"};
const char* const toolbarPictures[7] = {nullptr,
                                        ":/pictures/online.svg",
                                        ":/pictures/employees.svg",
                                        ":/pictures/programming.svg",
                                        ":/pictures/reports.svg",
                                        ":/pictures/help.svg",
                                        ":/pictures/exit.svg"};
// The letter after & opens the menu or takes the item with Alt; each language
// has its own letters.
const char* const viewCaptions[6] = {"&On Line", "&Employees", "&Programming", "&Reports", nullptr, "E&xit"};
// As in viewCaptions, a nullptr slot becomes a separator yet keeps its index: here 2 and 4 are
// separators, so ShowHelpTopic acts on 0, 1, 3 and 5.
const char* const helpCaptions[6] = {"&Contents", "&Index", nullptr, "&Technical Support", nullptr, "&About GT-430..."};

// Stops the program instead of returning a null reference: frmMain holds a Reception& for its
// whole life, so it can only be made while a run's Reception exists.
Reception& runsReception()
{
    Reception* r = reception();
    if (!r)
        qFatal("The main window is made outside the scope of a run (Reception)");
    return *r;
}

}

// The first lambda returns a pointer from find, which can be null; the second returns a reference
// from get.
void ProvideMainWindow()
{
    setMainWindowProvider({[]() -> MainWindowService* { return FormInstance<frmMain>::find(); },
                           []() -> MainWindowService& { return FormInstance<frmMain>::get(); }});
}

// The reference is bound in the initializer list, so the link and timer pointers taken below are
// set before any menu exists; the Reception keeps owning both.
frmMain::frmMain() : m_reception(runsReception())
{
    AccessComm = &m_reception.link();
    ReceiveTimer = &m_reception.timer();
    m_reception.setFollower([this] { followPort(); });
    setWindowTitle(QStringLiteral("Access Control  GT-430"));

    menuBar = new QMenuBar(this);
    mnuShowInfo = menuBar->addMenu(QStringLiteral("&View"));
    // The index is captured by value, so each action passes its own position. Separators are
    // stored too, so all six ShowInfo slots hold an action.
    for (int i = 0; i < 6; ++i) {
        if (!viewCaptions[i]) {
            ShowInfo[i] = mnuShowInfo->addSeparator();
            continue;
        }
        ShowInfo[i] = mnuShowInfo->addAction(QString::fromLatin1(viewCaptions[i]));
        connect(ShowInfo[i], &QAction::triggered, this, [this, i] { ShowInfo_Click(i); });
    }
    mnuSetInfo = menuBar->addMenu(QStringLiteral("&Tools"));
    mnuOpt = mnuSetInfo->addAction(QStringLiteral("&Options..."));
    connect(mnuOpt, &QAction::triggered, this, [this] { mnuOpt_Click(); });
    mnuHelpInfo = menuBar->addMenu(QStringLiteral("&Help"));
    for (int i = 0; i < 6; ++i) {
        if (!helpCaptions[i]) {
            HelpInfo[i] = mnuHelpInfo->addSeparator();
            continue;
        }
        HelpInfo[i] = mnuHelpInfo->addAction(QString::fromLatin1(helpCaptions[i]));
        connect(HelpInfo[i], &QAction::triggered, this, [this, i] { ShowHelpTopic(i); });
    }

    // The callback's number uses the same 1-to-6 numbering as toolbarCaptions;
    // setLinkCommandsEnabled reads buttons 1 and 3 by that numbering.
    Toolbar1 = makeToolbar(this, ToolbarButton,
                           {{toolbarCaptions[1], nullptr, toolbarPictures[1]},
                            {toolbarCaptions[2], nullptr, toolbarPictures[2]},
                            {toolbarCaptions[3], nullptr, toolbarPictures[3]},
                            {toolbarCaptions[4], nullptr, toolbarPictures[4]},
                            {toolbarCaptions[5], nullptr, toolbarPictures[5]},
                            {toolbarCaptions[6], nullptr, toolbarPictures[6]}},
                           [this](int b) { Toolbar1_ButtonClick(b); });
    // F10 opens the first menu, as on every desktop.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        // Guard login disables the View menu's entry, so under it F10 opens nothing.
        if (mnuShowInfo->menuAction()->isEnabled())
            menuBar->setActiveAction(mnuShowInfo->menuAction());
    });

    // The menu bar goes in through setMenuBar so it stays above the toolbar, and the stretch keeps
    // the toolbar at the top.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addWidget(Toolbar1);
    layout->addStretch(1);

    // On Line and Programming need the port; they come on when it opens.
    setLinkCommandsEnabled(false);
}

// Without this, a Reception that outlives the window would call followPort on a destroyed object
// at its next port change.
frmMain::~frmMain()
{
    m_reception.setFollower(nullptr);
}

void frmMain::repaintToolbar()
{
    Toolbar1->setVisible(true);
    Toolbar1->update();
}

SerialLinkControl& frmMain::serialLink()
{
    return *AccessComm;
}

// Runs after every open and close of the port and once from Form_Load. The commands follow each
// change, but the start's port steps run only the first time this window sees the port open.
void frmMain::followPort()
{
    // Windows that show the door stay open while the port is away: it shows as not known.
    const bool open = AccessComm->isOpen();
    setLinkCommandsEnabled(open);
    // A port that was not there at the start (an adapter not ready yet) opens
    // later: the start's steps that wait for it come then.
    if (open && !m_portStepsDone) {
        m_portStepsDone = true;
        guarded(9, [] { loadWhatNeedsThePort(); });
    }
}

void frmMain::loadWhatNeedsThePort()
{
    AppState& s = appState();
    CreatePicturesFolder();
    // Hours of 0 are no default here: the one held stays.
    if (const auto doors = DoorSettings::readRow(Db())) {
        if (const auto start = doors->defaultStart())
            s.DefaultStartTime = *start;
        const FieldValue& hours = doors->hours[0];
        if (!hours.isNull() && hours.toInt16() != 0)
            s.DefaultWorkHours = hours.toInt16();
    }
}

// ShowInfo 0 and 2 and toolbar buttons 1 and 3 are both On Line and Programming, so the menu and
// the toolbar agree; Employees and Reports are not touched.
void frmMain::setLinkCommandsEnabled(bool enabled)
{
    for (int i : {0, 2})
        ShowInfo[i]->setEnabled(enabled);
    for (int b : {1, 3})
        ToolbarButton[b]->setEnabled(enabled);
}

// The dictionary file and language are set before TranslateForm, so the captions come out in the
// stored LanguageIndex.
void frmMain::Form_Load()
{
    guarded(9, [this] {
        AppState& s = appState();
        BinaryDictionary& dict = BinaryDict();
        dict.setDictionaryFile(DictionaryPath());
        dict.setLanguage(s.LanguageIndex);
        FormTranslator(dict).TranslateForm(this);
        // The whole screen less its panels, the frame on the screen too.
        fillScreen(this);
        ApplyGuardLogin();
        // The port opened at the start, before the login, and the reception
        // has run since; the Pictures folder and the default hours follow once
        // it is open. A main window made without that start opens it here.
        if (m_reception.started())
            followPort();
        else
            OpenComm();
    });
}

// Disables the three menus' entries, not their items, so followPort can still switch the items
// while the menus stay shut. The splash is unloaded if it is still loaded.
void frmMain::ApplyGuardLogin()
{
    guarded(99, [this] {
        if (!IsGuardLogin())
            return;
        for (QMenu* menu : {mnuShowInfo, mnuSetInfo, mnuHelpInfo})
            menu->menuAction()->setEnabled(false);
        GuardOnly = true;
        if (SplashLoaded())
            FormInstance<frmSplash>::unload();
    });
}

void frmMain::Form_Activate()
{
    guarded(4, [this] {
        // On every activation under guard login, the main window hides and the On Line window is
        // shown at the top left of the available area instead.
        if (GuardOnly) {
            frmOnline& online = FormInstance<frmOnline>::get();
            hide();
            // The guard has the monitor alone, at the top left: it stands above no window.
            online.move(availableArea(&online).topLeft());
            online.showModeless(nullptr);
        }
        // Translated again on each activation, so a language chosen while the window was inactive
        // shows when it comes back.
        FormTranslator(BinaryDict()).TranslateForm(this);
    });
}

// CommOpened is read before the attempt, so it tells whether the port counted as open beforehand.
// A success enables View items 0 to 2, Employees included. A failure unloads the On Line window
// only if the port was open before.
void frmMain::OpenComm()
{
    guarded(2, [this] {
        const bool wasOpen = appState().CommOpened;
        if (m_reception.openStoredPort()) {
            for (int i : {0, 1, 2})
                ShowInfo[i]->setEnabled(true);
        } else if (wasOpen) {
            // Whatever kept the port shut, the link is down until the port opens.
            FormInstance<frmOnline>::unload();
        }
    });
}

// Passes one tick to the link, as the Reception's 200 ms timer does.
void frmMain::ReceiveTimer_Timer()
{
    AccessComm->tick();
}

// Index 4 is the separator and falls to default; 5, Exit, unloads this window as the toolbar's
// Exit does.
void frmMain::ShowInfo_Click(int index)
{
    guarded(14, [this, index] {
        switch (index) {
        case 0: FormInstance<frmOnline>::get().showModeless(this); break;
        case 1: FormInstance<frmEmployees>::get().showModeless(this); break;
        case 2: FormInstance<frmProgramming>::get().showModeless(this); break;
        case 3: FormInstance<frmEmpReport>::get().showModeless(this); break;
        case 5: unloadForm(); break;
        default: break;
        }
    });
}

// Buttons 1 to 4 call the View item one lower, e.g. button 3 (Programming) calls
// ShowInfo_Click(2); 5 opens the help contents and 6 unloads the window.
void frmMain::Toolbar1_ButtonClick(int button)
{
    guarded(17, [this, button] {
        switch (button) {
        case 1: ShowInfo_Click(0); break;
        case 2: ShowInfo_Click(1); break;
        case 3: ShowInfo_Click(2); break;
        case 4: ShowInfo_Click(3); break;
        case 5: ShowHelpTopic(0); break;
        case 6: unloadForm(); break;
        default: break;
        }
    });
}

void frmMain::mnuOpt_Click()
{
    guarded(17, [this] { FormInstance<frmOptions>::get().showModal(this); });
}

void frmMain::ShowHelpTopic(int index)
{
    guarded(18, [this, index] {
        switch (index) {
        case 0: helpService().showContents(); break;
        case 1: helpService().showIndex(); break;
        case 3:
            HelpKey::setContext(this, HelpContext::TechnicalSupport);
            HelpKey::press(this);
            break;
        case 5: FormInstance<frmAboutGT430>::get().showModal(this); break;
        default: break;
        }
        // Pending events are handled while the context may still be TechnicalSupport; only then is
        // it set back to 0, whatever the index.
        QApplication::processEvents();
        HelpKey::setContext(this, 0);
    });
}

void frmMain::cmdLanguage()
{
    guarded(18, [this] {
        AppState& s = appState();
        BinaryDictionary& dict = BinaryDict();
        dict.setDictionaryFile(DictionaryPath());
        dict.LoadDictionary();
        // The dictionary's language before the box; if the choice is refused, LanguageIndex is put
        // back to it.
        const int16_t remembered = dict.Language();
        if (dict.ChooseLanguage(Translate(QStringLiteral("Change Language")), s.LanguageIndex))
            dict.setLanguage(s.LanguageIndex);
        else
            s.LanguageIndex = remembered;
        FormTranslator(dict).TranslateForm(this);
        RefreshToolbar();
        // The other windows keep their language until they are opened again.
    });
}

void frmMain::RefreshToolbar()
{
    guarded(19, [this] {
        // Buttons 1 to 6 only; slot 0 has no caption.
        for (int b = 1; b <= 6; ++b)
            ToolbarButton[b]->setText(Translate(QString::fromLatin1(toolbarCaptions[b])));
        mnuShowInfo->setTitle(Translate(QStringLiteral("&View")));
        mnuSetInfo->setTitle(Translate(QStringLiteral("&Tools")));
        mnuOpt->setText(Translate(QStringLiteral("&Options...")));
        mnuHelpInfo->setTitle(Translate(QStringLiteral("&Help")));
        // The separator slots are skipped. HelpInfo 5 is set below from "&About GT-430" without
        // the dots its first caption carried.
        for (int i : {0, 1, 2, 3, 5})
            ShowInfo[i]->setText(Translate(QString::fromLatin1(viewCaptions[i])));
        for (int i : {0, 1, 3})
            HelpInfo[i]->setText(Translate(QString::fromLatin1(helpCaptions[i])));
        HelpInfo[5]->setText(Translate(QStringLiteral("&About GT-430")));
    });
}

// Closing the window goes to the member, so it ends with the same status 10 as the menu and the
// toolbar.
void frmMain::Form_Unload()
{
    EndAsExit();
}

// The :: reaches the global function that this member's name hides; calling it unqualified would
// call this member again.
void frmMain::EndAsExit()
{
    ::EndAsExit(10);
}
