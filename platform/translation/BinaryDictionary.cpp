/*
 * Holds the dictionary's contents, the chosen language and a revision number, all behind one mutex
 * for each object. Every public reader takes the lock and calls ensureLoaded, which reads the set
 * file once for each file name, before it answers. takeContents replaces the contents, bumps the
 * revision and rebuilds a map from each translation back to its English key. Translate and
 * englishOf use the entries and that reverse map in opposite directions, and both retry padded
 * text by its bare inner part. BinaryDict hands out the copy installed on the current thread, or
 * else the single dictionary of the window's thread.
 */
#include "platform/translation/BinaryDictionary.h"

#include "platform/AppError.h"
#include "platform/Log.h"
#include "platform/Prompts.h"
#include "platform/WindowThread.h"
#include "platform/translation/QtStandardTexts.h"

#include <algorithm>
#include <atomic>

namespace {

// The language of this thread's running LanguageScope.
thread_local std::optional<int16_t> scopedLanguage;

// One count for every dictionary, so that no two states of any of them share a revision.
quint64 nextRevision()
{
    // One atomic counter serves all copies on all threads, so two states never share a number.
    static std::atomic<quint64> revisions{0};
    return ++revisions;
}

// The text without the blanks around it, and where it starts and ends.
struct Bare {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Text made only of blanks gives begin == end == size, that is, an empty inner part.
Bare bareOf(const QString& text)
{
    Bare bare{0, text.size()};
    while (bare.begin < bare.end && text.at(bare.begin).isSpace())
        ++bare.begin;
    while (bare.end > bare.begin && text.at(bare.end - 1).isSpace())
        --bare.end;
    return bare;
}

}

BinaryDictionary::BinaryDictionary() : m_revision(nextRevision()) {}

// The copy is made while the lock is held and after loading, so it carries the current texts.
// Lock's copy constructor gives the copy a fresh mutex of its own.
BinaryDictionary BinaryDictionary::taken() const
{
    const std::lock_guard lock(m_lock.mutex);
    ensureLoaded();
    return *this;
}

QString BinaryDictionary::dictionaryFile() const
{
    const std::lock_guard lock(m_lock.mutex);
    return m_file;
}

void BinaryDictionary::setDictionaryFile(const QString& path)
{
    const std::lock_guard lock(m_lock.mutex);
    m_file = path;
}

void BinaryDictionary::LoadDictionary()
{
    // The file is read before the lock is taken. If load throws, nothing below runs and the
    // contents stay as they were.
    DictionaryContents contents = MldFile::load(dictionaryFile());
    const std::lock_guard lock(m_lock.mutex);
    takeContents(std::move(contents));
    // Recording the file as loaded stops ensureLoaded from reading it a second time.
    m_loadedFile = m_file;
}

int16_t BinaryDictionary::Language() const
{
    const std::lock_guard lock(m_lock.mutex);
    return m_language;
}

void BinaryDictionary::setLanguage(int16_t index)
{
    {
        const std::lock_guard lock(m_lock.mutex);
        // The revision changes only when the language really changes, so setting the same language
        // leaves windows up to date.
        if (index != m_language)
            m_revision = nextRevision();
        m_language = index;
    }
    // Called after the lock is released.
    QtStandardTexts::follow(index);
}

void BinaryDictionary::setContents(DictionaryContents contents)
{
    const std::lock_guard lock(m_lock.mutex);
    takeContents(std::move(contents));
    m_loadedFile = m_file;
}

void BinaryDictionary::takeContents(DictionaryContents contents) const
{
    // Identical contents keep the revision, so loading the same file again marks no window as
    // behind.
    if (contents.languages == m_contents.languages && contents.entries == m_contents.entries)
        return;
    m_contents = std::move(contents);
    m_revision = nextRevision();
    m_english.clear();
    QStringList keys = m_contents.entries.keys();
    std::sort(keys.begin(), keys.end());
    for (const QString& key : keys) {
        for (const QString& text : m_contents.entries.value(key)) {
            // Empty columns and texts equal to their key are left out. Keys are visited in sorted
            // order and the first key wins.
            if (!text.isEmpty() && text != key && !m_english.contains(text))
                m_english.insert(text, key);
        }
    }
}

quint64 BinaryDictionary::revision() const
{
    const std::lock_guard lock(m_lock.mutex);
    ensureLoaded();
    return m_revision;
}

void BinaryDictionary::ensureLoaded() const
{
    // With no file set, the contents set by setContents or loaded earlier stay as they are.
    if (m_file == m_loadedFile || m_file.isEmpty())
        return;
    m_loadedFile = m_file; // one attempt per file: a broken file is not read again on every text
    try {
        takeContents(MldFile::load(m_file));
    } catch (const AppError& error) {
        qCWarning(lcGt430) << "The dictionary cannot be read; texts stay as they are:" << error.description();
        // A failed read empties the contents: each text then comes back unchanged, and languages()
        // lists only English.
        takeContents({});
    }
}

QStringList BinaryDictionary::languages() const
{
    const std::lock_guard lock(m_lock.mutex);
    ensureLoaded();
    return m_contents.languages.isEmpty() ? QStringList{QStringLiteral("English")} : m_contents.languages;
}

// Entries hold languages 1 to n-1, so language n reads index n-1. Example: language 2 is index 1.
// A missing column gives an empty string, and the caller then keeps the key.
QString BinaryDictionary::lookup(const QString& key, int16_t language) const
{
    const auto it = m_contents.entries.constFind(key);
    if (it == m_contents.entries.cend())
        return {};
    const qsizetype column = language - 1;
    return column < it->size() ? it->at(column) : QString();
}

QString BinaryDictionary::Translate(const QString& text) const
{
    const std::lock_guard lock(m_lock.mutex);
    ensureLoaded();
    // A LanguageScope on this thread overrides the dictionary's language. Language 0 or below
    // means English, so the key itself comes back.
    const int16_t language = scopedLanguage.value_or(m_language);
    if (language <= 0 || text.isEmpty())
        return text;
    QString found = lookup(text, language);
    if (!found.isEmpty())
        return found;
    // Padded captions ("   Close   ") share the entry of their bare text.
    const Bare bare = bareOf(text);
    // Text without padding has already been looked up, so a second lookup would find nothing new.
    if (bare.begin == 0 && bare.end == text.size())
        return text;
    found = lookup(text.mid(bare.begin, bare.end - bare.begin), language);
    if (found.isEmpty())
        return text;
    // Example: "   Close   " with "Close" translated as "Schließen" gives "   Schließen   ".
    return text.left(bare.begin) + found + text.mid(bare.end);
}

QString BinaryDictionary::retranslated(const QString& text) const
{
    // Maps the text back to English first, so a caption shown in an earlier language comes out in
    // the current one.
    return Translate(englishOf(text));
}

// The previous value is saved and restored by the destructor, so nested scopes unwind in order.
// The value is thread_local, so other threads are not affected.
BinaryDictionary::LanguageScope::LanguageScope(std::optional<int16_t> language) : m_before(scopedLanguage)
{
    scopedLanguage = language;
}

BinaryDictionary::LanguageScope::~LanguageScope()
{
    scopedLanguage = m_before;
}

QString BinaryDictionary::englishOf(const QString& text) const
{
    const std::lock_guard lock(m_lock.mutex);
    ensureLoaded();
    // A text that is itself a key is already English.
    if (text.isEmpty() || m_contents.entries.contains(text))
        return text;
    const auto it = m_english.constFind(text);
    if (it != m_english.cend())
        return *it;
    const Bare bare = bareOf(text);
    const QString inner = text.mid(bare.begin, bare.end - bare.begin);
    // Padding is stripped only when there is some; an inner text that is itself a key is already
    // English.
    if (inner.size() == text.size() || m_contents.entries.contains(inner))
        return text;
    const auto padded = m_english.constFind(inner);
    if (padded == m_english.cend())
        return text;
    return text.left(bare.begin) + *padded + text.mid(bare.end);
}

int BinaryDictionary::TranslatedMsgBox(const QString& text, const QString& title, int kind, int buttons) const
{
    return prompts().messageBox(text, title, kind, buttons);
}

bool BinaryDictionary::ChooseLanguage(const QString& title, int16_t& index) const
{
    const auto chosen = prompts().chooseLanguage(title, languages(), index);
    if (!chosen)
        return false;
    index = static_cast<int16_t>(*chosen);
    return true;
}

BinaryDictionary& BinaryDict()
{
    // A thread that was given a copy through DictionaryOnThisThread gets that copy. Any other
    // caller goes through requireWindowThread, and the function-local static is created on the
    // first such call.
    if (BinaryDictionary* copy = DictionaryOnThisThread::current())
        return *copy;
    requireWindowThread("BinaryDict()");
    static BinaryDictionary dictionary;
    return dictionary;
}

BinaryDictionary& StartDict()
{
    // The same object as BinaryDict(), under a second name.
    return BinaryDict();
}
