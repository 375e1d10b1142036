/*
 * Declares the popup that edits RGB commands on working copies of the caller's variables.
 * setContent() has to run before the controls mean anything: it loads the copies and selects
 * sliders, program buttons or colour buttons by command type. The load slots run from there and
 * again when the library reports a change.
 */
#pragma once

#include "commands/cmd-param-popup.h"
#include "core/actor-types.h"

#include <QPointer>

class CmdParamButtonRow;
class LedLibrary;

namespace Ui {
class CmdParamDvRgb;
}

// Parameters of an RGB circuit command: red, green and blue 0..255 with a
// preview (commands 50 and 52), the change time (52 to 55), the RGB program
// (57) or a stored RGB colour (59).
class CmdParamDvRgb : public CmdParamPopup
{
    Q_OBJECT

public:
    CmdParamDvRgb(QObject *caller, QWidget *parent, LedLibrary *ledLibrary, bool showTime);
    ~CmdParamDvRgb() override;

    // channel is 0 for red, 1 for green, 2 for blue; it is not checked.
    int value(int channel) const { return values[channel]; }
    int time() const { return cmd_time; }
    int program() const { return cmd_program; }
    int color() const { return cmd_color; }
    bool valuesShown() const;
    bool timeShown() const;
    bool buttonsShown() const;
    QString previewStyle() const;
    CmdParamButtonRow *buttonRow() const { return buttons; }

public slots:
    void calcPosition(QWidget *stop_item, int x_offset);
    void setContent(int *cmd_value1, int *cmd_value2, int *cmd_value3, int *cmd_time, int *cmd_program,
                    int *cmd_color, PanelCmdTypes cmd_type);
    void setStyles();
    void timeUpClicked();
    void timeDownClicked();
    void value1SliderChanged(int value);
    void value2SliderChanged(int value);
    void value3SliderChanged(int value);
    void loadRgbPrograms();
    void loadRgbColors();
    void rgbProgramClicked(int prog_id);
    void rgbColorClicked(int color_id);
    void displayColor();

private:
    void valueChanged(int channel, int value);
    void showTime();

    Ui::CmdParamDvRgb *ui;
    // Becomes null if the library is destroyed first, so the loaders test it before use.
    QPointer<LedLibrary> ledLibrary;
    CmdParamButtonRow *buttons;
    PanelCmdTypes cmd_type = CmdNone;
    int values[3] = {0, 0, 0};
    int cmd_time = 0;
    int cmd_program = 0;
    int cmd_color = 0;
    // The ids setContent() found, kept apart from the working copies as the fallback when a chosen
    // entry disappears.
    int storedProgram = 0;
    int storedColor = 0;
};
