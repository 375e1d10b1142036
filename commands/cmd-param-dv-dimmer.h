#pragma once

#include "commands/cmd-param-popup.h"
#include "core/actor-types.h"

#include <QPointer>
#include <QRect>

class CmdParamButtonRow;
class LedLibrary;

namespace Ui {
class CmdParamDvDimmer;
}

// Parameters of a gateway dimmer command: the level 0..255 (commands 10 and
// 12), the change time (12 to 15) or the LED program (17).
class CmdParamDvDimmer : public CmdParamPopup
{
    Q_OBJECT

public:
    // Height given up by each hidden row that shrinks the window.
    static constexpr int hiddenRowHeight = 75;

    CmdParamDvDimmer(QObject *caller, QWidget *parent, LedLibrary *ledLibrary, bool showTime);
    ~CmdParamDvDimmer() override;

    int value() const { return cmd_value; }
    int time() const { return cmd_time; }
    int program() const { return cmd_program; }
    bool valueShown() const;
    bool timeShown() const;
    bool programsShown() const;
    CmdParamButtonRow *programRow() const { return programs; }

public slots:
    void calcPosition(QWidget *stop_item, int x_offset);
    void setContent(int *cmd_value, int *cmd_time, int *cmd_program, PanelCmdTypes cmd_type);
    void setStyles();
    void timeUpClicked();
    void timeDownClicked();
    void valueSliderChanged(int value);
    void loadDimmerPrograms();
    void dimmerProgramClicked(int prog_id);

private:
    void showTime();
    void place();

    Ui::CmdParamDvDimmer *ui;
    QPointer<LedLibrary> ledLibrary;
    CmdParamButtonRow *programs;
    PanelCmdTypes cmd_type = CmdNone;
    int cmd_value = 0;
    int cmd_time = 0;
    int cmd_program = 0;
    int storedProgram = 0;
    int hiddenRows = 0;
    QRect computed;
};
