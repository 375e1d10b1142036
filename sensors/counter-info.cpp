/*
 * Builds a meter's popup once and then opens, fills and closes it through animations. A faded
 * background carries a panel with the name, the value, the chart area and a row of buttons; the
 * calendar and the question plate lie over the chart. Each range choice is stored and sent out as
 * getCounterData, and counterDataUpdated later draws the chart. The size must be set before init,
 * and the counter and the two animation points after it, since init does not carry earlier ones
 * into the items.
 */
#include "sensors/counter-info.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/back-rect-item.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "sensors/counter-draw.h"
#include "widgets/date-edits.h"

#include <QCalendarWidget>
#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QParallelAnimationGroup>
#include <QPen>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSequentialAnimationGroup>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextOption>

namespace {
// Used both to write the date buttons and to read them back: their texts are where the custom
// range is kept, so writing and parsing must share one format.
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QColor textColor(QStringLiteral("#a8a8a8"));
const int phoneType = 2;

// The text buttons and the date buttons, left to right.
enum ButtonOrder { FromButton, ToButton, MonthButton, WeekButton, ResetButton, ExitButton, ButtonCount };

QDate thisWeekMonday()
{
    // Days count from 1 for Monday: on a Wednesday (3) this goes back 2 days, and on a Sunday (7)
    // back 6, so Sunday closes the week rather than opening the next.
    const QDate today = QDate::currentDate();
    return today.addDays(1 - today.dayOfWeek());
}

QFont popupFont(int pointSize)
{
    QFont font(Singleton::getInstance()->fontNameDroid);
    font.setPointSize(pointSize);
    return font;
}
QRect buttonContents(QPushButton *button)
{
    // The style works out the contents from the option, so the room left for text takes the
    // button's current look into account. It has to be asked again after the look changes.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

// On a small screen a button can be narrower than its text in the style's
// font: the text then takes the largest font that fits the button's contents,
// but not one too small to read; the button gives up its side padding for
// a text that is wider still.
void fitTextToButton(QPushButton *button)
{
    const QRect contents = buttonContents(button);
    // Reads the button's font at each call, so the second check below measures the text in the
    // font just set.
    const auto textWidth = [button] { return QFontMetrics(button->font()).horizontalAdvance(button->text()); };
    if (contents.isEmpty() || textWidth() <= contents.width())
        return;
    button->setFont(Helper::readableFont(Helper::fitFontToRect(button->font(), contents, button->text(), 1.0), 1.0));
    if (textWidth() > buttonContents(button).width())
        button->setStyleSheet(QStringLiteral("QPushButton { padding-left: 1px; padding-right: 1px; }"));
}

} // namespace

// The current week is the range the first showInfo asks for, unless a range was chosen before.
CounterInfo::CounterInfo(QObject *parent, CounterMgr *counterMgr)
    : QObject(parent)
    , counterMgr(counterMgr)
    , from(thisWeekMonday())
    , to(from.addDays(6))
{
}

CounterInfo::~CounterInfo()
{
    // Out of any scene first, so that the scene does not delete it twice.
    if (background && background->scene())
        background->scene()->removeItem(background);
    // The panel, chart area, buttons and plate go with the background. The chart drawer is a child
    // of this object and is deleted only afterwards, so its destructor must not touch chart items.
    delete background;
}

roundedGraphicsRectItem *CounterInfo::backdrop() const
{
    return background;
}

void CounterInfo::setSize(int w, int h)
{
    // Kept at 1 or more, so that nothing is built with a zero or negative popup size. The values
    // are read while init builds the items; a later change does not resize them.
    width = qMax(w, 1);
    height = qMax(h, 1);
}

QPushButton *CounterInfo::createButton(const QString &text, int order)
{
    QPushButton *button = Helper::createPushButton(text, width / 8, height / 9);
    button->setStyleSheet(Singleton::getInstance()->styleSheet);
    // Only the text buttons take this font here; the two date buttons get a shared one in init,
    // fitted to a date.
    if (Singleton::getInstance()->cdType == phoneType && order >= MonthButton)
        button->setFont(popupFont(13));
    QGraphicsProxyWidget *proxy = Helper::createProxyWidget(button, false);
    proxy->setParentItem(panel);
    // Leaves a tenth of the button's height below it: a button 40 high in a popup 360 high stands
    // at 316.
    proxy->setY(height - proxy->boundingRect().height() * 11 / 10);
    fitTextToButton(button);
    // The list is indexed by ButtonOrder, so init must create the buttons in exactly the order of
    // that enum.
    buttonProxies.append(proxy);
    return button;
}

void CounterInfo::init()
{
    qDebug() << "CounterInfo::init icon_id:" << icon_id;
    // The background doubles as the mark that the popup is built; a second call would otherwise
    // build another set of items.
    if (background)
        return;
    opened = false;
    background = new roundedGraphicsRectItem(QRectF(0, 0, width, width / 3), 20, 20, nullptr);
    background->setBckgrndColor(Qt::black);
    background->setPenColor(textColor);
    background->setOpacity(0);
    background->setZValue(5);
    panel = new BackRectItem(QRectF(0, 0, width, height), background);
    // The background stays at opacity 0.7 when open. Without this flag the texts, buttons and
    // chart would be dimmed with it.
    panel->setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
    panel->setPen(Qt::NoPen);
    panel->setBrush(Qt::NoBrush);
    panel->setOpacity(0);

    name = new QGraphicsTextItem(panel);
    name->setFont(popupFont(15));
    name->setDefaultTextColor(textColor);
    name->setPos(10, 0);
    value = new QGraphicsTextItem(panel);
    value->setFont(popupFont(15));
    value->setDefaultTextColor(textColor);

    const QDate today = QDate::currentDate();
    // These dates only seed the calendar and the custom range, from 30 days ago to yesterday. The
    // request made on opening uses the stored range instead.
    fromButton = createButton(today.addDays(-30).toString(dateFormat), FromButton);
    toButton = createButton(today.addDays(-1).toString(dateFormat), ToButton);
    connect(fromButton, &QPushButton::clicked, this, &CounterInfo::fromButtonClicked);
    connect(toButton, &QPushButton::clicked, this, &CounterInfo::toButtonClicked);
    connect(createButton(tr("Miesiąc"), MonthButton), &QPushButton::clicked, this, &CounterInfo::monthButtonClicked);
    connect(createButton(tr("Tydzień"), WeekButton), &QPushButton::clicked, this, &CounterInfo::weekButtonClicked);
    connect(createButton(tr("Reset"), ResetButton), &QPushButton::clicked, this, &CounterInfo::resetButtonClicked);
    connect(createButton(tr("Exit"), ExitButton), &QPushButton::clicked, this, &CounterInfo::hideInfo);
    if (Singleton::getInstance()->cdType == phoneType) {
        // Fitted to a sample of the same length as a real date, so both buttons share one font
        // whatever dates they show.
        const QFont dateFont = Helper::fitFontToRect(popupFont(13), buttonProxies.at(FromButton)->boundingRect(),
                                                     QStringLiteral("2016-00-00"), 0.9);
        fromButton->setFont(dateFont);
        toButton->setFont(dateFont);
    }

    const QGraphicsProxyWidget *exitProxy = buttonProxies.at(ExitButton);
    // What the name above and the buttons below leave over. With a height of 360, a name 30 high
    // and buttons 40 high, 360 - 30 - 52 gives 278: the chart ends at 308, and the buttons begin
    // at 316. In a very low popup the height stops at 0.
    chartArea = new QGraphicsRectItem(
        0, 0, width - 20,
        qMax<qreal>(0, height - name->boundingRect().height() - exitProxy->boundingRect().height() * 13 / 10), panel);
    chartArea->setBrush(QColor(QStringLiteral("#d2cdc7")));
    chartArea->setPen(QPen(QColor(QStringLiteral("#b66100")), 3));
    chartArea->setPos(10, name->boundingRect().height());

    // The plate and the calendar become children of the chart area, and the animations need the
    // background and the panel, so these calls follow their creation.
    prepareQuestion();
    createCalendarWidget();
    createAnimations();

    counterDraw = new CounterDraw(chartArea, counterMgr);
    counterDraw->setParent(this);
    counterDraw->init();

    const int b = int(exitProxy->boundingRect().width());
    // An eighth of the width the buttons leave: with a width of 800 and buttons 100 wide the gap
    // is 25, and the buttons stand at 25, 150, 275 and so on.
    const int gap = (width - ButtonCount * b) / 8;
    for (int i = 0; i < ButtonCount; ++i)
        buttonProxies.at(i)->setX((i + 1) * gap + i * b);
}

void CounterInfo::createCalendarWidget()
{
    calendarWidget = new QCalendarWidget;
    // The application's light text would vanish on the calendar's white days.
    calendarWidget->setStyleSheet(Singleton::getInstance()->styleSheet
                                  + QStringLiteral("QCalendarWidget QAbstractItemView { color: black; "
                                                   "background-color: white; }"));
    DateEdits::useConfiguredLocale(calendarWidget);
    // The size the calendar asks for (week rows a finger can hit), as far as
    // the panel holds it above the buttons: it may cover the counter's name.
    const QSize room(int(chartArea->rect().width()), int(chartArea->y() + chartArea->rect().bottom()));
    // Each direction is limited on its own, so a calendar too tall for the room keeps its width.
    calendarWidget->resize(calendarWidget->sizeHint().boundedTo(room));
    connect(calendarWidget, &QCalendarWidget::clicked, this, &CounterInfo::dateSelected);
    calendarProxy = Helper::createProxyWidget(calendarWidget, true);
    calendarProxy->setParentItem(chartArea);
    calendarProxy->setZValue(11);
    calendarProxy->hide();
}

void CounterInfo::prepareQuestion()
{
    questionBox = new roundedGraphicsRectItem(QRectF(0, 0, width / 3, height / 2), 10, 10, chartArea);
    // A solid dark plate under white text: the bars must not show through.
    questionBox->setBckgrndColor(QColor(QStringLiteral("#303030")));
    questionBox->setPenColor(textColor);
    const QRectF chart = chartArea->boundingRect();
    const QRectF box = questionBox->boundingRect();
    questionBox->setPos((chart.width() - box.width()) / 2, (chart.height() - box.height()) / 2);
    questionBox->setZValue(11);
    questionLabel = new QGraphicsTextItem(questionBox);
    questionLabel->setFont(popupFont(15));
    questionLabel->setDefaultTextColor(Qt::white);
    // Centring needs a fixed text width; without one the document is only as wide as its text.
    questionLabel->setTextWidth(box.width());
    questionLabel->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    yesButton = Helper::createPushButton(tr("Tak"), width / 9, height / 9);
    noButton = Helper::createPushButton(tr("Nie"), width / 9, height / 9);
    yesButton->setStyleSheet(Singleton::getInstance()->styleSheet);
    noButton->setStyleSheet(Singleton::getInstance()->styleSheet);
    yesProxy = Helper::createProxyWidget(yesButton, true);
    noProxy = Helper::createProxyWidget(noButton, true);
    yesProxy->setParentItem(questionBox);
    noProxy->setParentItem(questionBox);
    questionBox->hide();
}

void CounterInfo::createAnimations()
{
    // Properties are addressed by name, so the target must declare each one to Qt under exactly
    // that spelling. The groups take over the animations added to them.
    auto animation = [this](QObject *target, const char *property, const QVariant &start, const QVariant &end,
                            int ms) {
        auto *a = new QPropertyAnimation(target, property, this);
        a->setStartValue(start);
        a->setEndValue(end);
        a->setDuration(ms);
        return a;
    };
    const QRectF closedRect(0, 0, 0, 10);
    const QRectF openRect(0, 0, width, height);
    auto *grow = new QParallelAnimationGroup(this);
    grow->addAnimation(animation(background, "opacity", 0.0, 0.7, 300));
    showGrow = animation(background, "geometry", closedRect, openRect, 300);
    grow->addAnimation(showGrow);
    // The ends are empty here; setStartPoint and setEndPoint fill them in, for this move and for
    // the reverse one on closing.
    showMove = animation(background, "pos", QPointF(), QPointF(), 300);
    grow->addAnimation(showMove);
    showSequence = new QSequentialAnimationGroup(this);
    showSequence->addAnimation(grow);
    // Runs after the growth, so the contents appear only once the background has its full size;
    // closing fades them out first.
    showSequence->addAnimation(animation(panel, "opacity", 0.0, 1.0, 200));

    auto *shrink = new QParallelAnimationGroup(this);
    shrink->addAnimation(animation(background, "opacity", 0.7, 0.0, 200));
    hideShrink = animation(background, "geometry", openRect, closedRect, 200);
    shrink->addAnimation(hideShrink);
    hideMove = animation(background, "pos", QPointF(), QPointF(), 200);
    shrink->addAnimation(hideMove);
    hideSequence = new QSequentialAnimationGroup(this);
    hideSequence->addAnimation(animation(panel, "opacity", 1.0, 0.0, 100));
    hideSequence->addAnimation(shrink);
    // Only a closing that runs to its end reports itself: stopping the sequence halfway, as
    // showInfo does, emits no finished signal.
    connect(hideSequence, &QAbstractAnimation::finished, this, &CounterInfo::infoClosed);
}

void CounterInfo::setStartPoint(QPoint point)
{
    startPoint = point;
    if (showMove) {
        // Opening starts where closing ends, so one point sets both animations.
        showMove->setStartValue(QPointF(point));
        hideMove->setEndValue(QPointF(point));
    }
}

void CounterInfo::setEndPoint(QPoint point)
{
    endPoint = point;
    if (showMove) {
        showMove->setEndValue(QPointF(point));
        hideMove->setStartValue(QPointF(point));
    }
}

bool CounterInfo::isClosing() const
{
    // True for the whole closing, 100 ms of fading and 200 ms of shrinking, while opened is
    // already false.
    return hideSequence && hideSequence->state() == QAbstractAnimation::Running;
}

void CounterInfo::setCounter(int icon, int ct)
{
    icon_id = icon;
    ct_id = ct;
    // Before init there are no texts to fill; only the two ids are kept.
    if (!name)
        return;
    name->setPlainText(counterMgr->getNameById(ct_id));
    if (const CounterDataStruct *record = counterMgr->getCounterDataStruct(ct_id))
        setCounterValue(record->ct_counter);
}

void CounterInfo::setCounterValue(int ct_counter)
{
    const CounterDataStruct *record = counterMgr->getCounterDataStruct(ct_id);
    // The record supplies the scale and the unit, so without it the shown text stays as it was.
    if (!record || !value)
        return;
    value->setPlainText(tr("Aktualny licznik: %1 %2")
                            .arg(record->scaled(ct_counter))
                            .arg(Helper::getCounterUnit(record->ct_type)));
    // Set after the text, since the new width decides the place: a text 200 wide in a panel 800
    // wide starts at 590, 10 short of the edge.
    value->setX(panel->boundingRect().width() - value->boundingRect().width() - 10);
}

void CounterInfo::showInfo()
{
    if (!showSequence)
        return;
    // Both sequences drive the same properties, so one is stopped before the other starts.
    // Reopening during a closing therefore skips infoClosed. As hideInfo has cleared the id,
    // setCounter must be called before showing again.
    hideSequence->stop();
    showSequence->start();
    opened = true;
    // Asks for the range last chosen, which outlives a closing.
    emit getCounterData(ct_id, from, to, range_type);
}

void CounterInfo::hideInfo()
{
    if (!hideSequence)
        return;
    questionBox->hide();
    opened = false;
    // Cleared at once and not at the end of the animation, so the popup stands for no counter
    // while it is still shrinking.
    ct_id = 0;
    showSequence->stop();
    hideSequence->start();
    counterDraw->deleteData();
}

void CounterInfo::infoClosed()
{
    opened = false;
    ct_id = 0;
    emit closed();
}

void CounterInfo::counterValueUpdated(int ct_counter)
{
    setCounterValue(ct_counter);
}

void CounterInfo::counterNameUpdated(QString ct_name)
{
    if (name)
        name->setPlainText(ct_name);
}

void CounterInfo::counterDataUpdated(int id)
{
    // An id without a record makes the drawer return early, and the earlier chart stays.
    if (counterDraw)
        counterDraw->draw(id);
}

void CounterInfo::askForRange(QDate f, QDate t, CtRangeType type)
{
    // Stored before the request goes out, so that showInfo can repeat it on the next opening.
    from = f;
    to = t;
    range_type = type;
    emit getCounterData(ct_id, from, to, range_type);
}

// The ends of a range are both included, in the request as on the chart: a
// week runs Monday to Sunday and a month to its own last day, so that neither
// draws a day of the next one.
void CounterInfo::weekButtonClicked()
{
    const QDate monday = thisWeekMonday();
    askForRange(monday, monday.addDays(6), CtRangeWeek);
}

void CounterInfo::monthButtonClicked()
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // Going to the next month's 1st and one day back finds the length by itself: from 1 February
    // 2024 to 1 March, then 29 February.
    askForRange(first, first.addMonths(1).addDays(-1), CtRangeMonth);
}

