/*
 * Reads widget texts into maps from slot name to text and writes them back, so that a plain
 * comparison tells code's texts from the form's. The work comes in two halves. The listener
 * registered with Translation runs noteFormTexts while the outgoing translation is still
 * installed, which records what the form alone writes. Later retranslate compares the widgets with
 * that record, applies the form in the new language and puts back what differed. The record in
 * formTexts and the noted flag join the two halves.
 */
#include "core/translation-keeper.h"

#include "core/translation.h"

#include <QComboBox>
#include <QDebug>
#include <QListWidget>
#include <QMetaProperty>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidget>

namespace {

// A slot is one of these prefixes followed by a property name or an index, such as "p:windowTitle"
// or "row:2". No prefix begins another one, so restore may test them in any order.
const QString propertySlot = QStringLiteral("p:");
const QString comboSlot = QStringLiteral("combo:");
const QString tabSlot = QStringLiteral("tab:");
const QString rowSlot = QStringLiteral("row:");
const QString columnHeaderSlot = QStringLiteral("column:");
const QString rowHeaderSlot = QStringLiteral("rowhead:");

// Properties that are another view of a text kept under its own name (a
// combo's current item, a rich text's plain form) or no text at all.
bool skipped(const QWidget *widget, const char *name)
{
    const QLatin1String n(name);
    if (n == QLatin1String("objectName") || n == QLatin1String("styleSheet"))
        return true;
    if (qobject_cast<const QComboBox *>(widget) && n == QLatin1String("currentText"))
        return true;
    return qobject_cast<const QTextEdit *>(widget) && (n == QLatin1String("plainText") || n == QLatin1String("markdown"));
}

// For the slot "tab:3" and the prefix "tab:" this gives 3.
int slotIndex(const QString &slot, const QString &prefix)
{
    return slot.midRef(prefix.size()).toInt();
}

} // namespace

TranslationKeeper::TranslationKeeper(QWidget *form, std::function<void()> applyForm)
    : form(form), applyForm(std::move(applyForm))
{
    // The listener holds a bare this, so the key must be kept for the destructor to withdraw it.
    listenerKey = Translation::beforeChange([this] { noteFormTexts(); });
}

TranslationKeeper::~TranslationKeeper()
{
    Translation::forget(listenerKey);
}

// The form comes first, then its descendants in findChildren's order. noteFormTexts pairs two such
// lists by index and relies on that order staying the same.
QList<TranslationKeeper::Entry> TranslationKeeper::captureAll() const
{
    QList<Entry> entries;
    if (!form)
        return entries;
    entries.append({form, capture(form)});
    for (QWidget *widget : form->findChildren<QWidget *>())
        entries.append({widget, capture(widget)});
    return entries;
}

// Collects the writable string properties through the meta-object, then the item texts, which are
// not properties and need the widget's own interface.
TranslationKeeper::Texts TranslationKeeper::capture(const QWidget *widget)
{
    Texts texts;
    const QMetaObject *meta = widget->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // A property that cannot be written is left out, since restore could not put it back.
        if (property.type() != QVariant::String || !property.isReadable() || !property.isWritable()
            || skipped(widget, property.name()))
            continue;
        texts.insert(propertySlot + QLatin1String(property.name()), property.read(widget).toString());
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            texts.insert(comboSlot + QString::number(i), combo->itemText(i));
    }
    else if (const auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            texts.insert(tabSlot + QString::number(i), tabs->tabText(i));
    }
    else if (const auto *list = qobject_cast<const QListWidget *>(widget)) {
        for (int i = 0; i < list->count(); ++i)
            texts.insert(rowSlot + QString::number(i), list->item(i)->text());
    }
    else if (const auto *table = qobject_cast<const QTableWidget *>(widget)) {
        for (int i = 0; i < table->columnCount(); ++i) {
            // A column without a header item of its own yields null here and gets no slot.
            if (const QTableWidgetItem *item = table->horizontalHeaderItem(i))
                texts.insert(columnHeaderSlot + QString::number(i), item->text());
        }
        for (int i = 0; i < table->rowCount(); ++i) {
            if (const QTableWidgetItem *item = table->verticalHeaderItem(i))
                texts.insert(rowHeaderSlot + QString::number(i), item->text());
        }
    }
    return texts;
}

