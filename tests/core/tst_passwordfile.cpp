/*
 * Tests the scrambled password file. Each password is trimmed, padded to eight characters and
 * scrambled into eight 16-bit codes, written low byte first as a 16-byte record. The file holds
 * three records (admin, guard, engineer), which GetRecordPosition places at 1-based offsets 1, 17
 * and 33. The tests check the exact codes and bytes, a round trip through UnscramblePassword, and
 * LoadPasswords on a missing, a present, a broken and a half-written file. They also cover the
 * retry beside the program and comparing or writing one record in place.
 */
#include "core/AppState.h"
#include "core/PasswordFile.h"
#include "platform/ProgramFolder.h"
#include "platform/text/Windows1252.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Lays out a record as the file holds it. For example, code 296 is 0x0128, which gives bytes 28
// 01.
QByteArray recordBytes(const QString& password)
{
    PasswordRecord code{};
    ScramblePassword(password, code);
    QByteArray bytes;
    // The uint16_t cast keeps a negative code's high bits, so the shift yields a plain byte rather
    // than a sign-extended value.
    for (int16_t c : code) {
        bytes.append(char(uint16_t(c) & 0xFF));
        bytes.append(char(uint16_t(c) >> 8));
    }
    return bytes;
}

}

class PasswordFileTest : public QObject {
    Q_OBJECT

private slots:
    void primesFromOne()
    {
        // NthPrime counts 1 as the first prime, so n = 4 gives 5, not 7.
        const int expected[] = {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29};
        for (int n = 1; n <= 11; ++n)
            QCOMPARE(int(NthPrime(uint8_t(n))), expected[n - 1]);
    }

