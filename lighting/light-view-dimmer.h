#pragma once

#include "lighting/slider-scale.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPoint>

class MainView;
class PopupFrame;
class ProgramButton;
class ProgramButtonStrip;
class QGraphicsItem;
class SliderItem;
class roundedGraphicsRectItem;

// The dimmer popup of the main floor plan: a slider whose knob sets a
// circuit's brightness and, for the LED gateway family, a strip of LED program
// buttons. It sends nothing itself: the light layer relays its signals. Built
// once by init() and re-used for every dimmer circuit.
class LightViewDimmer : public QObject
{
    Q_OBJECT

public:
    LightViewDimmer(QObject *parent, MainView *mainView);

    SliderItem *knob() const { return slider; }
    QGraphicsItem *backdrop() const;
    roundedGraphicsRectItem *programRow() const { return strip; }
    const QMap<int, ProgramButton *> &programButtons() const;
    int programStripX() const;
    const SliderScale &scale() const { return sliderScale; }

public slots:
    // Builds every item for a popup width wide (a rebuild replaces them).
    void init(int width);
    // The LED programs the strip offers, in display order (the gateway model's
    // list); the strip is rebuilt at once when the popup is built.
    void setLedPrograms(QList<int> prog_ids);
    void showDvDimmer(bool show);
    void setSendSmooth(bool sendSmooth);
    int width() const { return w; }
    int height() const { return h; }
    void setDimmerVal(int dimmer_val);
    void updateDimmerProgramButton(int prog_id);
    void openDimmer(int icon_id, QPoint item_center, QPoint target_point, int dimmer_upt, int dimmer_downt);
    void closeDimmer();
    // Out of the scene at once (another installation); no signal.
    void dismiss();
    bool isOpen() const { return open; }
    bool isSet(int icon_id) const;

signals:
    void dimmerPosition(int icon_id, int dimmer_val);
    void dimmerProgram(int icon_id, int prog_id);
    void dimmerClosed();

private slots:
    void dimmerPositionChanged(int icon_id, QPoint point);
    void dimmerProgramClicked(int prog_id);
    void programLayerPressed();
    void programLayerReleased();
    void bckButtonXCord(int x);

private:
    void createProgramButtons();
    void connectWhileOpen(bool connectThem);

    MainView *mainView;
    PopupFrame *frame;
    roundedGraphicsRectItem *sliderRow = nullptr;
    roundedGraphicsRectItem *strip = nullptr;
    SliderItem *slider = nullptr;
    ProgramButtonStrip *programs;
    QList<int> ledPrograms;
    QPixmap knobPixmap;
    SliderScale sliderScale;
    int kw = 0;
    int kh = 0;
    int w = 0;
    int h = 0;
    bool open = false;
    bool sendSmooth = false;
    bool stripShown = true;
    int icon_id = 0;
    int dimmer_val = 0;
    QList<QMetaObject::Connection> openConnections;
};
