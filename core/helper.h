#pragma once

#include <QHash>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class QDate;
class QDomDocument;
class QTime;
class QFont;
class QTransform;
class QGraphicsItem;
class QGraphicsProxyWidget;
class QGraphicsTextItem;
class QListWidget;
class QPixmap;
class QPushButton;
class QRectF;

namespace Ui {
class MainWindow;
}

// Static services shared by every part of the program. Derives from QWidget
// only so that its texts translate in the context "Helper"; never instantiated.
class Helper : public QWidget
{
    Q_OBJECT

public:
    Helper() = delete;

    // Request envelope: <root><module name="module"/></root>. Requests are
    // built on it by Request (core/request.h), which appends the command.
    static QDomDocument createModuleDoc(const QString &rootName, const QString &moduleName);

    // Pass phrase of the client's TLS private keys (setting sslKeyPass).
    static QString getP();

    static QString capitalize(const QString &text);

    // Largest point size (at least 1) at which the text item stays lower than
    // percent % of the host's height. The text item keeps the last size tried.
    static int fitFontToItem(QGraphicsItem *host, QGraphicsTextItem *textItem, QFont *font, int percent);
    static int fitFontToItem(QGraphicsItem *host, QGraphicsTextItem *textItem, const QFont &font, int percent);
    // The font at the largest point size (at least 1) whose line height and
    // width of the text stay below factor times the rectangle's.
    static QFont fitFontToRect(QFont *font, const QRectF &rect, const QString &text, double factor);
    static QFont fitFontToRect(const QFont &font, const QRectF &rect, const QString &text, double factor);
    static int fontHeight(const QFont &font);
    // The lowest line, in screen pixels, of a text a user still reads on a
    // small panel, where the floor picture is shrunk to the screen.
    static constexpr qreal minReadableTextPx = 12;
    // How many times its own size a thing drawn through t shows.
    static qreal shownScale(const QTransform &t);
    // font, or a larger copy whose line is at least minReadableTextPx high
    // where it shows shownScale times its size.
    static QFont readableFont(const QFont &font, qreal shownScale);

    // Buttons shown inside scene popups, and their proxy items. Both have no parent.
    static QPushButton *createPushButton(const QString &text, int maxWidth, int maxHeight);
    static QGraphicsProxyWidget *createProxyWidget(QWidget *widget, bool ignoreParentOpacity);

    // Switches a boolean dynamic property and re-polishes the widget so that
    // style-sheet selectors on it apply at once.
    static void setStyleProperty(QWidget *widget, const QString &property, bool value);

    // List rows carry their id at Qt::UserRole (and a second id at Qt::UserRole + 1).
    static void removeListItem(QListWidget *list, int id);
    static void removeListItem(QListWidget *list, int id, int secondId);
    static void setListItemText(QListWidget *list, int id, const QString &text, bool setIcon, bool ok);
    static void selectListItem(QListWidget *list, int id);

    // Information popup; type 0 success, 1 error, 2 information. It takes no
    // keys nor taps from the window under it (InfoPage).
    static void showInfoPage(const QString &message, Ui::MainWindow *form, int type);
    static void showInfoPage(const QString &message, QWidget *anchor, int type, int xOffset);

    static QString cutText(const QString &text, int position, const QString &separator);
    // QTime::fromString / QDate::fromString for the controller's fixed-width
    // formats ("HH:mm:ss", "hh:mm", "yyyy-MM-dd"), read directly: Qt's parser
    // costs tens of microseconds a call, times thousands of segments and
    // history points in a transfer. Other formats, and texts that do not fit
    // the format, go to Qt's parser, so the result is always Qt's.
    static QTime timeFromText(const QString &text, const QString &format);
    static QDate dateFromText(const QString &text, const QString &format);
    // Day numbers 1 (Monday) .. 7 (Sunday) as capitalised long day names.
    static QString daysToString(const QList<int> &days);
    static QString getCounterUnit(int counterType);

    // Pixmap dictionary: pictures of the destination in use, loaded once per key.
    static void pixToDict(const QString &fileName, const QString &key);
    static bool dictToPix(const QString &key, QPixmap *pixmap);
    static void loadStandardPixmaps();
    // Forgets every registered picture (another destination's pictures follow).
    static void clearPixmapDict();
    // Key of an icon picture: type-eid-state_scalex_scaley, the type an
    // IconTypes value (core/icon-types.h).
    static QString iconKey(int iconType, int eid, int state, int scaleX, int scaleY);

    // Home icons by destination number.
    static void loadHomeIcon();
    static void getHomeIcon(int destNumber, QPixmap *pixmap);
    static int getDestinationNumber(int destKey);

    // Popup placement next to a possibly rotated icon, in scene coordinates.
    static QPoint calcItemCenterScreenPosition(QGraphicsItem *item);
    // Size of the room and meter information popups for the view as it is now:
    // the whole view on a phone, four fifths of its width and half its
    // height elsewhere, but at least 600 x 320 (within the view).
    static QSize infoPopupSize();
    static QPoint calcDimmerRgbGraphicPosition(QGraphicsItem *item, int width, int height, int frameWidth,
                                               int frameHeight);

private:
    static void releaseAtExit();

    static QHash<QString, QPixmap> pixmapDict;
    static QHash<int, QPixmap> homeIcons;
};
