/*
 * Lets the user set a pause in whole seconds with an up and a down button. setContent() loads and
 * binds a working copy; each step changes it, redraws the text and marks the popup as modified,
 * and the base class writes it back after OK.
 */
#include "commands/cmd-param-pause.h"

#include "ui_cmd-param-pause.h"
#include "widgets/popup-support.h"

CmdParamPause::CmdParamPause(QObject *caller, QWidget *parent, bool showTime)
    : CmdParamPopup(caller, parent, showTime)
    , ui(new Ui::CmdParamPause)
{
    ui->setupUi(this);
    setStyles();
    connect(ui->vrm_upPauseButton, &QPushButton::clicked, this, &CmdParamPause::pauseUpClicked);
    connect(ui->vrm_downPauseButton, &QPushButton::clicked, this, &CmdParamPause::pauseDownClicked);
    connectButtons(ui->vrm_okButton, ui->vrm_cancelButton);
}

CmdParamPause::~CmdParamPause()
{
    delete ui;
}

QString CmdParamPause::pauseText() const
{
    return ui->vrm_pause->text();
}

void CmdParamPause::calcPosition(QWidget *stop_item, int x_offset)
{
    const QSize size = stop_item ? stop_item->size() : QSize();
    // A quarter of the reference height is enough for the single row; the width is half.
    Popup::place(this, Popup::centredOn(size, x_offset, size.width() / 2, size.height() / 4));
}

void CmdParamPause::setContent(int *pause, PanelCmdTypes)
{
    cmd_pause = paramValue(pause);
    bind(pause, &cmd_pause);
    showTime(cmd_pause);
}

void CmdParamPause::setStyles()
{
    styleFrame(ui->centralwidget, ui->frame);
}

// A stored pause outside 0..9999 cannot be moved further out; the other
// button brings it back step by step.
void CmdParamPause::pauseUpClicked()
{
    // Tested before the step, so 9998 can still become 9999 and no further.
    if (cmd_pause >= maxPause)
        return;
    showTime(++cmd_pause);
    setModified();
}

void CmdParamPause::pauseDownClicked()
{
    if (cmd_pause <= 0)
        return;
    showTime(--cmd_pause);
    setModified();
}

void CmdParamPause::showTime(int value)
{
    // Splits the seconds: 125 reads as 2 minutes 5 seconds, and the maximum of 9999 as 166 minutes
    // 39 seconds.
    ui->vrm_pause->setText(QStringLiteral("%1 %2").arg(tr("%1 minut").arg(value / 60), tr("%2 sekund").arg(value % 60)));
}

