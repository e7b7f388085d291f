/*
 * The password dialog, used at start-up and for later logins. Form_Load limits the password to
 * eight characters and clears the later-login password. accept runs CheckLogin, which passes the
 * running try count to CheckLoginPassword. Unloading the dialog also unloads the start-up window
 * if that is still loaded.
 */
#include "core/frmLogin.h"

#include "core/AppState.h"
#include "core/EndAsExit.h"
#include "core/LoginRules.h"
#include "core/MainWindowService.h"
#include "core/Messages.h"
#include "core/frmSplash.h"
#include "platform/ProgramEnd.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Twips.h"
#include "platform/translation/BinaryDictionary.h"
#include "platform/widgets/FormTranslator.h"

#include <QLineEdit>

frmLogin::frmLogin()
{
    resize(Twips::toPixels(4800), Twips::toPixels(DesignHeightTwips));
}

void frmLogin::Form_Load()
{
    guarded(702, [this] {
        FormTranslator(BinaryDict()).TranslateForm(this);
        Password->setMaxLength(8);
        appState().LaterLoginPassword.clear();
    });
}

void frmLogin::accept()
{
    guarded(703, [this] { CheckLogin(); });
}

void frmLogin::CheckLogin()
{
    guarded(706, [this] {
        // Read first, because unloading this dialog unloads the start-up window, whose unload sets
        // StartupDone.
        const bool atStartup = !appState().StartupDone;
        const LoginResult result = CheckLoginPassword(Password->text(), m_loginTries);
        if (result != LoginResult::Accepted) {
            // Shown as it stands, not through the dictionary.
            ShowWarning(QStringLiteral("Illegal password!"));
            retry();
            // The start-up's third refusal ends as Exit does, with what the door sent meanwhile.
            if (result == LoginResult::RefusedEnd && atStartup)
                EndAsExit(706);
            // A RefusedEnd result ends the program whether or not start-up is over.
            if (result == LoginResult::RefusedEnd)
                endProgram();
            return;
        }
        // Only at start-up does acceptance open the main window; a later login just closes the
        // dialog.
        if (atStartup)
            ShowMainWindow();
        unloadForm();
    });
}

void frmLogin::cancel()
{
    guarded(701, [this] {
        // The cancel is recorded in the shared DialogResult before the dialog closes.
        appState().DialogResult = PromptResult::Cancel;
        unloadForm();
    });
}

void frmLogin::Form_Unload()
{
    guarded(704, [] {
        // At start-up a closed login also takes the start-up window away.
        if (SplashLoaded())
            FormInstance<frmSplash>::unload();
    });
}
