/*
 * Carries the answer of a parameter popup back to its caller. bind() pairs each caller variable
 * with a working copy and the value found; OK or Cancel records the answer and starts the closing,
 * and closeEvent() does the write-back and the single report.
 */
#include "commands/cmd-param-popup.h"

#include <QAbstractButton>
#include <QCloseEvent>

CmdParamPopup::CmdParamPopup(QObject *caller, QWidget *parent, bool showTime)
    : FadingPopup(parent)
    , caller(caller)
    , hasCaller(caller != nullptr)
    , showTime(showTime)
{
}

void CmdParamPopup::connectButtons(QAbstractButton *ok, QAbstractButton *cancel)
{
    connect(ok, &QAbstractButton::clicked, this, &CmdParamPopup::okClicked);
    connect(cancel, &QAbstractButton::clicked, this, &CmdParamPopup::cancelClicked);
}

void CmdParamPopup::bind(int *target, const int *working)
{
    if (!target)
        return;
    // Binding a target again replaces its entry, so it is written once and compared with its
    // present value.
    for (Bound &b : bound) {
        if (b.target == target) {
            b = {target, working, *target};
            return;
        }
    }
    bound.append({target, working, *target});
}

int CmdParamPopup::shown(const int *variable) const
{
    if (!variable)
        return 0;
    if (!dropped()) {
        for (const Bound &b : bound) {
            if (b.target == variable && *b.working != b.found)
                return *b.working;
        }
    }
    return *variable;
}

bool CmdParamPopup::dropped() const
{
    return reported || (isAnswered() && !accepted);
}

void CmdParamPopup::commit()
{
    for (const Bound &b : qAsConst(bound)) {
        if (*b.working != b.found)
            *b.target = *b.working;
    }
}

void CmdParamPopup::okClicked()
{
    if (!takeAnswer())
        return;
    // Set before the closing starts, because closeEvent() reads it.
    accepted = true;
    start(false);
}

void CmdParamPopup::cancelClicked()
{
    if (!takeAnswer())
        return;
    start(false);
}

void CmdParamPopup::closeEvent(QCloseEvent *event)
{
    if (!reported) {
        reported = true;
        // A null QPointer alone could mean no caller was given or that it was destroyed; hasCaller
        // tells them apart.
        const bool callerAlive = !hasCaller || caller;
        // Written before the signal, so receivers of paramClosed already read the new values.
        if (accepted && callerAlive)
            commit();
        emit paramClosed(accepted && callerAlive && modified);
    }
    FadingPopup::closeEvent(event);
}

bool CmdParamPopup::timeUp(int *time)
{
    if (*time > 999)
        return false;
    *time += 10;
    return true;
}

bool CmdParamPopup::timeDown(int *time)
{
    if (*time <= 10)
        return false;
    *time -= 10;
    return true;
}
