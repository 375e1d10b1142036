#pragma once

#include "widgets/eliding-combo-box.h"
#include "widgets/list-rows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLCDNumber>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyleOptionSpinBox>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <numeric>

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

// A table whose rows grow with their texts shows three of them whole at
// once at their own heights, its three tallest as well.
inline void checkGrownRowsShown(const QTableView *table, const QString &where, QStringList &problems)
{
    QList<int> heights;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (!table->isRowHidden(row))
            heights << table->rowHeight(row);
    }
    std::sort(heights.begin(), heights.end(), std::greater<int>());
    const int rows = qMin(ListRows::shownRows, heights.size());
    const int needs = std::accumulate(heights.cbegin(), heights.cbegin() + rows, 0);
    if (needs > table->viewport()->height())
        problems << QStringLiteral("%1: %2 shows rows in %3 px, its %4 tallest rows need %5 px")
                        .arg(where, nameOf(table))
                        .arg(table->viewport()->height())
                        .arg(rows)
                        .arg(needs);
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

// A spin box, double spin box or time field shows its whole value and has
// arrows a finger can hit (a date field with a calendar has a drop-down
// button instead, and its own checks).
inline void checkSpinBox(QAbstractSpinBox *box, const QString &where, QStringList &problems)
{
    const auto *date = qobject_cast<QDateTimeEdit *>(box);
    if (date && date->calendarPopup())
        return;
    checkShowsValue(box, where, problems);
    if (box->buttonSymbols() == QAbstractSpinBox::NoButtons)
        return;
    for (QStyle::SubControl button : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
        const QRect arrow = spinBoxButton(box, button);
        if (!fingerSized(arrow.size()) || !box->rect().contains(arrow))
            problems << QStringLiteral("%1: an arrow of %2 is %3 at %4,%5 in %6")
                            .arg(where, nameOf(box), sizeText(arrow.size()))
                            .arg(arrow.x())
                            .arg(arrow.y())
                            .arg(sizeText(box->size()));
    }
}

// Every spin box and time field shown below root, as checkSpinBox asks.
inline void checkSpinBoxes(QWidget *root, const QString &where, QStringList &problems)
{
    const auto boxes = root->findChildren<QAbstractSpinBox *>();
    for (QAbstractSpinBox *box : boxes) {
        if (isOwnShown(box, root))
            checkSpinBox(box, where, problems);
    }
}

// Controls the user taps or drags, and the parts of them a finger must hit.
inline void checkControl(QWidget *w, const QString &where, QStringList &problems)
{
    const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)
        || qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QSlider *>(w);
    if (control && !fingerSized(w->size()))
        problems << QStringLiteral("%1: %2 is %3").arg(where, nameOf(w), sizeText(w->size()));
    if (auto *box = qobject_cast<QAbstractSpinBox *>(w))
        checkSpinBox(box, where, problems);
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

// The legend as a button draws it: a doubled ampersand shows as one.
inline QString shownLegend(const QAbstractButton *button)
{
    QString shown = button->text();
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    return shown;
}

// A button's legend, whole, in the room its style leaves inside its border
// and padding.
inline void checkLegend(const QAbstractButton *button, const QString &where, QStringList &problems)
{
    const QString legend = shownLegend(button);
    const QFontMetrics metrics(button->font());
    const QRect ink = metrics.boundingRect(legend);
    const QSize needs(qMax(ink.width(), metrics.horizontalAdvance(legend)), qMax(ink.height(), metrics.height()));
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QSize room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).size();
    if (!fits(needs, room))
        problems << QStringLiteral("%1: \"%2\" needs %3, its button shows %4")
                        .arg(where, legend, sizeText(needs), sizeText(room));
}

// The last row that table shows only in part, as a list's last row often
// is; a table scrolled per pixel is scrolled so that the row's upper half
// shows. -1 when no row is cut off.
inline int cutLastRow(QTableView *table)
{
    const int shown = table->viewport()->height();
    const int row = table->rowAt(shown - 1);
    if (row < 0)
        return -1;
    const int height = table->rowHeight(row);
    if (table->verticalScrollMode() == QAbstractItemView::ScrollPerPixel) {
        QScrollBar *bar = table->verticalScrollBar();
        bar->setValue(bar->value() + table->rowViewportPosition(row) - (shown - height / 2));
        settle();
    }
    return table->rowViewportPosition(row) + height > shown ? row : -1;
}

