#pragma once

#include "widgets/list-rows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QScroller>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QTableView>
#include <QTest>
#include <QWidget>

// What a screen-fit check asks of the widgets a user works with on a panel:
// lists and tables that show a few rows at a readable width, controls of a
// finger's size, popups inside the screen.
namespace ScreenFit {

// Smallest side of a control a finger hits reliably.
constexpr int fingerPx = 30;

// The screens of the panels the program runs on.
inline void screens_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1280x800") << QSize(1280, 800);
    QTest::newRow("1024x600") << QSize(1024, 600);
    QTest::newRow("800x480") << QSize(800, 480);
}

// What a widget asks its layout for at least.
inline QSize needed(const QWidget *w)
{
    return w->minimumSizeHint().expandedTo(w->minimumSize());
}

inline bool fits(const QSize &inner, const QSize &outer)
{
    return inner.width() <= outer.width() && inner.height() <= outer.height();
}

inline QString describe(const QWidget *w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// A container lower or narrower than its layout's minimum (put in least)
// squeezes its widgets below their minimum sizes: something is cut off or
// overlaps.
inline bool squeezedBelowLayout(const QWidget *w, QSize *least)
{
    const QLayout *layout = w->layout();
    if (!layout)
        return false;
    *least = layout->totalMinimumSize();
    return !fits(*least, w->size());
}

// Every visible container below w that squeezes its widgets.
inline void collectSqueezed(QWidget *w, QStringList &out)
{
    // A scroll bar's container follows its list: a list lower than its
    // scroll bar's arrows and handle is still a list.
    if (!w->isVisible() || w->objectName() == QLatin1String("qt_scrollarea_hcontainer")
        || w->objectName() == QLatin1String("qt_scrollarea_vcontainer"))
        return;
    QSize min;
    if (squeezedBelowLayout(w, &min))
        out << QStringLiteral("%1 is %2x%3, needs %4x%5")
                   .arg(describe(w))
                   .arg(w->width())
                   .arg(w->height())
                   .arg(min.width())
                   .arg(min.height());
    for (QObject *child : w->children()) {
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            collectSqueezed(static_cast<QWidget *>(child), out);
    }
}

// Layout requests travel up one level per round.
inline void settle()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

inline QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

inline QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Widgets of the form and of the popups (they have names), without the inner
// parts of Qt's own compound widgets and the drop-down lists of combo boxes.
inline bool isOwnShown(const QWidget *w, const QWidget *root)
{
    const QString name = w->objectName();
    return w->isVisible() && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && w->window() == root->window();
}

// A list or table shows at least three rows of the style's height, at least
// ten characters wide, and a table's columns fit its width.
inline void checkList(const QAbstractItemView *list, const QString &where, QStringList &problems)
{
    const QSize shown = list->viewport()->size();
    const int rowsHigh = ListRows::shownRows * ListRows::rowHeight;
    const int wide = ListRows::shownChars * list->fontMetrics().averageCharWidth();
    if (shown.height() < rowsHigh || shown.width() < wide)
        problems << QStringLiteral("%1: %2 shows rows in %3, needs %4x%5")
                        .arg(where, nameOf(list), sizeText(shown))
                        .arg(wide)
                        .arg(rowsHigh);
    if (const auto *table = qobject_cast<const QTableView *>(list)) {
        const int columns = table->horizontalHeader()->length();
        if (columns > shown.width())
            problems << QStringLiteral("%1: %2 columns need %3 px, the table shows %4")
                            .arg(where, nameOf(list))
                            .arg(columns)
                            .arg(shown.width());
    }
}

inline QRect spinBoxButton(const QAbstractSpinBox *box, QStyle::SubControl button)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.buttonSymbols = box->buttonSymbols();
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxEditField;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, button, box);
}

