#include "widgets/date-edits.h"

#include "core/singleton.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLocale>

namespace DateEdits {

void useConfiguredLocale(QDateTimeEdit *edit)
{
    const QLocale &locale = Singleton::getInstance()->locale;
    edit->setLocale(locale);
    // Ranges reach to the second (a day ends at 23:59:59): shown to the second.
    const bool withTime = edit->displayedSections() & QDateTimeEdit::TimeSections_Mask;
    edit->setDisplayFormat(locale.dateFormat(QLocale::ShortFormat) + (withTime ? QStringLiteral(" HH:mm:ss") : QString()));
    // The popup is a window of its own: it does not take the edit's locale.
    if (edit->calendarPopup())
        edit->calendarWidget()->setLocale(locale);
}

} // namespace DateEdits
