/*
 * Edits the trigger of one logic rule: the event, its option and value, and the days, on top of
 * what RuleEdit handles for every rule. One page per sort of watched object lies in a stack, and
 * the LogicEventKind found for the watched type decides which page, events and bounds apply. Each
 * value is declared as a named field; loadRule fills the rule through these names and writeRule
 * reads it back through them. setLogicType starts an edit and has to run after construction, as it
 * picks the page and loads the rule. logic_val2 and the visible box are kept in step in both
 * directions, with signals blocked when code sets the box.
 */
#include "rules/logic-edit.h"

#include "catalogue/actor-mgr.h"
#include "commands/rule-xml.h"
#include "core/request.h"
#include "core/singleton.h"
#include "floorplan/config-item-view.h"
#include "rules/logic-event-kinds.h"
#include "rules/logic-mgr.h"
#include "rules/rule-days.h"
#include "rules/rule-lists.h"
#include "widgets/row-height-delegate.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace {

// The fixed traits of one event page. Its place in pageSpecs is also its index in pages, in the
// stack and in the name tables, and LogicEventKind::page refers to it, so the order may not change
// on its own.
struct PageSpec
{
    const char *page;
    const char *prefix; // of the combo box, option, value box and buttons
    const char *option; // the option's text, or none
    const char *box;    // the value box's name, or none
    // In the unit the box shows. For temperature that is whole degrees, while logic_val2 counts
    // tenths, so a bound of 100 here is 1000 there.
    int low;
    int high;
    const char *label; // the event text of a page without a combo box
    bool red;          // red Up and green Down arrows
};

// The pages in the order of their index.
const PageSpec pageSpecs[10] = {
    {"rainPage", "rain", QT_TRANSLATE_NOOP("LogicEdit", "Trwa dłużej niż"), "rainTimeBox", 1, 3600, nullptr, false},
    {"windPage", "wind", QT_TRANSLATE_NOOP("LogicEdit", "Trwa dłużej niż"), "windTimeBox", 1, 3600, nullptr, false},
    {"sunPage", "light", QT_TRANSLATE_NOOP("LogicEdit", "Przesunięcie czasu"), "lightTimeBox", -1000, 1000, nullptr,
     false},
    {"tempPage", "temp", QT_TRANSLATE_NOOP("LogicEdit", "użyj histerezy"), "tempValueBox", -100, 100, nullptr, true},
    {"kontraktonPage", "kontrakton", nullptr, nullptr, 0, 0, nullptr, false},
    {"circuitPage", "circuit", nullptr, nullptr, 0, 0, nullptr, false},
    {"jaloPage", "jalo", nullptr, nullptr, 0, 0, nullptr, false},
    {"windowPage", "window", nullptr, nullptr, 0, 0, nullptr, false},
    {"motionPage", "motion", nullptr, nullptr, 0, 0, QT_TRANSLATE_NOOP("LogicEdit", "Wykryto ruch"), false},
    {"counterPage", "counter", nullptr, "counterValueBox", 0, 10000,
     QT_TRANSLATE_NOOP("LogicEdit", "Licznik przekroczył wartość"), false},
};

// Indexed by page: the first four pages are the ones with an option text, so four names are
// enough. An option on a later page needs a longer table.
const char *const optionNames[4] = {"rainTimeCheckbox", "windTimeCheckbox", "lightTimeCheckbox", "tempCheckBox"};
// Null where a page has no value box, since buildEventPages creates arrows together with a box and
// reads the name only then.
const char *const upNames[10] = {"rainTimeUp", "windTimeUp", "lightTimeUp", "tempValueUp", nullptr,
                                 nullptr,      nullptr,      nullptr,       nullptr,       "counterValueUp"};
const char *const downNames[10] = {"rainTimeDown", "windTimeDown", "lightTimeDown", "tempValueDown", nullptr,
                                   nullptr,        nullptr,        nullptr,         nullptr,         "counterValueDown"};

