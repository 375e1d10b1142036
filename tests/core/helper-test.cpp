/*
 * Checks the Helper functions shared by the screens: XML request envelopes, text and clock
 * formatting, list rows found by id, style properties, buttons placed in a graphics scene and font
 * fitting. Most tests compare with fixed answers, while the clock texts and font measures are held
 * against Qt's own results. A slot whose name ends in _data supplies the rows for the slot of the
 * same name, which runs once for each row. Two tests replace a value in the shared Singleton and
 * put the saved one back at their end, because later tests see the same instance.
 */
#include "common/test-registry.h"
#include "core/helper.h"
#include "core/singleton.h"

#include <QDate>
#include <QDomDocument>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProxyStyle>
#include <QPen>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTime>

class HelperTest : public QObject
{
    Q_OBJECT

private:
    // The item's constructor appends it to the list, which then owns it. The id sits under
    // Qt::UserRole and the second id one role higher, the places where the lookups by id are
    // expected to find them.
    static QListWidgetItem *addRow(QListWidget *list, const QString &text, int id, int secondId = 0)
    {
        auto *item = new QListWidgetItem(text, list);
        item->setData(Qt::UserRole, id);
        item->setData(Qt::UserRole + 1, secondId);
        return item;
    }

    static QStringList rowTexts(const QListWidget &list)
    {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << list.item(row)->text();
        return texts;
    }

private slots:
    void requestEnvelope_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("module");
        QTest::newRow("server request") << "request"
                                        << "server";
        QTest::newRow("pairing document") << "install"
                                          << "install";
        QTest::newRow("light request") << "request"
                                       << "light";
    }

    // Checks the tree node by node before comparing the text, so an extra attribute or child is
    // reported where it occurs.
    void requestEnvelope()
    {
        QFETCH(QString, root);
        QFETCH(QString, module);
        const QDomDocument doc = Helper::createModuleDoc(root, module);

        QDomDocument expected;
        // The two-argument arg() fills both places of %1 in one pass, so opening and closing tags
        // get the same name.
        QVERIFY(expected.setContent(QStringLiteral("<%1><module name=\"%2\"/></%1>").arg(root, module)));

        const QDomElement rootElement = doc.documentElement();
        QCOMPARE(rootElement.tagName(), root);
        QCOMPARE(rootElement.attributes().count(), 0);
        QCOMPARE(rootElement.childNodes().count(), 1);
        const QDomElement moduleElement = rootElement.firstChildElement();
        QCOMPARE(moduleElement.tagName(), QStringLiteral("module"));
        QCOMPARE(moduleElement.attributes().count(), 1);
        QCOMPARE(moduleElement.attribute(QStringLiteral("name")), module);
        QVERIFY(!moduleElement.hasChildNodes());
        // An indent of -1 writes no line breaks or indentation, which leaves only the content to
        // compare.
        QCOMPARE(doc.toString(-1), expected.toString(-1));
    }

    void commandElementGoesIntoModule()
    {
        QDomDocument doc = Helper::createModuleDoc(QStringLiteral("request"), QStringLiteral("light"));
        QDomElement cmd = doc.createElement(QStringLiteral("circuitClicked"));
        cmd.setAttribute(QStringLiteral("lc_id"), 7);
        // QDom elements are handles to shared nodes, so appending through this temporary changes
        // doc itself. The command has to be created by the same document it is put into.
        doc.documentElement().firstChildElement(QStringLiteral("module")).appendChild(cmd);

        const QDomElement module = doc.documentElement().firstChildElement();
        QCOMPARE(module.childNodes().count(), 1);
        QCOMPARE(module.firstChildElement().tagName(), QStringLiteral("circuitClicked"));
        QCOMPARE(module.firstChildElement().attribute(QStringLiteral("lc_id")), QStringLiteral("7"));
    }

    // getP() answers the phrase the Singleton holds at the moment of the call, so a replaced
    // phrase takes effect without any further step.
    void keyPassPhrase()
    {
        Singleton *s = Singleton::getInstance();
        const QString saved = s->sslKeyPass;
        QCOMPARE(Singleton::builtInKeyPass(), QStringLiteral("q7wx3kRTZ#5Hbn2PLmvoeS%!"));
        QCOMPARE(Singleton::builtInKeyPass().size(), 24);
        s->sslKeyPass = QStringLiteral("another pass");
        QCOMPARE(Helper::getP(), QStringLiteral("another pass"));
        s->sslKeyPass = saved;
    }

    // The first letter becomes upper case and all others lower case, Polish letters included:
    // "śROda" gives "Środa".
    void capitalize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("mixed case") << "pONIEdziałek"
                                    << "Poniedziałek";
        QTest::newRow("polish first letter") << "śROda"
                                             << "Środa";
        QTest::newRow("polish inner letters") << "ŻÓŁW"
                                              << "Żółw";
        QTest::newRow("one letter") << "a"
                                    << "A";
    }

    void capitalize()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Helper::capitalize(text), expected);
    }

    // The search for the separator starts at the position itself. In "abc def ghi" from 5 it finds
    // the blank at 7, so the first eight characters stay and three dots follow; from 3 it finds
    // the blank at 3 at once. When nothing is found the text comes back whole, without dots.
    void cutText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cut at the blank after the position") << "abc def ghi" << 5 << " "
                                                             << "abc def ...";
        QTest::newRow("no blank after the position") << "abc def ghi" << 9 << " "
                                                     << "abc def ghi";
        QTest::newRow("blank exactly at the position") << "abc def ghi" << 3 << " "
                                                       << "abc ...";
        QTest::newRow("separator missing") << "abcdefghi" << 0 << ","
                                           << "abcdefghi";
        // The position may lie beyond the end of the text.
        QTest::newRow("empty text") << "" << 50 << " "
                                    << "";
    }

    void cutText()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(Helper::cutText(text, position, separator), expected);
    }

    // The direct reading of the controller's clock texts answers exactly what
    // Qt's parser answers, for good texts, bad ones and other formats.
    void clockTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        const QStringList times = {QStringLiteral("HH:mm:ss"), QStringLiteral("hh:mm")};
        const QStringList texts = {
            QStringLiteral("00:00:00"), QStringLiteral("07:30:00"), QStringLiteral("23:59:59"), QStringLiteral("24:00:00"),
            QStringLiteral("12:60:00"), QStringLiteral("12:00:60"), QStringLiteral("7:30:00"), QStringLiteral("07:30"),
            QStringLiteral("7:30"),     QStringLiteral("07-30"),    QStringLiteral(" 07:30"),  QStringLiteral("07:3x"),
            QStringLiteral("١٢:٣٠"),    QStringLiteral(""),         QStringLiteral("99:99:99"), QStringLiteral("07:30:00 ")};
        // Every text meets both formats, so "07:30" is a good text in one row and too short in
        // another. The format is part of the row name to keep the rows apart.
        for (const QString &format : times)
            for (const QString &text : texts)
                QTest::newRow(qPrintable(format + QLatin1String(" | ") + text)) << text << format;
        // The 29th of February appears for a leap year and for a common one, and year 0000 is
        // there because QDate has no year 0.
        const QStringList dates = {QStringLiteral("2026-12-14"), QStringLiteral("2024-02-29"), QStringLiteral("2026-02-29"),
                                   QStringLiteral("2026-13-01"), QStringLiteral("2026-00-10"), QStringLiteral("0000-01-01"),
                                   QStringLiteral("26-12-14"),   QStringLiteral("2026-1-14"),  QStringLiteral("2026/12/14"),
                                   QStringLiteral("")};
        for (const QString &text : dates)
            QTest::newRow(qPrintable(QLatin1String("yyyy-MM-dd | ") + text)) << text << QStringLiteral("yyyy-MM-dd");
        // Formats read by Qt alone.
        QTest::newRow("AP") << QStringLiteral("07:30 PM") << QStringLiteral("hh:mm AP");
        // These formats contain more than plain two-digit fields, or leave a field out, so the
        // answer has to come from Qt's parser to agree with it.
        QTest::newRow("milliseconds") << QStringLiteral("07:30:00.250") << QStringLiteral("HH:mm:ss.zzz");
        QTest::newRow("one-digit hour") << QStringLiteral("7:30") << QStringLiteral("h:mm");
        QTest::newRow("quoted") << QStringLiteral("07h30") << QStringLiteral("hh'h'mm");
        QTest::newRow("date without year") << QStringLiteral("12-14") << QStringLiteral("MM-dd");
    }

    // No expected value is stored: Qt's parser gives it during the run. Each row goes through both
    // functions, so a time format is also tried on the date reader and the other way round. Where
    // Qt refuses a text, an invalid value must come back, as two invalid times or dates compare
    // equal.
    void clockTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QCOMPARE(Helper::timeFromText(text, format), QTime::fromString(text, format));
        QCOMPARE(Helper::dateFromText(text, format), QDate::fromString(text, format));
    }

    // Types 3 and 4 share one unit. The numbers tried outside 1 to 4, a negative one among them,
    // answer an empty text instead of failing.
    void counterUnit_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("unit");
        QTest::newRow("none") << 0 << "";
        QTest::newRow("water") << 1 << "l.";
        QTest::newRow("gas") << 2 << "m³";
        QTest::newRow("energy 3") << 3 << "KWh";
        QTest::newRow("energy 4") << 4 << "KWh";
        QTest::newRow("unknown") << 5 << "";
        QTest::newRow("negative") << -1 << "";
    }

    void counterUnit()
    {
        QFETCH(int, type);
        QFETCH(QString, unit);
        QCOMPARE(Helper::getCounterUnit(type), unit);
    }

    // Days count from 1 for Monday to 7 for Sunday. Names keep the order given and are joined by a
    // comma and a blank, so {3, 1} starts with Wednesday.
    void daysToString_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<QString>("expected");
        QTest::newRow("polish, given order") << "pl" << QList<int>{3, 1} << "Środa, Poniedziałek";
        QTest::newRow("english") << "en" << QList<int>{3, 1} << "Wednesday, Monday";
        QTest::newRow("sunday") << "pl" << QList<int>{7} << "Niedziela";
        QTest::newRow("every day") << "pl" << QList<int>{1, 2, 3, 4, 5, 6, 7} << "Każdego dnia";
        // The number of entries decides, not the different days among them: seven times Monday
        // still reads as every day.
        QTest::newRow("seven repeated entries") << "pl" << QList<int>{1, 1, 1, 1, 1, 1, 1} << "Każdego dnia";
        QTest::newRow("empty") << "pl" << QList<int>{} << "";
        QTest::newRow("numbers outside the week are skipped") << "en" << QList<int>{0, 2, 8} << "Tuesday";
    }

    // The language comes from the Singleton's locale and not from an argument, so each row sets
    // the locale before the call.
    void daysToString()
    {
        QFETCH(QString, locale);
        QFETCH(QList<int>, days);
        QFETCH(QString, expected);
        Singleton *s = Singleton::getInstance();
        const QLocale saved = s->locale;
        s->locale = QLocale(locale);
        QCOMPARE(Helper::daysToString(days), expected);
        s->locale = saved;
    }

    // Rows b and c both carry id 2, and a single call takes away only c, the later one. An id that
    // no row has leaves the list as it was.
    void removeListItemDeletesTheLastMatch()
    {
        QListWidget list;
        addRow(&list, QStringLiteral("a"), 1);
        addRow(&list, QStringLiteral("b"), 2);
        addRow(&list, QStringLiteral("c"), 2);
        addRow(&list, QStringLiteral("d"), 3);

        Helper::removeListItem(&list, 2);
        QCOMPARE(rowTexts(list), (QStringList{"a", "b", "d"}));
        Helper::removeListItem(&list, 99);
        QCOMPARE(rowTexts(list), (QStringList{"a", "b", "d"}));
        // A null list is accepted; there is nothing to compare, the call only has to return.
        Helper::removeListItem(nullptr, 1);
    }

    // With a second id given, both must match the same row: (1, 10) removes a and spares b, which
    // shares only the first id.
    void removeListItemWithSecondId()
    {
        QListWidget list;
        addRow(&list, QStringLiteral("a"), 1, 10);
        addRow(&list, QStringLiteral("b"), 1, 20);
        addRow(&list, QStringLiteral("c"), 2, 10);

        Helper::removeListItem(&list, 1, 10);
        QCOMPARE(rowTexts(list), (QStringList{"b", "c"}));
        // Row b has second id 20 and row c has first id 2, but no row has both, so nothing goes.
        Helper::removeListItem(&list, 2, 20);
        QCOMPARE(rowTexts(list), (QStringList{"b", "c"}));
    }

    // Here the first match counts, unlike in removal, where it is the last one. The second row
    // with id 5 keeps its text.
    void setListItemTextChangesTheFirstMatch()
    {
        QListWidget list;
        addRow(&list, QStringLiteral("a"), 5);
        addRow(&list, QStringLiteral("b"), 5);

        Helper::setListItemText(&list, 5, QStringLiteral("new"), false, true);
        QCOMPARE(rowTexts(list), (QStringList{"new", "b"}));
        // The icon flag is false, so the row gets no icon even though the result flag is true.
        QVERIFY(list.item(0)->icon().isNull());

        // An unknown id neither changes a row nor adds one.
        Helper::setListItemText(&list, 42, QStringLiteral("none"), true, true);
        QCOMPARE(rowTexts(list), (QStringList{"new", "b"}));
    }

    void setListItemTextWithIcon_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("picture");
        QTest::newRow("ok") << true << ":/images/icon-ok.png";
        QTest::newRow("error") << false << ":/images/icon-error.png";
    }

    // Icons have no comparison of their own, so both are drawn at 32 by 32 and compared as images.
    void setListItemTextWithIcon()
    {
        QFETCH(bool, ok);
        QFETCH(QString, picture);
        QListWidget list;
        addRow(&list, QStringLiteral("a"), 5);
        Helper::setListItemText(&list, 5, QStringLiteral("done"), true, ok);
        const QImage shown = list.item(0)->icon().pixmap(32, 32).toImage();
        const QImage expected = QIcon(picture).pixmap(32, 32).toImage();
        // Were the picture missing from the resources, both images would be null and would compare
        // equal; this check keeps the test from passing that way.
        QVERIFY(!expected.isNull());
        QCOMPARE(shown, expected);
    }

    // All rows with the id get selected, not just one, and a row selected earlier stays so. That
    // needs a list in multi-selection mode, since single selection would keep only one row.
    void selectListItemEmitsNothing()
    {
        QListWidget list;
        list.setSelectionMode(QAbstractItemView::MultiSelection);
        addRow(&list, QStringLiteral("a"), 1);
        addRow(&list, QStringLiteral("b"), 2);
        addRow(&list, QStringLiteral("c"), 2);
        list.item(0)->setSelected(true);

        // The spy is attached after row 0 was selected, so that signal is not counted and any
        // count comes from the helper.
        QSignalSpy selection(&list, &QListWidget::itemSelectionChanged);
        Helper::selectListItem(&list, 2);
        QCOMPARE(selection.count(), 0);
        // The list must be able to emit again afterwards, or later clicks by the user would go
        // unnoticed.
        QVERIFY(!list.signalsBlocked());
        QVERIFY(list.item(0)->isSelected());
        QVERIFY(list.item(1)->isSelected());
        QVERIFY(list.item(2)->isSelected());
    }

    // The property's style shows from the first polish on; a widget not
    // polished yet is not polished for it (start-up sets many on pages not
    // shown), one already polished takes the change at once, and only a change.
    void setStyleProperty()
    {
        // Stands between the label and the real style and counts how often a widget is polished.
        struct PolishCount : QProxyStyle {
            using QProxyStyle::polish;
            // Overriding this one overload hides the others of the base class; the using line
            // above brings them back.
            void polish(QWidget *widget) override
            {
                ++count;
                QProxyStyle::polish(widget);
            }
            int count = 0;
        };
        PolishCount style; // outlives the label
        QLabel label;
        label.setStyle(&style);
        label.setStyleSheet(QStringLiteral("QLabel[active=true] { color: #ff0000; }"));
        // Setting the style and the sheet may polish by itself, so the count is taken after both.
        const int before = style.count;
        Helper::setStyleProperty(&label, QStringLiteral("active"), true);
        QCOMPARE(label.property("active"), QVariant(true));
        QCOMPARE(style.count, before);
        // Does what the first show would do. The selector [active=true] is evaluated during
        // polishing, which is why the red appears only now.
        label.ensurePolished();
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(Qt::red));
        // A style sheet does not follow property changes by itself. No ensurePolished comes after
        // this call, so the helper has to restyle the label for the red to go.
        Helper::setStyleProperty(&label, "active", false);
        QCOMPARE(label.property("active"), QVariant(false));
        QVERIFY(label.palette().color(QPalette::WindowText) != QColor(Qt::red));
        // The value it has already restyles nothing.
        const int polished = style.count;
        Helper::setStyleProperty(&label, "active", false);
        QCOMPARE(style.count, polished);
    }

    // The second argument of createProxyWidget decides whether the proxy ignores its parent's
    // opacity; both values are tried. The size given to createPushButton is a maximum, and the
    // expanding policy lets a layout use it up.
    void sceneButtons()
    {
        QPushButton *button = Helper::createPushButton(QStringLiteral("Exit"), 120, 40);
        QCOMPARE(button->text(), QStringLiteral("Exit"));
        // A proxy can embed only a widget without a parent, so the button must come without one.
        QVERIFY(!button->parent());
        QVERIFY(button->testAttribute(Qt::WA_NoSystemBackground));
        QCOMPARE(button->maximumSize(), QSize(120, 40));
        QCOMPARE(button->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(button->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);

        QGraphicsProxyWidget *proxy = Helper::createProxyWidget(button, true);
        QCOMPARE(proxy->widget(), static_cast<QWidget *>(button));
        QVERIFY(!proxy->parentItem());
        QVERIFY(proxy->flags() & QGraphicsItem::ItemIgnoresParentOpacity);
        QCOMPARE(proxy->focusPolicy(), Qt::NoFocus);
        // The proxy owns the embedded widget and deletes it too, so button must not be used or
        // deleted after this.
        delete proxy;

        QGraphicsProxyWidget *plain = Helper::createProxyWidget(Helper::createPushButton(QString(), 10, 10), false);
        QVERIFY(!(plain->flags() & QGraphicsItem::ItemIgnoresParentOpacity));
        delete plain;
    }

    void sceneButtonKeepsItsStyledHeight_data()
    {
        QTest::addColumn<int>("maxHeight");
        QTest::newRow("below the style's minimum") << 25;
        QTest::newRow("above it") << 80;
    }

    // A popup on a small screen asks for buttons lower than the style sheet's
    // minimum: the proxy is as high as the button paints, so it cuts off
    // none of it, and the caller places it by that height.
    void sceneButtonKeepsItsStyledHeight()
    {
        QFETCH(int, maxHeight);
        QPushButton *button = Helper::createPushButton(QStringLiteral("Exit"), 120, maxHeight);
        // The sheet is set before the proxy is made, so the proxy is sized for the button as
        // styled.
        button->setStyleSheet(QStringLiteral("QPushButton { min-height: 40px; padding: 4px; }"));
        QGraphicsProxyWidget *proxy = Helper::createProxyWidget(button, false);
        QVERIFY(button->height() >= 40);
        // With a maximum of 25 the sheet's minimum wins and the button's own minimum height is the
        // limit; with 80 the height may lie anywhere from 40 to 80.
        QVERIFY(button->height() <= qMax(maxHeight, button->minimumHeight()));
        QCOMPARE(proxy->boundingRect().height(), qreal(button->height()));
        delete proxy;
    }

    // The limit is a share of the host's height: 80 percent of 60 is 48. A host of height 1 at 10
    // percent allows 0.1, which no font meets, and a height of 0 allows nothing, so both end at
    // size 1. The huge host would let the size grow almost without end, and there the search must
    // stop below 1000.
    void fitFontToItem_data()
    {
        QTest::addColumn<qreal>("hostHeight");
        QTest::addColumn<int>("percent");
        QTest::newRow("ordinary button") << qreal(60) << 80;
        QTest::newRow("share reached at size 1") << qreal(1) << 10;
        QTest::newRow("zero-height host") << qreal(0) << 80;
        QTest::newRow("huge host") << qreal(1e9) << 100;
    }

    void fitFontToItem()
    {
        QFETCH(qreal, hostHeight);
        QFETCH(int, percent);
        QGraphicsRectItem host(0, 0, 200, hostHeight);
        // Without a pen the bounding height is exactly hostHeight.
        host.setPen(QPen(Qt::NoPen));
        QGraphicsTextItem text(QStringLiteral("Salon"));
        QFont font(QStringLiteral("Helvetica"));

        const int size = Helper::fitFontToItem(&host, &text, font, percent);
        QVERIFY(size >= 1);
        QVERIFY(size < 1000);
        // Size 1 is the floor and may already be too high for the host, so the limit is checked
        // only above it.
        if (size > 1) {
            font.setPointSize(size);
            text.setFont(font);
            QVERIFY(text.boundingRect().height() < hostHeight * percent / 100.0);
            font.setPointSize(size + 1);
            text.setFont(font);
            // One point more must reach the limit, which proves that the size is the largest that
            // fits. The huge host is let off, as its search stops long before the limit.
            QVERIFY(text.boundingRect().height() >= hostHeight * percent / 100.0
                    || hostHeight > 1e6);
        }
    }

    // Height and width both have to stay under 0.75 of the rectangle: 45 and 90 for the meter
    // icon. The empty rectangle fits no font and the huge one fits any, so these rows test the two
    // ends of the search.
    void fitFontToRect_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QString>("text");
        QTest::newRow("meter icon") << QRectF(0, 0, 120, 60) << "--- %";
        QTest::newRow("empty rectangle") << QRectF() << "--- %";
        QTest::newRow("huge rectangle, empty text") << QRectF(0, 0, 1e9, 1e9) << "";
    }

    void fitFontToRect()
    {
        QFETCH(QRectF, rect);
        QFETCH(QString, text);
        const double factor = 0.75;
        const QFont fitted = Helper::fitFontToRect(QFont(QStringLiteral("Helvetica")), rect, text, factor);
        QVERIFY(fitted.pointSize() >= 1);
        QVERIFY(fitted.pointSize() < 1000);
        // A font at size 1 may exceed the rectangle, and the huge rectangle says nothing about the
        // fit, so neither is measured.
        if (fitted.pointSize() > 1 && rect.width() < 1e6) {
            const QFontMetrics metrics(fitted);
            QVERIFY(metrics.height() < rect.height() * factor);
            QVERIFY(metrics.horizontalAdvance(text) < rect.width() * factor);
        }
    }

    // Given a pointer, the function also sets the fitted size on the caller's font, besides
    // returning a fitted copy.
    void fitFontToRectChangesThePointedFont()
    {
        QFont font(QStringLiteral("Helvetica"));
        const QFont fitted = Helper::fitFontToRect(&font, QRect(0, 0, 300, 100), QStringLiteral("21.5"), 1.0);
        QCOMPARE(font.pointSize(), fitted.pointSize());
    }

    void fontHeight()
    {
        QFont font(QStringLiteral("Helvetica"));
        font.setPointSize(20);
        // The height is the full line height from QFontMetrics, not the point size of 20.
        QCOMPARE(Helper::fontHeight(font), QFontMetrics(font).height());
    }
};

TARVO_TEST(HelperTest)
#include "helper-test.moc"
