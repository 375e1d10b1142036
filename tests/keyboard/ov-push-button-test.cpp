/*
 * Checks when an OvPushButton types its key and what it types. A press starts the button's repeat
 * timer; the text goes out either at release, for a tap, or at each timeout, for a held key, whose
 * release then adds nothing. KeyRecorder collects what the button emits, and fire() stands in for
 * the passing of time. The remaining tests cover the label in the caps and alt layers and its fit
 * inside the smallest button. KeyText has to be filled before the first button is made, which
 * initTestCase() does.
 */
#include "keyboard/key-text.h"
#include "keyboard/ov-push-button.h"

#include "common/test-registry.h"
#include "core/screen-fit-checks.h"

#include <QTimer>
#include <QtTest>

// Records the key presses a button reports.
struct KeyRecorder
{
    explicit KeyRecorder(OvPushButton *button)
    {
        // The lambda keeps a pointer to this recorder and stays connected as long as the button
        // lives, so the button must not emit once the recorder is gone.
        QObject::connect(button, &OvPushButton::clicked, [this](const QString &s, KeyTypes key) {
            texts.append(s);
            keys.append(key);
        });
    }
    int count() const { return texts.size(); }

    // Both lists grow together: the same index in each belongs to the same emission.
    QStringList texts;
    QList<KeyTypes> keys;
};

// Held keys are driven by firing the repeat timer by hand, never by waiting.
class OvPushButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tapEmitsOnceAtRelease();
    void holdRepeatsAndReleaseIsSilent();
    void nextPressStartsWithTheLongDelay();
    void releaseOffTheKeyStillTypes();
    void cancelledPressTypesNothingMore();
    void layersChangeTheText();
    void ampersandKeyTypesOneAmpersand();
    void hintHoldsEveryLayer_data();
    void hintHoldsEveryLayer();

private:
    static void fire(OvPushButton &button);
};

void OvPushButtonTest::initTestCase()
{
    KeyText::createKeyTexts();
}

void OvPushButtonTest::fire(OvPushButton &button)
{
    QVERIFY(button.repeatTimer()->isActive());
    // QTimer's timeout is a private signal that outside code cannot emit directly, so it is
    // invoked by name. The timer itself runs on with its interval untouched.
    QVERIFY(QMetaObject::invokeMethod(button.repeatTimer(), "timeout"));
}

void OvPushButtonTest::tapEmitsOnceAtRelease()
{
    OvPushButton button(nullptr, KeyQ);
    button.resize(40, 40);
    KeyRecorder spy(&button);

    QTest::mousePress(&button, Qt::LeftButton);
    // A press alone types nothing yet; it only starts the 500 ms wait before repeating.
    QCOMPARE(spy.count(), 0);
    QVERIFY(button.repeatTimer()->isActive());
    QCOMPARE(button.repeatTimer()->interval(), 500);

    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.texts.at(0), QStringLiteral("q"));
    QCOMPARE(spy.keys.at(0), KeyQ);
    QVERIFY(!button.repeatTimer()->isActive());
}

void OvPushButtonTest::holdRepeatsAndReleaseIsSilent()
{
    OvPushButton button(nullptr, KeyQ);
    button.resize(40, 40);
    KeyRecorder spy(&button);

    QTest::mousePress(&button, Qt::LeftButton);
    fire(button);
    QCOMPARE(spy.count(), 1);
    // The first timeout types the first letter and shortens the interval from 500 to 200 ms; the
    // later ones keep 200. Three timeouts make three letters, and the release leaves it at three.
    QCOMPARE(button.repeatTimer()->interval(), 200);
    fire(button);
    fire(button);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(button.repeatTimer()->interval(), 200);

    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(spy.count(), 3);
    QVERIFY(!button.repeatTimer()->isActive());
}

void OvPushButtonTest::nextPressStartsWithTheLongDelay()
{
    OvPushButton button(nullptr, KeyQ);
    button.resize(40, 40);
    KeyRecorder spy(&button);

    QTest::mousePress(&button, Qt::LeftButton);
    fire(button);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QTest::mousePress(&button, Qt::LeftButton);
    // The interval left at 200 by the first hold must go back to 500, or a second tap would soon
    // begin to repeat. The total is 2: one from the timeout, one from the second release.
    QCOMPARE(button.repeatTimer()->interval(), 500);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(spy.count(), 2);
}

