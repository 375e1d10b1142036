/*
 * Keeps the chosen function and press for the three command pages and shows them in the buttons
 * and captions. A click slot passes its press and page number to choose, which restyles the
 * buttons, refreshes the captions and then emits that page's signal. The function arrives
 * separately through functSelected. One press and one function are shared by the three pages, so
 * the captions of all of them change together.
 */
#include "panels/control-panel-config-ui.h"

#include "core/helper.h"
#include "panels/control-panel-mgr.h"
#include "ui_main-window.h"

#include <QDebug>

// The first page has five presses connected, the second and third just the two short ones;
// styleActiveModeButton builds its button sets to the same pattern.
ControlPanelConfigUi::ControlPanelConfigUi(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr)
    : QObject(parent)
    , ui(ui)
    , controlPanelMgr(controlPanelMgr)
{
    // Function names come from the controller: never read as markup.
    for (QLabel *caption : {ui->vrm_buttonModeLabel, ui->vrm_buttonModeLabel2, ui->vrm_buttonModeLabel3})
        caption->setTextFormat(Qt::PlainText);
    connect(ui->vrm_upShortButton, &QPushButton::clicked, this, &ControlPanelConfigUi::upShortClicked);
    connect(ui->vrm_upLongButton, &QPushButton::clicked, this, &ControlPanelConfigUi::upLongClicked);
    connect(ui->vrm_downShortButton, &QPushButton::clicked, this, &ControlPanelConfigUi::downShortClicked);
    connect(ui->vrm_downLongButton, &QPushButton::clicked, this, &ControlPanelConfigUi::downLongClicked);
    connect(ui->vrm_stopButton, &QPushButton::clicked, this, &ControlPanelConfigUi::stopClicked);
    connect(ui->vrm_upShortButton2, &QPushButton::clicked, this, &ControlPanelConfigUi::upShortClicked2);
    connect(ui->vrm_downShortButton2, &QPushButton::clicked, this, &ControlPanelConfigUi::downShortClicked2);
    connect(ui->vrm_upShortButton3, &QPushButton::clicked, this, &ControlPanelConfigUi::upShortClicked3);
    connect(ui->vrm_downShortButton3, &QPushButton::clicked, this, &ControlPanelConfigUi::downShortClicked3);
}

// Picks the image from both flags: active and left gives "button-1-state-1-left.png", inactive and
// right gives "button-1-state-3-right.png". A null button is ignored.
void ControlPanelConfigUi::setButtonIcon(QPushButton *button, bool active, bool left)
{
    if (!button)
        return;
    button->setIcon(QIcon(QStringLiteral(":/images/button-1-state-%1-%2.png")
                              .arg(active ? 1 : 3)
                              .arg(left ? QStringLiteral("left") : QStringLiteral("right"))));
}

// Leaves the press as it is; the captions combine the new function's name with the press chosen
// before.
void ControlPanelConfigUi::functSelected(int id)
{
    funct_id = id;
    setLabel();
}

void ControlPanelConfigUi::functionRenamed(int id)
{
    // Renames of other functions do not concern the captions. Id 0 is excluded because it would
    // equal funct_id while no function is chosen.
    if (id != 0 && id == funct_id)
        setLabel();
}

// num selects the page for the short presses and for ButtonNone. The long presses and stop ignore
// it and mark the first page's set. Sets that are not marked keep their earlier state.
void ControlPanelConfigUi::styleActiveModeButton(ButtonModes mode, int num)
{
    button_mode = mode;
    const QList<QPushButton *> set1{ui->vrm_upShortButton, ui->vrm_downShortButton, ui->vrm_upLongButton,
                                    ui->vrm_downLongButton, ui->vrm_stopButton};
    const QList<QPushButton *> set2{ui->vrm_upShortButton2, ui->vrm_downShortButton2};
    const QList<QPushButton *> set3{ui->vrm_upShortButton3, ui->vrm_downShortButton3};
    // The button of each press in its set: 1 up short, 2 down short, 3 up
    // long, 5 down long, 7 stop; the long presses and stop are on page 1 only.
    auto mark = [](const QList<QPushButton *> &set, QPushButton *chosen) {
        // Exactly one button of the set can end up active. With nullptr as the chosen one no
        // button matches, which is how ButtonNone clears the set.
        for (QPushButton *button : set)
            button->setProperty("active", button == chosen);
    };
    switch (mode) {
    case ButtonNone:
    case ButtonUpShort:
    case ButtonDownShort: {
        // Turns the press into a position: up short, 1, becomes 0 and down short, 2, becomes 1. So
        // the up and down short buttons must stay first and second in every set.
        const int index = mode == ButtonNone ? -1 : mode - 1;
        if (num == 1)
            mark(set1, index < 0 ? nullptr : set1.at(index));
        else if (num == 2)
            mark(set2, index < 0 ? nullptr : set2.at(index));
        else if (num == 3)
            mark(set3, index < 0 ? nullptr : set3.at(index));
        break;
    }
    case ButtonUpLong:
        mark(set1, ui->vrm_upLongButton);
        break;
    case ButtonDownLong:
        mark(set1, ui->vrm_downLongButton);
        break;
    case ButtonStop:
        mark(set1, ui->vrm_stopButton);
        break;
    default:
        qWarning() << "ControlPanelConfigUi::styleActiveModeButton button_mode:" << int(mode);
        break;
    }
    // Qt does not reapply a style sheet when a property it selects on changes; unpolish followed
    // by polish makes the new "active" value visible.
    for (const QList<QPushButton *> &set : {set1, set2, set3}) {
        for (QPushButton *button : set) {
            button->style()->unpolish(button);
            button->style()->polish(button);
        }
    }
    setLabel();
}

