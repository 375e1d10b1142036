#pragma once

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

// Installs the program's translation of one language for the lifetime of the
// object; Polish is the source language and needs none.
class LanguageScope
{
public:
    explicit LanguageScope(const QString &language)
    {
        if (language == QLatin1String("pl"))
            return;
        QVERIFY2(translator.load(QStringLiteral(":/translations/velmorapanel_") + language),
                 qPrintable(language));
        QCoreApplication::installTranslator(&translator);
    }
    ~LanguageScope() { QCoreApplication::removeTranslator(&translator); }

private:
    QTranslator translator;
};
