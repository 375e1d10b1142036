#include "widgets/popup-support.h"

#include "core/singleton.h"

#include <QMargins>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QMainWindow>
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

QMargins Popup::frameMargins(const QWidget *window)
{
    static QMargins lastShown;
    const QWindow *handle = window->windowHandle();
    if (!handle || !window->isVisible())
        return lastShown;
    lastShown = handle->frameMargins();
    return lastShown;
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
