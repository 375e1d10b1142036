/*
 * Gathers the helpers that the user interface shares: fitting fonts, finding list items by id,
 * parsing times and dates, caching pictures and placing popups. Pictures pass through two steps:
 * pixToDict() notes a file under a key, and dictToPix() decodes it at the first lookup and keeps
 * the result. Home icons have a cache of their own, which loadHomeIcon() must fill before
 * getHomeIcon() can deliver. Directories, screen sizes, the pixel ratio and the destinations come
 * from the Singleton, so it has to be set up before the functions that read it.
 */
#include "core/helper.h"

#include "core/actor-list-model.h"
#include "core/input-bounds.h"

#include "core/message-handler.h"
#include "core/singleton.h"
#include "ui_main-window.h"
#include "widgets/info-page.h"
#include "widgets/popup-support.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGraphicsProxyWidget>
#include <QGraphicsTextItem>
#include <QIcon>
#include <QImageReader>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPixmap>
#include <QPushButton>
#include <QStringBuilder>
#include <QStyle>
#include <QTime>
#include <QTransform>
#include <QtMath>

#include <cmath>

// Holds decoded pictures. A key moves here from pendingPictures at its first successful lookup, so
// it stands in one of the two at most.
QHash<QString, QPixmap> Helper::pixmapDict;
// Keyed by the destination's number, which is not the key it has in destMap.
QHash<int, QPixmap> Helper::homeIcons;

namespace {

// Pictures registered but not asked for yet, by key: the file is decoded at
// the first lookup, so the states and icons nobody shows cost no memory.
QHash<QString, QString> pendingPictures;

// Result of readFixedWidth(). Fields the format does not name stay zero, and the two flags tell
// which kinds it names, so that a caller can refuse a mix of time and date. The flags may be set
// even when the reading fails, so they count only after a true result.
struct ClockFields
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    bool hasTime = false;
    bool hasDate = false;
};

// Reads a text laid out exactly as a format of two-digit hours, minutes,
// seconds, months and days, four-digit years and literal separators; false
// for any other field (AP, milliseconds, names, quotes) or a text that does
// not fit, which the caller hands to Qt's parser.
bool readFixedWidth(const QString &text, const QString &format, ClockFields *fields)
{
    const int n = format.size();
    // Each format character stands for exactly one text character, which lets one index walk both
    // strings.
    if (text.size() != n)
        return false;
    int i = 0;
    while (i < n) {
        const QChar c = format.at(i);
        int *slot = nullptr;
        int width = 2;
        switch (c.unicode()) {
        case 'H':
        case 'h':
            slot = &fields->hour;
            fields->hasTime = true;
            break;
        case 'm':
            slot = &fields->minute;
            fields->hasTime = true;
            break;
        case 's':
            slot = &fields->second;
            fields->hasTime = true;
            break;
        case 'y':
            slot = &fields->year;
            width = 4;
            fields->hasDate = true;
            break;
        case 'M':
            slot = &fields->month;
            fields->hasDate = true;
            break;
        case 'd':
            slot = &fields->day;
            fields->hasDate = true;
            break;
        default:
            // A letter that reaches this point is a field this reader does not know, and a quote
            // starts literal text. Both are left to Qt's parser, even where the text has the same
            // character.
            if (c.isLetter() || c == QLatin1Char('\'') || text.at(i) != c)
                return false;
            ++i;
            continue;
        }
        // The run of equal letters must be exactly as long as the field. "HHH" fails here because
        // a third H follows; "H:mm" fails in the digit loop, where the colon stands in place of
        // the second H.
        if (i + width > n || (i + width < n && format.at(i + width) == c))
            return false;
        int value = 0;
        for (int k = 0; k < width; ++k) {
            const ushort digit = text.at(i + k).unicode();
            // Compares with '0' to '9' directly, so digits of other scripts do not pass and the
            // subtraction below stays within 0 to 9.
            if (format.at(i + k) != c || digit < '0' || digit > '9')
                return false;
            value = value * 10 + (digit - '0');
        }
        *slot = value;
        i += width;
    }
    return true;
}

// Upper bound of the font-fitting loops: no text on a touch screen is larger,
// and a host that never stops the loop (zero-height text) cannot hang it.
constexpr int maxFittedPointSize = 500;

} // namespace

