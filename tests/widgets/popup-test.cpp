/*
 * Tests the popups that fade in and out: a question, an information box, a calendar and a table
 * form. A popup is placed over a reference widget with calcPosition, shown and faded in with
 * start(true), and faded out by an answer or by start(false); the end of the fade-out closes it
 * and it deletes itself. The tests push the animations forward with setCurrentTime instead of
 * waiting, so they do not depend on timers. The last test checks separately the arithmetic that
 * keeps a framed window inside the available screen area.
 */
#include "widgets/ask-page.h"
#include "widgets/info-page.h"
#include "widgets/my-calendar.h"
#include "widgets/popup-fader.h"
#include "widgets/popup-support.h"
#include "widgets/table-form.h"

#include "common/test-registry.h"

#include <QLabel>
#include <QMargins>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// Test data columns travel as QVariant, so QMargins must be known to the meta-type system before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(QMargins)

namespace {

// Runs a fade-out to its end without waiting for the animation timer, then
// lets the closed popup delete itself.
void finishFadeOut(PopupFader *fader)
{
    QPropertyAnimation *out = fader->fadeOutAnimation();
    // A failed check returns from this helper only: the test is marked as failed, but the caller
    // goes on with its next line.
    QCOMPARE(out->state(), QAbstractAnimation::Running);
    // Reaching the end time stops the animation and emits finished() within this call, so the
    // popup has already closed when the deferred deletes are sent below.
    out->setCurrentTime(out->duration());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class FadingPopupTest : public QObject
{
    Q_OBJECT

private slots:
    void geometry_data();
    void geometry();
    void grownPopupStaysCentred();
    void lastPlacementWins();
    void showingBeforePlacementFades();
    void askOkThenFadesAndCloses();
    void askCancelEmitsOnlyCancel();
    void answerCountsOnce();
    void infoIcons_data();
    void infoIcons();
    void infoOkClosesAfterFade();
    void messagesArePlainText_data();
    void messagesArePlainText();
    void fadeDurations();
    void fadeOutContinuesFromReachedOpacity();
    void framedWindowKeepsInsideTheScreen_data();
    void framedWindowKeepsInsideTheScreen();
};

void FadingPopupTest::geometry_data()
{
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QSize>("reference");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QRect>("expected");

    // The question and information popups take half the reference's width and a third of its
    // height, centred, and the offset is added to x only. Here 800/2 = 400 and 600/3 = 200, so x =
    // 100 + (800 - 400)/2 = 300 and y = (600 - 200)/2 = 200.
    QTest::newRow("ask 800x600+100") << "ask" << QSize(800, 600) << 100 << QRect(300, 200, 400, 200);
    QTest::newRow("info 800x600+100") << "info" << QSize(800, 600) << 100 << QRect(300, 200, 400, 200);
    // Odd sizes round down: 801/2 = 400 and 601/3 = 200, and the left edge is (801 - 400)/2 = 200.
    QTest::newRow("info 801x601+0") << "info" << QSize(801, 601) << 0 << QRect(200, 200, 400, 200);
    QTest::newRow("ask 1280x750+180") << "ask" << QSize(1280, 750) << 180 << QRect(500, 250, 640, 250);
    // The table form takes half of both sides: 400x300, so y = (600 - 300)/2 = 150.
    QTest::newRow("table 800x600+100") << "table" << QSize(800, 600) << 100 << QRect(300, 150, 400, 300);
    // The calendar takes a third of both sides: 2400/3 = 800 and 1500/3 = 500. The reference is
    // this large so that a third of it still holds the calendar's content; grownPopupStaysCentred
    // covers a smaller one.
    QTest::newRow("calendar 2400x1500+100") << "calendar" << QSize(2400, 1500) << 100 << QRect(900, 500, 800, 500);
}

void FadingPopupTest::geometry()
{
    QFETCH(QString, popup);
    QFETCH(QSize, reference);
    QFETCH(int, offset);
    QFETCH(QRect, expected);

    QWidget stack;
    stack.resize(reference);
    QWidget *window = nullptr;
    // Declared after the stack widget, so the form is destroyed before the widget it was built
    // with.
    std::unique_ptr<TableForm> table;
    if (popup == QLatin1String("ask")) {
        auto *ask = new AskPage(nullptr, &stack);
        ask->calcPosition(&stack, offset);
        window = ask;
    } else if (popup == QLatin1String("info")) {
        auto *info = new InfoPage(nullptr, &stack);
        info->calcPosition(&stack, offset);
        window = info;
    } else if (popup == QLatin1String("calendar")) {
        auto *calendar = new MyCalendar(nullptr, &stack);
        calendar->calcPosition(&stack, offset);
        window = calendar;
    } else {
        table = std::make_unique<TableForm>(nullptr, &stack);
        table->calcPosition(&stack, offset);
        window = table->popupWindow();
        // The second column gets half of the popup's width, 200 of 400 pixels in this row.
        QCOMPARE(table->table()->columnWidth(1), expected.width() / 2);
    }
    QVERIFY(window->isWindow());
    QCOMPARE(window->geometry(), expected);
    window->show();
    // Showing must neither move nor resize a placed popup, so the geometry is compared again.
    QCOMPARE(window->geometry(), expected);
    // A plain show() leaves the popup fully transparent; the fade-in begun by start(true) is what
    // raises the opacity.
    QCOMPARE(window->windowOpacity(), 0.0);
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    // An information popup takes no keys nor taps from the window under it.
    QCOMPARE(window->windowModality(), popup == QLatin1String("info") ? Qt::NonModal : Qt::ApplicationModal);
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
}

// A popup never gets smaller than its content needs; it stays centred on the
// point its reference gives.
void FadingPopupTest::grownPopupStaysCentred()
{
    QWidget stack;
    // A third of 900x600 is only 300x200, so the calendar's own minimum size may decide the
    // result.
    stack.resize(900, 600);
    auto *calendar = new MyCalendar(nullptr, &stack);
    calendar->calcPosition(&stack, 100);
    const QRect placed = calendar->geometry();
    QVERIFY(placed.width() >= 300 && placed.height() >= 200);
    QVERIFY(placed.width() >= calendar->minimumSizeHint().width());
    // The centre holds whatever the final width is: 300 wide gives x = 400 and 400 + 150 = 550,
    // while 340 wide would give x = 380 and 380 + 170 = 550.
    QCOMPARE(placed.x() + placed.width() / 2, 100 + 450);
    QCOMPARE(placed.y() + placed.height() / 2, 300);
    calendar->show();
    QCOMPARE(calendar->geometry(), placed);
}

void FadingPopupTest::lastPlacementWins()
{
    QWidget stack;
    stack.resize(800, 600);
    QWidget other;
    other.resize(600, 450);
    auto *ask = new AskPage(nullptr, &stack);
    ask->calcPosition(&stack, 100);
    ask->calcPosition(&other, 0);
    // Nothing of the first placement may remain: 600/2 = 300 and 450/3 = 150, at x = (600 - 300)/2
    // = 150 with the offset now 0.
    QCOMPARE(ask->geometry(), QRect(150, 150, 300, 150));
    ask->start(true);
    QCOMPARE(ask->fader()->fadeInAnimation()->state(), QAbstractAnimation::Running);
    // Placing twice and then starting must reuse the one fader and its two animations. A second
    // set would drive the same window opacity against the first.
    QCOMPARE(ask->findChildren<PopupFader *>().size(), 1);
    QCOMPARE(ask->fader()->findChildren<QPropertyAnimation *>().size(), 2);
}

void FadingPopupTest::showingBeforePlacementFades()
{
    QWidget stack;
    stack.resize(800, 600);
    QPointer<AskPage> ask = new AskPage(nullptr, &stack);
    // No calcPosition comes before this start, so the fader must be usable without a placement.
    ask->start(true);
    QVERIFY(ask->isVisible());
    QPropertyAnimation *in = ask->fader()->fadeInAnimation();
    QCOMPARE(in->state(), QAbstractAnimation::Running);
    in->setCurrentTime(in->duration());
    QCOMPARE(ask->windowOpacity(), 1.0);

    QPointer<MyCalendar> calendar = new MyCalendar(nullptr, &stack);
    calendar->start(true);
    QCOMPARE(calendar->fader()->fadeInAnimation()->state(), QAbstractAnimation::Running);
    // start(false) closes a popup without an answer. It comes while the fade-in has barely begun,
    // and the fade-out must still run to its end and delete the popup.
    calendar->start(false);
    finishFadeOut(calendar->fader());
    QVERIFY(calendar.isNull());
}

void FadingPopupTest::askOkThenFadesAndCloses()
{
    QWidget stack;
    stack.resize(800, 600);
    QPointer<AskPage> ask = new AskPage(nullptr, &stack);
    ask->setId(4);
    ask->setContent(QStringLiteral("Czy usunąć urządzenie \"Panel\""));
    ask->calcPosition(&stack, 100);
    ask->start(true);

    QStringList order;
    connect(ask, qOverload<>(&AskPage::okClicked), this, [&] {
        order << QStringLiteral("ok");
        // Listeners hear the answer before the fade-out starts, so they still find the popup as
        // the user saw it. The handler with the id checks the same.
        QCOMPARE(ask->fader()->fadeOutAnimation()->state(), QAbstractAnimation::Stopped);
    });
    connect(ask, qOverload<int>(&AskPage::okClicked), this, [&](int id) {
        order << QStringLiteral("ok %1").arg(id);
        QCOMPARE(ask->fader()->fadeOutAnimation()->state(), QAbstractAnimation::Stopped);
    });
    QSignalSpy cancel(ask.data(), &AskPage::cancelClicked);

    QTest::mouseClick(ask->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    QCOMPARE(order, QStringList({QStringLiteral("ok"), QStringLiteral("ok 4")}));
    QCOMPARE(cancel.count(), 0);
    QVERIFY(!ask.isNull());
    // The click came during the fade-in, which must stop, because both animations write the same
    // windowOpacity property.
    QCOMPARE(ask->fader()->fadeInAnimation()->state(), QAbstractAnimation::Stopped);
    finishFadeOut(ask->fader());
    QVERIFY(ask.isNull());
}

void FadingPopupTest::askCancelEmitsOnlyCancel()
{
    QWidget stack;
    stack.resize(800, 600);
    QPointer<AskPage> ask = new AskPage(nullptr, &stack);
    ask->calcPosition(&stack, 0);
    ask->start(true);
    QSignalSpy ok(ask.data(), qOverload<>(&AskPage::okClicked));
    QSignalSpy okId(ask.data(), qOverload<int>(&AskPage::okClicked));
    QSignalSpy cancel(ask.data(), &AskPage::cancelClicked);

    // The click alone must not delete the popup; that happens only once the fade-out has been run
    // to its end below.
    QTest::mouseClick(ask->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    QCOMPARE(cancel.count(), 1);
    QCOMPARE(ok.count(), 0);
    QCOMPARE(okId.count(), 0);
    finishFadeOut(ask->fader());
    QVERIFY(ask.isNull());
}

void FadingPopupTest::answerCountsOnce()
{
    QWidget stack;
    stack.resize(800, 600);
    auto *ask = new AskPage(nullptr, &stack);
    ask->start(true);
    QSignalSpy ok(ask, qOverload<>(&AskPage::okClicked));
    QSignalSpy cancel(ask, &AskPage::cancelClicked);
    // A popup stays on screen while it fades out, so further presses can still arrive. The first
    // answer wins: a second OK and a later cancel emit nothing.
    ask->okButtonClicked();
    ask->okButtonClicked();
    ask->cancelButtonClicked();
    QCOMPARE(ok.count(), 1);
    QCOMPARE(cancel.count(), 0);

    auto *info = new InfoPage(nullptr, &stack);
    info->start(true);
    QSignalSpy infoOk(info, qOverload<>(&InfoPage::okClicked));
    info->okButtonClicked();
    info->okButtonClicked();
    QCOMPARE(infoOk.count(), 1);

    // Closed before any answer (a login taking the screen): OK is no answer now.
    QPointer<AskPage> closed = new AskPage(nullptr, &stack);
    closed->start(true);
    QSignalSpy closedOk(closed.data(), qOverload<>(&AskPage::okClicked));
    // close() skips the fade and only posts the deletion, so the pointer is still valid for the
    // slot call that follows.
    closed->close();
    closed->okButtonClicked();
    QCOMPARE(closedOk.count(), 0);
}

void FadingPopupTest::infoIcons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("icon");
    // Types 0 and 1 have icons of their own; every other number tried here, including the unknown
    // 3 and the negative -1, falls back to the information icon.
    QTest::newRow("success") << 0 << ":/images/icon-ok.png";
    QTest::newRow("error") << 1 << ":/images/icon-error.png";
    QTest::newRow("information") << 2 << ":/images/icon-info.png";
    QTest::newRow("3") << 3 << ":/images/icon-info.png";
    QTest::newRow("-1") << -1 << ":/images/icon-info.png";
}

void FadingPopupTest::infoIcons()
{
    QFETCH(int, type);
    QFETCH(QString, icon);
    QCOMPARE(InfoPage::iconPath(type), icon);

    QWidget stack;
    InfoPage *info = new InfoPage(nullptr, &stack);
    info->setContent(QStringLiteral("Zapisano"), type);
    QCOMPARE(info->findChild<QLabel *>(QStringLiteral("ip_text"))->text(), QStringLiteral("Zapisano"));
    const QPixmap expected(icon);
    // Qt::ReturnByValue selects the overload that returns a pixmap rather than a pointer to the
    // label's own.
    const QPixmap shown = info->findChild<QLabel *>(QStringLiteral("ip_icon"))->pixmap(Qt::ReturnByValue);
    QCOMPARE(shown.toImage(), expected.toImage());
}

void FadingPopupTest::infoOkClosesAfterFade()
{
    QWidget stack;
    stack.resize(1000, 700);
    QPointer<InfoPage> info = new InfoPage(nullptr, &stack);
    info->setContent(QStringLiteral("Zapisano"), 0);
    info->calcPosition(&stack, 200);
    info->start(true);
    QVERIFY(info->isVisible());
    QCOMPARE(info->fader()->fadeInAnimation()->state(), QAbstractAnimation::Running);

    QSignalSpy ok(info.data(), qOverload<>(&InfoPage::okClicked));
    QSignalSpy okId(info.data(), qOverload<int>(&InfoPage::okClicked));
    // Both forms of the signal are expected although no id was set on this popup.
    QTest::mouseClick(info->findChild<QPushButton *>(QStringLiteral("ip_okButton")), Qt::LeftButton);
    QCOMPARE(ok.count(), 1);
    QCOMPARE(okId.count(), 1);
    QVERIFY(!info.isNull());
    finishFadeOut(info->fader());
    QVERIFY(info.isNull());
}

void FadingPopupTest::messagesArePlainText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // Tags arriving as plain characters are neither interpreted nor removed.
    QTest::newRow("markup from the controller") << "<b>Salon</b> <img src=x>" << "<b>Salon</b> <img src=x>";
    QTest::newRow("escaped by the caller") << "Usunąć \"&lt;b&gt;Salon&lt;/b&gt; &amp; hol\"?" << "Usunąć \"<b>Salon</b> & hol\"?";
    // Entities are decoded exactly once. Turning "&amp;" into "&" first and then looking for
    // "&lt;" would wrongly give "<", so a change to the decoding must keep this order or work in a
    // single pass.
    QTest::newRow("escaped ampersand stays escaped once") << "&amp;lt;" << "&lt;";
    QTest::newRow("program line break") << "Pierwsza.<br>Druga" << "Pierwsza.\nDruga";
    // A line break is recognised in any case, with or without a closing slash and a space before
    // it.
    QTest::newRow("closed line break") << "a<br/>b<BR />c" << "a\nb\nc";
}

void FadingPopupTest::messagesArePlainText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);

