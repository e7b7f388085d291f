/*
 * Reads, writes and checks the three scrambled password records of the password file, and loads
 * them into the program state at start. ScramblePassword turns a password into eight codes, using
 * NthPrime for the multipliers. WritePasswordRecord and readRecord move a record between its codes
 * and its 16 little-endian bytes, and IsValidPasswordRecord and UnscramblePassword turn codes back
 * into text. LoadPasswords drives readPasswordFile, which first builds a missing file from
 * WriteDefaultPasswords in a memory buffer; a failure ends the program.
 */
#include "core/PasswordFile.h"

#include "core/AppState.h"
#include "core/Messages.h"
#include "core/ProgramFiles.h"
#include "platform/DurableFile.h"
#include "platform/ProgramEnd.h"
#include "platform/ProgramFolder.h"
#include "platform/text/VbText.h"
#include "platform/text/Windows1252.h"
#include "platform/translation/BinaryDictionary.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

const QString passwordFileName = QStringLiteral("setting.dat");

// Position k uses NthPrime(k + 1): 2 for k = 1, 3 for k = 2, 5 for k = 3, up to 19 for k = 8.
int multiplier(int k)
{
    return NthPrime(static_cast<uint8_t>(k + 1));
}

// The byte a code stands for, before any range check.
long decodedByte(int16_t code, int k)
{
    // Undoes code = byte * multiplier + k; e.g. code 131 at k = 1 gives (131 - 1) / 2 = 65. A code
    // not made by scrambling still rounds to some value, and the callers refuse it only when that
    // value lies outside 0..255.
    return std::lrint(static_cast<double>(code - k) / multiplier(k)); // half to even
}

PasswordRecord readRecord(uint8_t position, QIODevice& file)
{
    // Positions are 1-based: record r starts at byte 1 + 16r, that is at offset 0, 16 or 32.
    if (!file.seek(position - 1))
        raiseError(Err::InputPastEnd);
    const QByteArray bytes = file.read(16);
    if (bytes.size() != 16)
        raiseError(Err::InputPastEnd);
    PasswordRecord code{};
    for (int i = 0; i < 8; ++i) {
        const auto lo = static_cast<uint8_t>(bytes.at(2 * i));
        const auto hi = static_cast<uint8_t>(bytes.at(2 * i + 1));
        // Low byte first; the 16 bits are taken as a signed code.
        code[static_cast<std::size_t>(i)] = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    }
    return code;
}

void readPasswordFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.dir().exists())
        raiseError(Err::PathNotFound,
                   standardErrorText(Err::PathNotFound) + QStringLiteral(": ") + info.absolutePath());
    // The defaults are written to memory first, so the file appears in a single write.
    if (!info.exists()) {
        QBuffer defaults;
        defaults.open(QIODevice::ReadWrite);
        WriteDefaultPasswords(defaults);
        WritePasswordFile(path, defaults.data());
    }
    QByteArray bytes = ReadPasswordFile(path);
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    QString* targets[3] = {&appState().AdminPassword, &appState().GuardPassword, &appState().EngineerPassword};
    QString plain[3];
    // All three records are decoded before any is stored, so a damaged record leaves the three
    // passwords in the program state as they were.
    for (int r = 0; r < 3; ++r) {
        const PasswordRecord code = readRecord(static_cast<uint8_t>(1 + 16 * r), file);
        if (!IsValidPasswordRecord(code))
            raiseError(Err::InvalidCall, QStringLiteral("Record %1 of the password file is damaged.").arg(r + 1));
        plain[r] = UnscramblePassword(code);
    }
    for (int r = 0; r < 3; ++r)
        *targets[r] = plain[r];
}

// Without the passwords there is no login. A file that is there is the user's to remove.
void tellTheEnd(const QString& path)
{
    QString text = Translate(QStringLiteral("GT-430 cannot work without its password file and ends now:")) +
                   QLatin1Char('\r') + QDir::toNativeSeparators(path);
    if (QFileInfo::exists(path))
        text += QLatin1Char('\r') + Translate(QStringLiteral("Remove the file: the next start makes a new one "
                                                             "with the default passwords."));
    ShowWarning(text);
}

}

uint8_t NthPrime(uint8_t n)
{
    uint8_t result = 0;
    guarded(871, [&] {
        int counted = 0;
        // The candidate 1 passes, since no divisor is tried for it, and counts as the first; so n
        // = 2 gives 2 and n = 4 gives 5.
        for (int c = 1;; ++c) {
            bool prime = true;
            const int limit = static_cast<int>(std::lround(std::sqrt(static_cast<double>(c))));
            for (int d = 2; d <= limit && prime; ++d)
                prime = c % d != 0;
            if (prime && ++counted == n) {
                result = static_cast<uint8_t>(c);
                return;
            }
            // The search raises an overflow once a candidate above 255 is not the n-th, so any
            // result fits uint8_t.
            if (c > 255)
                raiseError(Err::Overflow);
        }
    });
    return result;
}

