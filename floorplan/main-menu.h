#pragma once

#include <QDomNode>
#include <QMap>
#include <QObject>
#include <QPointer>

class MenuItem;
class QGraphicsRectItem;

// The side menu: entries from the controller's "menu" module plus a fixed
// exit entry, one entry selected, scrolled by vertical drags.
class MainMenu : public QObject
{
    Q_OBJECT

public:
    MainMenu(QObject *parent, int width, int height);
    ~MainMenu() override;

    QGraphicsRectItem *rootItem() const { return root; }
    // Entries in screen order (top to bottom), the exit entry last.
    QList<MenuItem *> entries() const;
    MenuItem *item(int item_id) const { return items.value(item_id); }
    // The scroll position mark at the right edge; shown only while the
    // entries are taller than the view.
    QGraphicsRectItem *scrollMark() const { return mark; }

public slots:
    void createMenu(QDomNode node);
    void createExitButton();
    void resizeMenu(int width, int height);
    void setEnabled(bool enabled);
    void selectItem(int tab_id, int f_id);
    bool itemExists(int tab_id, int f_id);
    int findItemId(int tab_id, int f_id);
    void itemClicked(int item_id);
    void markSelectedItem(int item_id);
    void hoverOutExitItem();
    void bckButtonYCord(int y);
    bool isMenuOpened();
    void showMenu();
    void hideMenu();

signals:
    void itemSelected(int item_id, int f_id);
    void menuPressed();
    void menuReleased();

private:
    MenuItem *newEntry(int item_id);
    void placeEntry(MenuItem *entry);
    void scrollTo(qreal y);
    void showEntry(const MenuItem *entry);

    QGraphicsRectItem *root;
    QPointer<QObject> rootGuard;
    QGraphicsRectItem *mark = nullptr;
    int width;
    int height;
    // itemSpacing first: nextItemY starts from it.
    int itemSpacing = 0;
    int nextItemY = itemSpacing + 10;
    int selectedItemId = 0;
    int exitItemId = 100;
    MenuItem *exitItem = nullptr;
    QMap<int, MenuItem *> items;
    QList<MenuItem *> ordered;
};
