#pragma once

#include "core/icon-data.h"
#include "core/icon-types.h"

#include <QMap>
#include <QPointer>

#include <functional>
#include <optional>

class FloorItem;
class MainView;
class QGraphicsItem;
class StateIconItem;

// One placed icon of a sensor or object that shows its status by picture.
struct SensorIconStruct
{
    int id = 0; // the sensor or object
    int icon_id = 0;
    StateIconItem *item = nullptr; // child of its floor's picture
    QPointer<FloorItem> floor;
};

// What the state-picture layers (objects, wind, rain and light sensors)
// share: registering the pictures, one icon per placement of a known owner
// on its floor, and a status shown on every icon of an owner.
class StatusIconLayer
{
public:
    using MakeItem = std::function<StateIconItem *(QGraphicsItem *parent, int eid, int scale_x, int scale_y)>;
    // The owner's status; none when the model does not hold it.
    using StatusOf = std::function<std::optional<int>(int id)>;

    StatusIconLayer(MainView *mainView, IconTypes type, int stateCount, MakeItem makeItem);
    ~StatusIconLayer();
    StatusIconLayer(const StatusIconLayer &) = delete;
    StatusIconLayer &operator=(const StatusIconLayer &) = delete;

    void loadPixmaps(const QMap<int, IconDataStruct> &icons) const;
    // Drops an earlier build, then places the icons of known owners.
    void build(const QMap<int, IconDataStruct> &icons, const StatusOf &statusOf, const char *who);
    void setStatus(int id, int status);
    void clear();

    const SensorIconStruct *entry(int icon_id) const;
    int iconCount() const { return items.size(); }

private:
    MainView *mainView;
    IconTypes type;
    int stateCount;
    MakeItem makeItem;
    QMap<int, SensorIconStruct> items;
};
