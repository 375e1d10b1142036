#include "widgets/date-edits.h"

#include "core/singleton.h"
#include "widgets/locale-follower.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLocale>

namespace DateEdits {

void useConfiguredLocale(QDateTimeEdit *edit)
{
    // Ranges reach to the second (a day ends at 23:59:59): shown to the second.
    const bool withTime = edit->displayedSections() & QDateTimeEdit::TimeSections_Mask;
    LocaleFollower::follow(edit, [edit, withTime] {
        const QLocale &locale = Singleton::getInstance()->locale;
        edit->setLocale(locale);
        edit->setDisplayFormat(locale.dateFormat(QLocale::ShortFormat) + (withTime ? QStringLiteral(" HH:mm:ss") : QString()));
        // The calendar popup is built on the edit's first press and then
        // takes the edit's locale; one already built is told at once.
        if (auto *calendar = edit->findChild<QCalendarWidget *>())
            calendar->setLocale(locale);
    });
}

void useConfiguredLocale(QCalendarWidget *calendar)
{
    LocaleFollower::follow(calendar, [calendar] { calendar->setLocale(Singleton::getInstance()->locale); });
}

} // namespace DateEdits
