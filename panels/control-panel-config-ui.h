#pragma once

#include "commands/button-modes.h"

#include <QObject>

class ControlPanelMgr;
class QPushButton;

namespace Ui {
class MainWindow;
}

// The rocker of a panel function on the three command pages (devices,
// temperature, events): a tap on one of its buttons chooses the press whose
// commands a page shows, the chosen button is marked ("active"), and the
// captions above the pages name the function and the press.
class ControlPanelConfigUi : public QObject
{
    Q_OBJECT

public:
    ControlPanelConfigUi(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr);

    int functId() const { return funct_id; }
    ButtonModes buttonMode() const { return button_mode; }

signals:
    void buttonModeSelected(ButtonModes button_mode);
    void buttonModeSelected2(ButtonModes button_mode);
    void buttonModeSelected3(ButtonModes button_mode);

public slots:
    // The rocker picture of a press that has commands (active) or none; left
    // for the upper half.
    void setButtonIcon(QPushButton *button, bool active, bool left);
    void functSelected(int funct_id);
    // A function's name changed: the captions name the chosen one as saved.
    void functionRenamed(int funct_id);
    // Marks the chosen press on the rocker of page num (1 devices,
    // 2 temperature, 3 events) and rewrites the captions of all three.
    void styleActiveModeButton(ButtonModes button_mode, int num);
    void setLabel();

    void upShortClicked();
    void upLongClicked();
    void downShortClicked();
    void downLongClicked();
    void stopClicked();
    void upShortClicked2();
    void downShortClicked2();
    void upShortClicked3();
    void downShortClicked3();

private:
    void choose(ButtonModes mode, int num);

    Ui::MainWindow *ui;
    ControlPanelMgr *controlPanelMgr;
    int funct_id = 0;
    ButtonModes button_mode = ButtonNone;
};