void CounterInfo::fromButtonClicked()
{
    // An open calendar is closed by either date button, whichever one opened it; choosing the
    // other date then takes a second tap.
    if (calendarProxy->isVisible()) {
        calendarProxy->hide();
        return;
    }
    // Tells dateSelected which button to fill: 0 the first date, 1 the second.
    calendarWidget->setProperty("button", 0);
    calendarWidget->setSelectedDate(QDate::fromString(fromButton->text(), dateFormat));
    placeCalendar(0);
    calendarProxy->show();
}

void CounterInfo::toButtonClicked()
{
    if (calendarProxy->isVisible()) {
        calendarProxy->hide();
        return;
    }
    calendarWidget->setProperty("button", 1);
    calendarWidget->setSelectedDate(QDate::fromString(toButton->text(), dateFormat));
    placeCalendar(int(buttonProxies.at(FromButton)->boundingRect().width()));
    calendarProxy->show();
}

// At the foot of the chart, from x on as far as the chart reaches.
void CounterInfo::placeCalendar(int x)
{
    const QRectF chart = chartArea->rect();
    const QRectF shown = calendarProxy->boundingRect();
    // In a chart 780 wide a calendar 300 wide may start at 480 at most, so 600 becomes 480 and 100
    // stays. The inner qMax keeps the upper bound from falling below 0 when the calendar is wider
    // than the chart.
    calendarProxy->setPos(qBound(0.0, qreal(x), qMax(0.0, chart.width() - shown.width())), chart.bottom() - shown.height());
}

