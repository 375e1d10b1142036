#pragma once

#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class ButtonBaseItem;
class QGraphicsItem;
class QGraphicsRectItem;
class QGraphicsTextItem;
class RectItem2;
class SimpleButtonItem;

// The overlay shown while there is no working connection: the home picture
// of the selected profile (the connect button), the list of configured
// destinations and the connection state and error lines.
class DScreen : public QObject
{
    Q_OBJECT

public:
    struct DestRow
    {
        int idx_id = 0;
        int row = 0; // place in the list, from the top
        RectItem2 *item = nullptr;
        QGraphicsTextItem *text = nullptr;
    };

    DScreen(QObject *parent, int width, int height);
    ~DScreen() override;

    QGraphicsItem *rootItem() const;
    const QMap<int, DestRow> &rows() const { return destRows; }
    int currentDest() const { return currentIdx; }
    QGraphicsRectItem *listArea() const { return listItem; }
    QGraphicsRectItem *listContainer() const { return listContainerItem; }
    SimpleButtonItem *homeButton() const { return button; }
    QGraphicsTextItem *stateLine() const { return stateTextItem; }
    QGraphicsTextItem *errorLine() const { return errorTextItem; }
    QString stateText() const;
    QString errorText() const;

    bool shown = false;

public slots:
    void init();
    void setDScreenText(QString msg);
    void setDScreenErrorText(QString msg);
    void resizeDScreen(int width, int height);
    void disableButton(bool disable);
    void bckButtonYCord(int y);
    void releasePicture();
    void buttonClicked();
    void fillInDest();
    void destIdxChanged(int idx_id);
    void addDest(int row, QString name, int idx_id);
    void repositionItems();
    void destPressed(int idx_id);
    void scrollToDest(int idx_id);
    // The rows' texts in the installed language.
    void retranslate();

signals:
    void connectClicked(int idx_id);

private:
    void showHomePicture(int pictureHeight);
    void placeTexts();
    void layout();
    int pictureHeight(int listHeight) const;
    int pairHeight() const;
    QRectF houseSpan(int idx_id) const;
    void keepListInRange();
    static QString rowText(int idx_id, const QString &shown);
    static QPixmap fallbackHomePicture();
    int rowHeight() const;
    int rowGap() const;

    int width;
    int height;
    QPointer<ButtonBaseItem> backgroundItem;
    SimpleButtonItem *button = nullptr;
    QPixmap homePix;
    QGraphicsRectItem *listItem = nullptr;
    QGraphicsRectItem *listContainerItem = nullptr;
    QGraphicsRectItem *textBlock = nullptr;
    QGraphicsTextItem *stateTextItem = nullptr;
    QGraphicsTextItem *errorTextItem = nullptr;
    int textBlockHeight = 0;
    int pictureShownHeight = 0; // what the home button's picture is scaled to, 0 for none
    int rowWidth = 0;
    int rowsHeight = 0; // the height of one row, as laid out
    QMap<int, DestRow> destRows;
    int currentIdx = -1;
    bool disabled = false;
};
