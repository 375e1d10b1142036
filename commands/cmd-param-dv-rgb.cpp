/*
 * Edits an RGB command: three channel values with a colour preview, a change time, or a choice
 * from a row of program or colour buttons. setContent() loads working copies of the caller's
 * variables, binds them for the write-back after OK, and picks the visible rows by command type.
 * Slider moves meet in valueChanged(), which updates copy, number and preview. The one button row
 * serves both lists, so the type also decides which loader fills it and which slot receives its
 * clicks.
 */
#include "commands/cmd-param-dv-rgb.h"

#include "commands/cmd-param-button-row.h"
#include "commands/led-library.h"
#include "ui_cmd-param-dv-rgb.h"
#include "widgets/popup-support.h"

#include <QDebug>
#include <QPainter>
#include <QSignalBlocker>

CmdParamDvRgb::CmdParamDvRgb(QObject *caller, QWidget *parent, LedLibrary *ledLibrary, bool showTime)
    : CmdParamPopup(caller, parent, showTime)
    , ui(new Ui::CmdParamDvRgb)
    , ledLibrary(ledLibrary)
{
    ui->setupUi(this);
    setStyles();
    // Done before the sliders are connected, so that a value adjusted by the range does not mark
    // the popup as modified.
    for (QSlider *slider : {ui->vrm_value1Slider, ui->vrm_value2Slider, ui->vrm_value3Slider})
        slider->setRange(0, 255);
    connect(ui->vrm_upTimeButton, &QPushButton::clicked, this, &CmdParamDvRgb::timeUpClicked);
    connect(ui->vrm_downTimeButton, &QPushButton::clicked, this, &CmdParamDvRgb::timeDownClicked);
    connect(ui->vrm_value1Slider, &QSlider::valueChanged, this, &CmdParamDvRgb::value1SliderChanged);
    connect(ui->vrm_value2Slider, &QSlider::valueChanged, this, &CmdParamDvRgb::value2SliderChanged);
    connect(ui->vrm_value3Slider, &QSlider::valueChanged, this, &CmdParamDvRgb::value3SliderChanged);
    connectButtons(ui->vrm_okButton, ui->vrm_cancelButton);
    // Its clicked signal is left unconnected here, because the meaning of an id, program or
    // colour, is known only once setContent() gets the type.
    buttons = new CmdParamButtonRow(ui->vrm_programFrame, this);
}

CmdParamDvRgb::~CmdParamDvRgb()
{
    delete ui;
}

bool CmdParamDvRgb::valuesShown() const
{
    // Asks for the explicit hidden state, which is right even while the popup itself is not shown
    // yet.
    return !ui->vrm_value1Slider->isHidden();
}

bool CmdParamDvRgb::timeShown() const
{
    return !ui->vrm_time->isHidden();
}

bool CmdParamDvRgb::buttonsShown() const
{
    return !ui->vrm_scrollArea->isHidden();
}

QString CmdParamDvRgb::previewStyle() const
{
    return ui->vrm_colorLabel->styleSheet();
}

// Half as wide and half as high as the reference, centred on it, whatever
// rows are hidden.
void CmdParamDvRgb::calcPosition(QWidget *stop_item, int x_offset)
{
    const QSize size = stop_item ? stop_item->size() : QSize();
    Popup::place(this, Popup::centredOn(size, x_offset, size.width() / 2, size.height() / 2));
}

void CmdParamDvRgb::setContent(int *value1, int *value2, int *value3, int *time, int *program, int *color,
                               PanelCmdTypes type)
{
    cmd_type = type;
    // Arrays let the three channels share the loops below; index 0 is red, 1 green, 2 blue. A null
    // pointer reads as 0 and is not bound.
    int *const valueTargets[3] = {value1, value2, value3};
    for (int i = 0; i < 3; ++i)
        values[i] = paramValue(valueTargets[i]);
    cmd_time = paramValue(time);
    cmd_program = storedProgram = paramValue(program);
    cmd_color = storedColor = paramValue(color);
    // The base class keeps these addresses and reads the members at the time of closing, so later
    // changes to the copies need no further call.
    for (int i = 0; i < 3; ++i)
        bind(valueTargets[i], &values[i]);
    bind(time, &cmd_time);
    bind(program, &cmd_program);
    bind(color, &cmd_color);

    // Commands 52 to 55 in one run; the comparison relies on that numbering.
    const bool showTimeRow = showTimeFlag() && type >= CmdRgbSmoothOn && type <= CmdRgbDarker;
    // A time of 0 starts at 300 hundredths, 3 s. bind() found 0, so OK writes the 300 back even if
    // no time button was pressed, while modified stays false.
    if (showTimeRow && cmd_time == 0)
        cmd_time = 300;
    const bool showValues = type == CmdRgbOn || type == CmdRgbSmoothOn;
    const bool showButtons = type == CmdRgbProgram || type == CmdRgbColor;
    if (type == CmdRgbProgram) {
        // setContent() can be called again on the same popup; UniqueConnection keeps one click
        // from running the slot twice.
        connect(buttons, &CmdParamButtonRow::clicked, this, &CmdParamDvRgb::rgbProgramClicked, Qt::UniqueConnection);
        loadRgbPrograms();
    } else if (type == CmdRgbColor) {
        connect(buttons, &CmdParamButtonRow::clicked, this, &CmdParamDvRgb::rgbColorClicked, Qt::UniqueConnection);
        loadRgbColors();
    }

    const QList<MyLcdNumber *> lcds{ui->vrm_value1, ui->vrm_value2, ui->vrm_value3};
    const QList<QSlider *> sliders{ui->vrm_value1Slider, ui->vrm_value2Slider, ui->vrm_value3Slider};
    const QList<QLabel *> labels{ui->vrm_value1Label, ui->vrm_value2Label, ui->vrm_value3Label};
    for (int i = 0; i < 3; ++i) {
        lcds[i]->display(values[i]);
        // Lives for one pass of the loop. Unblocked, setValue() would reach valueChanged(), set
        // modified and overwrite an out-of-range stored value with the slider's limit.
        const QSignalBlocker blocker(sliders[i]);
        sliders[i]->setValue(values[i]);
        lcds[i]->setVisible(showValues);
        sliders[i]->setVisible(showValues);
        labels[i]->setVisible(showValues);
    }
    showTime();
    // For other types the preview keeps the style sheet it had.
    if (showValues)
        displayColor();
    for (QWidget *w : {static_cast<QWidget *>(ui->vrm_timeLabel), static_cast<QWidget *>(ui->vrm_time),
                       static_cast<QWidget *>(ui->vrm_upTimeButton), static_cast<QWidget *>(ui->vrm_downTimeButton)})
        w->setVisible(showTimeRow);
    ui->vrm_scrollArea->setVisible(showButtons);
}

