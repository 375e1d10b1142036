#pragma once

class QCalendarWidget;
class QDateTimeEdit;

namespace DateEdits {

// The edit, and its calendar popup, show dates in the configured language's
// locale and short format, whatever the system's locale, and follow the
// language the user picks later.
void useConfiguredLocale(QDateTimeEdit *edit);
// A calendar of its own: month and day names of the configured language,
// following a later change of it.
void useConfiguredLocale(QCalendarWidget *calendar);

} // namespace DateEdits
