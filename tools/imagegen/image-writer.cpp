/*
 * Turns SVG text, painter callbacks, images and raw bytes into files under images/ and sounds/ of
 * a resources directory. svg() renders through paint(), which passes its canvas to image() for
 * encoding; svgFile() and sound() store bytes through writeBytes(). A success adds the relative
 * path to files. A failure is counted once, where it is detected, and callers further up only pass
 * on false.
 */
#include "image-writer.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

ImageWriter::ImageWriter(const QString &resourcesDir)
    : imagesDir(resourcesDir + QStringLiteral("/images")), soundsDir(resourcesDir + QStringLiteral("/sounds"))
{
    QDir().mkpath(imagesDir.path());
    QDir().mkpath(soundsDir.path());
}

bool ImageWriter::svg(const QString &name, const QString &svgText, QSize size, const char *background)
{
    QSvgRenderer renderer(svgText.toUtf8());
    // Broken SVG text is rejected before a canvas or file is made.
    if (!renderer.isValid()) {
        QTextStream(stderr) << "invalid SVG for " << name << "\n";
        ++failures;
        return false;
    }
    // The lambda refers to the local renderer, which is still alive because paint() calls it
    // before returning. The drawing is scaled to fill size.
    return paint(name, size, [&renderer, size](QPainter &p) { renderer.render(&p, QRectF(QPointF(0, 0), size)); },
                 background);
}

bool ImageWriter::paint(const QString &name, QSize size, const std::function<void(QPainter &)> &draw,
                        const char *background)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    // A null background means transparent.
    canvas.fill(background ? QColor(background) : QColor(Qt::transparent));
    {
        // The painter has to end before image() reads the canvas.
        QPainter p(&canvas);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        draw(p);
    }
    return image(name, canvas);
}

bool ImageWriter::image(const QString &name, const QImage &img)
{
    const QString path = imagesDir.filePath(name);
    QImageWriter writer(path);
    QImage out = img;
    // The ending of the name, in lower case, selects the format; any name other than .jpg or .ico
    // is written as PNG.
    if (name.endsWith(QLatin1String(".jpg"))) {
        // Baseline JPEG at the best quality: pictures are read back by colour.
        writer.setFormat("jpeg");
        writer.setQuality(100);
        writer.setOptimizedWrite(true);
        out = img.convertToFormat(QImage::Format_RGB32);
    } else if (name.endsWith(QLatin1String(".ico"))) {
        writer.setFormat("ico");
        out = img.convertToFormat(QImage::Format_ARGB32);
    } else {
        writer.setFormat("png");
        writer.setCompression(100); // zlib level 9 on Qt's 0..100 scale
        out = img.convertToFormat(QImage::Format_ARGB32);
    }
    if (!writer.write(out)) {
        QTextStream(stderr) << "cannot write " << path << ": " << writer.errorString() << "\n";
        ++failures;
        return false;
    }
    files << QStringLiteral("images/") + name;
    return true;
}

bool ImageWriter::svgFile(const QString &name, const QString &svgText)
{
    // The parser only checks the text here; the file receives the text itself, not a rendering.
    if (!QSvgRenderer(svgText.toUtf8()).isValid()) {
        QTextStream(stderr) << "invalid SVG for " << name << "\n";
        ++failures;
        return false;
    }
    // writeBytes() has already reported and counted the failure.
    if (!writeBytes(imagesDir.filePath(name), svgText.toUtf8()))
        return false;
    files << QStringLiteral("images/") + name;
    return true;
}

bool ImageWriter::sound(const QString &name, const QByteArray &wav)
{
    if (!writeBytes(soundsDir.filePath(name), wav))
        return false;
    files << QStringLiteral("sounds/") + name;
    return true;
}

bool ImageWriter::writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure too. If open() fails, write() is not attempted.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        QTextStream(stderr) << "cannot write " << path << ": " << file.errorString() << "\n";
        ++failures;
        return false;
    }
    return true;
}

QString svgDocument(const QString &body, int viewBox)
{
    // One number sets width, height and view box, so one drawing unit is one pixel at natural
    // size. The body is inserted last, so markers inside it are left alone.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
                          "%2\n</svg>\n")
        .arg(viewBox)
        .arg(body);
}
