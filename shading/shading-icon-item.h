#pragma once

#include <QGraphicsPixmapItem>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPoint>

// A floor-plan picture of the shading domain (blinds, windows, valves and
// their overlays): one picture per state value, fetched from the pixmap
// dictionary when the item is made. Tappable items report a tap as
// clicked(icon_id); the others let presses through to the item beneath.
class ShadingIconItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)

public:
    ShadingIconItem(QGraphicsItem *parent, int icon_id, const char *unknownStateWarning);

    int iconId() const { return icon_id; }
    int getStatus() const { return status; }
    bool isControlEnabled() const { return controlEnabled; }

public slots:
    void setStatus(int status);
    void setCurrentPixmap();
    void setControlEnabled(bool controlEnabled);

signals:
    void clicked(int icon_id);

protected:
    // A state value and its picture; an empty key gives an empty picture.
    void addPicture(int state, const QString &key);
    QPixmap picture(int state) const { return pictures.value(state); }
    void setTappable(bool tappable);
    // A finger went down on the item (true) or the press ended (false).
    virtual void pressChanged(bool down);

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

    int icon_id;
    int status = 0;

private:
    const char *warning;
    QMap<int, QPixmap> pictures;
    bool tappable = false;
    bool controlEnabled = true;
    bool pressed = false;
    QPoint pressPos;
};