    void scrambling_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QList<int>>("codes");
        // The codes depend on position as well as on the character: 'a', 'b' and 'c' give 195, 296
        // and 498, and the five padding spaces give the same tail as in the empty row, 228 through
        // 616.
        QTest::newRow("abc") << "abc" << QList<int>{195, 296, 498, 228, 357, 422, 551, 616};
        // Leading and trailing spaces are trimmed before scrambling, so this row's codes match
        // "abc".
        QTest::newRow("trimmed first") << " abc " << QList<int>{195, 296, 498, 228, 357, 422, 551, 616};
        QTest::newRow("empty") << "" << QList<int>{65, 98, 163, 228, 357, 422, 551, 616};
        // Eight 0xFF characters give the largest code at each position; the first is 511, which is
        // 255 * 2 + 1.
        QTest::newRow("largest byte") << QString(8, QChar(0xFF))
                                      << QList<int>{511, 767, 1278, 1789, 2810, 3321, 4342, 4853};
    }

    void scrambling()
    {
        QFETCH(QString, password);
        QFETCH(QList<int>, codes);
        PasswordRecord code{};
        ScramblePassword(password, code);
        QCOMPARE(QList<int>(code.begin(), code.end()), codes);
        // The round trip returns the trimmed password padded to eight, not the input as given. "
        // abc " comes back as "abc     ".
        QCOMPARE(UnscramblePassword(code), password.trimmed().leftJustified(8));
    }

    void theExampleRecordOnDisk()
    {
        // The bytes of the "abc" record: 195 is C3 00, 296 is 28 01, and so on, eight codes in 16
        // bytes.
        QCOMPARE(recordBytes(QStringLiteral("abc")).toHex(' ').toUpper(),
                 QByteArray("C3 00 28 01 F2 01 E4 00 65 01 A6 01 27 02 68 02"));
    }

    void everySingleByteCharacterSurvives()
    {
        for (int b = 1; b < 256; ++b) {
            // A leading space is skipped because trimming would drop it, and the round trip could
            // not match.
            if (b == ' ')
                continue;
            // The trailing "x" keeps the decoded character from being the whole password, so
            // padding cannot hide it.
            const QString password = QString(Windows1252::decode(uint8_t(b))) + QStringLiteral("x");
            PasswordRecord code{};
            ScramblePassword(password, code);
            QVERIFY(IsValidPasswordRecord(code));
            QCOMPARE(UnscramblePassword(code), password.leftJustified(8));
        }
    }

    void levelKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("position");
        QTest::newRow("admin") << "VANTU" << 1;
        QTest::newRow("guard") << "LOPRI" << 17;
        QTest::newRow("engineer") << "MEDEK" << 33;
        // The keys match case-sensitively. Any key but the three upper-case ones gives position 0.
        QTest::newRow("lower case") << "vantu" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("other") << "ADMIN" << 0;
    }

    void levelKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, position);
        QCOMPARE(int(GetRecordPosition(key)), position);
    }

    void aMissingFileIsCreatedWithTheDefaults()
    {
        TestEnvironment env;
        appState().PasswordFilePath = env.file(QStringLiteral("setting.dat"));
        LoadPasswords();
        QCOMPARE(appState().AdminPassword, QStringLiteral("vantu   "));
        QCOMPARE(appState().GuardPassword, QStringLiteral("lopri   "));
        QCOMPARE(appState().EngineerPassword, QStringLiteral("medek   "));
        const QByteArray bytes = readBytes(appState().PasswordFilePath);
        // A new file holds all three default records. Its guard record sits at bytes 16 to 31,
        // offset 17 counted from one.
        QCOMPARE(bytes.size(), PasswordFileSize);
        QCOMPARE(bytes.mid(16, 16), recordBytes(QStringLiteral("lopri")));
        // The file must be readable by its owner and carry no group or other permission bits at
        // all.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(appState().PasswordFilePath) & others, QFile::Permissions());
        QVERIFY(QFile::permissions(appState().PasswordFilePath) & QFile::ReadOwner);
        QVERIFY(env.prompts.boxes.isEmpty());
    }

    void anExistingFileIsReadAndNotRewritten()
    {
        TestEnvironment env;
        const QString path = env.file(QStringLiteral("setting.dat"));
        // The empty guard password is a valid record; it unscrambles to eight spaces.
        const QByteArray stored =
            recordBytes(QStringLiteral("boss")) + recordBytes(QString()) + recordBytes(QStringLiteral("tech1"));
        writeBytes(path, stored);
        appState().PasswordFilePath = path;
        LoadPasswords();
        QCOMPARE(appState().AdminPassword, QStringLiteral("boss    "));
        QCOMPARE(appState().GuardPassword, QStringLiteral("        "));
        QCOMPARE(appState().EngineerPassword, QStringLiteral("tech1   "));
        // Reading leaves the file byte for byte as it was.
        QCOMPARE(readBytes(path), stored);
    }

    void aBrokenFileEndsTheProgram_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good =
            recordBytes(QStringLiteral("a")) + recordBytes(QStringLiteral("b")) + recordBytes(QStringLiteral("c"));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte short") << good.left(47);
        QByteArray damaged = good;
        // Bytes 34 and 35 read back as 0x7FFF, that is 32767.
        damaged[34] = char(0xFF); // Engineer's first code far beyond 255 * 2 + 1
        damaged[35] = char(0x7F);
        QTest::newRow("damaged record") << damaged;
        QByteArray negative = good;
        // Bytes 00 80 read back as int16 0x8000, that is -32768, a negative code.
        negative[0] = char(0x00);
        negative[1] = char(0x80);
        QTest::newRow("negative code") << negative;
    }

    void aBrokenFileEndsTheProgram()
    {
        QFETCH(QByteArray, bytes);
        TestEnvironment env;
        const QString path = env.file(QStringLiteral("setting.dat"));
        writeBytes(path, bytes);
        appState().PasswordFilePath = path;
        int status = 0;
        try {
            LoadPasswords();
        } catch (const ProgramEnded& end) {
            status = end.status;
        }
        // Not the status of a program that ended well: it could not work.
        QCOMPARE(status, 4);
        QCOMPARE(env.prompts.boxes.size(), 2);
        QVERIFY(env.prompts.boxes.first().text.startsWith(QStringLiteral("Funcion error#: 974\r")));
        // What to do, with the file named.
        QCOMPARE(env.prompts.boxes.last().text,
                 QStringLiteral("GT-430 cannot work without its password file and ends now:\r%1\rRemove the file: the "
                                "next start makes a new one with the default passwords.")
                     .arg(path));
        // A broken file is kept, so the user can inspect or remove it as the second message says.
        QCOMPARE(readBytes(path), bytes); // never replaced by the defaults
        QVERIFY(appState().AdminPassword.isEmpty());
    }

    // Killed or out of disk space in the middle of the first start: no part of
    // a file is left behind, so the next start lays down the defaults.
    void anInterruptedFirstStartLeavesNoPartOfAFile_data()
    {
        QTest::addColumn<int>("room");
        // Every room is below the 48 bytes a whole file needs, so the write always fails partway.
        QTest::newRow("nothing written") << 0;
        QTest::newRow("one record") << 16;
        QTest::newRow("one and a half") << 24;
        QTest::newRow("two records") << 32;
    }

    void anInterruptedFirstStartLeavesNoPartOfAFile()
    {
        QFETCH(int, room);
        TestEnvironment env;
        appState().PasswordFilePath = env.file(QStringLiteral("setting.dat"));
        {
            FileSizeLimit full(static_cast<rlim_t>(room));
            QVERIFY_THROWS_EXCEPTION(ProgramEnded, LoadPasswords());
        }
        QCOMPARE(env.prompts.boxes.size(), 2);
        QVERIFY(env.prompts.boxes.first().text.startsWith(QStringLiteral("Funcion error#: 974\r")));
        // No file is there to remove.
        QCOMPARE(env.prompts.boxes.last().text,
                 QStringLiteral("GT-430 cannot work without its password file and ends now:\r") +
                     appState().PasswordFilePath);
        // No file and no temporary file may be left, or the next start would read it as broken.
        QCOMPARE(QDir(env.folder()).entryList(QDir::Files), QStringList());

        LoadPasswords();
        QCOMPARE(appState().AdminPassword, QStringLiteral("vantu   "));
        QCOMPARE(readBytes(appState().PasswordFilePath).size(), PasswordFileSize);
        // The second start adds no message, since it creates the file as if nothing had happened.
        QCOMPARE(env.prompts.boxes.size(), 2);
    }

    void aMissingFolderIsRetriedOnceBesideTheProgram()
    {
        TestEnvironment env;
        appState().PasswordFilePath = env.file(QStringLiteral("gone/setting.dat"));
        LoadPasswords();
        // After one failed folder, LoadPasswords switches the path to setting.dat in the
        // environment's folder and creates the defaults there.
        QCOMPARE(appState().PasswordFilePath, env.file(QStringLiteral("setting.dat")));
        QCOMPARE(appState().AdminPassword, QStringLiteral("vantu   "));
    }

    void aProgramFolderThatIsGoneEndsTheProgramAfterOneRetry()
    {
        TestEnvironment env;
        ProgramFolder::setPathForTests(env.file(QStringLiteral("no-such-folder")));
        appState().PasswordFilePath = env.file(QStringLiteral("gone/setting.dat"));
        // With the program folder also missing, the single retry fails too, and the program ends
        // after two messages.
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, LoadPasswords());
        QCOMPARE(env.prompts.boxes.size(), 2);
        QVERIFY(env.prompts.boxes.first().text.endsWith(QStringLiteral("(76)")));
    }

    void comparingRecords()
    {
        TestEnvironment env;
        QFile file(env.file(QStringLiteral("setting.dat")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        WriteDefaultPasswords(file);
        PasswordRecord lopri{};
        ScramblePassword(QStringLiteral("lopri"), lopri);
        // Records are compared at a position. The guard record matches at 17 but not at the admin
        // record's position 1.
        QVERIFY(ComparePasswordRecord(lopri, 17, file));
        QVERIFY(!ComparePasswordRecord(lopri, 1, file));
        PasswordRecord changed{};
        ScramblePassword(QStringLiteral("new"), changed);
        WritePasswordRecord(changed, 17, file);
        QVERIFY(ComparePasswordRecord(changed, 17, file));
        // Writing a record at 17 overwrites it in place; the file neither grows nor shrinks.
        QCOMPARE(file.size(), PasswordFileSize);
    }
};

QTEST_GUILESS_MAIN(PasswordFileTest)
#include "tst_passwordfile.moc"
