#include "commands/cmd-param-xc.h"

#include "ui_cmd-param-xc.h"
#include "widgets/popup-support.h"

#include <QSignalBlocker>

CmdParamXc::CmdParamXc(QObject *caller, QWidget *parent, bool showTime)
    : CmdParamPopup(caller, parent, showTime)
    , ui(new Ui::CmdParamXc)
{
    ui->setupUi(this);
    setStyles();
    ui->vrm_valueSlider->setRange(0, 100);
    connect(ui->vrm_valueSlider, &QSlider::valueChanged, this, &CmdParamXc::valueSliderChanged);
    connectButtons(ui->vrm_okButton, ui->vrm_cancelButton);
}

CmdParamXc::~CmdParamXc()
{
    delete ui;
}

// Half as wide and a quarter as high as the reference, centred on it.
void CmdParamXc::calcPosition(QWidget *stop_item, int x_offset)
{
    const QSize size = stop_item ? stop_item->size() : QSize();
    Popup::place(this, Popup::centredOn(size, x_offset, size.width() / 2, size.height() / 4));
}

// A stored value outside 0..100 is shown as it is; the slider rests at the
// nearer end until it is moved.
void CmdParamXc::setContent(int *value, PanelCmdTypes)
{
    cmd_value = paramValue(value);
    bind(value, &cmd_value);
    ui->vrm_value->display(cmd_value);
    const QSignalBlocker blocker(ui->vrm_valueSlider);
    ui->vrm_valueSlider->setValue(cmd_value);
}

void CmdParamXc::setStyles()
{
    styleFrame(ui->centralwidget, ui->frame);
}

void CmdParamXc::valueSliderChanged(int value)
{
    cmd_value = value;
    ui->vrm_value->display(value);
    setModified();
}

