#pragma once

#include <QColor>
#include <QGraphicsPixmapItem>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPoint>
#include <QPolygonF>
#include <QSize>

#include <memory>
#include <optional>

class QGradient;
class QTimer;

// The icon of one lighting circuit: four state pictures, a glow under the
// picture while the circuit is on (dimmer level, RGB colour, running
// program), and taps and 500 ms holds reported by signals.
class CircuitItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(double dimmer READ dimmerProperty WRITE setDimmerProperty)

public:
    CircuitItem(int lc_id, int icon_id, int eid, int scale_x, int scale_y);
    ~CircuitItem() override;

    // The 0..255 glow level of a controller dimmer value with its upper
    // limit; a limit of 0 or less gives 0.
    static int dimmerLevel(int dimmer_val, int dimmer_upt);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;
    QPainterPath shape() const override;
    QRectF boundingRect() const override;

    // The glow as it is drawn while the circuit is on (built here when it has
    // not been drawn yet).
    const QGradient *glowGradient();
    QPolygonF glowArea();
    int levelAlpha();
    QList<int> rgbValues() const { return rgbVal; }

public slots:
    void setStatus(int status);
    int isStatus();
    void setDimmer(bool dimmer, int dimmer_val);
    void setDimmerVal(int dimmer_val);
    void setProgram(int prog_id);
    int getDimmerVal();
    void setRgb(bool rgb, QList<int> rgb_val);
    void setRgbVal(QList<int> rgb_val);
    void setGradient(QString gradient_cfg);
    void setControlEnabled(bool enable);
    void setOpaqueArea(QString area);
    void loadPixmaps();
    void setCurrentPixmap();
    void setPressStatus(bool set);
    void dimmerTimerTimeout();
    void dimmerProgramTimerTimeout();
    void rgbProgramTimerTimeout();
    QGradient *createRadialGradient(QString item, QString color);
    QGradient *createLinearGradient(QString item, QString color);
    void setColorForGradient(QGradient *gradient, QString color);

signals:
    void circuitClicked(int lc_id);
    void dimmerPressed(int icon_id);
    void rgbPressed(int icon_id);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    double dimmerProperty() const { return dimmerVal; }
    void setDimmerProperty(double value) { setDimmerVal(int(value)); }
    void prepareGlow();
    void buildGlow(const QString &cfg);
    void applyLevel(int alpha);
    void setRgbStop(const QColor &colour);
    void applyRgbStop();
    void applyRgbColour();
    const QPixmap &statePixmap(int state);
    void createHoldTimer();
    void cancelPress();

    int eid;
    int lc_id;
    int icon_id;
    int status = 0;
    int scale_x;
    int scale_y;
    QPixmap pixmaps[4];
    // The pressed and lit pictures are fetched when first shown.
    bool pixmapLoaded[4] = {};
    QSize size;
    QPoint pressPos;
    bool pressed = false;
    bool dimmer = false;
    int dimmerVal = 0;
    bool rgb = false;
    QList<int> rgbVal{0, 0, 0};
    QTimer *holdTimer = nullptr;
    bool controlEnabled = true;
    QPainterPath touchArea;
    int glowKind = -1;
    double levelPos = -1;
    QColor levelColor;
    std::unique_ptr<QGradient> gradient;
    QPolygonF area;
    // Most icons are never drawn lit: the glow text is parsed when the glow is
    // first needed. Until then the level and colour changes are only noted;
    // each replaces one stop, so the last of each (and which came last, for
    // a level stop at 0.9) gives the gradient they would have made.
    QString glowText;
    bool glowPending = false;
    std::optional<int> pendingLevel;
    std::optional<QColor> pendingRgbStop;
    bool rgbStopLast = false;
    QTimer *dimmerProgramTimer = nullptr;
    QTimer *rgbProgramTimer = nullptr;
    int direction = 1;
    int rgbChannel = 0;
};
