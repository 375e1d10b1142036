#pragma once

#include <QDir>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QImage;
class QPainter;

// Writes the generated files below the resources directory and remembers
// their names, so that main() can report what was made.
class ImageWriter
{
public:
    explicit ImageWriter(const QString &resourcesDir);

    // Renders SVG text (any viewBox) into a transparent picture of the given size.
    // The format follows the file name's suffix (.png, .jpg, .ico); formats
    // without alpha get the background colour under the drawing.
    bool svg(const QString &name, const QString &svgText, QSize size, const char *background = nullptr);
    // Draws with QPainter on a transparent (or background-filled) picture.
    bool paint(const QString &name, QSize size, const std::function<void(QPainter &)> &draw,
               const char *background = nullptr);
    // Stores an image as it is.
    bool image(const QString &name, const QImage &image);
    // Stores SVG text itself as a vector picture.
    bool svgFile(const QString &name, const QString &svgText);
    bool sound(const QString &name, const QByteArray &wav);

    QStringList written() const { return files; }
    bool ok() const { return failures == 0; }

private:
    bool writeBytes(const QString &path, const QByteArray &bytes);

    QDir imagesDir;
    QDir soundsDir;
    QStringList files;
    int failures = 0;
};

// Wraps drawing elements in an SVG document with a 0..100 view box.
QString svgDocument(const QString &body, int viewBox = 100);
