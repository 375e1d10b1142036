#include "floorplan/main-menu.h"

#include "floorplan/bck-menu-item.h"
#include "floorplan/menu-item.h"

#include <QDebug>
#include <QDomElement>
#include <QGraphicsRectItem>
#include <QPen>
#include <QRegularExpression>

namespace {
const qreal inactiveOpacity = 0.35;

// The root item tells when its scene has deleted it.
class MenuRootItem : public QObject, public QGraphicsRectItem
{
public:
    MenuRootItem(int w, int h)
        : QGraphicsRectItem(0, 0, w, h)
    {
    }
};
}

MainMenu::MainMenu(QObject *parent, int w, int h)
    : QObject(parent)
    , width(w)
    , height(h)
{
    auto *rootItem = new MenuRootItem(w, h);
    root = rootItem;
    rootGuard = rootItem;
    root->setPen(Qt::NoPen);
    mark = new QGraphicsRectItem(root);
    mark->setPen(Qt::NoPen);
    mark->setBrush(QColor(255, 255, 255, 120));
    mark->setZValue(1);
    mark->setAcceptedMouseButtons(Qt::NoButton);
    mark->setVisible(false);
    createExitButton();
}

MainMenu::~MainMenu()
{
    // Entries delete their backgrounds; the root goes with its scene or here.
    qDeleteAll(ordered);
    if (exitItem && !ordered.contains(exitItem))
        delete exitItem;
    if (rootGuard && !root->scene())
        delete root;
}

QList<MenuItem *> MainMenu::entries() const
{
    QList<MenuItem *> list = ordered;
    list.append(exitItem);
    return list;
}

MenuItem *MainMenu::newEntry(int item_id)
{
    auto *entry = new MenuItem(this, width - 15, item_id);
    connect(entry, &MenuItem::itemClicked, this, &MainMenu::itemClicked);
    connect(entry, &MenuItem::itemPressed, this, &MainMenu::menuPressed);
    connect(entry, &MenuItem::itemReleased, this, &MainMenu::menuReleased);
    return entry;
}

void MainMenu::placeEntry(MenuItem *entry)
{
    entry->background()->setPos(width / 2 - (width - 15) / 2, nextItemY);
}

void MainMenu::createExitButton()
{
    exitItem = newEntry(exitItemId);
    exitItem->setId(-1, 0);
    exitItem->init(root, tr("Wyjście"), QStringLiteral("menu_exit.png"), QStringLiteral("menu_exit-small.png"));
    placeEntry(exitItem);
    items.insert(exitItemId, exitItem);
}

void MainMenu::retranslate()
{
    if (exitItem)
        exitItem->setText(tr("Wyjście"));
}

void MainMenu::createMenu(QDomNode node)
{
    // The controller resends the menu on every connection: start afresh.
    qDeleteAll(ordered);
    ordered.clear();
    items.clear();
    items.insert(exitItemId, exitItem);
    nextItemY = itemSpacing + 10;

    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int order_id = e.attribute(QStringLiteral("order_id")).toInt();
        QString icon = e.attribute(QStringLiteral("icon_id"));
        if (!digits.match(icon).hasMatch()) {
            qDebug() << "MainMenu::createMenu bad icon_id:" << icon;
            icon.clear();
        }
        MenuItem *entry = newEntry(order_id);
        entry->setId(e.attribute(QStringLiteral("tab_id")).toInt(), e.attribute(QStringLiteral("f_id")).toInt());
        entry->init(root, e.attribute(QStringLiteral("name")), QStringLiteral("menu%1.png").arg(icon),
                    QStringLiteral("menu%1-small.png").arg(icon));
        MenuItem *old = items.value(order_id);
        if (old && old != exitItem) {
            qDebug() << "MainMenu::createMenu duplicate order_id:" << order_id;
            ordered.removeOne(old);
            delete old;
        }
        items.insert(order_id, entry);
        ordered.append(entry);
        entry->background()->setEnabled(false);
        qDebug() << "MainMenu::createMenu id:" << entry->getTabId();
    }
    // Screen order is document order; a replaced entry leaves no gap.
    for (MenuItem *entry : qAsConst(ordered)) {
        placeEntry(entry);
        nextItemY += int(entry->background()->boundingRect().height()) + itemSpacing;
    }
    placeEntry(exitItem);
    nextItemY += int(exitItem->background()->boundingRect().height()) + itemSpacing;
    root->setRect(0, 0, width, nextItemY);
    scrollTo(0);
    qDebug() << "next_item_y:" << nextItemY;
}

