#pragma once

#include "lighting/light-view-rgb.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

struct CircuitCircStruct;
class CircuitItem;
class CircuitMgr;
class LightViewDimmer;
class MainView;
class RoomMgr;

// The lighting layer of the main floor plan: one CircuitItem per circuit icon
// on its floor's picture, kept in step with the circuit; a tap switches the
// circuit, a hold on a dimmer or RGB icon opens its popup. While a popup is
// open the layer's icons are off and it asks the other layers to switch theirs
// off too (setControlEnabledSig).
class LightView : public QObject
{
    Q_OBJECT

public:
    struct CircuitIconEntry
    {
        int lc_id = 0;
        int icon_id = 0;
        QPointer<CircuitItem> item;
    };

    LightView(QObject *parent, MainView *mainView, RoomMgr *roomMgr, CircuitMgr *circuitMgr);

    // Each popup is made by the first hold that opens it and kept for the
    // run; nullptr until then.
    LightViewDimmer *dimmerPopup() const { return dimmer; }
    LightViewRgb *rgbPopup() const { return rgb; }
    CircuitItem *iconItem(int icon_id) const;
    int iconCount() const { return iconTable.size(); }

public slots:
    // The build of a first transfer: floors' clicks, pixmaps, icons, popups.
    void settingsLoaded();
    void settingsRoomsReady();
    void settingsCircuitsReady();
    void settingsCircuitsUpdated();
    // Another installation: icons and open popups go at once.
    void clear();
    void setControlEnabled(bool enable);
    void floorClicked();
    // The gateway family's programs and colours, handed on to the popups.
    void setLedPrograms(QList<int> prog_ids);
    void setRgbPrograms(QList<int> prog_ids);
    void setRgbColors(QList<LightColor> colors);

    void setCircuitStatus(int lc_id, int status, int prog_id);
    void dimmerPositionUpdate(int lc_id, int dimmer_val);
    void rgbPositionUpdate(int lc_id, QList<int> rgb_val);
    void dimmerIconUpdate(int lc_id, int dimmer_val);
    void rgbIconUpdate(int lc_id, QList<int> rgb_val);

signals:
    void circuitClicked(int lc_id);
    void dimmerPosition(int icon_id, int dimmer_val);
    void dimmerProgram(int icon_id, int prog_id);
    void rgbPosition(int icon_id, int rgb_val, int channel);
    void rgbProgram(int icon_id, int prog_id);
    void rgbColor(int icon_id, int rgb_val0, int rgb_val1, int rgb_val2);
    void setControlEnabledSig(bool enabled);

private slots:
    void dimmerPressed(int icon_id);
    void rgbPressed(int icon_id);
    void dimmerClosed();
    void rgbClosed();

private:
    void loadCircuitPixmap();
    void deleteIcons();
    QList<CircuitItem *> itemsOf(int lc_id) const;
    QList<int> iconsOf(int lc_id) const;
    // The held icon's item, with its circuit copied to circuit, when its popup
    // may open (the layer is then made ready for it); nullptr otherwise.
    CircuitItem *preparePopup(int icon_id, int CircuitCircStruct::*upt, const char *caller, const char *scale,
                              CircuitCircStruct *circuit);
    void popupOpening();
    void popupClosed();
    QPoint targetPoint(CircuitItem *item, int width, int height) const;
    bool popupOpen() const;
    void dismissPopups();
    // The popup, made and built for the current installation when needed.
    LightViewDimmer *readyDimmer();
    LightViewRgb *readyRgb();

    MainView *mainView;
    RoomMgr *roomMgr;
    CircuitMgr *circuitMgr;
    LightViewDimmer *dimmer = nullptr;
    LightViewRgb *rgb = nullptr;
    // What the popups are built from when they are first needed: the gateway
    // family's lists as they are now, and the popup width the view gave at
    // the last build (a later resize leaves it as it was).
    QList<int> ledPrograms;
    QList<int> rgbPrograms;
    QList<LightColor> rgbColors;
    int popupWidth = 0;
    bool dimmerBuilt = false;
    bool rgbBuilt = false;
    QMap<int, CircuitIconEntry> iconTable;
    // The icons of each circuit, in ascending icon_id: every update looks here.
    QHash<int, QList<int>> iconsByCircuit;
    QList<QMetaObject::Connection> floorConnections;
    bool controlEnabled = true;
};