// Returns the widget it was given, so a widget can be named within an initialiser.
template <class W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QPushButton *arrow(QWidget *parent, const char *name, const char *picture)
{
    auto *button = named(new QPushButton(parent), QString::fromLatin1(name));
    button->setIcon(QIcon(QString::fromLatin1(picture)));
    button->setIconSize(QSize(25, 25));
    // Holding the button down repeats its click, and each click is one step of the value.
    button->setAutoRepeat(true);
    return button;
}

} // namespace

LogicEdit::LogicEdit(QWidget *parent, const Services &services, LogicMgr *logicMgr)
    : RuleEdit(parent, services, Kind{QStringLiteral("Logic"), QStringLiteral("logic"), QStringLiteral("action"), 11, true})
    , logicMgr(logicMgr)
    , stack(named(new QStackedWidget(form().centralwidget), QStringLiteral("stackedWidget")))
    , daysPicker(new RuleDays(form().centralwidget))
{
    // Comes first in the body: the field setters, fillInDataStruct and setWidgets all reach into
    // the pages built here.
    buildEventPages();
    connect(daysPicker, &RuleDays::edited, this, &RuleEdit::edited);
    triggerLayout()->addWidget(stack, 3);
    triggerLayout()->addLayout(daysPicker->column(), 1);
    // The trigger needs more room than the timed rule's one line.
    if (auto *column = qobject_cast<QBoxLayout *>(form().centralwidget->layout()))
        column->setStretch(0, 3);
    // The fields have to be declared before loadRule fills them by name or writeRule asks for
    // them.
    declareLogicFields();
    fillInDataStruct(0);
    setWidgets();
}

// The kind of watched object and the actors come from the page; the event,
// its values and the days are edited here, the value as its box shows it.
void LogicEdit::declareLogicFields()
{
    fields.add(
        QStringLiteral("lc_type"), [this] { return lc_type; }, [this](const QVariant &value) { lc_type = value.toInt(); });
    fields.add(
        QStringLiteral("actor_type"), [this] { return watchedType; },
        [this](const QVariant &value) { watchedType = value.toInt(); });
    fields.add(
        QStringLiteral("actors"), [this] { return QVariant::fromValue(watched); },
        [this](const QVariant &value) { watched = value.value<QList<int>>(); });
    fields.add(
        QStringLiteral("logic_type"), [this] { return logic_type; },
        [this](const QVariant &value) { logic_type = value.toInt(); });
    fields.add(
        QStringLiteral("logic_val1"), [this] { return logic_val1; },
        [this](const QVariant &value) { logic_val1 = value.toInt(); });
    // Read from the visible box, so a number still being typed is included; a value set is passed
    // on to that box. Both directions use watchedType to find the box.
    fields.add(
        QStringLiteral("logic_val2"), [this] { return logicVal2(); },
        [this](const QVariant &value) {
            logic_val2 = value.toInt();
            displayLogic2Value();
        });
    // The days have no member of their own: the picker holds them.
    fields.add(
        QStringLiteral("days"), [this] { return QVariant::fromValue(daysPicker->days()); },
        [this](const QVariant &value) { daysPicker->setDays(value.value<QList<int>>()); });
}

int LogicEdit::logicVal2() const
{
    const QAbstractSpinBox *box = shownBox();
    // A shown 21.5 becomes 215. Rounding, not cutting off, is needed because the product can lie
    // just below the whole number.
    if (auto *temperature = qobject_cast<const QDoubleSpinBox *>(box))
        return qRound(temperature->value() * 10);
    if (auto *value = qobject_cast<const QSpinBox *>(box))
        return value->value();
    // Reached when the watched type has no value box or is unknown; the stored value then passes
    // through unchanged.
    return logic_val2;
}

QAbstractSpinBox *LogicEdit::shownBox() const
{
    // Null both for an unknown type and for a page without a box, so callers have to allow for it.
    const LogicEventKind *kind = LogicEventKinds::byActorType(watchedType);
    return kind ? pages[kind->page].box : nullptr;
}

