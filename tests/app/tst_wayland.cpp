#include "app/frmMain.h"
#include "core/AppState.h"
#include "core/frmLogin.h"
#include "core/frmSplash.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"
#include "tests/support/DisplayServers.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/WindowTestEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

namespace {

QString& westonTrouble()
{
    static QString trouble;
    return trouble;
}

}

// The program under Wayland: its start-up window and login on a headless
// weston of the test's own, the Administrator's password typed, and the main
// window up. Where weston cannot start, the test says so in one line and is
// skipped.
class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!westonTrouble().isEmpty())
            QSKIP(qPrintable(QStringLiteral("no Wayland to test on: ") + westonTrouble()));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    }

    void theAdministratorLogsIn()
    {
        WindowTestEnvironment env;
        env.createDatabase();
        env.writePasswords(QStringLiteral("vantu"), QStringLiteral("lopri"), QStringLiteral("medek"));
        frmSplash& splash = FormInstance<frmSplash>::get();
        splash.showModeless(nullptr);
        QVERIFY(runEventLoopUntil([] { return FormInstance<frmLogin>::exists(); }));
        frmLogin& login = FormInstance<frmLogin>::get();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        // Wayland lets no program place its windows: the login stands inside
        // the start-up window, under its picture, in the middle, with the keys.
        QVERIFY(splash.isAncestorOf(&login));
        const QRect picture(splash.ImgGt43W[0]->mapTo(&splash, QPoint(0, 0)), splash.ImgGt43W[0]->size());
        const QRect shown(login.mapTo(&splash, QPoint(0, 0)), login.size());
        QVERIFY2(qAbs(shown.top() - (picture.bottom() + 1 + Twips::toPixels(300))) <= 4,
                 qPrintable(QStringLiteral("login at %1, picture ends at %2").arg(shown.top()).arg(picture.bottom())));
        QVERIFY(qAbs(shown.center().x() - splash.rect().center().x()) <= 4);
        QCOMPARE(splash.focusWidget(), login.Password);
        QTest::keyClicks(login.Password, QStringLiteral("vantu"));
        QTest::keyClick(login.Password, Qt::Key_Return);
        QVERIFY(runEventLoopUntil([] { return FormInstance<frmMain>::exists(); }));
        frmMain& main = FormInstance<frmMain>::get();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QVERIFY(!SplashLoaded());
        QVERIFY(!main.GuardOnly);
        QCOMPARE(appState().LoginPassword, QStringLiteral("vantu   "));
        QVERIFY(env.prompts.boxes.isEmpty());
    }
};

int main(int argc, char** argv)
{
    Weston weston;
    westonTrouble() = weston.start();
    if (westonTrouble().isEmpty()) {
        qputenv("XDG_RUNTIME_DIR", weston.runtimeFolder().toLocal8Bit());
        qputenv("WAYLAND_DISPLAY", Weston::socketName().toLocal8Bit());
    }
    qputenv("QT_QPA_PLATFORM", westonTrouble().isEmpty() ? "wayland" : "offscreen");
    // A headless weston has no seat, and Qt's Wayland text input asks the seat
    // about every key a test sends; the plain input method asks nobody.
    qputenv("QT_IM_MODULE", "compose");
    QApplication app(argc, argv);
    WaylandTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland.moc"