// The view has a new size: the entries keep their place as far as the new
// height allows, and the last entry can still be scrolled into view.
void MainMenu::resizeMenu(int w, int h)
{
    width = w;
    height = h;
    scrollTo(root->y());
}

// Moves the column to y, kept between (view height - column height) and 0,
// and places the scroll mark.
void MainMenu::scrollTo(qreal y)
{
    const qreal contentHeight = root->rect().height();
    const qreal bottom = qMin<qreal>(0, height - contentHeight);
    root->setY(qBound(bottom, y, qreal(0)));
    if (contentHeight <= height || height <= 0) {
        mark->setVisible(false);
        return;
    }
    // The mark's length shows the visible share of the column, its place the
    // scrolled share; it lives in the column, so it is moved against it.
    const qreal scrolled = -root->y();
    const qreal length = qMax<qreal>(24, height * height / contentHeight);
    const qreal top = scrolled + (height - length) * scrolled / (contentHeight - height);
    mark->setRect(width - 5, top, 4, length);
    mark->setVisible(true);
}

// An inactive menu looks it: dimmed, with no entry lit. It keeps the
// selection and lights it again when it takes taps once more.
void MainMenu::setEnabled(bool enabled)
{
    active = enabled;
    for (MenuItem *entry : entries())
        entry->background()->setEnabled(enabled);
    root->setOpacity(enabled ? 1.0 : inactiveOpacity);
    markSelectedItem(enabled ? selectedItemId : 0);
}

void MainMenu::scrollToSelected()
{
    const MenuItem *entry = items.value(selectedItemId);
    if (!entry || !entry->background())
        return;
    const qreal top = entry->background()->y();
    const qreal bottom = top + entry->background()->boundingRect().height();
    const qreal shownTop = -root->y();
    if (top < shownTop)
        scrollTo(-top);
    else if (bottom > shownTop + height)
        scrollTo(height - bottom);
}

void MainMenu::selectItem(int tab_id, int f_id)
{
    const int key = findItemId(tab_id, f_id);
    selectedItemId = key;
    markSelectedItem(active ? key : 0);
    // An entry the program selects (the page or floor changed without a tap
    // on the menu) is scrolled into view: the menu shows which page is up.
    scrollToSelected();
}

bool MainMenu::itemExists(int tab_id, int f_id)
{
    const int key = findItemId(tab_id, f_id);
    return key != 0 && items.contains(key);
}

int MainMenu::findItemId(int tab_id, int f_id)
{
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        if (it.value()->getTabId() == tab_id && it.value()->getFId() == f_id)
            return it.key();
    }
    return 0;
}

void MainMenu::itemClicked(int item_id)
{
    MenuItem *entry = items.value(item_id);
    if (!entry)
        return;
    selectedItemId = item_id;
    markSelectedItem(item_id);
    qDebug() << "MainMenu::itemClicked item_id:" << item_id;
    emit itemSelected(entry->getTabId(), entry->getFId());
}

void MainMenu::markSelectedItem(int item_id)
{
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        it.value()->setSelected(it.key() == item_id);
    if (!items.contains(exitItemId) || items.value(exitItemId) != exitItem)
        exitItem->setSelected(false);
}

void MainMenu::hoverOutExitItem()
{
    exitItem->setSelected(false);
}

void MainMenu::bckButtonYCord(int y)
{
    qDebug() << "MainMenu::bckButtonYCord y:" << y;
    qreal r = root->y();
    const qreal bottom = height - root->rect().height();
    if (y >= 1 && r < 0) {
        if (r + y > 0)
            y = int(-r);
        r += y;
    } else if (y < 0 && r > bottom) {
        if (bottom > r + y)
            y = int(bottom - r);
        r += y;
    }
    scrollTo(r);
}

bool MainMenu::isMenuOpened()
{
    return false;
}

void MainMenu::showMenu()
{
}

void MainMenu::hideMenu()
{
}
