#pragma once

#include "sensors/counter-mgr.h"

#include <QDate>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

class BackRectItem;
class CounterDraw;
class QCalendarWidget;
class QGraphicsProxyWidget;
class QGraphicsRectItem;
class QGraphicsTextItem;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QPushButton;
class QSequentialAnimationGroup;
class roundedGraphicsRectItem;

// The meter popup inside the main plan's scene: the meter's name and value,
// its history chart, the range buttons (this week, this month, two dates
// from a calendar), a reset after a question, and Exit. It asks for history
// by signal; the layer answers from its cache or asks the controller.
class CounterInfo : public QObject
{
    Q_OBJECT

public:
    CounterInfo(QObject *parent, CounterMgr *counterMgr);
    ~CounterInfo() override;

    bool isOpened() const { return opened; }
    QSize size() const { return QSize(width, height); }
    // The hide animation runs: the popup is still in the scene.
    bool isClosing() const;
    roundedGraphicsRectItem *backdrop() const;
    CounterDraw *chart() const { return counterDraw; }
    QString nameText() const;
    QString valueText() const;
    QDate rangeFrom() const { return from; }
    QDate rangeTo() const { return to; }
    CtRangeType rangeType() const { return range_type; }
    bool questionShown() const;
    QString questionText() const;
    // The text of the question or warning, on its plate (its parent).
    QGraphicsTextItem *questionItem() const { return questionLabel; }
    QPushButton *button(const QString &text) const;
    QCalendarWidget *calendar() const { return calendarWidget; }

public slots:
    void setSize(int width, int height);
    void init();
    void setCounter(int icon_id, int ct_id);
    void setStartPoint(QPoint point);
    void setEndPoint(QPoint point);
    void showInfo();
    void hideInfo();
    int getCtId() const { return ct_id; }
    void counterValueUpdated(int ct_counter);
    void counterNameUpdated(QString ct_name);
    void counterDataUpdated(int ct_id);

    void weekButtonClicked();
    void monthButtonClicked();
    void resetButtonClicked();
    void fromButtonClicked();
    void toButtonClicked();
    void dateSelected(QDate date);
    void showQuestion(QString text);
    void showWarning(QString text);
    void hideQuestion();
    void resetCounterYes();
    void resetCounterNo();
    void infoClosed();

signals:
    void closed();
    void getCounterData(int ct_id, QDate from, QDate to, CtRangeType range_type);
    void resetCounter(int ct_id);

private:
    void placeCalendar(int x);
    QPushButton *createButton(const QString &text, int order);
    void createCalendarWidget();
    void prepareQuestion();
    void createAnimations();
    void setCounterValue(int ct_counter);
    void askForRange(QDate from, QDate to, CtRangeType range_type);

    bool opened = false;
    CounterMgr *counterMgr;
    CounterDraw *counterDraw = nullptr;
    int ct_id = 0;
    int icon_id = 0;
    int width = 400;
    int height = 300;
    QDate from;
    QDate to;
    CtRangeType range_type = CtRangeWeek;
    QPoint startPoint;
    QPoint endPoint;

    // Parentless; a scene that goes first takes it along.
    QPointer<roundedGraphicsRectItem> background;
    BackRectItem *panel = nullptr;
    QGraphicsTextItem *name = nullptr;
    QGraphicsTextItem *value = nullptr;
    QGraphicsRectItem *chartArea = nullptr;
    QList<QGraphicsProxyWidget *> buttonProxies; // left to right
    QPushButton *fromButton = nullptr;
    QPushButton *toButton = nullptr;
    QCalendarWidget *calendarWidget = nullptr;
    QGraphicsProxyWidget *calendarProxy = nullptr;
    roundedGraphicsRectItem *questionBox = nullptr;
    QGraphicsTextItem *questionLabel = nullptr;
    QPushButton *yesButton = nullptr;
    QPushButton *noButton = nullptr;
    QGraphicsProxyWidget *yesProxy = nullptr;
    QGraphicsProxyWidget *noProxy = nullptr;
    QPropertyAnimation *showMove = nullptr;
    QPropertyAnimation *hideMove = nullptr;
    QPropertyAnimation *showGrow = nullptr;
    QPropertyAnimation *hideShrink = nullptr;
    QSequentialAnimationGroup *showSequence = nullptr;
    QSequentialAnimationGroup *hideSequence = nullptr;
};
