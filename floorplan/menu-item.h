#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>

class BckMenuItem;
class QGraphicsItem;
class QGraphicsPixmapItem;
class QGraphicsTextItem;
class QPropertyAnimation;

// One side-menu entry: a picture that grows while hovered or selected, a
// caption, and the page and floor the entry stands for.
class MenuItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double scale READ getScale WRITE setScale)

public:
    MenuItem(QObject *parent, int width, int item_id);
    ~MenuItem() override;

    BckMenuItem *background() const { return bckItem; }
    QString text() const { return caption; }
    bool isSelected() const { return selected; }
    int itemId() const { return item_id; }

public slots:
    void init(QGraphicsItem *parentItem, QString text, QString pix_name, QString pix_name_small);
    // A new caption for an entry made by init (another language).
    void setText(const QString &text);
    void setId(int tab_id, int f_id);
    int getTabId();
    int getFId();
    void setScale(double scale);
    double getScale();
    void setSelected(bool selected);
    void hoverIn();
    void hoverOut();

signals:
    void itemPressed();
    void itemReleased();
    void itemClicked(int item_id);

private:
    QPointer<BckMenuItem> bckItem;
    QPropertyAnimation *scaleAnimation = nullptr;
    QGraphicsPixmapItem *pixItem = nullptr;
    QGraphicsTextItem *textItem = nullptr;
    QPixmap pix;
    QPixmap pixSmall;
    QString caption;
    int width;
    int item_id;
    int tab_id = 0;
    int f_id = 0;
    double scale = 0.8;
    bool selected = false;
};
