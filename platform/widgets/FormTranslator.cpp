/*
 * Translates a window's captions in place: its title, the tool tip and text of each child widget
 * by type, and its actions. Every caption stores, in a property or an item data role, its English
 * key and the text the pass showed. On a later pass, a text that still equals what was shown is
 * translated again from its key, and any other text is mapped back to English through englishOf.
 * After the pass the window keeps the dictionary revision read at the start and the language used.
 * isBehind compares that revision, and WindowLanguage scopes translation to the stored language.
 */
#include "platform/widgets/FormTranslator.h"

#include "platform/forms/CommandKeys.h"
#include "platform/translation/BinaryDictionary.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVariant>

namespace {

// Two adjacent item data roles, one for the key and one for the text the last pass showed.
constexpr int KeyRole = Qt::UserRole + 0x4754;
constexpr int ShownRole = KeyRole + 1;
// The dictionary's revision and language at a window's last pass.
constexpr const char* RevisionProperty = "gt430_translatedAt";
constexpr const char* LanguageProperty = "gt430_translatedInto";

std::optional<int16_t> languageOf(const QWidget* window)
{
    // The property is read from the top-level window, so any widget inside it gives that window's
    // language. A window that was never translated gives none.
    const QVariant language = window ? window->window()->property(LanguageProperty) : QVariant();
    if (!language.isValid())
        return std::nullopt;
    return static_cast<int16_t>(language.toInt());
}

class Pass {
public:
    explicit Pass(const BinaryDictionary& d) : dict(d) {}

    // The English key behind a text: the stored one while the text is still
    // what the last pass showed; otherwise the program has set the text since,
    // in whatever language was current then.
    QString keyOf(const QVariant& storedKey, const QVariant& shown, const QString& current) const
    {
        // Example: a label whose key is "Close" and which still shows "Schließen" reuses "Close".
        // If the program has set other text, that text is mapped back through englishOf.
        if (storedKey.isValid() && shown.toString() == current)
            return storedKey.toString();
        return dict.englishOf(current);
    }

    QString onObject(QObject* o, const char* slot, const QString& current) const
    {
        // Separate property names for each slot keep a widget's tool tip and text apart. Tabs use
        // slots "tab0", "tab1" and so on.
        const QByteArray keyName = QByteArray("gt430_key_") + slot;
        const QByteArray shownName = QByteArray("gt430_shown_") + slot;
        const QString key = keyOf(o->property(keyName), o->property(shownName), current);
        const QString text = dict.Translate(key);
        o->setProperty(keyName, key);
        o->setProperty(shownName, text);
        return text;
    }

    template <class Item>
    QString onItem(Item* item, int column, const QString& current) const
    {
        const QString key = keyOf(item->data(column, KeyRole), item->data(column, ShownRole), current);
        const QString text = dict.Translate(key);
        item->setData(column, KeyRole, key);
        item->setData(column, ShownRole, text);
        return text;
    }

    void widget(QWidget* w) const
    {
        if (!w->toolTip().isEmpty())
            w->setToolTip(onObject(w, "toolTip", w->toolTip()));
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->text().isEmpty())
                label->setText(onObject(w, "text", label->text()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A tool button that shows an action takes its text from the action.
            const auto* tool = qobject_cast<QToolButton*>(w);
            // Empty texts are skipped, so no key is stored for them.
            if (!button->text().isEmpty() && !(tool && tool->defaultAction()))
                button->setText(onObject(w, "text", button->text()));
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            if (!frame->title().isEmpty())
                frame->setTitle(onObject(w, "title", frame->title()));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QByteArray slot = "tab" + QByteArray::number(i);
                tabs->setTabText(i, onObject(w, slot.constData(), tabs->tabText(i)));
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i) {
                const QString key =
                    keyOf(combo->itemData(i, KeyRole), combo->itemData(i, ShownRole), combo->itemText(i));
                const QString text = dict.Translate(key);
                combo->setItemData(i, key, KeyRole);
                combo->setItemData(i, text, ShownRole);
                combo->setItemText(i, text);
            }
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem* item = list->item(i);
                const QString key = keyOf(item->data(KeyRole), item->data(ShownRole), item->text());
                const QString text = dict.Translate(key);
                item->setData(KeyRole, key);
                item->setData(ShownRole, text);
                item->setText(text);
            }
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            // Only the header texts of a tree are translated, not its items.
            QTreeWidgetItem* header = tree->headerItem();
            for (int c = 0; c < tree->columnCount(); ++c)
                header->setText(c, onItem(header, c, header->text(c)));
        } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
            for (int c = 0; c < table->columnCount(); ++c) {
                QTableWidgetItem* item = table->horizontalHeaderItem(c);
                // Columns without a header item are skipped; cells and row headers are left
                // untouched.
                if (!item)
                    continue;
                const QString key = keyOf(item->data(KeyRole), item->data(ShownRole), item->text());
                const QString text = dict.Translate(key);
                item->setData(KeyRole, key);
                item->setData(ShownRole, text);
                item->setText(text);
            }
        }
    }

    void action(QAction* a) const
    {
        if (a->isSeparator())
            return;
        // Qt derives a tool tip from the text; only a tool tip of its own is a caption.
        // The key a command's tip ends with is no part of it.
        const QString tip = CommandKeys::tipWithoutKey(a);
        // Computed before the text is replaced: tipOfCaption has to see the old caption, or every
        // derived tip would look like an own tip.
        const bool ownTip = a->property("gt430_key_toolTip").isValid() || tip != CommandKeys::tipOfCaption(a->text());
        if (!a->text().isEmpty())
            a->setText(onObject(a, "text", a->text()));
        // For a command with a key, the tip is its own translated tip or one derived again from
        // the new caption, and is set through CommandKeys.
        if (CommandKeys::hasKey(a))
            CommandKeys::setTip(a, ownTip && !tip.isEmpty() ? onObject(a, "toolTip", tip)
                                                            : CommandKeys::tipOfCaption(a->text()));
        else if (ownTip && !tip.isEmpty())
            a->setToolTip(onObject(a, "toolTip", tip));
    }

    const BinaryDictionary& dict;
};

}

FormTranslator::FormTranslator(const BinaryDictionary& dictionary) : m_dictionary(dictionary) {}

void FormTranslator::TranslateForm(QWidget* window) const
{
    if (!window)
        return;
    // A window is translated into the language in use, whichever window asks.
    const BinaryDictionary::LanguageScope inUse(std::nullopt);
    // The revision is read before the pass. If the dictionary changes during the pass, the stored,
    // older revision still marks the window as behind.
    const quint64 revision = m_dictionary.revision();
    const Pass pass(m_dictionary);
    if (!window->windowTitle().isEmpty())
        window->setWindowTitle(pass.onObject(window, "windowTitle", window->windowTitle()));
    pass.widget(window);
    // findChildren searches recursively, so nested widgets are included; the window itself was
    // handled just above.
    for (QWidget* child : window->findChildren<QWidget*>())
        pass.widget(child);
    for (QAction* a : window->findChildren<QAction*>())
        pass.action(a);
    window->setProperty(RevisionProperty, revision);
    window->setProperty(LanguageProperty, m_dictionary.Language());
}

bool FormTranslator::isBehind(const QWidget* window) const
{
    const QVariant revision = window ? window->property(RevisionProperty) : QVariant();
    // A window never translated has no revision and is not counted as behind.
    return revision.isValid() && revision.toULongLong() != m_dictionary.revision();
}

// Without a stored language the scope holds none, and the dictionary's own language applies.
WindowLanguage::WindowLanguage(const QWidget* window) : m_scope(languageOf(window)) {}
