/*
 * Installs the program with `cmake --install` into a temporary program folder under a temporary
 * home, then checks the files it lays down, the menu and autostart entries, and what an upgrade
 * changes. `run` starts every program with that home and no display, so nothing reaches the user's
 * own folders or screen. `entries` and `snapshot` record a folder's contents so that the state
 * before and after the upgrade can be compared. The steps of `installAndUpgrade` depend on one
 * another: each install, each helper run and each file written builds on the state the step before
 * it left.
 */
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A status of -1 stands for a run that timed out or did not exit normally; `run` then also leaves
// `output` empty on a timeout.
struct Run {
    int status = -1;
    QByteArray output;
};

// A program run with the test's home, not the user's.
Run run(const QString& program, const QStringList& arguments, const QString& home)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME is replaced and the XDG folders are removed so that anything written under the home
    // lands in the test's folder; DESTDIR is removed so the install goes exactly to the given
    // prefix.
    environment.insert(QStringLiteral("HOME"), home);
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "DESTDIR", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    // Merged channels put stderr into `output`, so a failing step shows its messages in the
    // QVERIFY2 that checks it.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    // A crash gives -1, not the exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

Run install(const QString& prefix, const QString& home, const QString& component = {})
{
    QStringList arguments{QStringLiteral("--install"), QStringLiteral(GT430_BUILD_DIR), QStringLiteral("--prefix"),
                          prefix};
    // Without a component, the test still expects nothing under the home (see the `.local` check);
    // "menu" and "autostart" each add their entries on a later run.
    if (!component.isEmpty())
        arguments << QStringLiteral("--component") << component;
    return run(QStringLiteral(GT430_CMAKE), arguments, home);
}

QStringList entries(const QString& folder)
{
    // Hidden and System entries are listed too, so a dotfile or a link cannot slip past the
    // comparison; QDir::Name without IgnoreCase sorts by case, which is why "GT430.mld" comes
    // before "gt430" in the expected list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Every file under a folder with its bytes and time, a link as its target.
QStringList snapshot(const QString& folder, const QStringList& names)
{
    QStringList result;
    for (const QString& name : names) {
        // On a file name the iterator yields nothing, so a file gives only its own line, while a
        // folder adds every path below it.
        QDirIterator it(QDir(folder).filePath(name), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                        QDirIterator::Subdirectories);
        QStringList paths{QDir(folder).filePath(name)};
        while (it.hasNext())
            paths << it.next();
        for (const QString& path : paths) {
            const QFileInfo info(path);
            // Each line is "path linktarget hash time"; because the time is included, a rewrite
            // with the same bytes still changes the line, so any touch by the upgrade shows.
            result << QStringLiteral("%1 %2 %3 %4")
                          .arg(path, info.isSymLink() ? info.symLinkTarget() : QString())
                          .arg(info.isFile() ? qHash(fileBytes(path)) : 0)
                          .arg(info.isSymLink() ? 0 : info.lastModified().toMSecsSinceEpoch());
        }
    }
    return result;
}

}