void OvPushButtonTest::releaseOffTheKeyStillTypes()
{
    OvPushButton button(nullptr, KeyW);
    button.resize(40, 40);
    KeyRecorder spy(&button);

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 20));
    // The point (200, 200) is far outside the 40 by 40 button. A plain push button would drop such
    // a click, but here a finger that slid off still types.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(200, 200));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.texts.at(0), QStringLiteral("w"));
}

void OvPushButtonTest::cancelledPressTypesNothingMore()
{
    OvPushButton held(nullptr, KeyQ);
    held.resize(40, 40);
    KeyRecorder heldSpy(&held);
    QTest::mousePress(&held, Qt::LeftButton);
    fire(held);
    held.cancelRepeat();
    QVERIFY(!held.repeatTimer()->isActive());
    // Invoked directly because fire() insists on a running timer. A timeout arriving after the
    // cancel must type nothing, so the count stays at the one letter typed before it.
    QVERIFY(QMetaObject::invokeMethod(held.repeatTimer(), "timeout"));
    QTest::mouseRelease(&held, Qt::LeftButton);
    QCOMPARE(heldSpy.count(), 1);

    OvPushButton tapped(nullptr, KeyW);
    tapped.resize(40, 40);
    KeyRecorder tappedSpy(&tapped);
    QTest::mousePress(&tapped, Qt::LeftButton);
    // Cancelled before any timeout, the press has typed nothing, and its release must not make up
    // for that.
    tapped.cancelRepeat();
    QTest::mouseRelease(&tapped, Qt::LeftButton);
    QCOMPARE(tappedSpy.count(), 0);
}

void OvPushButtonTest::layersChangeTheText()
{
    OvPushButton bracket(nullptr, KeyBracketLeft);
    OvPushButton semicolon(nullptr, KeySemicolon);
    OvPushButton one(nullptr, Key1);
    for (OvPushButton *b : {&bracket, &semicolon, &one})
        b->setCapsMode(true);
    QCOMPARE(bracket.text(), QStringLiteral("["));
    QCOMPARE(semicolon.text(), QStringLiteral(":"));
    QCOMPARE(one.text(), QStringLiteral("!"));
    for (OvPushButton *b : {&bracket, &semicolon, &one})
        b->setAltMode(true);
    // Alt is now added to caps: the semicolon returns to its plain sign while the digit key keeps
    // "!".
    QCOMPARE(semicolon.text(), QStringLiteral(";"));
    QCOMPARE(one.text(), QStringLiteral("!"));
    QVERIFY(one.isEnabled());
}

void OvPushButtonTest::ampersandKeyTypesOneAmpersand()
{
    OvPushButton button(nullptr, Key7);
    button.resize(40, 40);
    button.setCapsMode(true);
    KeyRecorder spy(&button);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    // The label in this layer is "&&", yet the text sent out holds a single character.
    QCOMPARE(spy.texts.at(0), QStringLiteral("&"));
}

void OvPushButtonTest::hintHoldsEveryLayer_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("w W") << int(KeyW);
    QTest::newRow("2 @") << int(Key2);
    QTest::newRow("7 &") << int(Key7);
    QTest::newRow("o O ó Ó") << int(KeyO);
    QTest::newRow("Backspace") << int(KeyBackspace);
}

// A key squeezed to its minimum in the normal layer shows the legend of
// every other layer whole as well: a layer switch moves no key.
void OvPushButtonTest::hintHoldsEveryLayer()
{
    QFETCH(int, key);
    OvPushButton button(nullptr, KeyTypes(key));
    button.setStyleSheet(QStringLiteral("OvPushButton { padding: 2px; border: 1px solid gray; }"));
    // The size is fixed once, from the normal layer's minimum, and kept through all four layer
    // combinations. A wider legend, such as "W" after "w", must therefore already be allowed for
    // in the hint.
    button.resize(button.minimumSizeHint());
    QStringList problems;
    for (const bool caps : {false, true}) {
        for (const bool alt : {false, true}) {
            button.setCapsMode(caps);
            button.setAltMode(alt);
            // Problems are gathered rather than checked one by one, so a failure lists every layer
            // that does not fit.
            ScreenFit::checkLegend(&button, QStringLiteral("caps %1 alt %2").arg(caps).arg(alt), problems);
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

TARVO_TEST(OvPushButtonTest)
#include "ov-push-button-test.moc"
