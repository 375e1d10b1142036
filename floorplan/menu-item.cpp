/*
 * Builds one menu entry as a background item holding a picture and a caption, and resizes the
 * picture by animating the scale property. init has to run first, since it creates the items and
 * the animation that the other methods work on; until then setScale and the hover slots return at
 * once. Hover signals from the background play one animation forward or backward, and its steps
 * arrive in setScale, which does the layout. Clicks and presses on the background are passed on as
 * the entry's own signals.
 */
#include "floorplan/menu-item.h"

#include "core/singleton.h"
#include "floorplan/bck-menu-item.h"

#include <QDebug>
#include <QFont>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QPropertyAnimation>
#include <QtGlobal>

namespace {
// Also the value by which setScale recognises an entry at rest and picks the small picture.
const double restScale = 0.8;
}

MenuItem::MenuItem(QObject *parent, int w, int id)
    : QObject(parent)
    , width(w)
    , item_id(id)
{
}

// The picture and the caption are child items of the background and are deleted with it.
MenuItem::~MenuItem()
{
    // The scene may have taken the background down already.
    delete bckItem.data();
}

void MenuItem::init(QGraphicsItem *parentItem, QString text, QString pix_name, QString pix_name_small)
{
    caption = text;
    bckItem = new BckMenuItem(QRectF(0, 0, width, 10), 5, 5, item_id);
    bckItem->setParentItem(parentItem);
    bckItem->setAcceptHoverEvents(true);
    connect(bckItem, &BckMenuItem::hoverIn, this, &MenuItem::hoverIn);
    connect(bckItem, &BckMenuItem::hoverOut, this, &MenuItem::hoverOut);
    connect(bckItem, &BckMenuItem::clicked, this, &MenuItem::itemClicked);
    connect(bckItem, &BckMenuItem::itemPressed, this, &MenuItem::itemPressed);
    connect(bckItem, &BckMenuItem::itemReleased, this, &MenuItem::itemReleased);

    // The animation finds the property by its name, so its steps call setScale. Played backward it
    // ends on restScale, which brings the small picture back.
    scaleAnimation = new QPropertyAnimation(this, "scale", this);
    scaleAnimation->setDuration(200);
    scaleAnimation->setStartValue(restScale);
    scaleAnimation->setEndValue(1.0);

    const QString path = QStringLiteral(":/images/") + pix_name;
    if (!pix.load(path))
        qCritical() << "MenuItem::init unable to load pixmap:" << path;
    const QString pathSmall = QStringLiteral(":/images/") + pix_name_small;
    if (!pixSmall.load(pathSmall))
        qCritical() << "MenuItem::init unable to load pixmap small:" << pathSmall;
    // Must precede the size calculation below, which divides by this ratio: 120 pixels at ratio 2
    // count as 60.
    pix.setDevicePixelRatio(qMax(1, Singleton::getInstance()->pixelRatio));

    pixItem = new QGraphicsPixmapItem(bckItem);
    pixItem->setAcceptHoverEvents(true);
    pixItem->setTransformationMode(Qt::SmoothTransformation);

    // The caption is kept even without a picture so the entry stays usable.
    textItem = new QGraphicsTextItem(pixItem);
    // Escaped, so a caption containing < or & is shown as typed and not read as markup.
    textItem->setHtml(QStringLiteral("<center>%1</center>").arg(text.toHtmlEscaped()));
    textItem->setDefaultTextColor(Qt::white);
    const QSizeF pixSize = pix.isNull() ? QSizeF(width, 0) : pix.size() / pix.devicePixelRatioF();
    // As wide as the entry, not the picture: longer captions stay on one line.
    textItem->setTextWidth(qMax<qreal>(pixSize.width(), width - 10));
    textItem->setFont(QFont(Singleton::getInstance()->fontName, 12));
    // Keeps the letters at one size while the picture they hang on grows.
    textItem->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    bckItem->setRect(QRectF(0, 0, width, pixSize.height() + textItem->boundingRect().height() + 10));
    // Does the first layout, so it needs the picture, the caption and the background in place.
    setScale(restScale);
}

void MenuItem::setText(const QString &text)
{
    caption = text;
    if (textItem)
        textItem->setHtml(QStringLiteral("<center>%1</center>").arg(text.toHtmlEscaped()));
}

void MenuItem::setId(int tab, int floor)
{
    tab_id = tab;
    f_id = floor;
}

int MenuItem::getTabId()
{
    return tab_id;
}

int MenuItem::getFId()
{
    return f_id;
}

// At rest the small picture is shown unscaled; at other scales, or when the small one failed to
// load, the full picture is used.
void MenuItem::setScale(double s)
{
    if (!pixItem)
        return;
    // Compared loosely because the animation delivers computed values that may miss 0.8 by a
    // rounding error.
    const bool rest = qFuzzyCompare(s, restScale);
    const QPixmap &shown = rest && !pixSmall.isNull() ? pixSmall : pix;
    pixItem->setPixmap(shown);
    const double factor = rest ? 1.0 : s;
    pixItem->setScale(factor);
    const QSizeF size = shown.size() / qMax(1.0, shown.devicePixelRatioF()) * factor;
    // Centres the picture: in an entry 100 wide, a picture 54 wide starts at 50 - 27 = 23.
    pixItem->setPos(width / 2 - int(size.width()) / 2, 5);
    // Positions are multiplied by the picture's scale, hence the division by factor. For a picture
    // 54 wide, a caption 90 wide and factor 0.9, x is -18 / 0.9 = -20, which lands 18 left of the
    // picture's edge.
    if (textItem) {
        const qreal tw = textItem->boundingRect().width();
        // The caption ignores its parent's scale; place it in item terms.
        const qreal x = (size.width() - tw) / 2 / factor + (rest ? 2 : 0);
        textItem->setPos(x, size.height() / factor);
    }
    scale = s;
    if (rest)
        qDebug() << "MenuItem::setScale scale:0.8 x:" << pixItem->x();
    else
        qDebug() << "MenuItem::setScale scale:" << s;
}

double MenuItem::getScale()
{
    return scale;
}

void MenuItem::setSelected(bool sel)
{
    qDebug() << "MenuItem::setSelected item_id:" << item_id << sel;
    selected = sel;
    if (bckItem)
        bckItem->setSelected(sel);
}

// Starting an animation that is already running has no effect, so a pointer that leaves or returns
// halfway only turns the direction round and the picture continues from its present size.
void MenuItem::hoverIn()
{
    if (!scaleAnimation)
        return;
    scaleAnimation->setDirection(QAbstractAnimation::Forward);
    scaleAnimation->start();
}

void MenuItem::hoverOut()
{
    if (!scaleAnimation)
        return;
    scaleAnimation->setDirection(QAbstractAnimation::Backward);
    scaleAnimation->start();
}