// Where a finger may land on the shown part of a row: the middle of each
// column and, in a check box's column, its square.
inline QList<QPair<QString, QPoint>> rowSpots(QTableView *table, int row)
{
    QList<QPair<QString, QPoint>> spots;
    const int top = table->rowViewportPosition(row);
    const int shownHeight = table->viewport()->height() - top;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        const int x = table->columnViewportPosition(column) + table->columnWidth(column) / 2;
        spots.append({QStringLiteral("column %1").arg(column), QPoint(x, top + shownHeight / 2)});
        auto *box = qobject_cast<QAbstractButton *>(table->indexWidget(table->model()->index(row, column)));
        if (!box)
            continue;
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QPoint inBox(square.center().x(), qMin(square.center().y(), shownHeight - 4));
        spots.append({QStringLiteral("square of column %1").arg(column), box->mapTo(table->viewport(), inBox)});
    }
    return spots;
}

// A finger put down at pos of a widget, held for holdMs, and lifted where it
// was put down; the window routes both as it routes a real finger's.
inline void fingerTap(QWidget *widget, const QPoint &pos, int holdMs)
{
    QWindow *window = widget->window()->windowHandle();
    const QPoint at = widget->mapTo(widget->window(), pos);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    if (holdMs > 0)
        QTest::qWait(holdMs);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

// A finger put down at from of w, moved to to in small steps, and lifted;
// the window routes it as it routes a real finger.
inline void fingerDrag(QWidget *w, const QPoint &from, const QPoint &to)
{
    QWindow *handle = w->window()->windowHandle();
    const QPoint start = w->mapTo(w->window(), from);
    const QPoint end = w->mapTo(w->window(), to);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    const int steps = 20;
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(10);
        QTest::mouseMove(handle, start + (end - start) * i / steps);
    }
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, end);
    settle();
}

// How long a finger rests on a list before a press turns into something else
// in Qt (a list scrolls the pressed row into view after a double click's time).
inline int longTapMs()
{
    return QApplication::doubleClickInterval() + 200;
}

// A tap on the partly shown last row of a table with a check box per row (in
// boxColumn) ticks or clears that row, wherever on the row it lands and
// however long the finger rests; no other row changes.
inline void checkTapOnCutRow(QTableView *table, int boxColumn, const QString &where, QStringList &problems)
{
    auto boxAt = [table, boxColumn](int row) {
        return qobject_cast<QAbstractButton *>(table->indexWidget(table->model()->index(row, boxColumn)));
    };
    auto states = [table, &boxAt] {
        QList<bool> ticked;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            ticked << (boxAt(row) && boxAt(row)->isChecked());
        return ticked;
    };
    if (cutLastRow(table) < 0) {
        problems << QStringLiteral("%1: %2 has no partly shown row").arg(where, nameOf(table));
        return;
    }
    for (int holdMs : {0, longTapMs()}) {
        const int row = cutLastRow(table);
        const auto spots = rowSpots(table, row);
        for (const auto &spot : spots) {
            QList<bool> expected = states();
            expected[row] = !expected.at(row);
            fingerTap(table->viewport(), spot.second, holdMs);
            if (states() != expected)
                problems << QStringLiteral("%1: a %2 tap on the %3 of cut row %4 of %5 does not tick it alone")
                                .arg(where, holdMs > 0 ? QStringLiteral("long") : QStringLiteral("short"), spot.first)
                                .arg(row)
                                .arg(nameOf(table));
            cutLastRow(table);
        }
    }
}

// Room for text in a line edit: its width less its text margins and the two
// pixels that QLineEdit keeps on either side.
inline int lineRoom(const QLineEdit *line)
{
    const QMargins margins = line->textMargins();
    return line->contentsRect().width() - margins.left() - margins.right() - 4;
}

// Every date field shown below root holds its whole text in its edit line.
inline void checkDateFields(QWidget *root, const QString &where, QStringList &problems)
{
    const auto edits = root->findChildren<QDateTimeEdit *>();
    for (QDateTimeEdit *edit : edits) {
        const QLineEdit *line = edit->findChild<QLineEdit *>();
        if (!edit->isVisible() || !line)
            continue;
        const int needs = line->fontMetrics().horizontalAdvance(line->text());
        if (needs > lineRoom(line))
            problems << QStringLiteral("%1: %2 shows \"%3\" in %4 px, needs %5")
                            .arg(where, nameOf(edit), line->text())
                            .arg(lineRoom(line))
                            .arg(needs);
    }
}

