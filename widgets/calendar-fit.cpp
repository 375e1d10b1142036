#include "widgets/calendar-fit.h"

#include "widgets/list-rows.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QLocale>
#include <QResizeEvent>
#include <QSizePolicy>
#include <QTableView>
#include <QVariant>

CalendarFit::CalendarFit(QCalendarWidget *calendar, QTableView *grid)
    : QObject(calendar)
    , calendar(calendar)
    , grid(grid)
    , calendarObject(calendar)
    , gridViewport(grid->viewport())
{
    calendar->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    watchPage();
}

// A window is sized by whoever shows it (a date field's popup by Qt, to the
// calendar's size hint): only a page inside one hands out room as it grows.
void CalendarFit::watchPage()
{
    if (page)
        page->removeEventFilter(this);
    page = calendar->parentWidget();
    if (page && page->isWindow())
        page = nullptr;
    if (page)
        page->installEventFilter(this);
}

void CalendarFit::apply(QCalendarWidget *calendar)
{
    if (calendar->findChild<CalendarFit *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *grid = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    if (!grid)
        return;
    grid->verticalHeader()->setMinimumSectionSize(rowPx);
    // A layout gives it the rows it asks for at least: a page too low for
    // them scrolls rather than squeezing the weeks.
    QSizePolicy policy = calendar->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Preferred);
    calendar->setSizePolicy(policy);
    // Both set anew (not only where they differ): either one makes the
    // calendar measure its size hint again, now with the rows above.
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    new CalendarFit(calendar, grid);
}

bool CalendarFit::eventFilter(QObject *watched, QEvent *event)
{
    // The type first, and the watched object only compared: the filter also
    // hears the grid's and its viewport's last events while they are
    // destroyed, when neither may be used.
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize && watched == gridViewport) {
        fitRows();
        chooseHeaders();
    } else if (type == QEvent::LocaleChange && watched == calendarObject) {
        // The calendar measures its size hint anew for the other language:
        // with rows of a finger's height, and the short names if they fit.
        grid->verticalHeader()->setMinimumSectionSize(rowPx);
        calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
        chooseHeaders();
    } else if (type == QEvent::ParentChange && watched == calendarObject) {
        watchPage();
    } else if (type == QEvent::Resize && watched == page
               && static_cast<QResizeEvent *>(event)->size().width()
                      > static_cast<QResizeEvent *>(event)->oldSize().width()) {
        offerShortNames();
    }
    return QObject::eventFilter(watched, event);
}

// A layout gives the calendar the width it asks for, and with the narrow
// names it asks for less: on a page that grew it asks for the short names'
// room again, and keeps them if the page's layout gives it that room.
void CalendarFit::offerShortNames()
{
    if (calendar->horizontalHeaderFormat() != QCalendarWidget::SingleLetterDayNames)
        return;
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // Placed now for the new size hint, not after the posted layout
    // requests: the calendar's own layout passes the hint on to the page's.
    if (QLayout *own = calendar->layout())
        own->activate();
    if (QLayout *pageLayout = page->layout())
        pageLayout->activate();
    chooseHeaders();
}

// Qt stretches the rows over the grid but keeps each one at least the
// header's minimum high: in a grid lower than that the last rows are cut.
void CalendarFit::fitRows()
{
    const int rows = grid->model()->rowCount();
    if (rows <= 0)
        return;
    grid->verticalHeader()->setMinimumSectionSize(qBound(1, grid->viewport()->height() / rows, int(rowPx)));
}

void CalendarFit::chooseHeaders()
{
    // A calendar not shown yet has no width of its own: it keeps the short
    // names, and so its size hint asks for room for them.
    const int columns = grid->model()->columnCount();
    if (columns <= 0 || !grid->isVisible())
        return;
    // A cell's text keeps the focus frame's margin on each side, and the
    // grid takes a pixel of each column.
    const int margin = 2 * ListRows::textMargin(grid);
    const int room = grid->viewport()->width() / columns - 1 - margin;
    // The header row's own font (its format may set one).
    const QVariant font = grid->model()->index(0, 0).data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid->font());
    const QLocale locale = calendar->locale();
    bool shortFits = true;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        shortFits = shortFits && metrics.horizontalAdvance(locale.dayName(day, QLocale::ShortFormat)) <= room;
    calendar->setHorizontalHeaderFormat(shortFits ? QCalendarWidget::ShortDayNames
                                                  : QCalendarWidget::SingleLetterDayNames);
}
