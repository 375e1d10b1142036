#pragma once

#include "core/helper.h"
#include "core/singleton.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

// Registers plain pictures of a given size under dictionary keys, as a
// layer does with the pictures the controller delivered.
struct PictureFixture
{
    QTemporaryDir dir;

    PictureFixture()
    {
        Helper::clearPixmapDict();
        Singleton::getInstance()->destGeneratedDir = dir.path() + QLatin1Char('/');
        Singleton::getInstance()->pixelRatio = 1;
    }
    ~PictureFixture() { Helper::clearPixmapDict(); }

    void add(const QString &key, QSize size, QColor colour = Qt::darkCyan)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        image.save(dir.filePath(key + QStringLiteral(".png")));
        Helper::pixToDict(key + QStringLiteral(".png"), key);
    }
};