    QWidget stack;
    auto *ask = new AskPage(nullptr, &stack);
    ask->setContent(message);
    auto *askLabel = ask->findChild<QLabel *>(QStringLiteral("message"));
    // The text format matters as much as the text: in a label that detects rich text, the decoded
    // "<b>" would turn into formatting.
    QCOMPARE(askLabel->textFormat(), Qt::PlainText);
    QCOMPARE(askLabel->text(), shown);

    auto *info = new InfoPage(nullptr, &stack);
    info->setContent(message, 1);
    auto *infoLabel = info->findChild<QLabel *>(QStringLiteral("ip_text"));
    QCOMPARE(infoLabel->textFormat(), Qt::PlainText);
    QCOMPARE(infoLabel->text(), shown);
}

void FadingPopupTest::fadeDurations()
{
    QWidget stack;
    auto *ask = new AskPage(nullptr, &stack);
    auto *info = new InfoPage(nullptr, &stack);
    auto *calendar = new MyCalendar(nullptr, &stack);
    TableForm table(nullptr, &stack);
    // All four popups must fade alike: in over 300 ms from 0 to 1, out over 200 ms from 1 to 0.
    // The fade-out's start value of 1.0 holds only until a popup is closed half faded in, as
    // fadeOutContinuesFromReachedOpacity shows.
    for (PopupFader *fader : {ask->fader(), info->fader(), calendar->fader(), table.fader()}) {
        QCOMPARE(fader->fadeInAnimation()->duration(), 300);
        QCOMPARE(fader->fadeInAnimation()->startValue().toDouble(), 0.0);
        QCOMPARE(fader->fadeInAnimation()->endValue().toDouble(), 1.0);
        QCOMPARE(fader->fadeInAnimation()->propertyName(), QByteArray("windowOpacity"));
        QCOMPARE(fader->fadeOutAnimation()->duration(), 200);
        QCOMPARE(fader->fadeOutAnimation()->startValue().toDouble(), 1.0);
        QCOMPARE(fader->fadeOutAnimation()->endValue().toDouble(), 0.0);
    }
}