// `cmake --install` lays the program down in a program folder outside the
// build tree, and an upgrade replaces the program's files there and nothing
// else; the desktop's menu entry names the executable there and an icon that
// exists. Everything goes into the test's own folders, never the user's.
class InstallTest : public QObject {
    Q_OBJECT

private slots:
    // The folder's name goes into the menu entry as the desktop reads it.
    void installAndUpgrade_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("exec");
        // Exec quotes the executable's path: in the plain row, with a top of /tmp/x, the line
        // expected is Exec="/tmp/x/GT430/gt430".
        QTest::newRow("plain") << QStringLiteral("GT430") << QStringLiteral("GT430/gt430\"");
        QTest::newRow("spaces, quotes, a dollar and a percent")
            << QStringLiteral("Front Door \"A\" $1 50%")
            << QStringLiteral("Front Door \\\\\"A\\\\\" \\\\$1 50%%/gt430\"");
    }
    void installAndUpgrade()
    {
        QFETCH(QString, name);
        QFETCH(QString, exec);
        // The whole tree, home included, is removed when `top` goes out of scope.
        QTemporaryDir top;
        const QString home = top.filePath(QStringLiteral("home"));
        const QString folder = top.filePath(name);
        QVERIFY(QDir().mkpath(home));

        // The program's files, beside one another; no benchmark, no tests.
        Run done = install(folder, home);
        QVERIFY2(done.status == 0, done.output.constData());
        QCOMPARE(entries(folder), (QStringList{"GT430.mld", "gt430", "gt430-backup", "gt430-newdb", "gt430-report",
                                               "gt430-simulator", "help"}));
        QVERIFY(QFileInfo(folder + QStringLiteral("/gt430")).isExecutable());
        QVERIFY(QFile::exists(folder + QStringLiteral("/help/contents.html")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/help/de/contents.html")));
        // The plain install wrote nothing under the home.
        QVERIFY(!QFile::exists(home + QStringLiteral("/.local")));

        // The menu entry and the icon in the test's home.
        done = install(folder, home, QStringLiteral("menu"));
        QVERIFY2(done.status == 0, done.output.constData());
        const QString entry = home + QStringLiteral("/.local/share/applications/gt430.desktop");
        const QByteArray text = fileBytes(entry);
        QVERIFY2(text.contains("\nExec=\"" + QFile::encodeName(top.path()) + '/' + exec.toUtf8() + '\n'),
                 text.constData());
        QVERIFY(text.contains("\nIcon=gt430\n"));
        QVERIFY(text.contains("\nStartupWMClass=gt430\n"));
        const QString icons = home + QStringLiteral("/.local/share/icons/hicolor");
        QVERIFY(QFile::exists(icons + QStringLiteral("/scalable/apps/gt430.svg")));
        // A missing PNG loads as a null image, whose size fails the comparison.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QCOMPARE(QImage(QStringLiteral("%1/%2x%2/apps/gt430.png").arg(icons).arg(size)).size(), QSize(size, size));

        // Started at login, on request.
        done = install(folder, home, QStringLiteral("autostart"));
        QVERIFY2(done.status == 0, done.output.constData());
        // The autostart entry must be byte for byte the menu entry.
        QCOMPARE(fileBytes(home + QStringLiteral("/.config/autostart/gt430.desktop")), text);

        // A site's data, and program files an older version left.
        done = run(folder + QStringLiteral("/gt430-newdb"), {folder}, home);
        QVERIFY2(done.status == 0, done.output.constData());
        // Each file holds its own name as content, so a replaced or emptied file changes its hash
        // in the snapshot.
        for (const char* file : {"setting.dat", "GT430.waiting", "GT430.log", "GT430.log.1"}) {
            QFile f(folder + QLatin1Char('/') + QLatin1String(file));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file) > 0);
        }
        QVERIFY(QDir(folder).mkpath(QStringLiteral("Pictures/staff")));
        QFile picture(folder + QStringLiteral("/Pictures/staff/ann.png"));
        QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write("a picture") > 0);
        picture.close();
        // COM1 is a link, checked in the snapshot by its target.
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), folder + QStringLiteral("/COM1")));
        const QStringList data{"COM1",          "GT430.log", "GT430.log.1", "GT430.mdb",
                               "GT430.waiting", "Pictures",  "setting.dat"};
        // Taken before the program files are tampered with: GT430.mld and help/gone.html are not
        // in `data`, so the upgrade may change them.
        const QStringList before = snapshot(folder, data);
        QFile old(folder + QStringLiteral("/GT430.mld"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an old dictionary\n") > 0);
        old.close();
        QFile gone(folder + QStringLiteral("/help/gone.html"));
        QVERIFY(gone.open(QIODevice::WriteOnly));
        gone.close();

        // The upgrade: the program's files anew, the data as it was.
        done = install(folder, home);
        QVERIFY2(done.status == 0, done.output.constData());
        // Every data path keeps its bytes, link target and time.
        QCOMPARE(snapshot(folder, data), before);
        QCOMPARE(fileBytes(folder + QStringLiteral("/GT430.mld")), fileBytes(QStringLiteral(GT430_BUILT_DICTIONARY)));
        // A file in help that the build does not have is removed by the upgrade.
        QVERIFY(!QFile::exists(folder + QStringLiteral("/help/gone.html")));

        // The helpers find the database beside themselves.
        const QString copy = top.filePath(QStringLiteral("copy.mdb"));
        done = run(folder + QStringLiteral("/gt430-backup"), {copy}, home);
        QVERIFY2(done.status == 0, done.output.constData());
        // Given only the destination, the backup helper reports the database it found in its own
        // folder.
        QVERIFY(done.output.startsWith("Copied " + QFile::encodeName(folder) + "/GT430.mdb into "));
        done = run(folder + QStringLiteral("/gt430"), {QStringLiteral("--version")}, home);
        QCOMPARE(done.output, QByteArray("gt430 1.0.0\n"));

        // The entry is one the desktop takes.
        if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
            QSKIP("desktop-file-validate is not installed (Debian's desktop-file-utils; ./test.sh installs it)");
        done = run(QStringLiteral("desktop-file-validate"), {entry}, home);
        // Empty output as well as status 0: a warning alone fails the check.
        QVERIFY2(done.status == 0 && done.output.isEmpty(), done.output.constData());
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "tst_install.moc"