// A label's text shows whole: on one line within its width, or wrapped at
// its words with each word within its width and every line within its height.
inline bool labelShowsText(const QLabel *label)
{
    const QFontMetrics metrics = label->fontMetrics();
    const QRect room = label->contentsRect();
    if (!label->wordWrap())
        return metrics.horizontalAdvance(label->text()) <= room.width();
    const auto words = label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        if (metrics.horizontalAdvance(word) > room.width())
            return false;
    }
    return label->heightForWidth(label->width()) <= label->height();
}

// Rows of labels (the frames laid out in the list widget, a header row
// first) read as one table: each column starts and ends at the same place in
// every row, and each cell shows its whole text.
inline void checkRowsAsTable(QWidget *list, const QString &where, QStringList &problems)
{
    QList<QList<QLabel *>> rows;
    for (QObject *child : list->children()) {
        auto *row = qobject_cast<QFrame *>(child);
        if (!row || !row->isVisible() || !row->layout())
            continue;
        QList<QLabel *> cells;
        for (int i = 0; i < row->layout()->count(); ++i) {
            if (auto *label = qobject_cast<QLabel *>(row->layout()->itemAt(i)->widget()))
                cells << label;
        }
        rows << cells;
    }
    if (rows.size() < 2) {
        problems << QStringLiteral("%1: %2 shows no rows").arg(where, nameOf(list));
        return;
    }
    const QList<QLabel *> &header = rows.first();
    for (int r = 0; r < rows.size(); ++r) {
        const QList<QLabel *> &cells = rows.at(r);
        if (cells.size() != header.size()) {
            problems << QStringLiteral("%1: row %2 has %3 cells, the header %4").arg(where).arg(r).arg(cells.size()).arg(header.size());
            continue;
        }
        for (int c = 0; c < cells.size(); ++c) {
            const QLabel *cell = cells.at(c);
            const int x = cell->mapTo(list, QPoint(0, 0)).x();
            const int headerX = header.at(c)->mapTo(list, QPoint(0, 0)).x();
            if (x != headerX || cell->width() != header.at(c)->width())
                problems << QStringLiteral("%1: column %2 of row %3 lies at x %4, %5 px wide; the header's at x %6, %7 px")
                                .arg(where)
                                .arg(c)
                                .arg(r)
                                .arg(x)
                                .arg(cell->width())
                                .arg(headerX)
                                .arg(header.at(c)->width());
            if (!labelShowsText(cell))
                problems << QStringLiteral("%1: \"%2\" is cut in column %3 of row %4 (%5)")
                                .arg(where, cell->text())
                                .arg(c)
                                .arg(r)
                                .arg(sizeText(cell->size()));
        }
    }
}

// Every cell of a table holds its text on one line within its column, or
// the table elides it deliberately (one line, with an ellipsis).
inline void checkTableCells(QTableView *table, const QString &where, QStringList &problems)
{
    const bool elides = !table->wordWrap() && table->textElideMode() != Qt::ElideNone;
    const QFontMetrics metrics = table->fontMetrics();
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const QAbstractItemModel *model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (table->isColumnHidden(column))
                continue;
            const QString text = model->index(row, column).data().toString();
            const int room = table->columnWidth(column) - 2 * margin;
            if (metrics.horizontalAdvance(text) > room && !elides)
                problems << QStringLiteral("%1: \"%2\" is cut in column %3 of %4 (%5 px)")
                                .arg(where, text)
                                .arg(column)
                                .arg(nameOf(table))
                                .arg(room);
        }
    }
}
// Every row of a list, and every cell of a table, shows its whole text: the
// text, wrapped at its words where the view wraps it (a word wider than the
// row between its letters), fits the row (a table's: the cell) beside its icon
// (the style keeps a margin on each side of the text and of the icon).
inline void checkRowTexts(QAbstractItemView *view, const QString &where, QStringList &problems)
{
    const QAbstractItemModel *model = view->model();
    const auto *table = qobject_cast<const QTableView *>(view);
    const auto *list = qobject_cast<const QListView *>(view);
    const bool wraps = (table && table->wordWrap()) || (list && list->wordWrap());
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QFontMetrics metrics(view->font());
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < (table ? model->columnCount() : 1); ++column) {
            if (table && table->isColumnHidden(column))
                continue;
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            QRect room = view->visualRect(index).adjusted(margin, 0, -margin, 0);
            if (!index.data(Qt::DecorationRole).value<QIcon>().isNull())
                room.setLeft(room.left() + view->iconSize().width() + 2 * margin);
            int flags = Qt::AlignLeft | Qt::AlignTop;
            if (wraps) {
                flags |= Qt::TextWordWrap;
                const auto words = text.split(QLatin1Char(' '));
                for (const QString &word : words) {
                    if (metrics.horizontalAdvance(word) > room.width())
                        flags |= Qt::TextWrapAnywhere;
                }
            }
            const QRect needs = metrics.boundingRect(QRect(0, 0, room.width(), 100000), flags, text);
            if (needs.width() > room.width() || needs.height() > room.height())
                problems << QStringLiteral("%1: %2 of %3 shows \"%4\" in %5, needs %6")
                                .arg(where, table ? QStringLiteral("cell %1,%2").arg(row).arg(column)
                                                  : QStringLiteral("row %1").arg(row))
                                .arg(nameOf(view), text, sizeText(room.size()), sizeText(needs.size()));
        }
    }
}

