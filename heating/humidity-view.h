#pragma once

#include <QFont>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class FloorItem;
class HumidityMgr;
class MainView;
class QGraphicsPixmapItem;
class QGraphicsTextItem;

// One placed humidity icon: the sensor's picture with its value written on it.
struct HumidityViewStruct
{
    int hs_id = 0;
    int icon_id = 0;
    QPixmap pixmap;
    QFont font;
    QGraphicsPixmapItem *pixmapItem = nullptr;
    QGraphicsTextItem *textItem = nullptr;
    // The picture item belongs to its floor; it is deleted only while the floor lives.
    QPointer<FloorItem> floor;
};

// The humidity layer of the main floor plan: per sensor icon a picture with
// the value (tenths of a percent, shown divided by ten) centred on it.
class HumidityView : public QObject
{
    Q_OBJECT

public:
    HumidityView(MainView *mainView, HumidityMgr *humidityMgr, QObject *parent = nullptr);
    ~HumidityView() override;

    const HumidityViewStruct *entry(int icon_id) const;
    int iconCount() const { return humidityItems.size(); }
    // The value as the plan shows it: 455 gives "45,5" under the Polish locale.
    static QString valueText(int humidity);

public slots:
    // Build of a first transfer; a second build leaves one icon per placement.
    void settingsHumidityReady();
    void settingsHumidityUpdated();
    void updateHumidityState(int hs_id, int humidity);
    void positionHumidityText(int icon_id);
    void loadIconPixmap();
    // Another installation: the icons go before their floors do.
    void clear();

private:
    MainView *mainView;
    HumidityMgr *humidityMgr;
    QMap<int, HumidityViewStruct> humidityItems;
};
