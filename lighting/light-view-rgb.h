#pragma once

#include "lighting/popup-strip.h"
#include "lighting/slider-scale.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QPixmap>
#include <QPoint>

class ColorButton;
class MainView;
class PopupFrame;
class ProgramButton;
class ProgramButtonStrip;
class SliderItem;
class roundedGraphicsRectItem;

// One colour of the LED gateway family as the RGB popup offers it.
struct LightColor
{
    int color_id = 0;
    QList<int> rgb; // red, green, blue, 0..255
};
Q_DECLARE_METATYPE(LightColor)

// The RGB popup of the main floor plan: red, green and blue sliders, a strip
// of RGB program buttons and a strip of colour swatches, each strip scrolling
// on its own. It sends nothing itself: the light layer relays its signals.
class LightViewRgb : public QObject
{
    Q_OBJECT

public:
    static constexpr int channels = 3;

    LightViewRgb(QObject *parent, MainView *mainView);

    SliderItem *knob(int channel) const { return knobs.value(channel); }
    QGraphicsItem *backdrop() const;
    roundedGraphicsRectItem *row(int index) const { return rows.value(index); }
    const QMap<int, ProgramButton *> &programButtons() const;
    const QMap<int, ColorButton *> &colorButtons() const { return swatches; }
    int programStripX() const;
    int colorStripX() const;
    const SliderScale &scale() const { return sliderScale; }

public slots:
    // Builds every item for a popup width wide (a rebuild replaces them).
    void init(int width);
    // The RGB programs and colours the strips offer, in display order (the
    // gateway model's lists); a strip is rebuilt at once when the popup is built.
    void setRgbPrograms(QList<int> prog_ids);
    void setRgbColors(QList<LightColor> colors);
    int width() const { return w; }
    int height() const { return h; }
    // Three values (red, green, blue); a list of another length is ignored.
    void setRgbVal(QList<int> rgb_val);
    void updateRgbProgramButton(int prog_id);
    void openRgb(int icon_id, QPoint item_center, QPoint target_point, int rgb_upt, int rgb_downt);
    void setSendSmooth(bool sendSmooth);
    void closeRgb();
    void dismiss();
    bool isOpen() const { return open; }
    bool isSet(int icon_id) const;

signals:
    void rgbPosition(int icon_id, int rgb_val, int channel);
    void rgbProgram(int icon_id, int prog_id);
    void rgbColor(int icon_id, int rgb_val0, int rgb_val1, int rgb_val2);
    void rgbClosed();

private slots:
    void rgbPositionChanged(int icon_id, QPoint point, int channel);
    void rgbProgramClicked(int prog_id);
    void rgbColorClicked(int color_id);
    void programLayerPressed();
    void programLayerReleased();
    void colorLayerPressed();
    void colorLayerReleased();
    void bckButtonXCord(int x);

private:
    enum ActiveStrip { NoStrip, ProgramStrip, ColorStrip };

    void createProgramButtons();
    void createColorButtons();
    void placeKnobs(const QList<int> &values);
    void setDragReporting(bool on, ActiveStrip strip);
    void connectWhileOpen(bool connectThem);

    MainView *mainView;
    PopupFrame *frame;
    QList<roundedGraphicsRectItem *> rows;
    QList<SliderItem *> knobs;
    ProgramButtonStrip *programs;
    PopupStrip colorStrip;
    QMap<int, ColorButton *> swatches;
    QList<int> rgbPrograms;
    QList<LightColor> rgbColors;
    QPixmap knobPixmap;
    SliderScale sliderScale;
    int kw = 0;
    int kh = 0;
    int bw = 0;
    int bh = 0;
    int w = 0;
    int h = 0;
    bool open = false;
    bool sendSmooth = false;
    int icon_id = 0;
    QList<int> rgb_val{0, 0, 0};
    ActiveStrip activeStrip = NoStrip;
    QList<QMetaObject::Connection> openConnections;
};