void CounterInfo::dateSelected(QDate date)
{
    QPushButton *picked = calendarWidget->property("button").toInt() != 0 ? toButton : fromButton;
    const QString before = picked->text();
    picked->setText(date.toString(dateFormat));
    calendarProxy->hide();
    // Both ends come from the button texts, because the stored range may be a week or a month set
    // by the other buttons. Equal dates pass and give a range of one day.
    const QDate f = QDate::fromString(fromButton->text(), dateFormat);
    const QDate t = QDate::fromString(toButton->text(), dateFormat);
    // A reversed range is refused: the last valid one stays the range asked
    // for, and the button shows its date again.
    if (f > t) {
        picked->setText(before);
        showWarning(tr("Data od jest później niż do"));
        return;
    }
    askForRange(f, t, CtRangeCustom);
}

void CounterInfo::resetButtonClicked()
{
    showQuestion(tr("Wyzerować aktualny licznik?"));
}

void CounterInfo::showQuestion(QString text)
{
    // Drops the connections of an earlier plate first; a second one on the same button would send
    // the reset twice for one tap.
    hideQuestion();
    connect(yesButton, &QPushButton::clicked, this, &CounterInfo::resetCounterYes);
    connect(noButton, &QPushButton::clicked, this, &CounterInfo::resetCounterNo);
    // The warning uses the same button with another label, so the text is set anew each time.
    noButton->setText(tr("Nie"));
    questionLabel->setPlainText(text);
    yesProxy->show();
    const QRectF box = questionBox->boundingRect();
    const qreal y = box.height() - yesProxy->boundingRect().height() * 5 / 4;
    // The buttons stand a quarter of their width in from the sides: in a box 260 wide, buttons 80
    // wide start at 20 and 160.
    yesProxy->setPos(yesProxy->boundingRect().width() / 4, y);
    noProxy->setPos(box.width() - noProxy->boundingRect().width() * 5 / 4, y);
    questionBox->show();
}