void LogicEdit::buildEventPages()
{
    // Pages are added to the stack in this order, which makes the loop index the stack index that
    // setCurrentIndex expects.
    for (int i = 0; i < 10; ++i) {
        const PageSpec &spec = pageSpecs[i];
        EventPage &page = pages[i];
        page.page = named(new QWidget(stack), QString::fromLatin1(spec.page));
        auto *grid = new QGridLayout(page.page);
        int row = 0;
        if (!spec.label) {
            page.combo = named(new QComboBox(page.page), QStringLiteral("%1TypeCombo").arg(QLatin1String(spec.prefix)));
            page.combo->setItemDelegate(new RowHeightDelegate(page.combo));
            // activated comes from the user's choice alone, so filling the combo box or setting
            // its index does not count as an edit.
            connect(page.combo, qOverload<int>(&QComboBox::activated), this, &LogicEdit::logicChanged);
            grid->addWidget(page.combo, row++, 0, 1, 3);
        } else {
            auto *label = new QLabel(tr(spec.label), page.page);
            label->setObjectName(QStringLiteral("%1DescLabel").arg(QLatin1String(spec.prefix)));
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            grid->addWidget(label, row++, 0, 1, 3);
        }
        if (spec.option) {
            page.option = named(new QCheckBox(tr(spec.option), page.page), QString::fromLatin1(optionNames[i]));
            // clicked, unlike toggled, is not emitted by setChecked, so setWidgets can show the
            // state without calling valueOptionClicked again.
            connect(page.option, &QCheckBox::clicked, this, &LogicEdit::valueOptionClicked);
            grid->addWidget(page.option, row++, 0, 1, 3);
        }
        if (spec.box) {
            // The temperature page is the one with a decimal box; setWidgets and its casts rely on
            // index 3 being a QDoubleSpinBox and the other boxes QSpinBox.
            if (i == 3) {
                auto *box = new QDoubleSpinBox(page.page);
                box->setDecimals(1);
                box->setSingleStep(0.1);
                box->setRange(spec.low, spec.high);
                box->setSuffix(QStringLiteral("\u00b0C"));
                // Each key typed counts, not only the end of typing.
                connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &LogicEdit::logicVal2Edited);
                page.box = box;
            } else {
                auto *box = new QSpinBox(page.page);
                box->setRange(spec.low, spec.high);
                if (i == 0 || i == 1)
                    box->setSuffix(tr(" sekund"));
                else if (i == 2)
                    box->setSuffix(tr(" minut"));
                connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &LogicEdit::logicVal2Edited);
                page.box = box;
            }
            page.box->setObjectName(QString::fromLatin1(spec.box));
            page.box->setButtonSymbols(QAbstractSpinBox::NoButtons);
            page.box->setAlignment(Qt::AlignCenter);
            page.up = arrow(page.page, upNames[i], spec.red ? ":/images/arrow_red_up.png" : ":/images/arrow_blue_up.png");
            page.down = arrow(page.page, downNames[i],
                              spec.red ? ":/images/arrow_green_down.png" : ":/images/arrow_blue_down.png");
            connect(page.up, &QPushButton::clicked, this, &LogicEdit::logicVal2Up);
            connect(page.down, &QPushButton::clicked, this, &LogicEdit::logicVal2Down);
            grid->addWidget(page.box, row, 0);
            grid->addWidget(page.up, row, 1);
            grid->addWidget(page.down, row, 2);
            grid->setColumnStretch(0, 1);
        }
        // Stretches an empty row below the content and so keeps it at the top. On the rain page
        // the combo box is in row 0, the option in 1 and the box in 2, so row 3 takes the spare
        // height.
        grid->setRowStretch(row + 1, 1);
        stack->addWidget(page.page);
    }
}

// ------------------------------------------------------------- the rule

