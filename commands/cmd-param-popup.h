#pragma once

#include "widgets/fading-popup.h"

#include <QList>
#include <QPointer>

class QAbstractButton;
class QCloseEvent;

// What the command-parameter popups share: the caller hands pointers to its
// own variables, the controls edit a working copy of them, and only OK writes
// the copy back, and only the values the popup shows otherwise than it found
// them: a popup that only looked hands back nothing, so a variable the
// caller's form refilled meanwhile keeps its new value. Cancel, or a close
// from outside (a lost link, the command deleted meanwhile), leaves the
// caller's variables as they were. paramClosed is emitted once, as the popup
// closes: true only after OK with a change made through a control.
//
// While it is open the popup is part of the caller's form: shown() and
// shownParams() read the caller's variables as the user sees them.
class CmdParamPopup : public FadingPopup
{
    Q_OBJECT

public:
    bool isModified() const { return modified; }
    // What the user sees of the caller's variable: the popup's value where
    // it shows another than it found (and is not cancelled or closed), else
    // the variable's own.
    int shown(const int *variable) const;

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
    // The control's working copy working edits the caller's variable target
    // (none: nothing is handed back), which holds what the popup found.
    void bind(int *target, const int *working);

    // Change times of the gateway commands: hundredths of a second, moved by
    // 0.1 s between 0.1 s and 10 s. False when the step would leave the range.
    static bool timeUp(int *time);
    static bool timeDown(int *time);
    // Whole tenths of a second, shown in seconds: 305 shows 3, 315 shows 3.1.
    static double timeSeconds(int time) { return (time / 10) / 10.0; }

    void closeEvent(QCloseEvent *event) override;

private:
    struct Bound
    {
        int *target;
        const int *working;
        int found;
    };
    // Writes back each working value that differs from what it found.
    void commit();
    // The popup's values no longer stand: cancelled, or closed.
    bool dropped() const;

    QList<Bound> bound;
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

// A command's seven values as the user sees them with popup open on them (a
// null popup: as they are).
template <class Values>
Values shownParams(const CmdParamPopup *popup, const Values &values)
{
    if (!popup)
        return values;
    Values shown = values;
    shown.v1 = popup->shown(&values.v1);
    shown.v2 = popup->shown(&values.v2);
    shown.v3 = popup->shown(&values.v3);
    shown.cmd_time = popup->shown(&values.cmd_time);
    shown.cmd_program = popup->shown(&values.cmd_program);
    shown.cmd_color = popup->shown(&values.cmd_color);
    shown.cmd_pause = popup->shown(&values.cmd_pause);
    return shown;
}
