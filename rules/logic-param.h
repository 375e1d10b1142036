#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class PopupFader;
class QWidget;

namespace Ui {
class LogicParam;
}

// A small popup for the trigger of a weather rule: the event (sunrise,
// sunset, start or end of rain), a minute offset and the week days, written
// straight into the caller's variables. paramClosed tells whether the user
// changed anything. The window deletes itself when it has faded out.
class LogicParam : public QObject
{
    Q_OBJECT

public:
    LogicParam(QObject *parent, QWidget *parentWidget);
    ~LogicParam() override;

    QWidget *window() const { return widget; }

signals:
    void paramClosed(bool modified);

public slots:
    void start(bool show);
    void calcPosition(QWidget *stop_item, int x_offset);
    void setContent(QList<int> *days, int *offset, int *logic_type, int useTwilightSensor);

    void logicIdxChanged(int idx);
    void dayItemClicked();
    void selectAllDays();
    void offsetUp();
    void offsetDown();
    void closeClicked();
    void closeFinished();

private:
    void setStyles();

    QPointer<QWidget> widget;
    Ui::LogicParam *ui;
    PopupFader *fader;
    bool modified = false;
    int useTwilightSensor = 0;
    QList<int> *days = nullptr;
    int *offset = nullptr;
    int *logic_type = nullptr;
    QList<int> ownDays;
    int ownOffset = 0;
    int ownLogicType = 0;
};
