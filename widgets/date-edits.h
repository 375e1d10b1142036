#pragma once

class QDateTimeEdit;

namespace DateEdits {

// The edit, and its calendar popup, show dates in the configured language's
// locale and short format, whatever the system's locale.
void useConfiguredLocale(QDateTimeEdit *edit);

} // namespace DateEdits