void FadingPopupTest::fadeOutContinuesFromReachedOpacity()
{
    QWidget stack;
    QPointer<InfoPage> info = new InfoPage(nullptr, &stack);
    info->start(true);
    // Half of the 300 ms fade-in brings the opacity to about 0.5; the check below allows 0.4 to
    // 0.6.
    info->fader()->fadeInAnimation()->setCurrentTime(150);
    const qreal reached = info->windowOpacity();
    QVERIFY(reached > 0.4 && reached < 0.6);
    info->okButtonClicked();
    QCOMPARE(info->fader()->fadeInAnimation()->state(), QAbstractAnimation::Stopped);
    // The fade-out takes over at the opacity reached. Starting from 1.0 would make the
    // half-visible popup flash up before it disappears.
    QCOMPARE(info->fader()->fadeOutAnimation()->startValue().toDouble(), reached);
    info->fader()->fadeOutAnimation()->setCurrentTime(100);
    QVERIFY(info->windowOpacity() < reached);
    finishFadeOut(info->fader());
    QVERIFY(info.isNull());
}

// A rule editor over the page stack, framed by a window manager with a title
// bar: the frame, not only the window, stays inside the available area.
void FadingPopupTest::framedWindowKeepsInsideTheScreen_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");
    // Margins are given as left, top, right, bottom, so a window under this title bar needs 24
    // pixels above it and 1 on each other side.
    const QMargins titleBar(1, 24, 1, 1);
    // As the editors asked for it: as high as the page stack, from its top.
    QTest::newRow("800x480 page height") << QRect(219, 23, 519, 457) << titleBar << QRect(0, 0, 800, 480)
                                         << QRect(219, 24, 519, 455);
    // The frame leaves 800 - 24 - 1 = 775 pixels of height, so the window shrinks from 780 and its
    // top moves from 20 to 24.
    QTest::newRow("1280x800 page height") << QRect(300, 20, 843, 780) << titleBar << QRect(0, 0, 1280, 800)
                                          << QRect(300, 24, 843, 775);
    // The width is cut to 800 - 1 - 1 = 798, which leaves x = 1 as the only place for it.
    QTest::newRow("wider than the screen") << QRect(-40, 0, 900, 300) << titleBar << QRect(0, 0, 800, 480)
                                           << QRect(1, 24, 798, 300);
    // The size fits, so the window only moves: its right edge with the frame would be at 901,
    // hence x = 800 - 1 - 300 = 499.
    QTest::newRow("past the right edge") << QRect(600, 100, 300, 200) << titleBar << QRect(0, 0, 800, 480)
                                         << QRect(499, 100, 300, 200);
    // The available area starts at 30, so the top becomes 30 + 24 = 54.
    QTest::newRow("below a panel bar") << QRect(100, 0, 400, 300) << titleBar << QRect(0, 30, 1024, 570)
                                       << QRect(100, 54, 400, 300);
    // Moving comes before shrinking: the bottom would lie at 700 of 600, and sliding up by 100
    // keeps the full height.
    QTest::newRow("no frame") << QRect(100, 100, 400, 600) << QMargins() << QRect(0, 0, 1024, 600)
                              << QRect(100, 0, 400, 600);
    // The limits count from the area's own origin, so x = 1300 stays as it is on a screen that
    // begins at 1280.
    QTest::newRow("second screen") << QRect(1300, 500, 600, 500) << titleBar << QRect(1280, 0, 800, 480)
                                   << QRect(1300, 24, 600, 455);
}

void FadingPopupTest::framedWindowKeepsInsideTheScreen()
{
    QFETCH(QRect, wanted);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    const QRect placed = Popup::keepFramedInside(wanted, frame, available);
    QCOMPARE(placed, expected);
    // The rule behind all the rows: the window together with its frame lies wholly inside the
    // available area.
    QVERIFY(available.contains(placed.marginsAdded(frame)));
}

TARVO_TEST(FadingPopupTest)
#include "popup-test.moc"
