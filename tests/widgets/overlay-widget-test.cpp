/*
 * Checks the dialog box laid over a page: which buttons each variant enables, what the answer
 * signals carry, and how the box closes. A click on a button emits the answer at once, both with
 * and without the box's id, while the box itself stays until a short timer fires and is then
 * deleted. Because of that gap the tests also check that a second click changes nothing.
 */
#include "widgets/overlay-widget.h"

#include "common/test-registry.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

class OverlayDialogBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void variantsEnableButtons_data();
    void variantsEnableButtons();
    void answersCarryId();
    void closesAfterAnswer();
    void coversParent();
    void textIsPlain();
};

void OverlayDialogBoxTest::variantsEnableButtons_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<bool>("cancelEnabled");
    QTest::newRow("info") << "info" << false;
    QTest::newRow("warning") << "warning" << false;
    QTest::newRow("question") << "question" << true;
}

// Any variant other than "info" and "warning" falls through to showQuestion, so a new data row
// needs its own branch here.
void OverlayDialogBoxTest::variantsEnableButtons()
{
    QFETCH(QString, variant);
    QFETCH(bool, cancelEnabled);
    QWidget page;
    auto *box = new OverlayDialogBox(&page);
    if (variant == QLatin1String("info"))
        box->showInfo(QStringLiteral("Zapisano"));
    else if (variant == QLatin1String("warning"))
        box->showWarning(QStringLiteral("Błąd"));
    else
        box->showQuestion(QStringLiteral("Usunąć?"));
    QVERIFY(box->okButton()->isEnabled());
    QCOMPARE(box->cancelButton()->isEnabled(), cancelEnabled);
    QCOMPARE(box->okButton()->text(), QStringLiteral("Ok"));
    QCOMPARE(box->cancelButton()->text(), QStringLiteral("Anuluj"));
}

void OverlayDialogBoxTest::answersCarryId()
{
    QWidget page;
    auto *box = new OverlayDialogBox(&page);
    box->showQuestion(QStringLiteral("Usunąć?"));
    // accepted and rejected each exist with and without an id; qOverload picks the one to spy on.
    // One click has to emit both forms.
    QSignalSpy accepted(box, qOverload<>(&OverlayDialogBox::accepted));
    QSignalSpy acceptedId(box, qOverload<int>(&OverlayDialogBox::accepted));
    QSignalSpy rejected(box, qOverload<>(&OverlayDialogBox::rejected));
    box->show();
    QTest::mouseClick(box->okButton(), Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(acceptedId.count(), 1);
    // The id is 0 when setId was not called.
    QCOMPARE(acceptedId.at(0).at(0).toInt(), 0);
    QCOMPARE(rejected.count(), 0);

    auto *second = new OverlayDialogBox(&page);
    second->setId(12);
    second->showQuestion(QStringLiteral("Usunąć?"));
    QSignalSpy rejectedId(second, qOverload<int>(&OverlayDialogBox::rejected));
    QSignalSpy secondAccepted(second, qOverload<>(&OverlayDialogBox::accepted));
    second->show();
    QTest::mouseClick(second->cancelButton(), Qt::LeftButton);
    // The first answer counts: OK clicked after Cancel, before the box is gone, must not emit
    // accepted.
    QTest::mouseClick(second->okButton(), Qt::LeftButton);
    QCOMPARE(rejectedId.count(), 1);
    QCOMPARE(rejectedId.at(0).at(0).toInt(), 12);
    QCOMPARE(secondAccepted.count(), 0);
}

void OverlayDialogBoxTest::closesAfterAnswer()
{
    QWidget page;
    QPointer<OverlayDialogBox> box = new OverlayDialogBox(&page);
    box->showInfo(QStringLiteral("Zapisano"));
    // A child widget counts as visible only when its parents are shown, and isVisible() is checked
    // below.
    page.show();
    box->show();
    auto *timer = box->findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 30);
    QVERIFY(!timer->isActive());
    QTest::mouseClick(box->okButton(), Qt::LeftButton);
    QVERIFY(timer->isActive());
    QVERIFY(box->isVisible());
    // Fires the timer's signal at once instead of waiting the 30 ms. The signal is private to
    // QTimer, so it cannot be emitted directly and is invoked by name.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(box.isNull());
}

void OverlayDialogBoxTest::coversParent()
{
    QWidget window;
    auto *page = new QWidget(&window);
    page->setGeometry(120, 40, 600, 400);
    auto *box = new OverlayDialogBox(page);
    // Geometry is relative to the parent, so the page's own offset of 120, 40 must not appear in
    // it.
    QCOMPARE(box->geometry(), QRect(0, 0, 600, 400));
}

void OverlayDialogBoxTest::textIsPlain()
{
    QWidget page;
    auto *box = new OverlayDialogBox(&page);
    // With its default text format a QLabel would take this string for rich text and show a link;
    // the tags must appear as typed.
    box->showWarning(QStringLiteral("<a href=\"x\">Panel</a>"));
    QCOMPARE(box->textLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(box->textLabel()->text(), QStringLiteral("<a href=\"x\">Panel</a>"));
}

TARVO_TEST(OverlayDialogBoxTest)
#include "overlay-widget-test.moc"
