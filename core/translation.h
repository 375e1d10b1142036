#pragma once

#include <QString>

#include <functional>

// The program's one interface translation: installed at start and replaced
// when the user picks another language, so that two translators never answer
// at once. Installing one sends every widget a LanguageChange event.
class Translation
{
public:
    Translation() = delete;

    // Replaces the installed translation by the one of language; one that
    // does not load leaves none (the source texts, Polish). Returns whether
    // one is installed.
    static bool install(const QString &language);
    // Back to the source texts.
    static void remove();

    // call runs before every change, while the outgoing translation still
    // answers (what was written in it can still be told apart). Returns the
    // key that forget takes.
    static int beforeChange(std::function<void()> call);
    static void forget(int key);
};
