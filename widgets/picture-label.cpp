/*
 * Draws a picture centred and as large as the label allows, proportions kept. setPixmap() stores
 * the source and a display copy, which each paint event refits and draws over QLabel's own
 * painting.
 */
#include "widgets/picture-label.h"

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
    drawScaledPixmap();
}

// The display copy is rescaled from the source only when it no longer fits
// the label or no longer touches one of its sides.
void PictureLabel::drawScaledPixmap()
{
    if (original.isNull() || width() <= 0 || height() <= 0)
        return;
    const float W = width();
    const float H = height();
    const float w = scaled.width();
    const float h = scaled.height();

    const bool tooWide = w > W;
    const bool tooHigh = h > H;
    const bool small = w < W && h < H;
    // The side that runs out first sets the scale: in a 200 by 100 label a 400 by 300 picture is 2
    // times too wide but 3 times too high, so it becomes 133 by 100, drawn at x 33, y 0.
    if (w <= 0 || h <= 0
        || (tooWide && tooHigh && w / W > h / H)
        || (tooWide && !tooHigh)
        || (small && H / h >= W / w)) {
        scaled = original.scaledToWidth(width(), Qt::SmoothTransformation);
    } else if ((tooWide && tooHigh && h / H >= w / W)
               || (tooHigh && !tooWide)
               || (small && W / w > H / h)) {
        scaled = original.scaledToHeight(height(), Qt::SmoothTransformation);
    }

    const int x = int((W - scaled.width()) / 2);
    const int y = int((H - scaled.height()) / 2);
    QPainter painter(this);
    painter.drawPixmap(x, y, scaled);
}