void CounterInfo::showWarning(QString text)
{
    hideQuestion();
    // Only this button is connected, so a warning can be dismissed but never leads to a reset.
    connect(noButton, &QPushButton::clicked, this, &CounterInfo::resetCounterNo);
    noButton->setText(tr("OK"));
    questionLabel->setPlainText(text);
    const QRectF box = questionBox->boundingRect();
    noProxy->setPos((box.width() - noProxy->boundingRect().width()) / 2,
                    box.height() - yesProxy->boundingRect().height() * 5 / 4);
    questionBox->show();
    // Hidden in its own right, so showing the plate again does not bring it back; showQuestion has
    // to show it.
    yesProxy->hide();
}

void CounterInfo::hideQuestion()
{
    // Disconnecting a pair that was not joined does nothing, so this may run whether or not a
    // plate is up.
    disconnect(yesButton, &QPushButton::clicked, this, &CounterInfo::resetCounterYes);
    disconnect(noButton, &QPushButton::clicked, this, &CounterInfo::resetCounterNo);
    questionBox->hide();
}

void CounterInfo::resetCounterYes()
{
    // Closed first: the layer may answer the request with a word on the plate.
    hideQuestion();
    emit resetCounter(ct_id);
}

void CounterInfo::resetCounterNo()
{
    hideQuestion();
}

QString CounterInfo::nameText() const
{
    return name ? name->toPlainText() : QString();
}

QString CounterInfo::valueText() const
{
    return value ? value->toPlainText() : QString();
}

bool CounterInfo::questionShown() const
{
    // An item counts as hidden while its parent is, so this is false whenever the chart area or an
    // item above it is hidden.
    return questionBox && questionBox->isVisible();
}

QString CounterInfo::questionText() const
{
    return questionLabel ? questionLabel->toPlainText() : QString();
}

QPushButton *CounterInfo::button(const QString &text) const
{
    // Matches the text shown now, so a date button is found by its current date and the plate's
    // second button by whichever label it last got. The row is searched first, then the plate, and
    // hidden buttons are found too.
    for (QGraphicsProxyWidget *proxy : buttonProxies) {
        auto *b = qobject_cast<QPushButton *>(proxy->widget());
        if (b && b->text() == text)
            return b;
    }
    if (yesButton && yesButton->text() == text)
        return yesButton;
    if (noButton && noButton->text() == text)
        return noButton;
    return nullptr;
}
