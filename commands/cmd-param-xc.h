/*
 * Declares a popup that edits one xComfort value with a slider, on a working copy the base class
 * hands back after OK.
 */
#pragma once

#include "commands/cmd-param-popup.h"
#include "core/actor-types.h"

namespace Ui {
class CmdParamXc;
}

// The value of an xComfort command, 0..100, on a slider.
class CmdParamXc : public CmdParamPopup
{
    Q_OBJECT

public:
    CmdParamXc(QObject *caller, QWidget *parent, bool showTime);
    ~CmdParamXc() override;

    int value() const { return cmd_value; }

public slots:
    void calcPosition(QWidget *stop_item, int x_offset);
    void setContent(int *cmd_value, PanelCmdTypes cmd_type);
    void setStyles();
    void valueSliderChanged(int value);

private:
    Ui::CmdParamXc *ui;
    // Can lie outside 0..100 as loaded, until the slider is moved.
    int cmd_value = 0;
};
