#include "widgets/popup-support.h"

#include "core/singleton.h"

#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QString>
#include <QWidget>
#include <QWindow>

QRect Popup::centredOn(const QSize &reference, int xOffset, int width, int height)
{
    return QRect(xOffset + reference.width() / 2 - width / 2, reference.height() / 2 - height / 2, width, height);
}

namespace {

// The height the window's content needs at that width: wrapped text needs
// more the narrower the window is; 0 when the height does not depend on it.
int heightForWidth(QWidget *window, int width)
{
    auto *main = qobject_cast<QMainWindow *>(window);
    QWidget *content = main && main->centralWidget() ? main->centralWidget() : window;
    return content->hasHeightForWidth() ? content->heightForWidth(width) : 0;
}

} // namespace

void Popup::place(QWidget *window, const QRect &geometry)
{
    QSize size = geometry.size().expandedTo(window->minimumSizeHint());
    size.setHeight(qMax(size.height(), heightForWidth(window, size.width())));
    const int centreX = geometry.x() + geometry.width() / 2;
    const int centreY = geometry.y() + geometry.height() / 2;
    window->setGeometry(centreX - size.width() / 2, centreY - size.height() / 2, size.width(), size.height());
}

namespace {

// The window manager's frame around a shown window; none before, and none
// where the window system tells only a border without a title bar (one not
// decorated yet, or the offscreen platform's).
QMargins shownFrame(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    const QMargins frame = handle && window->isVisible() ? handle->frameMargins() : QMargins();
    return frame.top() > frame.bottom() ? frame : QMargins();
}

} // namespace

QMargins Popup::frameMargins(const QWidget *window)
{
    static QMargins lastKnown;
    const QMargins own = shownFrame(window);
    if (!own.isNull())
        return lastKnown = own;
    // The window manager frames its popups alike.
    if (!lastKnown.isNull())
        return lastKnown;
    // Before the first one is shown: the frame around the window it opens
    // over (a maximised one may have no borders) or, larger where it is, a
    // title bar of a line and a half with a border around.
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QMargins owners = owner ? shownFrame(owner) : QMargins();
    const int title = qMax(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window),
                           window->fontMetrics().height() * 3 / 2);
    const int border = title / 4;
    return QMargins(qMax(owners.left(), border), qMax(owners.top(), title), qMax(owners.right(), border),
                    qMax(owners.bottom(), border));
}

QRect Popup::availableArea(const QWidget *window)
{
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen *screen = owner->screen();
    const QRect available = screen ? screen->availableGeometry() : owner->frameGeometry();
    const QRect shared = available.intersected(QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()));
    return shared.isEmpty() ? available : shared;
}

QRect Popup::keepFramedInside(const QRect &wanted, const QMargins &frame, const QRect &available)
{
    const QRect room = available.marginsRemoved(frame);
    const QSize size = wanted.size().boundedTo(room.size()).expandedTo(QSize(1, 1));
    const int x = qBound(room.left(), wanted.x(), room.right() + 1 - size.width());
    const int y = qBound(room.top(), wanted.y(), room.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

QString Popup::plainText(const QString &message)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString text = message;
    text.replace(lineBreak, QStringLiteral("\n"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&nbsp;"), QString(QChar::Nbsp));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

QString Popup::styleSheet()
{
    return Singleton::getInstance()->styleSheet;
}
