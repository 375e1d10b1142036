#pragma once

#include <QColor>
#include <QDir>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QImage;
class QPainter;

// Writes the generated pictures into one directory and remembers their
// names, so that main() can list what was made.
class PictureFiles
{
public:
    explicit PictureFiles(const QString &dir);

    // Draws on a picture of the given size, transparent unless a background
    // colour is given (JPEG files have no transparency).
    bool paint(const QString &name, QSize size, const std::function<void(QPainter &)> &draw,
               const QColor &background = Qt::transparent);

    QStringList written() const { return files; }
    bool ok() const { return failures == 0; }

private:
    bool save(const QString &name, const QImage &image);

    QDir dir;
    QStringList files;
    int failures = 0;
};