// Builds <rootName><module name="moduleName"/></rootName>. QDomDocument is a shared handle, so
// returning it by value does not copy the tree.
QDomDocument Helper::createModuleDoc(const QString &rootName, const QString &moduleName)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(rootName);
    doc.appendChild(root);
    QDomElement module = doc.createElement(QStringLiteral("module"));
    module.setAttribute(QStringLiteral("name"), moduleName);
    root.appendChild(module);
    return doc;
}

QString Helper::getP()
{
    return Singleton::getInstance()->sslKeyPass;
}

QString Helper::capitalize(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Lowers the rest as well: "mONDAY" becomes "Monday".
    return text.left(1).toUpper() + text.mid(1).toLower();
}

// Grows the font a point at a time until the text item is as high as the given percentage of the
// host, and returns the size one step below the last one tried. With a share of 40 and heights of
// 39 at size 24 and 41 at size 25, it stops at 25 and returns 24. The font and the text item are
// left at 25, so a caller that wants the fitted size must set the returned one.
int Helper::fitFontToItem(QGraphicsItem *host, QGraphicsTextItem *textItem, QFont *font, int percent)
{
    if (!host || !textItem || !font)
        return 1;
    const qreal share = host->boundingRect().height() * percent / 100.0;
    int size = 1;
    font->setPointSize(size);
    textItem->setFont(*font);
    while (share > textItem->boundingRect().height() && size < maxFittedPointSize) {
        ++size;
        font->setPointSize(size);
        textItem->setFont(*font);
    }
    return qMax(1, size - 1);
}

int Helper::fitFontToItem(QGraphicsItem *host, QGraphicsTextItem *textItem, const QFont &font, int percent)
{
    // Works on a copy, so the caller's font keeps its size; the text item still changes.
    QFont copy(font);
    return fitFontToItem(host, textItem, &copy, percent);
}

// Finds the largest size whose line height and text width both stay below the rectangle's, scaled
// by factor. Unlike fitFontToItem(), it sets the font back to the fitting size before returning.
// An empty rectangle gives size 1, as the loop never starts. The text is measured as a single
// line.
QFont Helper::fitFontToRect(QFont *font, const QRectF &rect, const QString &text, double factor)
{
    if (!font)
        return QFont();
    const qreal maxHeight = rect.height() * factor;
    const qreal maxWidth = rect.width() * factor;
    int size = 1;
    font->setPointSize(size);
    QFontMetrics metrics(*font);
    while (maxHeight > metrics.height() && maxWidth > metrics.horizontalAdvance(text) && size < maxFittedPointSize) {
        ++size;
        font->setPointSize(size);
        metrics = QFontMetrics(*font);
    }
    font->setPointSize(qMax(1, size - 1));
    return *font;
}

QFont Helper::fitFontToRect(const QFont &font, const QRectF &rect, const QString &text, double factor)
{
    QFont copy(font);
    return fitFontToRect(&copy, rect, text, factor);
}

int Helper::fontHeight(const QFont &font)
{
    return QFontMetrics(font).height();
}

// Length of the vertical unit vector after the transform, which is the vertical scale whatever the
// rotation. Scaled by 0.5 and turned by 90 degrees, m22 is 0 and m21 is -0.5, so the result is
// still 0.5.
qreal Helper::shownScale(const QTransform &t)
{
    return std::hypot(t.m21(), t.m22());
}

QFont Helper::readableFont(const QFont &font, qreal shownScale)
{
    const qreal shown = QFontMetricsF(font).height() * shownScale;
    // A scale of zero would divide by zero below, so such a font comes back unchanged, like one
    // that is already large enough.
    if (shown <= 0 || shown >= minReadableTextPx)
        return font;
    QFont larger(font);
    // A font set in pixels reports a point size of -1 and has to be enlarged in pixels. Pixel
    // sizes are whole numbers, hence the rounding up: rounding down could end below the minimum.
    // For a minimum of 15, a 12 point font shown 10 pixels high becomes 18 points.
    if (font.pointSizeF() > 0)
        larger.setPointSizeF(font.pointSizeF() * minReadableTextPx / shown);
    else
        larger.setPixelSize(qCeil(font.pixelSize() * minReadableTextPx / shown));
    return larger;
}