// Every column title of a table shows whole in its section, in the room the
// style leaves inside the section's border and padding and that the header
// keeps free of an elided title's text.
inline void checkHeaderTexts(QTableView *table, const QString &where, QStringList &problems)
{
    const QHeaderView *header = table->horizontalHeader();
    const QAbstractItemModel *model = table->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        QStyleOptionHeader option;
        option.initFrom(header);
        option.rect = QRect(0, 0, header->sectionSize(column), header->height());
        option.section = column;
        option.text = title;
        const int styleRoom = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
        const int headerRoom = option.rect.width() - 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int room = qMin(styleRoom, headerRoom);
        const int needs = header->fontMetrics().horizontalAdvance(title);
        if (needs > room)
            problems << QStringLiteral("%1: the title \"%2\" of %3 needs %4 px, its column shows %5")
                            .arg(where, title, nameOf(table))
                            .arg(needs)
                            .arg(room);
    }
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

// A button's legend, whole, beside its icon (4 pixels apart), in the room its
// style leaves inside its border and padding.
inline void checkLegendBesideIcon(const QAbstractButton *button, const QString &where, QStringList &problems)
{
    if (button->icon().isNull() || button->text().isEmpty()) {
        checkLegend(button, where, problems);
        return;
    }
    const QString legend = shownLegend(button);
    const QFontMetrics metrics(button->font());
    const QSize icon = button->iconSize();
    const QSize needs(icon.width() + 4 + metrics.horizontalAdvance(legend), qMax(icon.height(), metrics.height()));
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = icon;
    const QSize room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).size();
    if (!fits(needs, room))
        problems << QStringLiteral("%1: \"%2\" with its icon needs %3, its button shows %4")
                        .arg(where, legend, sizeText(needs), sizeText(room));
}

// What a user sees or taps on a page: controls, lists, labels and plans.
inline bool isSeen(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QSlider *>(w) || qobject_cast<const QLabel *>(w)
        || qobject_cast<const QLCDNumber *>(w) || qobject_cast<const QAbstractScrollArea *>(w);
}

// No two of the widgets a user sees below root lie over each other, and no
// button's legend is cut.
inline void checkNoOverlaps(QWidget *root, const QString &where, QStringList &problems)
{
    QList<QWidget *> seen;
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (isOwnShown(w, root) && isSeen(w) && !w->rect().isEmpty())
            seen << w;
    }
    for (int i = 0; i < seen.size(); ++i) {
        const QRect a(seen.at(i)->mapTo(root, QPoint(0, 0)), seen.at(i)->size());
        for (int j = i + 1; j < seen.size(); ++j) {
            if (seen.at(i)->isAncestorOf(seen.at(j)) || seen.at(j)->isAncestorOf(seen.at(i)))
                continue;
            const QRect b(seen.at(j)->mapTo(root, QPoint(0, 0)), seen.at(j)->size());
            const QRect both = a.intersected(b);
            if (!both.isEmpty())
                problems << QStringLiteral("%1: %2 and %3 overlap by %4")
                                .arg(where, nameOf(seen.at(i)), nameOf(seen.at(j)), sizeText(both.size()));
        }
        if (const auto *button = qobject_cast<const QAbstractButton *>(seen.at(i)))
            checkLegendBesideIcon(button, where, problems);
    }
}

