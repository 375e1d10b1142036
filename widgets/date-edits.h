#pragma once

class QCalendarWidget;
class QDateTimeEdit;

namespace DateEdits {

// The edit, and its calendar popup, show dates in the configured language's
// locale and short format, whatever the system's locale, and follow the
// language the user picks later. Every calendar starts the week on the
// language's first day. The popup's calendar is fitted to a finger
// (CalendarFit) and opens inside the window.
void useConfiguredLocale(QDateTimeEdit *edit);
// A calendar of its own: month and day names of the configured language,
// following a later change of it with its chosen date still marked; fitted
// to a finger (CalendarFit).
void useConfiguredLocale(QCalendarWidget *calendar);

} // namespace DateEdits