void LogicEdit::setLogicType(int newLcType, int newActorType, const QList<int> &actorIds, int newAddMode, int l_id,
                             const LogicDataStruct *rule)
{
    ruleId = l_id;
    addMode = newAddMode;
    lc_type = newLcType;
    watchedType = newActorType;
    watched = actorIds;
    // Chooses the page and sets the kind's defaults before loading, so that the box the value is
    // written to is the right one and a stored rule then overrides the defaults.
    setLogicWidgets();
    showEntryTexts(tr("Dodaj zdarzenie"), tr("Modyfikuj zdarzenie"));
    // A rule passed in wins over the model's. Without one, edit mode looks the id up in the model;
    // add mode loads nothing and keeps the kind's defaults.
    if (addMode == 0 && rule)
        loadRule(*rule);
    else if (addMode == 0)
        fillInDataStruct(l_id);
    loadEmailList();
    setLogicValues();
    markAllActors();
    setWidgets();
}

void LogicEdit::fillInDataStruct(int l_id)
{
    // Zero means a blank rule: every day chosen, no watched actors and a value of 1. For another
    // id the rule comes from the model, and an unknown one leaves the fields as they are.
    if (l_id == 0) {
        resetWorkingCopy();
        watched.clear();
        watchedType = 0;
        lc_type = 0;
        logic_type = 0;
        daysPicker->setDays({1, 2, 3, 4, 5, 6, 7});
        logic_val1 = 0;
        logic_val2 = 1;
        return;
    }
    if (const LogicDataStruct *logic = logicMgr ? logicMgr->getTask(l_id) : nullptr)
        loadRule(*logic);
}

void LogicEdit::loadRule(const LogicDataStruct &logic)
{
    // The names have to match the declared ones. active, send_email, email and action are not
    // declared in declareLogicFields, so they rest on the fields of RuleEdit.
    fields.fill({{QStringLiteral("active"), logic.active},
                 {QStringLiteral("actors"), QVariant::fromValue(logic.actors)},
                 {QStringLiteral("actor_type"), logic.actor_type},
                 {QStringLiteral("lc_type"), logic.lc_type},
                 {QStringLiteral("logic_type"), logic.logic_type},
                 {QStringLiteral("days"), QVariant::fromValue(logic.days)},
                 {QStringLiteral("send_email"), logic.send_email},
                 {QStringLiteral("email"), logic.email},
                 {QStringLiteral("logic_val1"), logic.logic_val1},
                 {QStringLiteral("logic_val2"), logic.logic_val2},
                 {QStringLiteral("action"), QVariant::fromValue(logic.actions)}});
}

// The kind shown for the watched kind and type; null, with a warning naming
// `who`, for one the editor does not know.
const LogicEventKind *LogicEdit::shownKind(const char *who) const
{
    const LogicEventKind *kind = LogicEventKinds::find(lc_type, watchedType);
    if (kind)
        return kind;
    // Weather rules cover several actor types, so there the type is what failed to match;
    // otherwise the kind itself is named.
    if (lc_type == LogicConfigWeather)
        qWarning().nospace() << "LogicEdit::" << who << " unknown actor_type:" << watchedType
                             << " for lc_type:" << lc_type;
    else
        qWarning().nospace() << "LogicEdit::" << who << " unknown lc_type:" << lc_type;
    return nullptr;
}

void LogicEdit::setLogicWidgets()
{
    const LogicEventKind *kind = shownKind("setLogicWidgets");
    if (!kind)
        return;
    stack->setCurrentIndex(kind->page);
    if (QComboBox *combo = pages[kind->page].combo)
        fillInLogicNameCombo(combo, *kind);
    // A page starts with the first event of its kind, so every kind needs at least one. A stored
    // rule's event replaces it when loaded.
    logic_type = kind->events.first();
    // Kinds that set no values leave both as they were.
    if (kind->setsValues) {
        logic_val1 = kind->logic_val1;
        logic_val2 = kind->logic_val2;
    }
}

void LogicEdit::fillInLogicNameCombo(QComboBox *combo, const LogicEventKind &kind)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    // The event number is kept as item data, from which logicChanged and setLogicValues work.
    // Without an ActorMgr the number also serves as the text.
    for (int event : kind.events)
        combo->addItem(services.actorMgr ? services.actorMgr->getLogicName(event) : QString::number(event), event);
}

