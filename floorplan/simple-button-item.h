#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPoint>

// A picture that reports a click with its id unless the finger moved away.
class SimpleButtonItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    explicit SimpleButtonItem(QGraphicsItem *parent);

public slots:
    void setId(int id);

signals:
    void clicked(int id);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int id = 0;
    QPoint pressPos;
    bool pressed = false;
};
