#include "core/translation.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTranslator>

namespace {

QTranslator &translator()
{
    static QTranslator one;
    return one;
}

} // namespace

bool Translation::install(const QString &language)
{
    QTranslator &t = translator();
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
    QCoreApplication::removeTranslator(&translator());
}