// After loading: a new rule takes the kind's first event and values, a
// stored one keeps its own.
void LogicEdit::setLogicValues()
{
    if (addMode != 0) {
        setLogicWidgets();
        return;
    }
    const LogicEventKind *kind = shownKind("setLogicValues");
    if (!kind)
        return;
    stack->setCurrentIndex(kind->page);
    // Done before setWidgets puts the value into the box, so member and box agree from the start.
    clampToBox(pages[kind->page].box);
    if (QComboBox *combo = pages[kind->page].combo) {
        if (combo->count() == 0)
            fillInLogicNameCombo(combo, *kind);
        const QSignalBlocker blocker(combo);
        // An event this kind does not list gives index -1: the combo box shows no choice, while
        // logic_type keeps the stored number until the user picks another.
        combo->setCurrentIndex(combo->findData(logic_type));
    } else {
        // A page with a label in place of the combo box offers no choice, so the event is the
        // kind's first, whatever was stored.
        logic_type = kind->events.first();
    }
}

// A stored value beyond the box's range is taken as the box shows it, so
// that saving sends what the user saw.
void LogicEdit::clampToBox(const QAbstractSpinBox *box)
{
    // The limits are turned into tenths before comparing: with a maximum of 100 degrees a stored
    // 1200 becomes 1000. On the rain page 5000 becomes 3600. A null box matches neither cast and
    // leaves the value alone.
    if (auto *temperature = qobject_cast<const QDoubleSpinBox *>(box))
        logic_val2 = qBound(qRound(temperature->minimum() * 10), logic_val2, qRound(temperature->maximum() * 10));
    else if (auto *value = qobject_cast<const QSpinBox *>(box))
        logic_val2 = qBound(value->minimum(), logic_val2, value->maximum());
}

void LogicEdit::logicChanged(int idx)
{
    const LogicEventKind *kind = LogicEventKinds::byActorType(watchedType);
    QComboBox *combo = kind ? pages[kind->page].combo : nullptr;
    if (!combo) {
        qWarning() << "LogicEdit::logicChanged unknown actor_type:" << watchedType;
        return;
    }
    logic_type = combo->itemData(idx).toInt();
    emit edited();
}

void LogicEdit::valueOptionClicked(bool checked)
{
    logic_val1 = checked ? 1 : 0;
    // Box and arrows of the rain, wind and sun pages are enabled by this option, so they are
    // refreshed at once.
    setWidgets();
    emit edited();
}

// The value as typed so far: the arrows step from it, and the save sends it.
void LogicEdit::logicVal2Edited()
{
    logic_val2 = logicVal2();
    emit edited();
}

// One step within the bounds of the watched kind; a step at a bound keeps
// the value.
void LogicEdit::logicVal2Up()
{
    const LogicEventKind *kind = LogicEventKinds::byActorType(watchedType);
    // The step is one unit of logic_val2, so for temperature 215 goes to 216, shown as 21.6. The
    // bounds come from the kind and are in that same unit, not in the unit of the box.
    if (kind && kind->stepped && logic_val2 + 1 <= kind->high) {
        ++logic_val2;
        displayLogic2Value();
    }
    emit edited();
}

void LogicEdit::logicVal2Down()
{
    const LogicEventKind *kind = LogicEventKinds::byActorType(watchedType);
    // The mirror of logicVal2Up: the result is tested before the step, so a value equal to low
    // stays.
    if (kind && kind->stepped && logic_val2 - 1 >= kind->low) {
        --logic_val2;
        displayLogic2Value();
    }
    emit edited();
}

// A box that shows the value already is left as it is, with what the user
// is typing into it.
void LogicEdit::displayLogic2Value()
{
    QAbstractSpinBox *box = shownBox();
    // Setting the box would otherwise run logicVal2Edited and report a second edit. A null box is
    // allowed here, and both casts below then fail.
    const QSignalBlocker blocker(box);
    if (auto *temperature = qobject_cast<QDoubleSpinBox *>(box); temperature && logicVal2() != logic_val2)
        temperature->setValue(logic_val2 / 10.0);
    else if (auto *value = qobject_cast<QSpinBox *>(box); value && value->value() != logic_val2)
        value->setValue(logic_val2);
}

