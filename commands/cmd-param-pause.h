/*
 * Declares the popup for one pause length, edited as a working copy in seconds and handed back
 * through the base class.
 */
#pragma once

#include "commands/cmd-param-popup.h"
#include "core/actor-types.h"

namespace Ui {
class CmdParamPause;
}

// The length of an execution pause, 0..9999 s, by one second per step.
class CmdParamPause : public CmdParamPopup
{
    Q_OBJECT

public:
    // Limit for the up button; setContent() does not apply it to a stored value.
    static constexpr int maxPause = 9999;

    CmdParamPause(QObject *caller, QWidget *parent, bool showTime);
    ~CmdParamPause() override;

    int pause() const { return cmd_pause; }
    QString pauseText() const;

public slots:
    void calcPosition(QWidget *stop_item, int x_offset);
    void setContent(int *cmd_pause, PanelCmdTypes cmd_type);
    void setStyles();
    void pauseUpClicked();
    void pauseDownClicked();
    void showTime(int value);

private:
    Ui::CmdParamPause *ui;
    // Seconds, shown split into minutes and seconds.
    int cmd_pause = 0;
};
