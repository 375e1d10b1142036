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

void CmdParamPopup::okClicked()
{
    if (!takeAnswer())
        return;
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
        const bool callerAlive = !hasCaller || caller;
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