QPushButton *Helper::createPushButton(const QString &text, int maxWidth, int maxHeight)
{
    // Created without a parent: the caller has to place it in a layout, a parent or a proxy that
    // takes it over.
    auto *button = new QPushButton(text);
    button->setAttribute(Qt::WA_NoSystemBackground);
    button->setMaximumSize(maxWidth, maxHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QGraphicsProxyWidget *Helper::createProxyWidget(QWidget *widget, bool ignoreParentOpacity)
{
    // The style sheet can give the widget a minimum size above the maximum
    // its caller chose (a button's minimum height on a small screen); the
    // widget then paints at its minimum size, so the proxy must have that
    // size too, or it cuts the widget off, and callers place it by it.
    widget->ensurePolished();
    // For example, a maximum of 80x30 with a minimum of 0x44 becomes 80x44. The minimum is known
    // only after the polish above, so the order matters.
    widget->setMaximumSize(widget->maximumSize().expandedTo(widget->minimumSize()));
    auto *proxy = new QGraphicsProxyWidget;
    // The widget must have no parent of its own here. From now on the two live together: deleting
    // the proxy deletes the widget.
    proxy->setWidget(widget);
    proxy->setFlag(QGraphicsItem::ItemIgnoresParentOpacity, ignoreParentOpacity);
    proxy->setFocusPolicy(Qt::NoFocus);
    return proxy;
}

void Helper::setStyleProperty(QWidget *widget, const QString &property, bool value)
{
    if (!widget)
        return;
    const QByteArray name = property.toLocal8Bit();
    // Polishing again restyles, relays out and redraws the widget: only for a change.
    if (widget->property(name.constData()) == QVariant(value))
        return;
    widget->setProperty(name.constData(), value);
    // A widget not polished yet takes the property with its first polish:
    // polishing it here for that would cost start-up for pages not shown.
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    // Selectors on a property are not evaluated again when it changes; taking the style off and
    // putting it on again makes the new value show.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void Helper::removeListItem(QListWidget *list, int id)
{
    if (!list)
        return;
    // Deleting waits until the scan is over, so the row numbers stay valid during it. If several
    // items carry the id, the last one goes.
    QListWidgetItem *found = nullptr;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        if (item->data(ActorListModel::IdRole).toInt() == id)
            found = item;
    }
    if (found) {
        list->removeItemWidget(found);
        // Deleting the item also takes its row out of the list.
        delete found;
    }
}

void Helper::removeListItem(QListWidget *list, int id, int secondId)
{
    if (!list)
        return;
    QListWidgetItem *found = nullptr;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        // Both ids must match, so items that share the first id but belong to another actor stay.
        if (item->data(ActorListModel::IdRole).toInt() == id && item->data(ActorListModel::ActorIdRole).toInt() == secondId)
            found = item;
    }
    if (found) {
        list->removeItemWidget(found);
        delete found;
    }
}

void Helper::setListItemText(QListWidget *list, int id, const QString &text, bool setIcon, bool ok)
{
    if (!list)
        return;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        if (item->data(ActorListModel::IdRole).toInt() != id)
            continue;
        item->setText(text);
        if (setIcon)
            item->setIcon(QIcon(ok ? QStringLiteral(":/images/icon-ok.png") : QStringLiteral(":/images/icon-error.png")));
        // Stops at the first match, whereas removeListItem() acts on the last.
        return;
    }
}

// Selects the items with this id and scrolls to the last of them, without clearing a selection
// first. The list's signals are blocked meanwhile, so slots connected to them do not take this for
// the user's choice.
void Helper::selectListItem(QListWidget *list, int id)
{
    if (!list)
        return;
    const bool wasBlocked = list->blockSignals(true);
    QListWidgetItem *last = nullptr;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        if (item->data(ActorListModel::IdRole).toInt() == id) {
            item->setSelected(true);
            last = item;
        }
    }
    if (last)
        list->scrollToItem(last, QAbstractItemView::EnsureVisible);
    // Puts back the former state instead of false, so a caller that had blocked the signals itself
    // keeps them blocked.
    list->blockSignals(wasBlocked);
}

void Helper::showInfoPage(const QString &message, Ui::MainWindow *form, int type)
{
    if (!form)
        return;
    showInfoPage(message, form->stackedWidget, type, form->menuGraphicsView->viewport()->width());
}

void Helper::showInfoPage(const QString &message, QWidget *anchor, int type, int xOffset)
{
    // The anchor must exist, since its size is read at once. An anchor of 1200x900 leads to a
    // popup size of 600x300.
    const QSize size = anchor->size();
    InfoPage::say(message, type, anchor, Popup::centredOn(size, xOffset, size.width() / 2, size.height() / 3));
}

