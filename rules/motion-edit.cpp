/*
 * Edits one binding between motion sensors and lighting commands on a working copy that is sent
 * only when saved. The constructor puts the kind, on-time, time window and day controls into the
 * base editor's form and registers each value in `fields` under its request attribute's name.
 * Arrows and boxes change the members and emit edited(), and setWidgets copies the members back
 * into the controls. On save the base class calls checkInputValues and then writeRule, which takes
 * the binding's values from fields.values().
 */
#include "rules/motion-edit.h"

#include "catalogue/actor-mgr.h"
#include "commands/rule-xml.h"
#include "core/request.h"
#include "floorplan/config-item-view.h"
#include "rules/circuit-target-model.h"
#include "rules/rule-days.h"
#include "rules/rule-lists.h"
#include "sensors/motion-mgr.h"
#include "widgets/row-height-delegate.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>

namespace {

const QString timeFormat = QStringLiteral("hh:mm");

// With `red` the up arrow is red and the down arrow green; otherwise both are blue. The button
// belongs to the parent given.
QPushButton *arrow(QWidget *parent, const QString &name, bool up, bool red)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(up ? (red ? QStringLiteral(":/images/arrow_red_up.png") : QStringLiteral(":/images/arrow_blue_up.png"))
                             : (red ? QStringLiteral(":/images/arrow_green_down.png")
                                    : QStringLiteral(":/images/arrow_blue_down.png"))));
    button->setIconSize(QSize(25, 25));
    button->setAutoRepeat(true);
    return button;
}

// The range clamps what the box shows, not the member behind it, so code that changes the member
// has to keep the same bounds. Stepping is left to separate arrow buttons.
QSpinBox *valueBox(QWidget *parent, const QString &name, int low, int high)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    box->setAlignment(Qt::AlignCenter);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

} // namespace

// The base constructor's setWidgets call runs the base version, because this part of the object
// does not exist yet; the motion controls are therefore filled by the setWidgets call at the end
// of this body. No item model is handed to the base, since the circuit model takes its place
// below.
MotionEdit::MotionEdit(QWidget *parent, const Services &services, MotionMgr *motionMgr, const CircuitMgr *circuitMgr)
    : RuleEdit(parent, Services{services.itemView, nullptr, services.actorMgr, services.dovantaMgr},
               Kind{QStringLiteral("Motion"), QStringLiteral("motion"), QStringLiteral("assign"), 12, false})
    , motionMgr(motionMgr)
    , circuits(new CircuitTargetModel(this, circuitMgr))
    , daysPicker(new RuleDays(form().centralwidget))
{
    QWidget *central = form().centralwidget;
    form().activeBox->setText(tr("Powiązanie jest aktywne"));
    // The targets are the lighting circuits only.
    form().actorList->setModel(circuits);

    typeCombo = new QComboBox(central);
    typeCombo->setObjectName(QStringLiteral("configTypeCombo"));
    typeCombo->setItemDelegate(new RowHeightDelegate(typeCombo));
    timeBox = valueBox(central, QStringLiteral("motionTimeBox"), minTime, maxTime);
    timeBox->setSuffix(tr(" minut"));
    timeBox->setReadOnly(true);
    QPushButton *timeUp = arrow(central, QStringLiteral("motionTimeUp"), true, false);
    QPushButton *timeDown = arrow(central, QStringLiteral("motionTimeDown"), false, false);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(typeCombo, 2);
    kindRow->addWidget(timeBox, 1);
    kindRow->addWidget(timeUp);
    kindRow->addWidget(timeDown);

    allDay = new QCheckBox(tr("cały dzień"), central);
    allDay->setObjectName(QStringLiteral("allDayBox"));
    fromDusk = new QCheckBox(tr("od zmierzchu"), central);
    fromDusk->setObjectName(QStringLiteral("fromDuskBox"));
    tillDawn = new QCheckBox(tr("do świtu"), central);
    tillDawn->setObjectName(QStringLiteral("tillDawnBox"));
    // The whole-day box heads the window's row of boxes, so that the two
    // ends below keep the width of a narrow screen.
    auto *window = new QGridLayout;
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(allDay);
    boxes->addWidget(fromDusk);
    window->addLayout(boxes, 0, 0);
    window->addWidget(tillDawn, 0, 1);
    window->addWidget(buildEnd(from, true), 1, 0);
    window->addWidget(buildEnd(to, false), 1, 1);

    auto *left = new QVBoxLayout;
    left->addLayout(kindRow);
    left->addLayout(window, 1);
    triggerLayout()->addLayout(left, 4);
    triggerLayout()->addLayout(daysPicker->column(), 1);
    // The time window needs more room than the timed rule's one line.
    if (auto *column = qobject_cast<QBoxLayout *>(central->layout()))
        column->setStretch(0, 3);

    // activated() and clicked() come from the user only, so refilling the combo or calling
    // setChecked in setWidgets does not report an edit.
    connect(typeCombo, qOverload<int>(&QComboBox::activated), this, &MotionEdit::configTypeChanged);
    connect(timeUp, &QPushButton::clicked, this, &MotionEdit::motionTimeUp);
    connect(timeDown, &QPushButton::clicked, this, &MotionEdit::motionTimeDown);
    connect(allDay, &QCheckBox::clicked, this, &MotionEdit::allDayClicked);
    connect(fromDusk, &QCheckBox::clicked, this, &MotionEdit::fromDuskClicked);
    connect(tillDawn, &QCheckBox::clicked, this, &MotionEdit::tillDawnClicked);
    connect(daysPicker, &RuleDays::edited, this, &RuleEdit::edited);
    // Must follow the two buildEnd calls: the offset boxes are captured here as plain pointers.
    // Taken earlier they would still be null, and the setters would skip the boxes.
    declareMotionFields();
    fillInDataStruct(0);
    setWidgets();
}

