/*
 * Writes floor pictures to a temporary directory and points the global settings at it, so that
 * floors load with known sizes and colours.
 */
#pragma once

#include "core/singleton.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

// Floor pictures of given sizes in a temporary picture directory, each with
// a distinct corner colour (the floor's background colour).
struct FloorFixture
{
    QTemporaryDir dir;

    void addFloor(int f_id, QSize size, QColor corner = Qt::darkGreen)
    {
        // A white block half the size sits in the middle, so only the margin, corners included,
        // keeps the given colour.
        QImage image(size, QImage::Format_RGB32);
        image.fill(corner);
        QPainter p(&image);
        p.fillRect(QRect(QPoint(size.width() / 4, size.height() / 4), size / 2), Qt::white);
        p.end();
        image.save(dir.filePath(QStringLiteral("1-%1.jpg").arg(f_id)), "JPG", 100);
    }

    void activate(int viewWidth, int viewHeight)
    {
        Singleton *s = Singleton::getInstance();
        // The slash is added because QTemporaryDir::path() has none at its end. The settings are
        // global and outlast this fixture.
        s->destGeneratedDir = dir.path() + QLatin1Char('/');
        s->viewWidth = viewWidth;
        s->viewHeight = viewHeight;
        s->pixelRatio = 1;
    }

    static QString floorsXml(const QList<int> &ids)
    {
        QString xml = QStringLiteral("<module name=\"floorMgr\"><floorsConfig>");
        for (int id : ids)
            xml += QStringLiteral("<floor f_id=\"%1\" name=\"Floor %1\"/>").arg(id);
        return xml + QStringLiteral("</floorsConfig></module>");
    }
};