QTime Helper::timeFromText(const QString &text, const QString &format)
{
    ClockFields fields;
    // Fields missing from the format are zero, so "07:30" with "hh:mm" is 7:30:00. "25:00" also
    // fits the layout but gives an invalid QTime, so callers check isValid() as with Qt's parser.
    if (readFixedWidth(text, format, &fields) && !fields.hasDate)
        return QTime(fields.hour, fields.minute, fields.second);
    return QTime::fromString(text, format);
}

QDate Helper::dateFromText(const QString &text, const QString &format)
{
    ClockFields fields;
    // The counts demand year, month and day exactly once each. With "MM-dd" the year would stay 0
    // here, while Qt's parser fills in a default year, so such formats go to it.
    if (readFixedWidth(text, format, &fields) && !fields.hasTime && format.count(QLatin1Char('y')) == 4
        && format.count(QLatin1Char('M')) == 2 && format.count(QLatin1Char('d')) == 2)
        return QDate(fields.year, fields.month, fields.day);
    return QDate::fromString(text, format);
}

QString Helper::cutText(const QString &text, int position, const QString &separator)
{
    // Cuts at the first separator at or after position, so that a word is not split. "alpha beta
    // gamma" with position 7 and a space as separator gives "alpha beta ...". With no separator
    // from there on, the text stays whole.
    const int at = text.indexOf(separator, qMax(0, position));
    if (at < 0)
        return text;
    return text.left(at) + QStringLiteral(" ...");
}

QString Helper::daysToString(const QList<int> &days)
{
    if (days.size() == 7)
        return tr("Każdego dnia");
    const QLocale &locale = Singleton::getInstance()->locale;
    QStringList names;
    for (int day : days) {
        // QLocale counts days from 1 for Monday to 7 for Sunday; numbers outside that range are
        // left out. In an English locale, 1 and 3 give "Monday, Wednesday".
        if (day >= 1 && day <= 7)
            names << capitalize(locale.dayName(day, QLocale::LongFormat));
    }
    return names.join(QStringLiteral(", "));
}

QString Helper::getCounterUnit(int counterType)
{
    switch (counterType) {
    case 1:
        return QStringLiteral("l.");
    case 2:
        // Gas and water meters count in cubic metres.
        return QStringLiteral("m³");
    case 3:
    case 4:
        return QStringLiteral("KWh");
    default:
        return QString();
    }
}

void Helper::pixToDict(const QString &fileName, const QString &key)
{
    qCDebug(lcDefault) << "Helper::pixToDict file_name:" << fileName << "key:" << key;
    // The first registration of a key wins. To put another file under it, the dictionary has to be
    // cleared first.
    if (pixmapDict.contains(key) || pendingPictures.contains(key)) {
        qCDebug(lcDefault) << "Helper::pixToDict key:" << key << "already exists";
        return;
    }
    // The full path is fixed now: a later change of destGeneratedDir does not reach pictures
    // already registered.
    const QString path = Singleton::getInstance()->destGeneratedDir + fileName;
    if (!QFileInfo(path).isFile()) {
        qWarning() << "Helper::pixToDict unable to load pixmap:" << path;
        return;
    }
    releaseAtExit();
    pendingPictures.insert(key, path);
}

bool Helper::dictToPix(const QString &key, QPixmap *pixmap)
{
    auto it = pixmapDict.constFind(key);
    if (it == pixmapDict.constEnd()) {
        // take() removes the key before decoding, so a file that cannot be read is tried once and
        // not at each repaint. Later lookups fail until pixToDict() registers the key again.
        const QString path = pendingPictures.take(key);
        QPixmap loaded;
        if (!path.isEmpty()) {
            // An icon is small: a picture whose header asks for more is not decoded.
            QImageReader reader(path);
            if (InputBounds::pictureFits(reader.size(), InputBounds::maxIconSide, "Helper::dictToPix " + path))
                loaded = QPixmap::fromImageReader(&reader);
            if (loaded.isNull())
                qWarning() << "Helper::dictToPix unable to load pixmap:" << path;
        }
        if (loaded.isNull()) {
            qWarning() << "Helper::dictToPix there is no key:" << key;
            return false;
        }
        // Set before the picture is stored, so that each copy handed out carries it. At a ratio of
        // 2, a picture 96 pixels wide is drawn 48 units wide.
        loaded.setDevicePixelRatio(Singleton::getInstance()->pixelRatio);
        it = pixmapDict.insert(key, loaded);
    }
    // Without a target the call still decodes the picture and tells whether the key can be used.
    if (pixmap)
        *pixmap = it.value();
    return true;
}