// The sensors come from the page; the boxes and the window's check boxes
// follow the values at setWidgets.
void MotionEdit::declareMotionFields()
{
    // Ties a name to a member and, where one is given, to its box. The lambdas hold the member's
    // address, so a read gives the value of that moment.
    const auto number = [this](const char *name, int *member, QSpinBox *box) {
        fields.add(
            QLatin1String(name), [member] { return *member; },
            [member, box](const QVariant &value) {
                *member = value.toInt();
                if (box)
                    box->setValue(*member);
            });
    };
    number("mc_type", &mc_type, nullptr);
    number("mc_time", &mc_time, timeBox);
    number("mc_all_day", &mc_all_day, nullptr);
    number("mc_from_dusk", &mc_from_dusk, nullptr);
    number("mc_till_dawn", &mc_till_dawn, nullptr);
    number("mc_from_offset", &from.offsetValue, from.offset);
    number("mc_to_offset", &to.offsetValue, to.offset);
    number("actor_type", &watchedType, nullptr);
    for (WindowEnd *end : {&from, &to}) {
        fields.add(
            end == &from ? QStringLiteral("mc_from_time") : QStringLiteral("mc_to_time"), [end] { return end->value; },
            [end](const QVariant &value) {
                end->value = value.toTime();
                end->time->setTime(end->value);
            });
    }
    // The sensors have no control in this editor: their ids are kept as given and go back
    // unchanged with the save.
    fields.add(
        QStringLiteral("actors"), [this] { return QVariant::fromValue(watched); },
        [this](const QVariant &value) { watched = value.value<QList<int>>(); });
    fields.add(
        QStringLiteral("days"), [this] { return QVariant::fromValue(daysPicker->days()); },
        [this](const QVariant &value) { daysPicker->setDays(value.value<QList<int>>()); });
}

