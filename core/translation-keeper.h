#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

// Keeps the texts that code gave to the widgets of a generated form across
// a language change. Re-applying the form's texts (retranslateUi) writes the
// designer's text into every widget that has one, also where code has since
// put a value, a state or an empty text there. Just before a change, while
// the outgoing language still answers, the keeper applies the form once to
// learn what the form writes (and puts the shown texts back); a text that
// differs from it was set by code and is put back after the change. Its
// owner then writes it in the new language. Nothing is read or kept before
// the first change: most panels never make one.
class TranslationKeeper
{
public:
    // applyForm writes the form's texts in the installed language
    // (retranslateUi). The keeper hears of every change made through
    // Translation.
    TranslationKeeper(QWidget *form, std::function<void()> applyForm);
    ~TranslationKeeper();
    TranslationKeeper(const TranslationKeeper &) = delete;
    TranslationKeeper &operator=(const TranslationKeeper &) = delete;

    // Before a change: notes which texts are the form's in the outgoing
    // language. Until the change is applied, later calls keep that note (the
    // form still shows that language).
    void noteFormTexts();
    // After the change: applies the form's texts in the new language and puts
    // back every text that code had changed.
    void retranslate();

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
    std::function<void()> applyForm;
    // What the form wrote, noted before the change under way; empty otherwise.
    QList<Entry> formTexts;
    bool noted = false;
    int listenerKey = 0;
};