void Helper::loadStandardPixmaps()
{
    static const char *const keys[] = {
        "watering_plan_item",     "dimmer_switch",          "program_button_on",      "program_button_off",
        "home-icon",              "button-1-state-0-left",  "button-1-state-1-left",  "button-1-state-2-left",
        "button-1-state-3-left",  "button-1-state-0-right", "button-1-state-1-right", "button-1-state-2-right",
        "button-1-state-3-right", "button-2-state-0-left",  "button-2-state-1-left",  "button-2-state-2-left",
        "button-2-state-3-left",  "button-2-state-0-right", "button-2-state-1-right", "button-2-state-2-right",
        "button-2-state-3-right",
    };
    // The key is the file name without its extension. A missing file is logged and skipped, and
    // the others are still registered.
    for (const char *key : keys) {
        const QString name = QString::fromLatin1(key);
        pixToDict(name + QStringLiteral(".png"), name);
    }
}

void Helper::releaseAtExit()
{
    // Pixmaps must go before the application object does.
    static bool registered = false;
    // The routine clears whatever the containers hold at exit, so registering it once is enough,
    // even after they are emptied and filled again.
    if (registered)
        return;
    registered = true;
    qAddPostRoutine([] {
        pixmapDict.clear();
        pendingPictures.clear();
        homeIcons.clear();
    });
}

void Helper::clearPixmapDict()
{
    // Pending entries go too, so each key must be registered again before its next lookup. Home
    // icons are not affected.
    pixmapDict.clear();
    pendingPictures.clear();
}

// Type 3, id 12, state 1 and scales 2 and 2 give "3-12-1_2_2". The separators keep id 1 with state
// 12 apart from id 11 with state 2.
QString Helper::iconKey(int iconType, int eid, int state, int scaleX, int scaleY)
{
    // Built in one pass: thousands of icons ask for their keys at each transfer.
    return QString::number(iconType) % QLatin1Char('-') % QString::number(eid) % QLatin1Char('-')
        % QString::number(state) % QLatin1Char('_') % QString::number(scaleX) % QLatin1Char('_')
        % QString::number(scaleY);
}

void Helper::loadHomeIcon()
{
    // Starts from empty, so icons of destinations that are gone do not stay. A destination whose
    // picture fails to load has no entry.
    homeIcons.clear();
    const Singleton *s = Singleton::getInstance();
    for (const DestinationDataStruct *dest : s->destMap) {
        const QString number = QString::number(dest->number);
        // The client's own icon comes first, the general one is the fallback. Passing both
        // arguments in one arg() call keeps a percent sign in the directory from being taken for a
        // placeholder.
        QString path = QStringLiteral("%1%2/client-home-icon.png").arg(s->generatedDir, number);
        if (!QFile::exists(path))
            path = QStringLiteral("%1%2/home-icon.png").arg(s->generatedDir, number);
        QPixmap pixmap;
        if (!pixmap.load(path)) {
            qCritical() << "Helper::loadHomeIcon unable to load file:" << path;
            continue;
        }
        pixmap.setDevicePixelRatio(s->pixelRatio);
        releaseAtExit();
        homeIcons.insert(dest->number, pixmap);
    }
}

void Helper::getHomeIcon(int destNumber, QPixmap *pixmap)
{
    bool configured = false;
    for (const DestinationDataStruct *dest : Singleton::getInstance()->destMap) {
        if (dest->number == destNumber) {
            configured = true;
            break;
        }
    }
    if (!configured) {
        qCritical() << "Helper::getHomeIcon there is no dest_id:" << destNumber;
        return;
    }
    // A configured destination without a loaded icon yields a null pixmap. For an unknown number
    // the function has already returned, with the target unchanged.
    if (pixmap)
        *pixmap = homeIcons.value(destNumber);
}

int Helper::getDestinationNumber(int destKey)
{
    const DestinationDataStruct *dest = Singleton::getInstance()->destMap.value(destKey);
    // value() returns a null pointer for an unknown key and does not add it to the map; number 1
    // then stands in.
    return dest ? dest->number : 1;
}

