#include "widgets/info-page.h"

#include "keyboard/tarvo-keyboard.h"
#include "keyboard/text-field.h"
#include "ui_info-page.h"
#include "widgets/page-scroll-watcher.h"
#include "widgets/popup-support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QWindow>

namespace {

// What covering all of a part weighs: the keyboard, the field typed into and
// the button just tapped are never covered where the screen has room; a
// modal window's controls as little as they can be; the modal window itself
// only where nothing outside it is free.
const qreal userWeight = 1000;
const qreal controlWeight = 10;
const qreal windowWeight = 1;
// A widget pressed that takes more than this share of the area is a page or
// a list, no button: the popup keeps clear of no such thing.
const int pressedShare = 8;
// The low row's margins and icon height: as low as a finger's button.
const int lowMargin = 2;
const int lowIcon = 40;
// The room left of "OK" below the text.
const QSize spacerSize(264, 42);

// The part of the widget the user sees, on the screen.
QRect seenRect(const QWidget *widget)
{
    const QRect seen = widget->visibleRegion().boundingRect();
    return seen.isEmpty() ? QRect() : QRect(widget->mapToGlobal(seen.topLeft()), seen.size());
}

// What a user taps or reads in a window: buttons, fields, pickers, lists
// (a calendar's days) and texts (a question's).
bool isControl(const QWidget *widget)
{
    if (qobject_cast<const QScrollBar *>(widget))
        return false;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QAbstractSlider *>(widget);
}

} // namespace

InfoPage::InfoPage(QObject *, QWidget *parent)
    : FadingPopup(parent)
    , ui(new Ui::InfoPage)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_NoSystemBackground);
    // A message may come while the user types (an answer, however late):
    // the page, its field and the on-screen keyboard keep the keys and taps,
    // and no key the user meant for the field closes the message unread.
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    ui->ip_okButton->setFocusPolicy(Qt::NoFocus);
    connect(ui->ip_okButton, &QPushButton::clicked, this, &InfoPage::okButtonClicked);
    setStyles();
}

// Deleted while it shows (a login closing every popup), it watches no more.
InfoPage::~InfoPage()
{
    QCoreApplication::instance()->removeEventFilter(this);
    delete ui;
}

QString InfoPage::iconPath(int type)
{
    switch (type) {
    case 0:
        return QStringLiteral(":/images/icon-ok.png");
    case 1:
        return QStringLiteral(":/images/icon-error.png");
    default:
        return QStringLiteral(":/images/icon-info.png");
    }
}

InfoPage *InfoPage::saying(const QString &message)
{
    const QString text = Popup::plainText(message);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *page = qobject_cast<InfoPage *>(window);
        if (page && page->isVisible() && !page->isAnswered() && page->ui->ip_text->text() == text)
            return page;
    }
    return nullptr;
}

InfoPage *InfoPage::say(const QString &message, int type, QWidget *parent, const QRect &wanted)
{
    if (InfoPage *page = saying(message))
        return page;
    auto *page = new InfoPage(nullptr, parent);
    page->setContent(message, type);
    page->placeAbout(wanted);
    page->start(true);
    // A modal window open now would block it from its first moment.
    page->follow();
    return page;
}

void InfoPage::setContent(const QString &message, int type)
{
    iconType = type;
    ui->ip_text->setText(Popup::plainText(message));
    const QPixmap icon(iconPath(type));
    ui->ip_icon->setPixmap(low ? icon.scaledToHeight(lowIcon, Qt::SmoothTransformation) : icon);
}

void InfoPage::calcPosition(QWidget *stop_item, int x_offset)
{
    const QSize size = stop_item ? stop_item->size() : QSize();
    placeAbout(Popup::centredOn(size, x_offset, size.width() / 2, size.height() / 3));
}

void InfoPage::placeAbout(const QRect &geometry)
{
    wanted = geometry;
    placeClear();
}

void InfoPage::setStyles()
{
    styleFrame(ui->centralwidget, ui->frame);
}

void InfoPage::okButtonClicked()
{
    if (!takeAnswer())
        return;
    emit okClicked();
    emit okClicked(popupId());
    start(false);
}

QWidget *InfoPage::owningWindow() const
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible())
        return modal;
    return parentWidget() ? parentWidget()->window() : nullptr;
}

// Qt blocks every window but a modal one's own (its transient children):
// the popup becomes one of them, so that its OK still takes the tap. It
// stays the child of the widget it was shown over, and goes with it.
void InfoPage::follow()
{
    following = false;
    if (isAnswered() || !isVisible())
        return;
    QWidget *window = owningWindow();
    QWindow *handle = windowHandle();
    QWindow *ownerHandle = window ? window->windowHandle() : nullptr;
    const bool moved = window != belongsTo;
    belongsTo = window;
    if (handle && ownerHandle && handle->transientParent() != ownerHandle)
        handle->setTransientParent(ownerHandle);
    placeClear();
    if (moved)
        raise();
}

void InfoPage::followLater()
{
    if (following)
        return;
    following = true;
    QMetaObject::invokeMethod(this, &InfoPage::follow, Qt::QueuedConnection);
}

