#pragma once

#include "core/record-answer-wait.h"
#include "core/record-state.h"
#include "sensors/counter-mgr.h"

#include <QDate>
#include <QDomDocument>
#include <QFont>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSize>

class CounterInfo;
class CounterItem;
class FloorItem;
class FloorMgr;
class MainView;
class QGraphicsTextItem;

// One placed meter icon with its value written on it.
struct CounterIconStruct
{
    int ct_id = 0;
    int icon_id = 0;
    QFont font;
    CounterItem *item = nullptr;           // child of its floor's picture
    QGraphicsTextItem *textItem = nullptr; // child of the icon
    QPointer<FloorItem> floor;
};

// The meter layer of the main plan: the meters' icons with their values, the
// meter popup opened by a tap, and the requests of module "counter". A
// history request for the range the meter's last reply covered exactly is
// answered from the model instead of the controller. A reset tapped again
// while the first waits for its answer (the count of nought) sends nothing
// and says so.
class CounterView : public QObject
{
    Q_OBJECT

public:
    CounterView(MainView *mainView, FloorMgr *floorMgr, CounterMgr *counterMgr, QObject *parent = nullptr);
    ~CounterView() override;

    const CounterIconStruct *entry(int icon_id) const;
    int iconCount() const { return counterItems.size(); }
    CounterInfo *popup() const { return info; }
    // The value as the icon shows it: raw count times the meter's factor.
    static QString valueText(qint64 value);
    // What the user is told of a reset the controller left unanswered.
    static QString gaveUpText();
    // How long a reset waits for its answer (tests shorten it).
    void setAnswerWait(int ms);

public slots:
    // Build of a first transfer; a second build leaves one icon per placement
    // and the one popup, which the first tap makes.
    void settingsCounterReady();
    void settingsCounterUpdated();
    void setControlEnabled(bool enabled);
    void floorClicked();
    void closeCounterLayer();
    int getCurrIconId() const { return currIconId; }
    void positionCounterText(int icon_id);
    void loadIconPixmap();
    void prepareCounterLayer();
    void showCounterLayer(int icon_id);
    void counterLayerClosed();
    void getCounterData(int ct_id, QDate from, QDate to, CtRangeType range_type);
    void resetCounter(int ct_id);
    void counterDataUpdated(int ct_id);
    void counterValueUpdated(int ct_id, int ct_counter);
    void counterNameUpdated(int ct_id, QString ct_name);
    // Another installation: the icons go before their floors do.
    void clear();

signals:
    void sendToServer(QDomDocument xml);
    void setControlEnabledSig(bool enabled);
    // A reset went unanswered: the count shown stays the controller's.
    void gaveUp();

private:
    bool popupOpenFor(int ct_id) const;
    void takePopupSize();

    MainView *mainView;
    FloorMgr *floorMgr;
    CounterMgr *counterMgr;
    QMap<int, CounterIconStruct> counterItems;
    CounterInfo *info = nullptr;
    QSize popupSize; // invalid until the first build
    int currIconId = 0;
    bool controlEnabled = true;
    QList<QMetaObject::Connection> floorConnections;
    RecordState records;
    RecordAnswerWait *answerWait;
};
