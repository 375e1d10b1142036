#pragma once

#include "widgets/fading-popup.h"

#include <QPointer>

class QAbstractButton;
class QCloseEvent;

// What the command-parameter popups share: the caller hands pointers to its
// own variables, the controls edit a working copy of them, and only OK writes
// the copy back. Cancel, or a close from outside (a lost link, the command
// deleted meanwhile), leaves the caller's variables as they were.
// paramClosed is emitted once, as the popup closes: true only after OK with
// a change made through a control.
class CmdParamPopup : public FadingPopup
{
    Q_OBJECT

public:
    bool isModified() const { return modified; }

signals:
    void paramClosed(bool modified);

public slots:
    void okClicked();
    void cancelClicked();

protected:
    // caller owns the variables; once it is gone nothing is written back.
    CmdParamPopup(QObject *caller, QWidget *parent, bool showTime);

    bool showTimeFlag() const { return showTime; }
    void setModified() { modified = true; }
    // Wires the OK and Anuluj buttons of the popup's form.
    void connectButtons(QAbstractButton *ok, QAbstractButton *cancel);
    // Writes the working copy into the caller's variables.
    virtual void commit() = 0;

    // Change times of the gateway commands: hundredths of a second, moved by
    // 0.1 s between 0.1 s and 10 s. False when the step would leave the range.
    static bool timeUp(int *time);
    static bool timeDown(int *time);
    // Whole tenths of a second, shown in seconds: 305 shows 3, 315 shows 3.1.
    static double timeSeconds(int time) { return (time / 10) / 10.0; }

    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QObject> caller;
    bool hasCaller;
    bool showTime;
    bool modified = false;
    bool accepted = false;
    bool reported = false;
};

// The caller's variable, or 0 when the caller gave none.
inline int paramValue(const int *variable)
{
    return variable ? *variable : 0;
}

inline void storeParam(int *variable, int value)
{
    if (variable)
        *variable = value;
}
