#include "widgets/user-input-mark.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

// Counts the user's hand on every window of the program. It only watches:
// every event goes on. It is made by the first mark, so a program that never
// takes one pays nothing on its events.
class UserInputMark::Counter : public QObject
{
public:
    explicit Counter(QCoreApplication *app)
        : QObject(app)
    {
        app->installEventFilter(this);
    }

    quint64 count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            ++count;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

UserInputMark::UserInputMark(const QWidget *page)
    : taken(inputs())
    , page(page)
{
}

bool UserInputMark::untouched() const
{
    return page && page->isVisible() && inputs() == taken;
}

quint64 UserInputMark::inputs()
{
    static QPointer<Counter> counter;
    if (!counter && QCoreApplication::instance())
        counter = new Counter(QCoreApplication::instance());
    return counter ? counter->count : 0;
}
