/*
 * Tests two plain dialog windows, a question and an information box, that answer and close at
 * once, without a fade. Each test builds a window, drives it through its slots or its buttons
 * found by object name, and reads back signals, labels and window flags. Tests that check deletion
 * hold the window in a QPointer and flush the deferred deletes by hand, since no event loop runs
 * between their steps. Tests that only read properties keep the window on the stack with
 * delete-on-close turned off.
 */
#include "widgets/ask-page1.h"
#include "widgets/info-page1.h"

#include "common/test-registry.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class PlainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void askOkClosesAtOnce();
    void askCancelEmitsOnlyCancel();
    void askClosedUnansweredIsDeclined();
    void askTexts();
    void askWindow();
    void infoTextsAndClose();

private:
    static QString labelText(QWidget *window, const char *name);
};

// A label that is not found gives "<missing>" instead of a null dereference, so the comparison
// fails with a readable text and cannot be mistaken for an empty label.
QString PlainWindowTest::labelText(QWidget *window, const char *name)
{
    auto *label = window->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

void PlainWindowTest::askOkClosesAtOnce()
{
    QPointer<AskPage1> ask = new AskPage1;
    ask->setId(7);
    ask->show();
    QStringList order;
    connect(ask, qOverload<>(&AskPage1::okClicked), this, [&] {
        order << QStringLiteral("ok");
        // Listeners must run before the window closes, so it is still visible inside both
        // handlers.
        QVERIFY(ask->isVisible());
    });
    connect(ask, qOverload<int>(&AskPage1::okClicked), this, [&](int id) {
        order << QStringLiteral("ok %1").arg(id);
        QVERIFY(ask->isVisible());
    });
    QTest::mouseClick(ask->findChild<QPushButton *>(QStringLiteral("ap1_okButton")), Qt::LeftButton);
    // The signal without an argument comes first, then the one carrying the id given to setId.
    QCOMPARE(order, QStringList({QStringLiteral("ok"), QStringLiteral("ok 7")}));
    QVERIFY(!ask->isVisible());
    // Closing only posts the deletion. Sending the DeferredDelete events for all receivers carries
    // it out here, so the QPointer can be checked on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(ask.isNull());
}

void PlainWindowTest::askCancelEmitsOnlyCancel()
{
    QPointer<AskPage1> ask = new AskPage1;
    ask->show();
    QSignalSpy ok(ask.data(), qOverload<>(&AskPage1::okClicked));
    QSignalSpy okId(ask.data(), qOverload<int>(&AskPage1::okClicked));
    QSignalSpy cancel(ask.data(), &AskPage1::cancelClicked);
    QTest::mouseClick(ask->findChild<QPushButton *>(QStringLiteral("ap1_cancelButton")), Qt::LeftButton);
    QCOMPARE(cancel.count(), 1);
    QCOMPARE(ok.count() + okId.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(ask.isNull());
}

// Closed from outside before an answer, the question counts as declined,
// once, and a later OK changes nothing.
void PlainWindowTest::askClosedUnansweredIsDeclined()
{
    QPointer<AskPage1> ask = new AskPage1;
    ask->show();
    QSignalSpy ok(ask.data(), qOverload<int>(&AskPage1::okClicked));
    QSignalSpy cancel(ask.data(), &AskPage1::cancelClicked);
    // The close itself emits the cancel signal. The object outlives it until the deferred deletes
    // are sent, so the two slot calls below still reach a living window and must add nothing to
    // the counts.
    ask->close();
    ask->okButtonClicked();
    ask->cancelButtonClicked();
    QCOMPARE(cancel.count(), 1);
    QCOMPARE(ok.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(ask.isNull());
}

void PlainWindowTest::askTexts()
{
    AskPage1 ask;
    // The window lives on the stack, so Qt must not delete it when it closes.
    ask.setAttribute(Qt::WA_DeleteOnClose, false);
    ask.setTitle(QStringLiteral("Zamykanie programu"), QStringLiteral("Zamykanie programu"));
    ask.setContent(QString(), QStringLiteral("Zamknąć program?"));
    QCOMPARE(ask.windowTitle(), QStringLiteral("Zamykanie programu"));
    QCOMPARE(labelText(&ask, "ap1_title"), QStringLiteral("Zamykanie programu"));
    QCOMPARE(labelText(&ask, "ap1_content1"), QString());
    QCOMPARE(labelText(&ask, "ap1_content2"), QStringLiteral("Zamknąć program?"));

    // Tags in the first text stay as typed, while a <br> in the second becomes a line break:
    // "a<br>b" shows as "a\nb".
    ask.setContent(QStringLiteral("Usunąć regułę \"<b>Noc</b>\"?"), QStringLiteral("a<br>b"));
    QCOMPARE(labelText(&ask, "ap1_content1"), QStringLiteral("Usunąć regułę \"<b>Noc</b>\"?"));
    QCOMPARE(ask.findChild<QLabel *>(QStringLiteral("ap1_content1"))->textFormat(), Qt::PlainText);
    QCOMPARE(labelText(&ask, "ap1_content2"), QStringLiteral("a\nb"));
}

void PlainWindowTest::askWindow()
{
    AskPage1 ask;
    ask.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(!ask.parent());
    QCOMPARE(ask.windowModality(), Qt::ApplicationModal);
    QVERIFY(ask.windowFlags() & Qt::FramelessWindowHint);
    // Window types share bits with each other, so the whole type is compared here, whereas a hint
    // such as the frameless one can be tested as a single flag.
    QVERIFY(ask.windowType() != Qt::ToolTip);
    QVERIFY(ask.isWindow());
    QCOMPARE(ask.findChild<QPushButton *>(QStringLiteral("ap1_okButton"))->text(), QStringLiteral("OK"));
    QCOMPARE(ask.findChild<QPushButton *>(QStringLiteral("ap1_cancelButton"))->text(), QStringLiteral("Anuluj"));
}

void PlainWindowTest::infoTextsAndClose()
{
    QPointer<InfoPage1> info = new InfoPage1;
    info->setTitle(QStringLiteral("Podaj nazwę programu"));
    info->setContent(QStringLiteral("Podaj nazwę programu temperatury"));
    QCOMPARE(info->windowTitle(), QStringLiteral("Podaj nazwę programu"));
    QCOMPARE(labelText(info, "ip1_label"), QStringLiteral("Podaj nazwę programu temperatury"));
    QCOMPARE(info->windowModality(), Qt::ApplicationModal);
    QVERIFY(!(info->windowFlags() & Qt::FramelessWindowHint));
    // property() gives an invalid variant when the name is not set, which toBool() reads as false,
    // so this also proves that the property exists.
    QCOMPARE(info->findChild<QWidget *>(QStringLiteral("infoPage1"))->property("mainPage").toBool(), true);
    info->show();
    QTest::mouseClick(info->findChild<QPushButton *>(QStringLiteral("ip1_okButton")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(info.isNull());
}

TARVO_TEST(PlainWindowTest)
#include "plain-window-test.moc"