inline QRect sliderHandle(const QSlider *slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    if (slider->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.upsideDown = slider->invertedAppearance() != (slider->orientation() == Qt::Vertical);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

inline bool fingerSized(const QSize &size)
{
    return size.width() >= fingerPx && size.height() >= fingerPx;
}

// Controls the user taps or drags, and the parts of them a finger must hit.
inline void checkControl(QWidget *w, const QString &where, QStringList &problems)
{
    const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)
        || qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QSlider *>(w);
    if (control && !fingerSized(w->size()))
        problems << QStringLiteral("%1: %2 is %3").arg(where, nameOf(w), sizeText(w->size()));
    if (auto *box = qobject_cast<QAbstractSpinBox *>(w)) {
        // A date field with a calendar has a drop-down button instead.
        const auto *date = qobject_cast<QDateTimeEdit *>(box);
        if (box->buttonSymbols() != QAbstractSpinBox::NoButtons && !(date && date->calendarPopup())) {
            for (QStyle::SubControl button : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
                const QRect arrow = spinBoxButton(box, button);
                if (!fingerSized(arrow.size()))
                    problems << QStringLiteral("%1: an arrow of %2 is %3").arg(where, nameOf(w), sizeText(arrow.size()));
            }
        }
    }
    if (auto *slider = qobject_cast<QSlider *>(w)) {
        const QRect handle = sliderHandle(slider);
        if (!fingerSized(handle.size()))
            problems << QStringLiteral("%1: the handle of %2 is %3").arg(where, nameOf(w), sizeText(handle.size()));
    }
}

// Every list, table and control shown below root, as it is shown now.
inline void checkShown(QWidget *root, const QString &where, QStringList &problems)
{
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!isOwnShown(w, root))
            continue;
        if (auto *list = qobject_cast<QAbstractItemView *>(w))
            checkList(list, where, problems);
        else
            checkControl(w, where, problems);
        QSize least;
        if (squeezedBelowLayout(w, &least))
            problems << QStringLiteral("%1: %2 is %3, its widgets need %4")
                            .arg(where, nameOf(w), sizeText(w->size()), sizeText(least));
    }
}

// A popup, shown, lies inside area at no less than the size its layout needs,
// with its lists and controls as checkShown asks.
inline void checkPopup(QWidget *popup, const QRect &area, QStringList &problems)
{
    const QRect shown(popup->mapToGlobal(QPoint(0, 0)), popup->size());
    const QSize needs = popup->minimumSizeHint().expandedTo(popup->minimumSize());
    const QString name = nameOf(popup);
    if (!area.contains(shown))
        problems << QStringLiteral("%1 at %2,%3 %4 leaves the screen %5")
                        .arg(name)
                        .arg(shown.x())
                        .arg(shown.y())
                        .arg(sizeText(shown.size()), sizeText(area.size()));
    if (needs.width() > shown.width() || needs.height() > shown.height())
        problems << QStringLiteral("%1 is %2, needs %3").arg(name, sizeText(shown.size()), sizeText(needs));
    checkShown(popup, name, problems);
}

inline void sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A finger put down at from, moved to to in small steps, and lifted.
inline void drag(QWidget *target, const QPoint &from, const QPoint &to)
{
    sendMouse(target, QEvent::MouseButtonPress, from);
    const int steps = 20;
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(10);
        sendMouse(target, QEvent::MouseMove, from + (to - from) * i / steps);
    }
    sendMouse(target, QEvent::MouseButtonRelease, to);
}

inline void tap(QWidget *target, const QPoint &at)
{
    sendMouse(target, QEvent::MouseButtonPress, at);
    sendMouse(target, QEvent::MouseButtonRelease, at);
}

// A spin box or time field shows its whole value: the line it draws its text
// in lies inside the box and holds the text (a line edit keeps 2 pixels free
// on each side).
inline void checkShowsValue(QAbstractSpinBox *box, const QString &where, QStringList &problems)
{
    const auto *line = box->findChild<QLineEdit *>(QStringLiteral("qt_spinbox_lineedit"));
    if (!line || !line->isVisible()) {
        problems << QStringLiteral("%1: %2 shows no edit line").arg(where, nameOf(box));
        return;
    }
    const QFontMetrics metrics(line->font());
    const QSize text(metrics.horizontalAdvance(line->text()) + 4, metrics.height());
    const QRect shown = line->geometry();
    if (line->text() != box->text() || !box->rect().contains(shown) || !fits(text, shown.size()))
        problems << QStringLiteral("%1: %2 shows \"%3\" in %4 at %5,%6, the text needs %7")
                        .arg(where, nameOf(box), line->text(), sizeText(shown.size()))
                        .arg(shown.x())
                        .arg(shown.y())
                        .arg(sizeText(text));
}

// The rows of list that show whole, counted from its first one shown.
inline int wholeRowsShown(const QAbstractItemView *list)
{
    const QRect viewport = list->viewport()->rect();
    int rows = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QRect at = list->visualRect(list->model()->index(row, 0));
        if (viewport.contains(at))
            ++rows;
        else if (rows > 0)
            break;
    }
    return rows;
}


} // namespace ScreenFit