void InfoPage::placeClear()
{
    if (!wanted.isValid())
        return;
    const QRect area = Popup::availableArea(this);
    QVector<Popup::KeptClear> kept;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || qobject_cast<InfoPage *>(top))
            continue;
        for (TarvoKeyboard *keyboard : top->findChildren<TarvoKeyboard *>()) {
            if (!keyboard->isVisible())
                continue;
            // Its keys and its line, not the margin around them.
            QRect keys = seenRect(keyboard->editLine());
            for (QAbstractButton *key : keyboard->findChildren<QAbstractButton *>()) {
                if (key->isVisible())
                    keys |= seenRect(key);
            }
            kept << Popup::KeptClear{keys, userWeight};
            if (QWidget *field = keyboard->target(); field && field->isVisible())
                kept << Popup::KeptClear{seenRect(field), userWeight};
        }
    }
    // Tapped into and typed into on a keyboard of the panel's own.
    QWidget *pressed = PageScrollWatcher::lastPressed();
    if (QWidget *focus = QApplication::focusWidget(); TextField::takesTypedText(focus) && focus == TextField::at(pressed))
        kept << Popup::KeptClear{seenRect(focus), userWeight};
    if (pressed && pressed->isVisible() && !qobject_cast<InfoPage *>(pressed->window())) {
        const QRect tapped = seenRect(pressed);
        if (qint64(tapped.width()) * tapped.height() * pressedShare <= qint64(area.width()) * area.height())
            kept << Popup::KeptClear{tapped, userWeight};
    }
    QWidget *window = belongsTo ? belongsTo.data() : owningWindow();
    if (window && window->isModal() && window->isVisible()) {
        if (!window->isAncestorOf(this))
            kept << Popup::KeptClear{window->frameGeometry(), windowWeight};
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (widget->window() == window && widget->isVisible() && isControl(widget))
                kept << Popup::KeptClear{seenRect(widget), controlWeight};
        }
    }

    // Its own size first, then wider and lower ones, a low row, and only
    // then narrow and tall ones.
    const int width = area.width();
    const QVector<QPair<bool, QVector<int>>> tries{{false, {width * 3 / 4, width, width / 2}},
                                                    {true, {width * 3 / 4, width, width / 2}},
                                                    {false, {width / 3, 0}},
                                                    {true, {width / 3, 0}}};
    QRect at;
    bool atLow = false;
    qreal covers = 0;
    for (const auto &sizes : tries) {
        setLow(sizes.first);
        const QRect place = leastCovering(area, kept, sizes.second);
        const qreal weight = Popup::coveredWeight(place, kept);
        if (at.isNull() || weight < covers) {
            at = place;
            atLow = sizes.first;
            covers = weight;
        }
        if (covers <= 0)
            break;
    }
    setLow(atLow);
    setGeometry(at);
}

QRect InfoPage::leastCovering(const QRect &area, const QVector<Popup::KeptClear> &kept, const QVector<int> &widths) const
{
    auto *self = const_cast<InfoPage *>(this);
    const QSize grown = Popup::grownSize(self, wanted.size());
    const QRect first(wanted.topLeft() + QPoint((wanted.width() - grown.width()) / 2, (wanted.height() - grown.height()) / 2),
                      grown);
    QVector<QSize> sizes;
    for (int width : widths)
        sizes << Popup::grownSize(self, QSize(width, 0));
    return Popup::leastCovering(first, sizes, area, kept);
}

void InfoPage::setLow(bool lowRow)
{
    if (low == lowRow)
        return;
    low = lowRow;
    // Unset (-1), a layout's margins are the style's.
    const int margin = low ? lowMargin : -1;
    ui->gridLayout->setContentsMargins(margin, margin, margin, margin);
    ui->gridLayout_2->setContentsMargins(margin, margin, margin, margin);
    const QPixmap icon(iconPath(iconType));
    ui->ip_icon->setPixmap(low ? icon.scaledToHeight(lowIcon, Qt::SmoothTransformation) : icon);
    ui->gridLayout->removeWidget(ui->ip_okButton);
    ui->gridLayout->removeWidget(ui->ip_text);
    // The text takes the row's room, "OK" only what it needs.
    ui->gridLayout->setColumnStretch(1, low ? 1 : 0);
    if (low) {
        ui->horizontalSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        ui->gridLayout->addWidget(ui->ip_text, 0, 1);
        ui->gridLayout->addWidget(ui->ip_okButton, 0, 2);
    } else {
        ui->horizontalSpacer->changeSize(spacerSize.width(), spacerSize.height(), QSizePolicy::Expanding,
                                         QSizePolicy::Minimum);
        ui->gridLayout->addWidget(ui->ip_text, 0, 1, 1, 2);
        ui->gridLayout->addWidget(ui->ip_okButton, 1, 2);
    }
    // Each level keeps what the one inside needed: told from the inside
    // out, and the window's least size taken anew at once.
    ui->frame->updateGeometry();
    ui->centralwidget->updateGeometry();
    layout()->activate();
}

void InfoPage::showEvent(QShowEvent *event)
{
    FadingPopup::showEvent(event);
    QCoreApplication::instance()->installEventFilter(this);
}

void InfoPage::hideEvent(QHideEvent *event)
{
    QCoreApplication::instance()->removeEventFilter(this);
    FadingPopup::hideEvent(event);
}

// While it shows: a modal window that opens or closes, and the on-screen
// keyboard that opens, moves or closes. Anything else passes at the cost
// of a type check.
bool InfoPage::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        if (watched->isWidgetType()) {
            const auto *widget = static_cast<QWidget *>(watched);
            if ((widget->isModal() && widget != this) || qobject_cast<const TarvoKeyboard *>(widget))
                followLater();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (qobject_cast<TarvoKeyboard *>(watched))
            followLater();
        break;
    default:
        break;
    }
    return false;
}