// Returns the item's centre in scene coordinates, worked out from its origin, its size and its own
// rotation; this holds for a bounding rectangle that starts at the origin. The four angle ranges
// differ in the log text alone. An angle beyond 360 degrees either way gives the origin instead.
QPoint Helper::calcItemCenterScreenPosition(QGraphicsItem *item)
{
    if (!item)
        return QPoint();
    const int angle = static_cast<int>(item->rotation());
    const QRectF bounds = item->boundingRect();
    const int width = static_cast<int>(bounds.width());
    const int height = static_cast<int>(bounds.height());
    const QPoint base = item->mapToScene(QPointF(0, 0)).toPoint();
    qCDebug(lcDefault) << "Helper::calcItemCenterScreenPosition x:" << base.x() << "y:" << base.y();

    if ((angle >= 0 && angle <= 90) || (angle >= -360 && angle <= -270)) {
        qCDebug(lcDefault) << "Helper::calcItemCenterScreenPosition case 1 angle:" << angle;
    } else if ((angle > 90 && angle <= 180) || (angle > -270 && angle <= -180)) {
        qCDebug(lcDefault) << "Helper::calcItemCenterScreenPosition case 2 angle:" << angle;
    } else if ((angle > 180 && angle <= 270) || (angle > -180 && angle <= -90)) {
        qCDebug(lcDefault) << "Helper::calcItemCenterScreenPosition case 3 angle:" << angle;
    } else if ((angle > 270 && angle <= 360) || (angle > -90 && angle < 0)) {
        qCDebug(lcDefault) << "Helper::calcItemCenterScreenPosition case 4 angle;" << angle;
    } else {
        qWarning() << "Helper::calcItemCenterScreenPosition unknown item angle:" << angle;
        return base;
    }

    // The item turns about its origin, so its centre is half its size turned by the angle.
    const double radians = angle * 3.141592653589793 / 180.0;
    const double sine = std::sin(radians);
    const double cosine = std::cos(radians);
    // An item of 100x40 at (200, 100) turned by 90 degrees gives dx = -20 and dy = 50, so its
    // centre is (180, 150).
    const double dx = width * cosine / 2 - height * sine / 2;
    const double dy = width * sine / 2 + height * cosine / 2;
    return QPoint(static_cast<int>(base.x() + dx), static_cast<int>(base.y() + dy));
}

QSize Helper::infoPopupSize()
{
    const Singleton *s = Singleton::getInstance();
    if (s->cdType == Singleton::cdTypePhone)
        return QSize(s->viewWidth, s->viewHeight);
    // On a small screen the ratio leaves the popup's texts and buttons too
    // small to use: it keeps a minimum size, as far as the view holds it.
    const QSize minimum(600, 320);
    // The limit to the view comes last, so it wins over the minimum. A view of 800x480 gives
    // 640x240, raised to 640x320; a view of 480x272 gives 384x136, raised to 600x320 and then cut
    // to 480x272.
    return QSize(4 * s->viewWidth / 5, s->viewHeight / 2)
        .expandedTo(minimum)
        .boundedTo(QSize(s->viewWidth, s->viewHeight));
}

// Places a popup of width by height next to the item, centred on it horizontally and moved back
// inside the frame where it would stick out. Without an item the result is (0, 0).
QPoint Helper::calcDimmerRgbGraphicPosition(QGraphicsItem *item, int width, int height, int frameWidth,
                                            int frameHeight)
{
    if (!item)
        return QPoint();
    const int itemHeight = static_cast<int>(item->boundingRect().height());
    const QPoint center = calcItemCenterScreenPosition(item);
    int x = center.x() - width / 2;
    int y = center.y();
    qCDebug(lcDefault) << "Helper::calcD width:" << width << "height:" << height << "fwidth:" << frameWidth
                       << "fheight:" << frameHeight << "x:" << x << "y:" << y << "item_height:" << itemHeight
                       << "viewportY:" << Singleton::getInstance()->viewHeight;

    // In a frame 800 wide, a popup 200 wide around x = 750 would start at 650 and end at 850, so
    // it moves to 600. Around x = 30 it would start at -70 and moves to 0.
    if (x < 0)
        x = 0;
    else if (x + width > frameWidth)
        x = frameWidth - width;

    // An item in the lower half gets the popup above it, any other below. With a frame 600 high, a
    // centre at 400, a popup of 200 and an item of 40, y becomes 400 - 220 = 180, so the popup
    // ends at 380, the top edge of an unrotated item.
    if (2 * y > frameHeight) {
        y -= height + itemHeight / 2;
        if (y < 0)
            y = 0;
    } else {
        y += itemHeight / 2;
        if (y + height > frameHeight)
            y = frameHeight - height;
    }
    const QPoint point(x, y);
    qCDebug(lcDefault) << "Helper::calcDimmerRgbGraphicPosition point:" << point;
    return point;
}
