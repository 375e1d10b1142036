/*
 * Declares a picture item that is also a QObject, so that it can send signals and own its timer.
 * The mouse handlers work from what the setters stored, so settings belong before the first press.
 */
#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPixmap>
#include <QPoint>

class QGraphicsTextItem;
class QTimer;

// A push button made of a normal and a pressed picture, with optional
// auto-repeat and a caption that can be shortened to fit.
class MPushButton : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT

public:
    explicit MPushButton(QGraphicsItem *parent);

    QString text() const;

signals:
    void clicked();
    // Sent instead of the plain clicked() when id is 1 or more.
    void clicked(int id);
    void press();
    void release();

public slots:
    void setPixmaps(QPixmap *pix, QPixmap *pixPress);
    void setId(int id);
    void setAutoClick(bool autoClick);
    void setAutoDelay(int delay);
    void setAutoInterval(int interval);
    void setText(QString text, bool fold = false, bool alignLeft = false);
    int getFontSize();
    void foldTextItem(QString text, bool alignLeft);
    void timerTimeout();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void emitClick();
    bool repeats() const;

    int id = -1;
    int delay = 0;
    // At 0 the button doesn't repeat, even with autoClick on.
    int interval = 0;
    bool autoClick = false;
    QPixmap pixNormal;
    QPixmap pixPressed;
    QTimer *timer;
    // Null until the first setText; as a child item it is deleted with the button.
    QGraphicsTextItem *caption = nullptr;
    QPoint pressPos;
    bool pressed = false;
    int fontSize = 0;
};
