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

#include <algorithm>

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

QSize Popup::grownSize(QWidget *window, const QSize &size)
{
    QSize grown = size.expandedTo(window->minimumSizeHint());
    grown.setHeight(qMax(grown.height(), heightForWidth(window, grown.width())));
    return grown;
}

void Popup::place(QWidget *window, const QRect &geometry)
{
    const QSize size = grownSize(window, geometry.size());
    const int centreX = geometry.x() + geometry.width() / 2;
    const int centreY = geometry.y() + geometry.height() / 2;
    window->setGeometry(centreX - size.width() / 2, centreY - size.height() / 2, size.width(), size.height());
}

namespace {

// Left edges to try for a popup w wide in [low, high]: the wanted one, the
// area's edges, either side of every part to keep clear, and a grid between.
QVector<int> edgesToTry(int wanted, int w, int low, int high, const QVector<Popup::KeptClear> &kept, bool across)
{
    QVector<int> edges{wanted, low, high};
    for (const Popup::KeptClear &part : kept) {
        const int before = across ? part.rect.left() : part.rect.top();
        const int after = across ? part.rect.right() : part.rect.bottom();
        edges << after + 1 << before - w;
    }
    const int steps = 16;
    for (int step = 1; step < steps; ++step)
        edges << low + (high - low) * step / steps;
    for (int &edge : edges)
        edge = qBound(low, edge, qMax(low, high));
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

// How far apart the two rectangles' centres lie, squared (in half pixels).
qint64 distance2(const QRect &a, const QRect &b)
{
    const qint64 dx = (2 * a.left() + a.width()) - (2 * b.left() + b.width());
    const qint64 dy = (2 * a.top() + a.height()) - (2 * b.top() + b.height());
    return dx * dx + dy * dy;
}

} // namespace

qreal Popup::coveredWeight(const QRect &place, const QVector<KeptClear> &kept)
{
    qreal weight = 0;
    for (const KeptClear &part : kept) {
        const QRect covered = place.intersected(part.rect);
        if (!covered.isEmpty())
            weight += part.weight * (qreal(covered.width()) * covered.height())
                / (qreal(part.rect.width()) * part.rect.height());
    }
    return weight;
}

QRect Popup::leastCovering(const QRect &wanted, const QVector<QSize> &sizes, const QRect &area,
                           const QVector<KeptClear> &kept)
{
    QVector<KeptClear> parts;
    for (const KeptClear &part : kept) {
        if (!part.rect.isEmpty() && part.weight > 0)
            parts << part;
    }
    QVector<QSize> tried{wanted.size()};
    tried << sizes;
    // Nothing is weighed twice as much as nothing: a share covered is no
    // finer than this.
    const qreal none = 1e-9;
    QRect best;
    bool found = false;
    qreal bestWeight = 0;
    qint64 bestDistance = 0;
    for (const QSize &size : qAsConst(tried)) {
        const QSize bounded = size.boundedTo(area.size()).expandedTo(QSize(1, 1));
        const int highX = area.right() + 1 - bounded.width();
        const int highY = area.bottom() + 1 - bounded.height();
        const QVector<int> xs = edgesToTry(wanted.left() + (wanted.width() - bounded.width()) / 2,
                                           bounded.width(), area.left(), highX, parts, true);
        const QVector<int> ys = edgesToTry(wanted.top() + (wanted.height() - bounded.height()) / 2,
                                           bounded.height(), area.top(), highY, parts, false);
        // A size tried later takes the place only where it covers less.
        bool ofThisSize = false;
        for (int x : xs) {
            for (int y : ys) {
                const QRect place(QPoint(x, y), bounded);
                const qreal weight = coveredWeight(place, parts);
                const qint64 distance = distance2(place, wanted);
                if (!found || weight < bestWeight - none
                    || (ofThisSize && weight <= bestWeight + none && distance < bestDistance)) {
                    best = place;
                    found = true;
                    bestWeight = weight;
                    bestDistance = distance;
                    ofThisSize = true;
                }
            }
        }
        if (bestWeight <= none)
            break;
    }
    return best;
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
