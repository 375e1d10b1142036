/*
 * Keeps one translator and a keyed set of callbacks for the whole program. Both install and remove
 * run the callbacks first and only then take the translator out, so a callback that translates a
 * text still gets the outgoing language. TranslationKeeper depends on that order.
 */
#include "core/translation.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMap>
#include <QTranslator>

namespace {

QTranslator &translator()
{
    static QTranslator one;
    return one;
}

// QMap iterates by ascending key, so the callbacks run in the order they were registered.
QMap<int, std::function<void()>> &listeners()
{
    static QMap<int, std::function<void()>> all;
    return all;
}

void aboutToChange()
{
    // A copy: a call may forget itself.
    const QMap<int, std::function<void()>> calls = listeners();
    for (const std::function<void()> &call : calls)
        call();
}

} // namespace

bool Translation::install(const QString &language)
{
    aboutToChange();
    QTranslator &t = translator();
    // Taken out before load replaces its contents; a failed load then returns with no translator
    // installed.
    QCoreApplication::removeTranslator(&t);
    if (!t.load(QStringLiteral("velmorapanel_") + language, QStringLiteral(":/translations/"))) {
        qWarning().noquote() << "Language: " + language + " translation load FAILED";
        return false;
    }
    qDebug().noquote() << "Language: " + language + " translation loaded";
    QCoreApplication::installTranslator(&t);
    return true;
}

void Translation::remove()
{
    aboutToChange();
    QCoreApplication::removeTranslator(&translator());
}

int Translation::beforeChange(std::function<void()> call)
{
    // Keys count up from 1, and a forgotten key is not handed out again.
    static int lastKey = 0;
    listeners().insert(++lastKey, std::move(call));
    return lastKey;
}

void Translation::forget(int key)
{
    listeners().remove(key);
}