void ScramblePassword(const QString& password, PasswordRecord& code)
{
    guarded(869, [&] {
        // Trimmed, cut to eight characters and padded with blanks to eight: "ab" becomes "ab"
        // followed by six blanks.
        QString padded = VbText::trim(password).left(8);
        padded = padded.leftJustified(8, QLatin1Char(' '));
        for (int k = 1; k <= 8; ++k) {
            // A character Windows-1252 cannot encode is stored as '?'. E.g. 'A' (65) at k = 1
            // gives 65 * 2 + 1 = 131; the largest code, 255 * 19 + 8 = 4853, fits int16_t.
            const int ansi = Windows1252::encode(padded.at(k - 1)).value_or('?');
            code[static_cast<std::size_t>(k - 1)] = static_cast<int16_t>(ansi * multiplier(k) + k);
        }
    });
}

bool IsValidPasswordRecord(const PasswordRecord& code)
{
    for (int k = 1; k <= 8; ++k) {
        const long byte = decodedByte(code[static_cast<std::size_t>(k - 1)], k);
        if (byte < 0 || byte > 255)
            return false;
    }
    return true;
}

QString UnscramblePassword(const PasswordRecord& code)
{
    QString text;
    guarded(976, [&] {
        for (int k = 1; k <= 8; ++k) {
            const long byte = decodedByte(code[static_cast<std::size_t>(k - 1)], k);
            if (byte < 0 || byte > 255)
                raiseError(Err::InvalidCall);
            // The text keeps the blanks that the scrambling padded with.
            text += Windows1252::decode(static_cast<unsigned char>(byte));
        }
    });
    return text;
}

bool WritePasswordRecord(const PasswordRecord& code, uint8_t position, QIODevice& file)
{
    bool written = false;
    guarded(867, [&] {
        QByteArray bytes;
        for (int16_t c : code) {
            const auto u = static_cast<uint16_t>(c);
            bytes.append(static_cast<char>(u & 0xFF));
            bytes.append(static_cast<char>(u >> 8));
        }
        // The record is written from byte position - 1 onward; a failed seek or a short write
        // becomes the error report, and the function then returns false.
        if (!file.seek(position - 1) || file.write(bytes) != bytes.size())
            raiseError(Err::PathFileAccess, file.errorString());
        written = true;
    });
    return written;
}

bool ComparePasswordRecord(const PasswordRecord& code, uint8_t position, QIODevice& file)
{
    bool same = false;
    guarded(868, [&] {
        const PasswordRecord stored = readRecord(position, file);
        same = stored == code;
    });
    return same;
}

void WriteDefaultPasswords(QIODevice& file)
{
    guarded(975, [&] {
        // The three level keys in lower case, each at its level's position (see
        // GetRecordPosition).
        const std::pair<const char*, uint8_t> defaults[] = {{"vantu", 1}, {"lopri", 17}, {"medek", 33}};
        for (const auto& [password, position] : defaults) {
            PasswordRecord code{};
            ScramblePassword(QString::fromLatin1(password), code);
            WritePasswordRecord(code, position, file);
        }
    });
}

QByteArray ReadPasswordFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raiseError(Err::PathFileAccess, file.errorString() + QStringLiteral(": ") + path);
    const QByteArray bytes = file.readAll();
    // Only a short file is refused; bytes beyond the three records are ignored.
    if (bytes.size() < PasswordFileSize)
        raiseError(Err::InputPastEnd,
                   QStringLiteral("The password file is shorter than %1 bytes.").arg(PasswordFileSize));
    return bytes;
}

void WritePasswordFile(const QString& path, const QByteArray& bytes)
{
    DurableFile::write(path, bytes, QFile::ReadOwner | QFile::WriteOwner);
}

void LoadPasswords()
{
    enterProcedure(974);
    AppState& s = appState();
    bool retried = false;
    for (;;) {
        try {
            readPasswordFile(s.PasswordFilePath);
            return;
        } catch (const AppError& error) {
            // Only the first missing folder is retried, in the program folder; a second one, or
            // any other error, ends the program.
            if (error.number() == Err::PathNotFound && !retried) {
                // Once more beside the program itself.
                retried = true;
                s.PasswordFilePath = AddBackslash(ProgramFolder::path()) + passwordFileName;
                continue;
            }
            // The start-up window loads the dictionary after the settings: the
            // boxes are in the language the settings hold all the same.
            if (BinaryDict().dictionaryFile().isEmpty() && s.LanguageIndex != 0) {
                BinaryDict().setDictionaryFile(DictionaryPath());
                BinaryDict().setLanguage(s.LanguageIndex);
            }
            ReportError(974, error);
            tellTheEnd(s.PasswordFilePath);
            endProgram(ExitStatus::NoPasswordFile);
        }
    }
}

uint8_t GetRecordPosition(const QString& levelKey)
{
    if (levelKey == AdminLevelKey)
        return 1;
    if (levelKey == GuardLevelKey)
        return 17;
    if (levelKey == EngineerLevelKey)
        return 33;
    // The comparison is exact, so a key in lower case also gives 0, which is no record position.
    return 0;
}
