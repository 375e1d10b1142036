#pragma once

#include <QColor>
#include <QDomDocument>
#include <QFont>
#include <QLinearGradient>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPoint>

class DvBarItem;
class DvScene;
class QGraphicsRectItem;
class QGraphicsTextItem;
class SliderItem;
struct DovantaPageState;

namespace Ui {
class MainWindow;
}

// The colour half of the gateway page's editor: a swatch of the edited colour
// with one slider per channel, three base swatches and a palette of their
// shades. With a test circuit chosen, slider moves play on it at once.
class DovantaColorEditor : public QObject
{
    Q_OBJECT

public:
    DovantaColorEditor(QObject *parent, Ui::MainWindow *ui, DovantaPageState *state);

    void initGraphics(DvScene *scene, const QPixmap &sliderPixmap);
    void setViewSize(int width, int height);

    // The colour as the user sees it: a level typed into the chosen
    // channel's field and not yet ended (Enter, or leaving the field)
    // counted as the channel's.
    QList<int> values() const;
    int channel() const { return selectedChannel; }
    DvBarItem *swatch() const { return colorBar; }
    DvBarItem *paletteItem(int i) const { return paletteItems.value(i); }
    DvBarItem *baseItem(int i) const { return baseColorItems.value(i); }
    SliderItem *slider(int channel) const { return sliders.value(channel); }
    QGraphicsRectItem *track(int channel) const { return sliderTracks.value(channel); }
    QString text() const;

signals:
    void sendToServer(QDomDocument xml);
    void edited();
    void controlsChanged();

public slots:
    // Shows the colour chosen (DovantaPageState::currentColorId): three
    // values, else black. Shown again, it keeps the channel chosen.
    void showColor(const QList<int> &rgb);
    void hideItems();
    void repositionItems();
    void baseColorItemClicked(int item_id, QColor color);
    void colorItemClicked(int item_id, QColor color);
    void rgbColorPositionChanged(int channel_id, QPoint point);
    void rgbSliderClicked(int channel_id);
    void setSliders(QList<int> rgb_val);
    void createResultColor();
    void setRgbChannel(int channel_id, int value);
    void pointUpValue();
    void pointDownValue();
    void pointValueChanged();
    void setPointControlWidgets();

private:
    void changeChannel(int value, bool play);
    void centreText();

    Ui::MainWindow *ui;
    DovantaPageState *state;
    QPixmap sliderPixmap;
    int viewWidth = 0;
    int viewHeight = 0;
    const int vMargin = 10;
    const int hMargin = 10;

    DvBarItem *colorBar = nullptr;
    QMap<int, DvBarItem *> baseColorItems;
    QMap<int, DvBarItem *> paletteItems;
    QMap<int, DvBarItem *> sliderBars;
    QMap<int, QGraphicsRectItem *> sliderTracks;
    QMap<int, QLinearGradient> sliderGradients;
    QMap<int, SliderItem *> sliders;
    QList<int> rgbValues{0, 0, 0};
    QGraphicsTextItem *colorText = nullptr;
    // The scene's font, the largest the colour's text takes.
    QFont textFont;
    int selectedChannel = -1;
    // The user typed into the chosen channel's field since it last showed
    // the channel.
    bool valueTyped = false;
    // The colour shown; 0 when none (hidden).
    int shownColorId = 0;
};
