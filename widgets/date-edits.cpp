#include "widgets/date-edits.h"

#include "core/singleton.h"
#include "widgets/calendar-fit.h"
#include "widgets/locale-follower.h"
#include "widgets/popup-support.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLocale>
#include <QMargins>
#include <QRect>

namespace {

// Qt builds a date edit's calendar popup on the first press that opens it:
// this makes it just before that press is handled, so that it is fitted to
// a finger before Qt measures and places it. Qt keeps the popup inside the
// screen; this keeps it inside the window it opens over too (the panel's
// screen; a smaller window on a desktop).
class PopupCalendarKeeper : public QObject
{
public:
    explicit PopupCalendarKeeper(QDateTimeEdit *edit)
        : QObject(edit), edit(edit)
    {
        setObjectName(name());
        edit->installEventFilter(this);
    }

    static QString name() { return QStringLiteral("popupCalendarKeeper"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == edit && (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) && edit->calendarPopup())
            makeCalendar();
        else if (popup && watched == popup && type == QEvent::Show)
            popup->setGeometry(Popup::keepFramedInside(popup->geometry(), QMargins(), Popup::availableArea(popup)));
        return false;
    }

private:
    void makeCalendar()
    {
        edit->removeEventFilter(this);
        // A time field has none.
        QCalendarWidget *calendar = edit->calendarWidget();
        if (!calendar)
            return;
        DateEdits::useConfiguredLocale(calendar);
        popup = calendar->window();
        popup->installEventFilter(this);
    }

    QDateTimeEdit *edit;
    QWidget *popup = nullptr;
};

// Every calendar starts the week on the language's first day. Qt sets it
// from the locale a calendar is built in and again only when its locale
// changes: a date field's popup, built in another locale and given the
// field's afterwards, would keep the other's first day. Another first day
// moves the days under the
// mark, which stays in its cell (on the day before or after), and a tap on
// the marked date finds it already chosen and moves nothing: the chosen date
// is marked anew.
void setCalendarLocale(QCalendarWidget *calendar, const QLocale &locale)
{
    const QDate chosen = calendar->selectedDate();
    calendar->setLocale(locale);
    calendar->setFirstDayOfWeek(locale.firstDayOfWeek());
    calendar->setSelectedDate(chosen);
}

} // namespace

namespace DateEdits {

void useConfiguredLocale(QDateTimeEdit *edit)
{
    // Ranges reach to the second (a day ends at 23:59:59): shown to the second.
    const bool withTime = edit->displayedSections() & QDateTimeEdit::TimeSections_Mask;
    LocaleFollower::follow(edit, [edit, withTime] {
        const QLocale &locale = Singleton::getInstance()->locale;
        edit->setLocale(locale);
        edit->setDisplayFormat(locale.dateFormat(QLocale::ShortFormat) + (withTime ? QStringLiteral(" HH:mm:ss") : QString()));
        // The calendar popup takes the edit's locale when it is built; one
        // already built is told at once.
        if (auto *calendar = edit->findChild<QCalendarWidget *>())
            setCalendarLocale(calendar, locale);
    });
    if (!edit->findChild<QCalendarWidget *>()
        && !edit->findChild<QObject *>(PopupCalendarKeeper::name(), Qt::FindDirectChildrenOnly))
        new PopupCalendarKeeper(edit);
}

void useConfiguredLocale(QCalendarWidget *calendar)
{
    CalendarFit::apply(calendar);
    LocaleFollower::follow(calendar, [calendar] { setCalendarLocale(calendar, Singleton::getInstance()->locale); });
}

} // namespace DateEdits