// The templates keep their %1 until the end, so the name is looked up once for all three labels.
// eventCaption is for the third label and differs only for stop. An unknown press leaves the old
// captions standing.
void ControlPanelConfigUi::setLabel()
{
    QString caption;
    QString eventCaption;
    switch (button_mode) {
    case ButtonNone:
        caption = eventCaption = tr("%1: Wybierz przycisk");
        break;
    case ButtonUpShort:
        caption = eventCaption = tr("%1: Krótkie naciśnięcie w górę");
        break;
    case ButtonDownShort:
        caption = eventCaption = tr("%1: Krótkie naciśnięcie w dół");
        break;
    case ButtonUpLong:
        caption = eventCaption = tr("%1: Długie naciśnięcie w górę");
        break;
    case ButtonDownLong:
        caption = eventCaption = tr("%1: Długie naciśnięcie w dół");
        break;
    case ButtonStop:
        caption = tr("%1: Stop środkowym przyciskiem");
        eventCaption = tr("%1:Stop środkowym przyciskiem");
        break;
    default:
        qWarning() << "ControlPanelConfigUi::setLabel button_mode:" << int(button_mode);
        return;
    }
    // With no function chosen there is no name to look up.
    const QString name = controlPanelMgr && funct_id != 0 ? controlPanelMgr->getNameById(funct_id) : QString();
    ui->vrm_buttonModeLabel->setText(caption.arg(name));
    ui->vrm_buttonModeLabel2->setText(caption.arg(name));
    ui->vrm_buttonModeLabel3->setText(eventCaption.arg(name));
}

// Restyles before emitting, so receivers of the signal find the buttons, captions and button_mode
// already up to date. Any num other than 1 or 2 emits the third page's signal.
void ControlPanelConfigUi::choose(ButtonModes mode, int num)
{
    styleActiveModeButton(mode, num);
    if (num == 1)
        emit buttonModeSelected(mode);
    else if (num == 2)
        emit buttonModeSelected2(mode);
    else
        emit buttonModeSelected3(mode);
}

// The clicked signal does not tell which press or page it belongs to, so each button has its own
// slot that supplies both.
void ControlPanelConfigUi::upShortClicked()
{
    choose(ButtonUpShort, 1);
}

// Long presses pass page 1, the only page whose long buttons are connected here.
void ControlPanelConfigUi::upLongClicked()
{
    choose(ButtonUpLong, 1);
}

void ControlPanelConfigUi::downShortClicked()
{
    choose(ButtonDownShort, 1);
}

void ControlPanelConfigUi::downLongClicked()
{
    choose(ButtonDownLong, 1);
}

void ControlPanelConfigUi::stopClicked()
{
    choose(ButtonStop, 1);
}

// The same press on the second page: the mode is unchanged, and only the number decides which
// buttons are marked and which signal goes out.
void ControlPanelConfigUi::upShortClicked2()
{
    choose(ButtonUpShort, 2);
}

void ControlPanelConfigUi::downShortClicked2()
{
    choose(ButtonDownShort, 2);
}

// Page 3 must be passed as exactly 3, because styleActiveModeButton marks no set for a short press
// with another number.
void ControlPanelConfigUi::upShortClicked3()
{
    choose(ButtonUpShort, 3);
}

void ControlPanelConfigUi::downShortClicked3()
{
    choose(ButtonDownShort, 3);
}