// The click handlers keep a reference to `end`, so it must be one of the editor's own members and
// not a local.
QStackedWidget *MotionEdit::buildEnd(WindowEnd &end, bool isFrom)
{
    const QString side = isFrom ? QStringLiteral("From") : QStringLiteral("To");
    const QString lower = isFrom ? QStringLiteral("from") : QStringLiteral("to");
    end.stack = new QStackedWidget(form().centralwidget);
    end.stack->setObjectName(lower + QStringLiteral("_stackedWidget"));

    auto *timePage = new QWidget(end.stack);
    timePage->setObjectName(lower + QStringLiteral("TimePage"));
    auto *timeGrid = new QGridLayout(timePage);
    auto *timeLabel = new QLabel(isFrom ? tr("Od godziny:") : tr("Do godziny:"), timePage);
    timeLabel->setObjectName(isFrom ? QStringLiteral("label") : QStringLiteral("label_3"));
    end.time = new QTimeEdit(timePage);
    end.time->setObjectName(lower + QStringLiteral("TimeEdit"));
    end.time->setDisplayFormat(QStringLiteral("HH:mm"));
    end.time->setAlignment(Qt::AlignCenter);
    end.time->setButtonSymbols(QAbstractSpinBox::NoButtons);
    end.time->setReadOnly(true);
    timeGrid->addWidget(timeLabel, 0, 0, 1, 2);
    timeGrid->addWidget(end.time, 0, 2, 1, 2);
    const struct
    {
        const char *name;
        bool up;
        int hours;
        int minutes;
    } steps[] = {{"up%1Hour", true, 1, 0}, {"down%1Hour", false, -1, 0}, {"up%1Minute", true, 0, 1},
                 {"down%1Minute", false, 0, -1}};
    // Cells 0 to 3 go to row 1 column 0, row 2 column 0, row 1 column 2 and row 2 column 2.
    int cell = 0;
    for (const auto &step : steps) {
        QPushButton *button = arrow(timePage, QString::fromLatin1(step.name).arg(side), step.up, true);
        const int hours = step.hours;
        const int minutes = step.minutes;
        connect(button, &QPushButton::clicked, this, [this, &end, hours, minutes] {
            if (hours != 0)
                stepHour(end, hours);
            else
                stepMinute(end, minutes);
        });
        // Hours in the left column, minutes in the right; up above down.
        timeGrid->addWidget(button, 1 + cell % 2, 2 * (cell / 2), 1, 2);
        ++cell;
    }

    auto *offsetPage = new QWidget(end.stack);
    offsetPage->setObjectName(lower + QStringLiteral("OffsetPage"));
    auto *offsetGrid = new QGridLayout(offsetPage);
    auto *offsetLabel = new QLabel(tr("Offset czasu:"), offsetPage);
    offsetLabel->setObjectName(isFrom ? QStringLiteral("label_2") : QStringLiteral("label_4"));
    end.offset = valueBox(offsetPage, lower + QStringLiteral("OffsetBox"), -maxOffset, maxOffset);
    end.offset->setReadOnly(true);
    QPushButton *up = arrow(offsetPage, QStringLiteral("up%1Offset").arg(side), true, true);
    QPushButton *down = arrow(offsetPage, QStringLiteral("down%1Offset").arg(side), false, true);
    connect(up, &QPushButton::clicked, this, [this, &end] { stepOffset(end, 1); });
    connect(down, &QPushButton::clicked, this, [this, &end] { stepOffset(end, -1); });
    offsetGrid->addWidget(offsetLabel, 0, 0);
    offsetGrid->addWidget(end.offset, 0, 1);
    offsetGrid->addWidget(up, 1, 0);
    offsetGrid->addWidget(down, 1, 1);

    // The order fixes the page numbers: 0 is the time, 1 the offset. setWidgets picks the page and
    // blocks the offset controls by these numbers.
    end.stack->addWidget(timePage);
    end.stack->addWidget(offsetPage);
    return end.stack;
}

// ------------------------------------------------------------- the binding