// A list of the week days shows every day whole, from its first row, without
// scrolling sideways.
inline void checkDaysShown(QListWidget *days, const QString &where, QStringList &problems)
{
    days->scrollToTop();
    settle();
    const QScrollBar *sideways = days->horizontalScrollBar();
    if (sideways->isVisible() || sideways->maximum() > 0)
        problems << QStringLiteral("%1: %2 scrolls sideways by %3 px").arg(where, nameOf(days)).arg(sideways->maximum());
    const int shown = wholeRowsShown(days);
    if (shown < days->count())
        problems << QStringLiteral("%1: %2 shows %3 of %4 days in %5")
                        .arg(where, nameOf(days))
                        .arg(shown)
                        .arg(days->count())
                        .arg(sizeText(days->viewport()->size()));
    const int margin = days->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, days) + 1;
    for (int row = 0; row < days->count(); ++row) {
        const QString day = days->item(row)->text();
        const int room = qMin(days->visualItemRect(days->item(row)).width(), days->viewport()->width()) - 2 * margin;
        if (days->fontMetrics().horizontalAdvance(day) > room)
            problems << QStringLiteral("%1: \"%2\" is cut in %3 (%4 px)").arg(where, day, nameOf(days)).arg(room);
    }
}

// The width a closed combo box draws its text in: its edit field, which the
// style sheet's padding already keeps off the frame.
inline int comboTextRoom(const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
}

// A closed combo box shows its text whole, or shortened with an ellipsis,
// never cut at its edge.
inline void checkComboText(const QComboBox *combo, const QString &where, QStringList &problems)
{
    const QFontMetrics metrics = combo->fontMetrics();
    const int room = comboTextRoom(combo);
    if (metrics.horizontalAdvance(combo->currentText()) <= room)
        return;
    const auto *eliding = qobject_cast<const ElidingComboBox *>(combo);
    const QString shown = eliding ? eliding->shownText() : combo->currentText();
    if (!shown.contains(QChar(0x2026)) || metrics.horizontalAdvance(shown) > room)
        problems << QStringLiteral("%1: %2 shows \"%3\" cut in %4 px").arg(where, nameOf(combo), shown).arg(room);
}

// The rectangle a widget takes on the screen.
inline QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// A page that scrolls shows the widget whole, as a finger scrolls it (Qt's
// own scrolling to a field shows only its cursor).
inline void scrollIntoView(QWidget *w)
{
    // The page's layout first takes what was just shown.
    settle();
    for (QWidget *up = w->parentWidget(); up; up = up->parentWidget()) {
        auto *scroll = qobject_cast<QScrollArea *>(up);
        if (!scroll || !scroll->widget())
            continue;
        const QRect at(w->mapTo(scroll->widget(), QPoint(0, 0)), w->size());
        QScrollBar *bar = scroll->verticalScrollBar();
        if (at.bottom() >= bar->value() + scroll->viewport()->height())
            bar->setValue(at.bottom() + 1 - scroll->viewport()->height());
        if (at.top() < bar->value())
            bar->setValue(at.top());
        settle();
    }
}

