/*
 * Renders drawings into images and writes them below one directory. paint() prepares the canvas,
 * lets the callback draw and passes the result to save(), which records the name or counts a
 * failure.
 */
#include "picture-files.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTextStream>

PictureFiles::PictureFiles(const QString &path)
    : dir(path)
{
    dir.mkpath(QStringLiteral("."));
}

bool PictureFiles::paint(const QString &name, QSize size, const std::function<void(QPainter &)> &draw,
                         const QColor &background)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    {
        // The inner scope ends the painter before save() reads the image.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        draw(p);
    }
    return save(name, image);
}

bool PictureFiles::save(const QString &name, const QImage &image)
{
    const bool jpeg = name.endsWith(QLatin1String(".jpg"));
    // JPEG has no alpha: flatten so that the stored colours are the drawn ones.
    const QImage out = jpeg ? image.convertToFormat(QImage::Format_RGB32) : image;
    // A name may hold a subdirectory, so its parent is created first: "a/b.png" needs "a" below
    // dir.
    dir.mkpath(QFileInfo(dir.filePath(name)).path());
    if (!out.save(dir.filePath(name), nullptr, jpeg ? 92 : -1)) {
        QTextStream(stderr) << "cannot write " << dir.filePath(name) << "\n";
        ++failures;
        return false;
    }
    files << name;
    return true;
}
