/*
 * Keeps the picture as given beside a scaled copy; painting remakes the copy only when it no
 * longer suits the label's size.
 */
#include "widgets/picturelabel.h"

#include <QPainter>

PictureLabel::PictureLabel(QWidget *parent)
    : QLabel(parent)
{
}

void PictureLabel::setPixmap(const QPixmap &picture)
{
    original = picture;
    scaled = picture;
    repaint();
}

void PictureLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (original.isNull() || width() <= 0 || height() <= 0)
        return;
    // A 400x400 picture in a 200x100 label gives a 100x100 copy, which fits and touches, so later
    // paints reuse it.
    const bool fits = scaled.width() <= width() && scaled.height() <= height();
    const bool touches = scaled.width() == width() || scaled.height() == height();
    if (!(fits && touches))
        scaled = original.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}