void MotionEdit::setMotionConfigType(int newActorType, const QList<int> &actorIds, int newAddMode, int mc_id,
                                     const MotionLightDataStruct *rule)
{
    // The mode comes first because showEntryTexts chooses the button texts by it. The sensors set
    // here last only when adding: with mode 0 a loaded binding brings its own type and ids. When
    // adding, nothing is loaded and the defaults from the constructor stay.
    addMode = newAddMode;
    ruleId = mc_id;
    watchedType = newActorType;
    watched = actorIds;
    showEntryTexts(tr("Dodaj powiązanie"), tr("Modyfikuj powiązanie"));
    if (addMode == 0 && rule)
        loadRule(*rule);
    else if (addMode == 0)
        fillInDataStruct(mc_id);
    setMotionWidgets();
    markAllActors();
    setWidgets();
}

// Id 0 gives the defaults of a new binding: lights on for 1 minute, all day, on seven days.
// Another id loads the stored binding; if there is none, the working copy stays as it was.
void MotionEdit::fillInDataStruct(int mc_id)
{
    if (mc_id == 0) {
        resetWorkingCopy();
        watchedType = 0;
        watched.clear();
        mc_type = MotionConfigLightsOnForPeriod;
        mc_time = 1;
        mc_all_day = 1;
        mc_from_dusk = 0;
        mc_till_dawn = 0;
        from.value = QTime(12, 0);
        to.value = QTime(23, 0);
        from.offsetValue = 0;
        to.offsetValue = 0;
        daysPicker->setDays({1, 2, 3, 4, 5, 6, 7});
        return;
    }
    if (const MotionLightDataStruct *motion = motionMgr ? motionMgr->getTask(mc_id) : nullptr)
        loadRule(*motion);
}

// Fills members and controls through the declared fields and leaves ruleId alone. A stored on-time
// of 5000 becomes 3600, and 3600 is what a save then sends. An invalid time becomes 00:00, because
// stepping an invalid QTime keeps it invalid and it would be written as an empty text.
void MotionEdit::loadRule(const MotionLightDataStruct &motion)
{
    // Stored values beyond what the boxes show are taken at the boxes' bounds.
    fields.fill({{QStringLiteral("active"), motion.active},
                 {QStringLiteral("mc_type"), motion.mc_type},
                 {QStringLiteral("days"), QVariant::fromValue(motion.days)},
                 {QStringLiteral("actor_type"), motion.actor_type},
                 {QStringLiteral("actors"), QVariant::fromValue(motion.actors)},
                 {QStringLiteral("mc_time"), qBound(minTime, motion.mc_time, maxTime)},
                 {QStringLiteral("mc_all_day"), motion.mc_all_day},
                 {QStringLiteral("mc_from_dusk"), motion.mc_from_dusk},
                 {QStringLiteral("mc_till_dawn"), motion.mc_till_dawn},
                 {QStringLiteral("mc_from_time"), motion.mc_from_time.isValid() ? motion.mc_from_time : QTime(0, 0)},
                 {QStringLiteral("mc_to_time"), motion.mc_to_time.isValid() ? motion.mc_to_time : QTime(0, 0)},
                 {QStringLiteral("mc_from_offset"), qBound(-maxOffset, motion.mc_from_offset, maxOffset)},
                 {QStringLiteral("mc_to_offset"), qBound(-maxOffset, motion.mc_to_offset, maxOffset)},
                 {QStringLiteral("assign"), QVariant::fromValue(motion.assign)}});
}

void MotionEdit::setMotionWidgets()
{
    const QSignalBlocker blocker(typeCombo);
    typeCombo->clear();
    for (int type : {int(MotionConfigLightsOnForPeriod), int(MotionConfigLightsOffAfterTime)})
        typeCombo->addItem(services.actorMgr ? services.actorMgr->getMotionConfigTypeName(type) : QString::number(type),
                           type);
    // A kind that is not among the two leaves the combo without a selection; mc_type keeps its
    // value until the user picks one.
    typeCombo->setCurrentIndex(typeCombo->findData(mc_type));
}