// A month calendar shown at shown on the screen (scaled where a scene draws
// it): inside area, with its weekday headers whole, every week row whole and
// at least minRowPx high, and both month arrows shown whole at a finger's
// size.
inline void checkCalendar(QCalendarWidget *calendar, const QRect &shown, const QRect &area, int minRowPx,
                          const QString &where, QStringList &problems)
{
    if (!calendar->isVisible() || shown.isEmpty()) {
        problems << QStringLiteral("%1: the calendar is not shown").arg(where);
        return;
    }
    if (!area.contains(shown))
        problems << QStringLiteral("%1: the calendar at %2,%3 %4 leaves the screen %5,%6 %7")
                        .arg(where)
                        .arg(shown.x())
                        .arg(shown.y())
                        .arg(sizeText(shown.size()))
                        .arg(area.x())
                        .arg(area.y())
                        .arg(sizeText(area.size()));
    const qreal scale = qreal(shown.height()) / calendar->height();
    auto *grid = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    const QAbstractItemModel *model = grid->model();
    const QRect gridAt(grid->mapTo(calendar, QPoint(0, 0)), grid->size());
    if (!calendar->rect().contains(gridAt))
        problems << QStringLiteral("%1: the days lie at %2,%3 %4 in a calendar of %5")
                        .arg(where)
                        .arg(gridAt.x())
                        .arg(gridAt.y())
                        .arg(sizeText(gridAt.size()), sizeText(calendar->size()));
    // A cell's text keeps the focus frame's margin on each side.
    const int margin = (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) * 2;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex header = model->index(0, column);
        const QVariant font = header.data(Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid->font());
        const QString name = header.data().toString();
        if (metrics.horizontalAdvance(name) + margin > grid->columnWidth(column))
            problems << QStringLiteral("%1: the weekday \"%2\" is cut in a column %3 px wide")
                            .arg(where, name)
                            .arg(grid->columnWidth(column));
    }
    const int shownHeight = grid->viewport()->height();
    for (int row = 0; row < model->rowCount(); ++row) {
        const int top = grid->rowViewportPosition(row);
        const int height = grid->rowHeight(row);
        if (top < 0 || top + height > shownHeight)
            problems << QStringLiteral("%1: row %2 at %3, %4 px high, is cut in days %5 px high")
                            .arg(where)
                            .arg(row)
                            .arg(top)
                            .arg(height)
                            .arg(shownHeight);
        // The first row names the weekdays.
        if (row > 0 && height * scale < minRowPx)
            problems << QStringLiteral("%1: week row %2 is %3 px high").arg(where).arg(row).arg(height * scale);
    }
    for (const char *name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
        const auto *arrow = calendar->findChild<QWidget *>(QLatin1String(name));
        const QRect at = arrow ? QRect(arrow->mapTo(calendar, QPoint(0, 0)), arrow->size()) : QRect();
        if (!arrow || !arrow->isVisible() || !calendar->rect().contains(at))
            problems << QStringLiteral("%1: %2 is not shown whole").arg(where, QLatin1String(name));
        else if (!fingerSized((QSizeF(at.size()) * scale).toSize()))
            problems << QStringLiteral("%1: %2 is %3").arg(where, QLatin1String(name), sizeText((QSizeF(at.size()) * scale).toSize()));
    }
}

// Opens the calendar of a date field with a tap on its drop-down button,
// checks it as checkCalendar does (its popup inside area) and closes it.
inline void checkDateFieldCalendar(QDateTimeEdit *edit, const QRect &area, const QString &where, QStringList &problems)
{
    const QString name = where + QLatin1Char('/') + nameOf(edit);
    scrollIntoView(edit);
    fingerTap(edit, QPoint(edit->width() - 8, edit->height() / 2), 0);
    QCalendarWidget *calendar = edit->calendarWidget();
    if (!calendar || !calendar->isVisible()) {
        problems << QStringLiteral("%1: a tap opens no calendar").arg(name);
        return;
    }
    QWidget *popup = calendar->window();
    if (!area.contains(onScreen(popup)))
        problems << QStringLiteral("%1: the popup at %2,%3 %4 leaves the screen")
                        .arg(name)
                        .arg(popup->x())
                        .arg(popup->y())
                        .arg(sizeText(popup->size()));
    checkCalendar(calendar, onScreen(calendar), area, fingerPx, name, problems);
    popup->hide();
    settle();
}

// The calendar of every date field shown below root, as checkDateFieldCalendar.
inline void checkDateCalendars(QWidget *root, const QRect &area, const QString &where, QStringList &problems)
{
    const auto edits = root->findChildren<QDateTimeEdit *>();
    for (QDateTimeEdit *edit : edits) {
        if (edit->isVisible() && edit->calendarPopup() && (edit->displayedSections() & QDateTimeEdit::DateSections_Mask))
            checkDateFieldCalendar(edit, area, where, problems);
    }
}

// A table whose first column holds dates and times: they show whole, and the
// table never scrolls sideways.
inline void checkDateColumnWhole(QTableView *table, const QString &where, QStringList &problems)
{
    const QFontMetrics metrics = table->fontMetrics();
    const int margin = (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) * 2;
    const QAbstractItemModel *model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString text = model->index(row, 0).data().toString();
        if (metrics.horizontalAdvance(text) + margin > table->columnWidth(0)) {
            problems << QStringLiteral("%1: \"%2\" is cut in a column %3 px wide").arg(where, text).arg(table->columnWidth(0));
            break;
        }
    }
    const QScrollBar *sideways = table->horizontalScrollBar();
    if (sideways->maximum() > 0 || table->horizontalHeader()->length() > table->viewport()->width())
        problems << QStringLiteral("%1: %2 scrolls sideways, its columns need %3 px in %4")
                        .arg(where, nameOf(table))
                        .arg(table->horizontalHeader()->length())
                        .arg(table->viewport()->width());
}

} // namespace ScreenFit
