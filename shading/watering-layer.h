#pragma once

#include <QFont>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

class BackRectItem;
class QGraphicsItem;
class QGraphicsPixmapItem;
class QGraphicsProxyWidget;
class QGraphicsRectItem;
class QGraphicsTextItem;
class QPropertyAnimation;
class QSequentialAnimationGroup;
class roundedGraphicsRectItem;

// The popup of a tapped valve: its state, on and off buttons, the zone's
// plans with a button to the plan page, the zone's next watering and the
// valve's last log lines. Built once and filled before every opening; the
// watering layer places it, runs its show and hide sequences and relays its
// requests. Every text is plain: valve, zone and log texts come from the
// controller. Content taller than the popup scrolls by a drag inside the
// frame's border, and a bar at the right edge shows which part is in view.
class WateringLayer : public QObject
{
    Q_OBJECT

public:
    WateringLayer();
    ~WateringLayer() override;

    bool layerOpen = false;
    roundedGraphicsRectItem *frame = nullptr;
    BackRectItem *content = nullptr;
    QPropertyAnimation *openPos = nullptr;
    QPropertyAnimation *closePos = nullptr;
    QSequentialAnimationGroup *showGroup = nullptr;
    QSequentialAnimationGroup *hideGroup = nullptr;

    int layerWidth() const { return width; }
    int layerHeight() const { return height; }
    QString stateText() const;
    QString planTitleText() const;
    QString nextWateringText() const;
    QStringList prevWateringTexts() const;
    // The plan lines' texts in ascending w_id.
    QMap<int, QString> schedTexts() const;
    QGraphicsProxyWidget *onButton() const { return onProxy; }
    QGraphicsProxyWidget *offButton() const { return offProxy; }
    QGraphicsProxyWidget *editButton() const { return editProxy; }
    // Shown while the content is taller than the popup.
    QGraphicsRectItem *scrollIndicator() const;

public slots:
    void init(int width, int height);
    void setId(int icon_id);
    void setWzId(int wz_id);
    void setStatus(int status);
    void setPlanTitle(QString title);
    void addSched(QString text, int w_id);
    void setSchedText(QString text, int w_id);
    void deleteSched(int w_id);
    void repositionSchedItems();
    // Moves the content by dy (up when negative), no further than its ends.
    void scrollBy(int dy);
    void scrollToTop();
    void clearSched();
    void schedComplete();
    void setNextWatering(QString text);
    void setPrevWatering(QStringList msgList);
    void startWatering();
    void stopWatering();
    void planEditClicked();
    void layerClosed();

signals:
    void layerClosedSig(int icon_id);
    void planEditForZone(int wz_id);
    void changePage(int page_id, int f_id);
    void setWateringState(int icon_id, int state);
    void layerPressed();
    void layerReleased();

private:
    QGraphicsRectItem *sectionLine();
    QGraphicsTextItem *rowText(QGraphicsItem *row, const QString &text);
    QGraphicsProxyWidget *button(const QString &text);
    int rowStep() const;
    void placeScrollIndicator();

    QPointer<QObject> frameGuard; // the frame goes with its scene at exit
    int icon_id = 0;
    int wz_id = 0;
    int width = 0;
    int height = 0;
    QPixmap rowPixmap;
    QFont font;
    QGraphicsTextItem *state = nullptr;
    QGraphicsProxyWidget *onProxy = nullptr;
    QGraphicsProxyWidget *offProxy = nullptr;
    QGraphicsRectItem *planLine = nullptr;
    QGraphicsTextItem *planTitle = nullptr;
    int planLineStart = 0;
    QMap<int, QGraphicsPixmapItem *> planPixmaps;
    QMap<int, QGraphicsTextItem *> planTexts;
    QGraphicsProxyWidget *editProxy = nullptr;
    QGraphicsRectItem *nextLine = nullptr;
    QGraphicsPixmapItem *nextRow = nullptr;
    QGraphicsTextItem *nextText = nullptr;
    QGraphicsRectItem *prevLine = nullptr;
    QMap<int, QGraphicsPixmapItem *> prevRows;
    QMap<int, QGraphicsTextItem *> prevTexts;
    QGraphicsRectItem *endLine = nullptr;
    BackRectItem *indicator = nullptr;
};
