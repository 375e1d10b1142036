/*
 * Edits the level, change time or program of a dimmer command in one form, showing the rows that
 * the command type needs. setContent() copies the caller's variables into the cmd_ members and
 * binds both, so the controls change the copies and the base class writes them back after OK. The
 * program row is filled from the LED library and refilled on its change signal. Window geometry
 * depends on calcPosition() and on the rows setContent() hides, and place() joins the two.
 */
#include "commands/cmd-param-dv-dimmer.h"

#include "commands/cmd-param-button-row.h"
#include "commands/led-library.h"
#include "ui_cmd-param-dv-dimmer.h"
#include "widgets/popup-support.h"

#include <QDebug>
#include <QSignalBlocker>

CmdParamDvDimmer::CmdParamDvDimmer(QObject *caller, QWidget *parent, LedLibrary *ledLibrary, bool showTime)
    : CmdParamPopup(caller, parent, showTime)
    , ui(new Ui::CmdParamDvDimmer)
    , ledLibrary(ledLibrary)
{
    ui->setupUi(this);
    setStyles();
    // Set before valueChanged is connected, so a value moved by the new range does not count as a
    // user's change.
    ui->vrm_valueSlider->setRange(0, 255);
    connect(ui->vrm_upTimeButton, &QPushButton::clicked, this, &CmdParamDvDimmer::timeUpClicked);
    connect(ui->vrm_downTimeButton, &QPushButton::clicked, this, &CmdParamDvDimmer::timeDownClicked);
    connect(ui->vrm_valueSlider, &QSlider::valueChanged, this, &CmdParamDvDimmer::valueSliderChanged);
    connectButtons(ui->vrm_okButton, ui->vrm_cancelButton);
    programs = new CmdParamButtonRow(ui->vrm_programFrame, this);
    connect(programs, &CmdParamButtonRow::clicked, this, &CmdParamDvDimmer::dimmerProgramClicked);
}

CmdParamDvDimmer::~CmdParamDvDimmer()
{
    delete ui;
}

bool CmdParamDvDimmer::valueShown() const
{
    // isHidden() tells whether the row itself was hidden, so the answer also holds before the
    // popup is on screen, when isVisible() would be false.
    return !ui->vrm_valueSlider->isHidden();
}

bool CmdParamDvDimmer::timeShown() const
{
    return !ui->vrm_time->isHidden();
}

bool CmdParamDvDimmer::programsShown() const
{
    return !ui->vrm_scrollArea->isHidden();
}

// Half as wide and half as high as the reference, centred on it; a hidden
// time row gives up its height.
void CmdParamDvDimmer::calcPosition(QWidget *stop_item, int x_offset)
{
    const QSize size = stop_item ? stop_item->size() : QSize();
    computed = Popup::centredOn(size, x_offset, size.width() / 2, size.height() / 2);
    place();
}

void CmdParamDvDimmer::place()
{
    // setContent() may come before calcPosition(); there is no geometry to apply yet, and
    // calcPosition() calls place() again.
    if (computed.isNull())
        return;
    QRect geometry = computed;
    // computed keeps the full height, so repeated calls do not shrink the window further: 400 with
    // one hidden row gives 325 each time.
    geometry.setHeight(computed.height() - hiddenRowHeight * hiddenRows);
    geometry.moveTopLeft(computed.topLeft());
    Popup::place(this, geometry);
}

void CmdParamDvDimmer::setContent(int *value, int *time, int *program, PanelCmdTypes type)
{
    cmd_type = type;
    cmd_value = paramValue(value);
    cmd_time = paramValue(time);
    cmd_program = storedProgram = paramValue(program);
    bind(value, &cmd_value);
    bind(time, &cmd_time);
    bind(program, &cmd_program);

    // A range test on the enum: the commands with a change time must stay numbered in one run, 12
    // to 15.
    const bool showTimeRow = showTimeFlag() && type >= CmdDimSmoothOn && type <= CmdDimDarker;
    // A new soft command starts at 3 s; not a change of the user's.
    if (showTimeRow && cmd_time == 0)
        cmd_time = 300;
    const bool showValue = type == CmdDimOn || type == CmdDimSmoothOn;
    const bool showPrograms = type == CmdDimProgram;
    if (showPrograms)
        loadDimmerPrograms();

    ui->vrm_value->display(cmd_value);
    showTime();
    {
        // Unblocked, setValue() would run valueSliderChanged(), marking the popup as modified and
        // replacing a stored level of 300 with the slider's limit of 255.
        const QSignalBlocker blocker(ui->vrm_valueSlider);
        ui->vrm_valueSlider->setValue(cmd_value);
    }
    for (QWidget *w : {static_cast<QWidget *>(ui->vrm_valueSlider), static_cast<QWidget *>(ui->vrm_valueLabel),
                       static_cast<QWidget *>(ui->vrm_value)})
        w->setVisible(showValue);
    for (QWidget *w : {static_cast<QWidget *>(ui->vrm_timeLabel), static_cast<QWidget *>(ui->vrm_time),
                       static_cast<QWidget *>(ui->vrm_upTimeButton), static_cast<QWidget *>(ui->vrm_downTimeButton)})
        w->setVisible(showTimeRow);
    ui->vrm_scrollArea->setVisible(showPrograms);
    hiddenRows = showTimeRow ? 0 : 1;
    place();
}

void CmdParamDvDimmer::setStyles()
{
    styleFrame(ui->centralwidget, ui->frame);
}

void CmdParamDvDimmer::showTime()
{
    ui->vrm_time->display(timeSeconds(cmd_time));
}

void CmdParamDvDimmer::timeUpClicked()
{
    // At the end of the range nothing changes, so the popup must not be marked as modified.
    if (!timeUp(&cmd_time))
        return;
    showTime();
    setModified();
}

void CmdParamDvDimmer::timeDownClicked()
{
    if (!timeDown(&cmd_time))
        return;
    showTime();
    setModified();
}

void CmdParamDvDimmer::valueSliderChanged(int value)
{
    cmd_value = value;
    ui->vrm_value->display(value);
    setModified();
}

// Read when the popup opens and again whenever the programs change at the
// controller, so that a program deleted meanwhile can no longer be chosen.
void CmdParamDvDimmer::loadDimmerPrograms()
{
    programs->useProgramPictures();
    // A fallback returns the value bind() found, so OK writes nothing back for the program.
    // Without a library the list is empty and the stored program stays.
    cmd_program = programs->build(ledLibrary ? ledLibrary->getLedProgramList() : QList<int>(), cmd_program,
                                  storedProgram);
    // This slot connects itself on each run; without UniqueConnection every change signal would
    // add another connection and another reload.
    if (ledLibrary)
        connect(ledLibrary, &LedLibrary::ledProgramsChanged, this, &CmdParamDvDimmer::loadDimmerPrograms,
                Qt::UniqueConnection);
}

void CmdParamDvDimmer::dimmerProgramClicked(int prog_id)
{
    qDebug() << "CmdParamDvDimmer::dimmerProgramClicked prog_id:" << prog_id;
    cmd_program = prog_id;
    // The row does not mark a clicked button by itself.
    programs->select(prog_id);
    setModified();
}

