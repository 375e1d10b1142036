#include "widgets/page-scroll-watcher.h"

#include "keyboard/text-field.h"
#include "widgets/kinetic-scroll.h"
#include "widgets/page-reveal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QWidget>

namespace {

// The window that was active when a parentless modal window was shown.
const char *openedOverProperty = "openedOver";

// Posted at the user's input: handled once the application is back in its
// event loop, after everything the input did at once.
const QEvent::Type inputHandled = QEvent::User;

bool userInput = false;
bool typedSinceRequest = false;
// The widget the last press went down on, and where on the screen.
QPointer<QWidget> pressed;
QPoint pressedAt;

// Qt moves the focus off a widget that is disabled or hidden as the Tab key
// moves it, before any scroll area follows it.
bool movedOnByTab(const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

} // namespace

PageScrollWatcher::PageScrollWatcher(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

// Its posted end of the input goes with it, and what was typed.
PageScrollWatcher::~PageScrollWatcher()
{
    userInput = false;
    typedSinceRequest = false;
    pressed = nullptr;
}

bool PageScrollWatcher::handlingUserInput()
{
    return userInput;
}

void PageScrollWatcher::requestSent()
{
    if (userInput)
        typedSinceRequest = false;
}

void PageScrollWatcher::userTyped()
{
    typedSinceRequest = true;
}

bool PageScrollWatcher::userTypedSinceRequest()
{
    return typedSinceRequest;
}

QWidget *PageScrollWatcher::lastPressed()
{
    return pressed;
}

// A press goes to the widget under the finger first, then on to the widgets
// around it that leave it: the first one is where it went down.
void PageScrollWatcher::notePressed(QObject *watched, const QMouseEvent *press)
{
    if (!watched->isWidgetType())
        return;
    auto *widget = static_cast<QWidget *>(watched);
    // A pick from a combo's list: the combo was what the user tapped.
    if (widget->window()->windowType() == Qt::Popup)
        return;
    if (pressed && pressedAt == press->globalPos() && widget->isAncestorOf(pressed))
        return;
    pressed = widget;
    pressedAt = press->globalPos();
}

void PageScrollWatcher::userActs()
{
    if (userInput)
        return;
    userInput = true;
    QCoreApplication::postEvent(this, new QEvent(inputHandled));
}

void PageScrollWatcher::customEvent(QEvent *event)
{
    if (event->type() == inputHandled)
        userInput = false;
}

// A field tapped into shows whole, for the keyboard that opens for it; at
// the tap's end, so that a drag over the page that began on a field moves
// no field into view.
void PageScrollWatcher::revealTapped(QObject *watched, const QMouseEvent *release)
{
    QWidget *field = TextField::at(watched);
    const bool tap = field && field == pressedField && static_cast<QWidget *>(watched)->rect().contains(release->pos());
    pressedField = nullptr;
    if (tap && field->hasFocus() && TextField::takesTypedText(field))
        PageReveal::showRect(field, field->rect());
}

// Before the window system activates it.
void PageScrollWatcher::noteOpenedOver(QWidget *shown)
{
    QWidget *active = QApplication::activeWindow();
    if (shown->isWindow() && shown->isModal() && !shown->parentWidget() && active && active != shown)
        shown->setProperty(openedOverProperty, QVariant::fromValue(QPointer<QWidget>(active)));
}

// Qt moves the focus within a window that is not active without telling
// anyone: a widget that turns off there hands its focus on unseen, and the
// scroll area around the next widget shows that one. A window system
// activates a modal popup, and Qt leaves no window active once it closes
// (an X window manager does not give the activation back to a popup's
// owner): the window the popup opened over takes it back at once, its focus
// where it was, and asks the window system for it too. A question with no
// parent opened over the window that was active when it was shown.
void PageScrollWatcher::giveBackActivation(QWidget *closed)
{
    if (!closed->isWindow() || QApplication::activeWindow())
        return;
    QWidget *owner = closed->parentWidget() ? closed->parentWidget()->window()
                                            : closed->property(openedOverProperty).value<QPointer<QWidget>>().data();
    if (!owner || !owner->isVisible())
        return;
    QApplication::setActiveWindow(owner);
    owner->activateWindow();
}

// The application's filter sees every event: anything but a widget being
// shown or hidden, the user's input or a focus change passes at the cost of a
// type check.
bool PageScrollWatcher::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (auto *area = qobject_cast<QScrollArea *>(watched))
            KineticScroll::grabPage(area);
        else if (watched->isWidgetType())
            noteOpenedOver(static_cast<QWidget *>(watched));
        break;
    case QEvent::MouseButtonPress:
        userActs();
        pressedField = TextField::at(watched);
        notePressed(watched, static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        userActs();
        revealTapped(watched, static_cast<QMouseEvent *>(event));
        break;
    case QEvent::TouchBegin:
        userActs();
        break;
    case QEvent::KeyPress:
        userActs();
        // As the focus widget takes the key, before a request it sends
        // (Enter in a field); not again as a key it left climbs to the
        // widgets around it (a line edit leaves Enter to its dialog).
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->hasFocus())
            userTyped();
        break;
    case QEvent::Hide:
        if (watched->isWidgetType())
            giveBackActivation(static_cast<QWidget *>(watched));
        break;
    case QEvent::FocusOut:
        // The focus event also goes to the widget's style, which is no widget.
        if (watched->isWidgetType()) {
            auto *from = static_cast<QWidget *>(watched);
            turnedOff = movedOnByTab(event) && !(from->isEnabled() && from->isVisible()) ? from : nullptr;
        }
        break;
    case QEvent::FocusIn:
        if (watched->isWidgetType()) {
            const bool handedOn = turnedOff && movedOnByTab(event);
            turnedOff = nullptr;
            if (handedOn) {
                // Cleared before the scroll areas the focus passed through
                // ask where it went; the widget never takes it.
                static_cast<QWidget *>(watched)->clearFocus();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return false;
}
