#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Keeps the texts that code gave to the widgets of a generated form across
// a language change. Re-applying the form's texts (retranslateUi) writes the
// designer's text into every widget that has one, also where code has since
// put a value, a state or an empty text there. The keeper remembers what the
// form last wrote; a text that differs from it when the form is applied again
// was set by code and is put back. Its owner then writes it in the new
// language.
class TranslationKeeper
{
public:
    // Takes the form's texts as they stand: call it right after setupUi.
    explicit TranslationKeeper(QWidget *form);

    // Applies the form's texts again (applyForm runs retranslateUi) and puts
    // back every text that code had changed.
    void retranslate(const std::function<void()> &applyForm);

private:
    // One widget's texts by slot: a string property by its name, or an
    // entry of a list (combo items, tab titles, list rows, table headers).
    using Texts = QHash<QString, QString>;
    struct Entry
    {
        QPointer<QWidget> widget;
        Texts texts;
    };

    static Texts capture(const QWidget *widget);
    static void restore(QWidget *widget, const QString &slot, const QString &text);
    QList<Entry> captureAll() const;

    QPointer<QWidget> form;
    QList<Entry> formTexts;
};
