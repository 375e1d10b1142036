#pragma once

#include "core/singleton.h"
#include "ui_main-window.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMainWindow>
#include <QSettings>

#include <memory>

// The main window's form and a settings file in the test's working
// directory, as the main window hands them to the pages.
struct AccessFixture
{
    explicit AccessFixture(const QMap<QString, QVariant> &values = {})
    {
        QFile::remove(path());
        settings = std::make_unique<QSettings>(path(), QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings->setValue(it.key(), it.value());
        settings->sync();
        ui.setupUi(&host);
    }

    static QString path() { return QStringLiteral("access-test.conf"); }

    // A fresh run folder: no certificates, pictures or demo pictures.
    static void clearFolders()
    {
        const Singleton *s = Singleton::getInstance();
        for (const QString &dir : {s->sslDir, s->generatedDir, s->demoPixmapsDir})
            QDir(dir).removeRecursively();
    }

    QMainWindow host;
    Ui::MainWindow ui;
    std::unique_ptr<QSettings> settings;
};

inline QDomElement parsed(const QString &xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement();
}

inline QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
