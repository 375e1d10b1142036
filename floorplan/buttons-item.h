/*
 * Joins the three cells of a row under one QObject that is not a graphics item itself; rowItem
 * gives the item that stands in the scene. The cells exist only between init and clear, and no
 * longer than the row they are children of.
 */
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ButtonsPixmapItem;
class ButtonsTextItem;
class QGraphicsItem;
class QGraphicsRectItem;

// One row of the popup button layer: up button, stop cell, down button.
class ButtonsItem : public QObject
{
    Q_OBJECT

public:
    ButtonsItem(QGraphicsItem *parent, QString text, int button_eid, int item_id);
    ~ButtonsItem() override;

    QGraphicsRectItem *rowItem() const { return row; }
    // Null before init, after clear, and once the scene has deleted the row.
    ButtonsTextItem *stopCell() const { return textItem; }
    ButtonsPixmapItem *upButton() const { return upItem; }
    ButtonsPixmapItem *downButton() const { return downItem; }
    QString text() const { return rowText; }

public slots:
    void init();
    void alignItems();
    void setActiveMode(int upShortActive, int upLongActive, int downShortActive, int downLongActive,
                       int stopActive);
    void clear();
    void setText(QString text);

signals:
    void upShortClicked(int item_id);
    void upLongPressed(int item_id);
    void upLongReleased(int item_id);
    void downShortClicked(int item_id);
    void downLongPressed(int item_id);
    void downLongReleased(int item_id);
    void stopClicked(int item_id);
    void layerPressed();
    void layerReleased();

private:
    QGraphicsRectItem *row;
    QPointer<ButtonsTextItem> textItem;
    bool built = false;
    // Plain pointers, unlike textItem: they do not turn null when the scene deletes the row, so
    // check stopCell before using them.
    ButtonsPixmapItem *upItem = nullptr;
    ButtonsPixmapItem *downItem = nullptr;
    // Handed to the three cells; the side buttons send it back with their signals, which tells a
    // receiver the row.
    int item_id;
    int button_eid;
    QString rowText;
    // A side button whose short and long flags are both 0 is shown as inactive and takes no taps
    // or holds.
    int upShortActive = 0;
    int upLongActive = 0;
    int downShortActive = 0;
    int downLongActive = 0;
    int stopActive = 0;
};