// Another kind offers other commands; those already listed stay.
void MotionEdit::configTypeChanged(int idx)
{
    mc_type = typeCombo->itemData(idx).toInt();
    // mc_type has to be stored first: markCmdType refills the list through fillCmdCombo, which
    // reads it.
    markCmdType();
    emit edited();
}

void MotionEdit::fillCmdCombo()
{
    if (services.actorMgr)
        services.actorMgr->fillInMotionCmdCombo(form().cmdTypeCombo, PanelActorTypes(commandBuffer().actor_type),
                                                mc_type, VendorTypes(commandBuffer().actor_vendor));
}

// After a modification the command list has no row in edit; the values
// stay in the command editor, ready to be added again.
void MotionEdit::cmdModClicked()
{
    // The base method returns nothing, so success is read from the data: once stored, the command
    // equals the buffer. A changed command that the check refuses still differs from it, and its
    // row stays in edit.
    RuleEdit::cmdModClicked();
    const int key = editKey();
    for (const TaskCmdDataStruct &cmd : commandList()) {
        if (cmd.cmd_id == key && cmd == commandBuffer()) {
            form().cmdListWidget->clearSelection();
            // With no key in edit, setWidgets enables Dodaj and disables Modyfikuj and Usuń, while
            // the buffer still holds the values.
            endCommandEdit();
            markCmdSelected();
            setWidgets();
            return;
        }
    }
}

// ------------------------------------------------------------- the window

void MotionEdit::motionTimeUp()
{
    if (mc_time < maxTime) {
        ++mc_time;
        timeBox->setValue(mc_time);
    }
    emit edited();
}

void MotionEdit::motionTimeDown()
{
    if (mc_time <= minTime)
        return;
    --mc_time;
    timeBox->setValue(mc_time);
    emit edited();
}

// Hours wrap at midnight and keep the minutes: 23:30 plus one hour is 00:30, and 00:15 minus one
// is 23:15. The two ends are not compared, so a window from 22:00 to 06:00 can be set.
void MotionEdit::stepHour(WindowEnd &end, int hours)
{
    end.value = end.value.addSecs(hours * 3600);
    end.time->setTime(end.value);
    emit edited();
}

// Minutes wrap within the hour.
void MotionEdit::stepMinute(WindowEnd &end, int minutes)
{
    // Adding 60 keeps the dividend from going negative: 12:00 minus one gives (0 - 1 + 60) % 60 =
    // 59, so 12:59, and 12:59 plus one gives 120 % 60 = 0, so 12:00.
    const int minute = (end.value.minute() + minutes + 60) % 60;
    end.value = QTime(end.value.hour(), minute, 0);
    end.time->setTime(end.value);
    emit edited();
}

void MotionEdit::stepOffset(WindowEnd &end, int step)
{
    end.offsetValue = qBound(-maxOffset, end.offsetValue + step, maxOffset);
    end.offset->setValue(end.offsetValue);
    emit edited();
}

// Only the flag changes; times, offsets and the dusk and dawn flags stay in the members and come
// back when the box is cleared.
void MotionEdit::allDayClicked(bool checked)
{
    mc_all_day = checked ? 1 : 0;
    setWidgets();
    emit edited();
}

void MotionEdit::fromDuskClicked(bool checked)
{
    mc_from_dusk = checked ? 1 : 0;
    setWidgets();
    emit edited();
}

void MotionEdit::tillDawnClicked(bool checked)
{
    mc_till_dawn = checked ? 1 : 0;
    setWidgets();
    emit edited();
}

