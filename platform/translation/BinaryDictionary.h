#pragma once

#include "platform/OnThisThread.h"
#include "platform/translation/MldFile.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <mutex>
#include <optional>

// The program's dictionary: the English texts it shows, prints and writes, and
// their translations. Language 0 is English (the keys themselves); language n
// is column n of the dictionary file. An index with no column shows English.
// Work beside the window's thread (a report's fill) translates with a copy
// taken when it started (DictionaryOnThisThread), while the window may change
// the language.
class BinaryDictionary {
public:
    BinaryDictionary();

    // A copy of the texts and the language as they stand now.
    BinaryDictionary taken() const;

    QString dictionaryFile() const;
    // The file is read by LoadDictionary, or at the first translation after it changed.
    void setDictionaryFile(const QString& path);
    // Throws when the file is missing or malformed; the texts then stay as they were.
    void LoadDictionary();

    int16_t Language() const;
    // Qt's own texts follow (standard buttons and dialogs).
    void setLanguage(int16_t index);
    QStringList languages() const;

    // A text without a translation comes back as it is.
    QString Translate(const QString& text) const;
    // A text translated in any language of the dictionary, in the language of now.
    QString retranslated(const QString& text) const;
    // The English text behind a text of any language of the dictionary; a
    // text that is no translation comes back as it is.
    QString englishOf(const QString& text) const;

    // Changes whenever the language or the texts change: a window translated
    // at another revision may show texts that are no longer current.
    quint64 revision() const;
    // Shows a modal box through the prompts layer and returns the button pressed.
    int TranslatedMsgBox(const QString& text, const QString& title, int kind, int buttons) const;
    // True when the user chose; `index` then holds the choice.
    bool ChooseLanguage(const QString& title, int16_t& index) const;

    // For tests and the start-up: contents without a file.
    void setContents(DictionaryContents contents);

    // While one lives, the texts translated on this thread are in its language
    // (none: the dictionary's): a window keeps the language it was opened in.
    class LanguageScope {
    public:
        explicit LanguageScope(std::optional<int16_t> language);
        ~LanguageScope();
        LanguageScope(const LanguageScope&) = delete;
        LanguageScope& operator=(const LanguageScope&) = delete;

    private:
        std::optional<int16_t> m_before;
    };

private:
    void ensureLoaded() const;
    void takeContents(DictionaryContents contents) const;
    QString lookup(const QString& key, int16_t language) const;

    // Each dictionary's own; a dictionary assigned to another keeps its lock.
    struct Lock {
        Lock() = default;
        Lock(const Lock&) {}
        Lock& operator=(const Lock&) { return *this; }
        std::mutex mutex;
    };
    mutable Lock m_lock;
    QString m_file;
    mutable QString m_loadedFile;
    mutable DictionaryContents m_contents;
    // Translation -> English, the first key in sort order where texts share one.
    mutable QHash<QString, QString> m_english;
    int16_t m_language = 0;
    mutable quint64 m_revision;
};

// One dictionary serves the whole program under both of its names: the
// window's thread's. Work beside it gets the copy given to its thread.
BinaryDictionary& BinaryDict();
BinaryDictionary& StartDict();

// While it lives, BinaryDict() on this thread is the copy it was given: work
// beside the window translates in the language in effect when it started.
using DictionaryOnThisThread = OnThisThread<BinaryDictionary>;