// The casts are unchecked: the prefix vouches for the widget's type, because capture writes a
// combo slot only for a QComboBox, and likewise for the others. A slot must therefore go back to
// the widget it was captured from.
void TranslationKeeper::restore(QWidget *widget, const QString &slot, const QString &text)
{
    if (slot.startsWith(propertySlot)) {
        widget->setProperty(slot.midRef(propertySlot.size()).toLatin1().constData(), text);
    }
    else if (slot.startsWith(comboSlot)) {
        auto *combo = static_cast<QComboBox *>(widget);
        const int i = slotIndex(slot, comboSlot);
        // The combo may have fewer items now than when it was captured; the list and table
        // branches meet the same case with a null item.
        if (i < combo->count())
            combo->setItemText(i, text);
    }
    else if (slot.startsWith(tabSlot)) {
        auto *tabs = static_cast<QTabWidget *>(widget);
        tabs->setTabText(slotIndex(slot, tabSlot), text);
    }
    else if (slot.startsWith(rowSlot)) {
        if (QListWidgetItem *item = static_cast<QListWidget *>(widget)->item(slotIndex(slot, rowSlot)))
            item->setText(text);
    }
    else if (slot.startsWith(columnHeaderSlot)) {
        if (QTableWidgetItem *item = static_cast<QTableWidget *>(widget)->horizontalHeaderItem(slotIndex(slot, columnHeaderSlot)))
            item->setText(text);
    }
    else if (slot.startsWith(rowHeaderSlot)) {
        if (QTableWidgetItem *item = static_cast<QTableWidget *>(widget)->verticalHeaderItem(slotIndex(slot, rowHeaderSlot)))
            item->setText(text);
    }
}

void TranslationKeeper::noteFormTexts()
{
    if (noted)
        return;
    // The order matters: the shown texts are read before applyForm overwrites them, and the form's
    // own are read before the loop below puts the shown ones back.
    const QList<Entry> shown = captureAll();
    applyForm();
    formTexts = captureAll();
    noted = true;
    // Nothing changes on screen yet: what code had written goes back.
    for (int i = 0; i < shown.size() && i < formTexts.size(); ++i) {
        // If the form writes "Name" where code had put "Kitchen", shown holds "Kitchen" and
        // formTexts "Name"; the widget gets "Kitchen" back and the record keeps "Name".
        const Entry &entry = shown.at(i);
        // A widget deleted by now, or one that no longer stands at the same index, is skipped so
        // that no text lands on the wrong widget.
        if (!entry.widget || entry.widget != formTexts.at(i).widget)
            continue;
        const Texts &written = formTexts.at(i).texts;
        for (auto it = entry.texts.cbegin(); it != entry.texts.cend(); ++it) {
            if (written.value(it.key()) != it.value())
                restore(entry.widget, it.key(), it.value());
        }
    }
}

// Needs the record made by noteFormTexts and uses it up. A text set by code that happens to equal
// the form's counts as the form's and is translated with it.
void TranslationKeeper::retranslate()
{
    if (!noted) {
        // A translator installed behind Translation's back: the form's texts
        // cannot be told from code's, and a value must not become the form's
        // placeholder. The shown texts stay.
        qWarning() << "TranslationKeeper: a language change not made through Translation; the form's texts stay";
        return;
    }
    // What code changed since the form last wrote its texts.
    QList<Texts> changed;
    for (const Entry &entry : qAsConst(formTexts)) {
        Texts byCode;
        if (entry.widget) {
            const Texts now = capture(entry.widget);
            for (auto it = now.cbegin(); it != now.cend(); ++it) {
                // The lookup keeps a slot missing from the record apart from one recorded as
                // empty: an item that code added since, even with an empty text, counts as code's.
                const auto written = entry.texts.constFind(it.key());
                if (written == entry.texts.cend() || written.value() != it.value())
                    byCode.insert(it.key(), it.value());
            }
        }
        // An entry is added for a deleted widget too, so that changed and formTexts keep matching
        // indexes.
        changed.append(byCode);
    }
    // Has to follow the comparison above, as it overwrites the very texts that were compared.
    applyForm();
    for (int i = 0; i < formTexts.size(); ++i) {
        QWidget *widget = formTexts.at(i).widget;
        const Texts &byCode = changed.at(i);
        if (!widget || byCode.isEmpty())
            continue;
        const Texts written = capture(widget);
        for (auto it = byCode.cbegin(); it != byCode.cend(); ++it) {
            // Only texts the form has just replaced are set again, which spares the other widgets
            // a needless setter call.
            if (written.value(it.key()) != it.value())
                restore(widget, it.key(), it.value());
        }
    }
    // Dropping the record makes the next change take a new one, in the language now shown.
    formTexts.clear();
    noted = false;
}