// Brings the controls in line with the members; base methods reach it too through the virtual
// call. While the whole day is chosen, the dusk and dawn boxes and the pages are only disabled,
// and they catch up with the members once the window counts again.
void MotionEdit::setWidgets()
{
    RuleEdit::setWidgets();
    allDay->setChecked(mc_all_day != 0);
    const bool window = mc_all_day == 0;
    for (QWidget *w : {static_cast<QWidget *>(fromDusk), static_cast<QWidget *>(tillDawn),
                       static_cast<QWidget *>(from.stack), static_cast<QWidget *>(to.stack)})
        w->setEnabled(window);
    if (window) {
        from.stack->setCurrentIndex(mc_from_dusk ? 1 : 0);
        fromDusk->setChecked(mc_from_dusk != 0);
        to.stack->setCurrentIndex(mc_till_dawn ? 1 : 0);
        tillDawn->setChecked(mc_till_dawn != 0);
        // The controller takes dusk and dawn from the twilight sensor: no offsets.
        const bool offsets = !motionMgr || motionMgr->useTwilightSensor == 0;
        // Works on page 1, the offset page, and skips labels so that they are not greyed. A
        // control switched off here stays off although the stack around it is enabled.
        for (const WindowEnd *end : {&from, &to}) {
            for (QWidget *w : end->stack->widget(1)->findChildren<QWidget *>()) {
                if (!qobject_cast<QLabel *>(w))
                    w->setEnabled(offsets);
            }
        }
    }
    timeBox->setValue(mc_time);
    from.time->setTime(from.value);
    to.time->setTime(to.value);
    from.offset->setValue(from.offsetValue);
    to.offset->setValue(to.offsetValue);
}

// ------------------------------------------------------------- saving

QString MotionEdit::addNotConfirmed() const
{
    return tr("Sterownik nie potwierdził dodania powiązania");
}

// Replaces the base check, since this editor has no e-mail notice that could stand in for
// commands. The first failing test shows its message and stops the save.
bool MotionEdit::checkInputValues()
{
    // A binding deleted at the controller while being edited is not sent again.
    if (addMode == 0 && motionMgr && !motionMgr->getTask(ruleId)) {
        qWarning() << "MotionEdit::checkInputValues there is no motion task mc_id:" << ruleId;
        showError(tr("Tego powiązania już nie ma"));
        return false;
    }
    if (daysPicker->days().isEmpty()) {
        showError(tr("Proszę wybrać przynajmniej jeden dzień z listy w prawym górnym rogu"));
        return false;
    }
    if (commandList().isEmpty()) {
        showError(tr("Nie dodałeś żadnych obwodów elektrycznych"));
        return false;
    }
    return true;
}

// Called by saveRequest in the base class, which then adds the commands to the element returned.
// All window values are written whatever the whole-day, dusk and dawn flags say.
QDomElement MotionEdit::writeRule(Request &request)
{
    const QVariantMap shown = fields.values();
    QDomElement motion = request.appendElement(QStringLiteral("motion"));
    motion.setAttribute(QStringLiteral("mc_id"), ruleId);
    // Field names and attribute names are the same. A name listed here but not declared as a field
    // would go out as 0, since a missing value converts to 0.
    for (const char *name : {"mc_type", "active", "mc_time", "mc_all_day", "mc_from_dusk", "mc_till_dawn",
                             "mc_from_offset", "mc_to_offset", "actor_type"})
        motion.setAttribute(QLatin1String(name), shown.value(QLatin1String(name)).toInt());
    for (const char *name : {"mc_from_time", "mc_to_time"})
        motion.setAttribute(QLatin1String(name), shown.value(QLatin1String(name)).toTime().toString(timeFormat));
    QDomDocument doc = request.document();
    RuleXml::writeDays(doc, motion, shown.value(QStringLiteral("days")).value<QList<int>>());
    RuleLists::appendIds(request, motion, QStringLiteral("actors"), QStringLiteral("a"), QStringLiteral("actor_id"),
                         shown.value(QStringLiteral("actors")).value<QList<int>>());
    return motion;
}
