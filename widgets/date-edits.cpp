#include "widgets/date-edits.h"

#include "core/singleton.h"
#include "widgets/locale-follower.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLocale>

namespace DateEdits {

namespace {

// The calendar popup is a window of its own: it does not take the edit's
// locale. It is built on the edit's first press (a popup only opens from one)
// and takes the edit's locale at each press, so that edits never opened cost
// no calendar and a later locale reaches it. A Q_OBJECT class, so that the
// look-up by type finds this filter and nothing else.
class PopupLocale : public QObject
{
    Q_OBJECT

public:
    explicit PopupLocale(QDateTimeEdit *edit)
        : QObject(edit)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *edit = static_cast<QDateTimeEdit *>(watched);
        if (event->type() == QEvent::MouseButtonPress && edit->calendarPopup())
            edit->calendarWidget()->setLocale(edit->locale());
        return false;
    }
};

} // namespace

void useConfiguredLocale(QDateTimeEdit *edit)
{
    // Ranges reach to the second (a day ends at 23:59:59): shown to the second.
    const bool withTime = edit->displayedSections() & QDateTimeEdit::TimeSections_Mask;
    LocaleFollower::follow(edit, [edit, withTime] {
        const QLocale &locale = Singleton::getInstance()->locale;
        edit->setLocale(locale);
        edit->setDisplayFormat(locale.dateFormat(QLocale::ShortFormat) + (withTime ? QStringLiteral(" HH:mm:ss") : QString()));
        // A calendar already built follows at once; one not built yet takes
        // the edit's locale at the press that opens it.
        if (auto *calendar = edit->findChild<QCalendarWidget *>())
            calendar->setLocale(locale);
    });
    if (!edit->findChild<PopupLocale *>(QString(), Qt::FindDirectChildrenOnly))
        new PopupLocale(edit);
}

void useConfiguredLocale(QCalendarWidget *calendar)
{
    LocaleFollower::follow(calendar, [calendar] { calendar->setLocale(Singleton::getInstance()->locale); });
}

} // namespace DateEdits

#include "date-edits.moc"