void CmdParamDvRgb::setStyles()
{
    styleFrame(ui->centralwidget, ui->frame);
}

void CmdParamDvRgb::showTime()
{
    ui->vrm_time->display(timeSeconds(cmd_time));
}

void CmdParamDvRgb::timeUpClicked()
{
    if (!timeUp(&cmd_time))
        return;
    showTime();
    setModified();
}

void CmdParamDvRgb::timeDownClicked()
{
    if (!timeDown(&cmd_time))
        return;
    showTime();
    setModified();
}

void CmdParamDvRgb::value1SliderChanged(int value)
{
    valueChanged(0, value);
}

void CmdParamDvRgb::value2SliderChanged(int value)
{
    valueChanged(1, value);
}

void CmdParamDvRgb::value3SliderChanged(int value)
{
    valueChanged(2, value);
}

// Common path of the three sliders. The copy must be stored before displayColor(), which reads all
// three values from the array.
void CmdParamDvRgb::valueChanged(int channel, int value)
{
    values[channel] = value;
    const QList<MyLcdNumber *> lcds{ui->vrm_value1, ui->vrm_value2, ui->vrm_value3};
    lcds[channel]->display(value);
    setModified();
    displayColor();
}

void CmdParamDvRgb::displayColor()
{
    // Values 255, 128 and 0 give rgb(255,128,0). The inserted numbers hold no percent sign, so the
    // chained arg() calls fill the markers in order.
    ui->vrm_colorLabel->setStyleSheet(
        QStringLiteral("QLabel {background-color:rgb(%1,%2,%3)}").arg(values[0]).arg(values[1]).arg(values[2]));
}

// Programs and colours are read when the popup opens and again whenever they
// change at the controller: one deleted meanwhile can no longer be chosen,
// and a choice of it falls back to the command's stored one.
void CmdParamDvRgb::loadRgbPrograms()
{
    buttons->useProgramPictures();
    // If the chosen program is gone, the stored one comes back; it equals what bind() found, so OK
    // leaves the caller's program alone.
    cmd_program = buttons->build(ledLibrary ? ledLibrary->getRgbProgramList() : QList<int>(), cmd_program,
                                 storedProgram);
    // The slot runs again on each change signal, so the connection has to be unique or reloads
    // would multiply.
    if (ledLibrary)
        connect(ledLibrary, &LedLibrary::rgbProgramsChanged, this, &CmdParamDvRgb::loadRgbPrograms,
                Qt::UniqueConnection);
}

void CmdParamDvRgb::loadRgbColors()
{
    // Without a library the list is empty, which also keeps the loop below from using the null
    // pointer.
    const QList<int> ids = ledLibrary ? ledLibrary->getRgbColorList() : QList<int>();
    QMap<int, QPixmap> circles;
    for (int id : ids) {
        const QList<int> rgb = ledLibrary->getRgbColorByColorId(id);
        QPixmap picture(CmdParamButtonRow::buttonSize, CmdParamButtonRow::buttonSize);
        // A new pixmap has undefined content; the transparent fill keeps the corners around the
        // circle clear.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Each component is limited to 0..255, so 300, -5, 128 becomes 255, 0, 128. A list without
        // exactly three entries is drawn black.
        painter.setBrush(rgb.size() == 3 ? QColor(qBound(0, rgb[0], 255), qBound(0, rgb[1], 255), qBound(0, rgb[2], 255))
                                         : QColor(Qt::black));
        painter.drawEllipse(0, 0, CmdParamButtonRow::buttonSize, CmdParamButtonRow::buttonSize);
        circles.insert(id, picture);
    }
    // useProgramPictures() is not called for colours, so select() leaves the circles in place and
    // marks the choice by the property alone.
    cmd_color = buttons->build(ids, cmd_color, storedColor, circles);
    if (ledLibrary)
        connect(ledLibrary, &LedLibrary::rgbColorsChanged, this, &CmdParamDvRgb::loadRgbColors, Qt::UniqueConnection);
}

void CmdParamDvRgb::rgbProgramClicked(int prog_id)
{
    qDebug() << "CmdParamDvRgb::rgbProgramClicked prog_id:" << prog_id;
    cmd_program = prog_id;
    buttons->select(prog_id);
    setModified();
}

void CmdParamDvRgb::rgbColorClicked(int color_id)
{
    qDebug() << "CmdParamDvRgb::rgbColorClicked color_id:" << color_id;
    cmd_color = color_id;
    // Moves the mark, which the row leaves to its user.
    buttons->select(color_id);
    setModified();
}