// ------------------------------------------------------------- showing

void LogicEdit::setWidgets()
{
    RuleEdit::setWidgets();
    // Three pages share one option value, and one page is visible at a time, so all three are set
    // alike. With the option off the time has no effect, and its box and arrows are disabled.
    for (int i = 0; i < 3; ++i) {
        const bool on = logic_val1 != 0;
        pages[i].option->setChecked(on);
        for (QWidget *w : {static_cast<QWidget *>(pages[i].box), static_cast<QWidget *>(pages[i].up),
                           static_cast<QWidget *>(pages[i].down)})
            w->setEnabled(on);
    }
    // Here the option is the hysteresis, which does not replace the temperature, so box and arrows
    // stay enabled.
    pages[3].option->setChecked(logic_val1 != 0);
    const QAbstractSpinBox *shown = shownBox();
    for (int i : {0, 1, 2, 9}) {
        auto *box = static_cast<QSpinBox *>(pages[i].box);
        // Without it, filling a hidden box would run logicVal2Edited, which reads the visible one:
        // with 50 to show and the counter box still at 0, logic_val2 would fall back to 0.
        const QSignalBlocker blocker(box);
        // The visible box is left alone when it has the value already, so the text being typed is
        // not rewritten.
        if (box != shown || box->value() != logic_val2)
            box->setValue(logic_val2);
    }
    auto *temperature = static_cast<QDoubleSpinBox *>(pages[3].box);
    const QSignalBlocker blocker(temperature);
    // Compared in tenths, the unit of logic_val2, and not as fractions, where tiny differences
    // would make equal values look different.
    if (temperature != shown || qRound(temperature->value() * 10) != logic_val2)
        temperature->setValue(logic_val2 / 10.0);
}

// ------------------------------------------------------------- saving

bool LogicEdit::checkInputValues()
{
    // A rule deleted at the controller while being edited is not sent again.
    if (addMode == 0 && logicMgr && !logicMgr->getTask(ruleId)) {
        qWarning() << "LogicEdit::checkInputValues there is no logic task l_id:" << ruleId;
        showError(tr("Tego zdarzenia już nie ma"));
        return false;
    }
    // A rule needs at least one day. This comes before the checks of RuleEdit, so its message is
    // the one shown when both would fail.
    if (daysPicker->days().isEmpty()) {
        showError(tr("Proszę wybrać przynajmniej jeden dzień z listy w prawym górnym rogu"));
        return false;
    }
    return RuleEdit::checkInputValues();
}

QDomElement LogicEdit::writeRule(Request &request)
{
    // Taken once through the field getters, so the value is the one in the visible box and the
    // days are those in the picker.
    const QVariantMap shown = fields.values();
    QDomElement logic = request.appendElement(QStringLiteral("logic"));
    logic.setAttribute(QStringLiteral("l_id"), ruleId);
    for (const char *name : {"lc_type", "active", "send_email", "logic_type", "logic_val1", "logic_val2", "actor_type"})
        logic.setAttribute(QLatin1String(name), shown.value(QLatin1String(name)).toInt());
    logic.setAttribute(QStringLiteral("email"), shown.value(QStringLiteral("email")).toString());
    // A QDomDocument is a handle on shared data, so what writeDays adds through this copy ends up
    // in the request itself.
    QDomDocument doc = request.document();
    RuleXml::writeDays(doc, logic, shown.value(QStringLiteral("days")).value<QList<int>>());
    RuleLists::appendIds(request, logic, QStringLiteral("actors"), QStringLiteral("a"), QStringLiteral("actor_id"),
                         shown.value(QStringLiteral("actors")).value<QList<int>>());
    // The caller gets the element without the rule's commands, which are not written here.
    return logic;
}
