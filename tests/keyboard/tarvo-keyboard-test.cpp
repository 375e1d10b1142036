/*
 * Drives a whole TarvoKeyboard by clicking its keys and checks the text, the layers, the opening
 * and closing, and the layout. A field is attached with setField() or openFor(), the keys edit the
 * keyboard's own line, and Enter hides the keyboard and emits keyboardFinished with the field and
 * the text. Writing that text into the field is left to whoever listens to the signal. Caps and
 * alt belong to the keyboard and outlast a change of field, so a test that reuses one keyboard
 * carries its layer along.
 */
#include "keyboard/key-text.h"
#include "keyboard/ov-push-button.h"
#include "keyboard/tarvo-keyboard.h"
#include "language-scope.h"

#include "common/test-registry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using KeySequence = QList<int>;

namespace {

// What befalls a field while the keyboard is open for it.
enum class Change { None, FieldHidden, PageHidden, FieldDisabled, PageDisabled, ReadOnly, Deleted };

// Kept at file level because a Qt message handler is a plain function and cannot carry data of its
// own.
QStringList captured;

// Stores each message and passes none on, so nothing is printed while this handler is installed.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    captured.append(message);
}

} // namespace

class TarvoKeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typing_data();
    void typing();
    void enterHandsTheTextBack();
    void languageSwitchRelabelsTheKeys();
    void layersPersistAcrossOpenings();
    void editLineMirrorsEchoMode();
    void keysHonourTheFieldsBounds();
    void heldEnterFinishesOnce();
    void hidingStopsEveryKeyTimer();
    void goneFieldIsNotWritten();
    void typedTextIsNeverLogged();
    void openForPlacesThePanel_data();
    void openForPlacesThePanel();
    void closesWithItsField_data();
    void closesWithItsField();
    void keysSitInTheirRows();
    void specialKeys();

private:
    static void tap(TarvoKeyboard &keyboard, int key);
};

void TarvoKeyboardTest::initTestCase()
{
    // Lets the signal spies store the field pointer that keyboardFinished carries.
    qRegisterMetaType<QWidget *>();
}

// Clicks a key by number. Press and release come together, so the key acts once, at release, and
// its repeat timer has no time to fire.
void TarvoKeyboardTest::tap(TarvoKeyboard &keyboard, int key)
{
    OvPushButton *button = keyboard.key(KeyTypes(key));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TarvoKeyboardTest::typing_data()
{
    // The key lists use the keyboard's numbers: 42 and 53 are the shifts, 29 is caps lock, 54 and
    // 56 are the alts, 14 is backspace, 15 tab, 41 Enter and 55 space.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("start");
    QTest::addColumn<KeySequence>("keys");
    QTest::addColumn<QString>("result");

    for (const QString &language : {QStringLiteral("pl"), QStringLiteral("en")}) {
        const bool pl = language == QLatin1String("pl");
        auto row = [&](const char *name, const QString &start, const KeySequence &keys, const QString &result) {
            QTest::addRow("%s %s", qPrintable(language), name) << language << start << keys << result;
        };
        row("letters", QString(), {16, 17, 18}, QStringLiteral("qwe"));
        row("shift latches", QString(), {30, 42, 30}, QStringLiteral("aA"));
        // Shift is a latch and not a one-shot: 30 gives "a", 42 turns caps on, and both following
        // presses of 30 give "A".
        row("shift stays on", QString(), {30, 42, 30, 30}, QStringLiteral("aAA"));
        // Either shift undoes the other: 42 turns caps on for "A", then 53 turns it off for "a".
        row("second shift releases", QString(), {42, 30, 53, 30}, QStringLiteral("Aa"));
        // Caps lock and shift switch the same state. 29 turns it on, so 31 gives "S"; 42 then
        // turns it off instead of adding to it, and 31 gives "s".
        row("caps lock then shift", QString(), {29, 31, 42, 31}, QStringLiteral("Ss"));
        row("alt e", QString(), {54, 18}, pl ? QStringLiteral("ę") : QStringLiteral("e"));
        row("alt caps e", QString(), {54, 29, 18}, pl ? QStringLiteral("Ę") : QStringLiteral("E"));
        // Alt stays on for the whole word: after 56 the keys x, o, l, c and n give ź, ó, ł, ć and
        // ń in Polish and the bare letters in English.
        row("alt word", QString(), {56, 44, 24, 38, 45, 48}, pl ? QStringLiteral("źółćń") : QStringLiteral("xolcn"));
        row("alt off again", QString(), {54, 30, 56, 30}, pl ? QStringLiteral("ąa") : QStringLiteral("aa"));
        row("digits and caps symbols", QString(), {2, 11, 42, 2, 13, 39}, QStringLiteral("10!+:"));
        // With alt and caps both on, 39 and 50 give their plain signs ";" and ",", while the digit
        // key 3 still gives "@".
        row("alt caps keeps punctuation", QString(), {54, 42, 39, 50, 3}, QStringLiteral(";,@"));
        row("caps keeps brackets", QString(), {42, 26, 27, 28}, QStringLiteral("[]\\"));
        row("ampersand", QString(), {42, 8}, QStringLiteral("&"));
        row("quote", QString(), {42, 40}, QStringLiteral("\""));
        row("backspace", QStringLiteral("ab"), {14}, QStringLiteral("a"));
        row("backspace empty", QString(), {14, 14}, QString());
        // These keys are labelled with words, but must add the actual space and tab characters.
        row("space and tab", QStringLiteral("x"), {55, 15}, QStringLiteral("x \t"));
        row("appends to start", QStringLiteral("12"), {4}, QStringLiteral("123"));
    }
}

void TarvoKeyboardTest::typing()
{
    QFETCH(QString, language);
    QFETCH(QString, start);
    QFETCH(KeySequence, keys);
    QFETCH(QString, result);

    // Declared before the keyboard, so the keys are made under the row's language and are
    // destroyed before the translation is removed.
    LanguageScope scope(language);
    TarvoKeyboard keyboard;
    QLineEdit field;
    // The starting text is handed over separately; the field itself stays empty, and the result is
    // read from the keyboard's own line because Enter is not pressed.
    keyboard.setField(&field, start);
    keyboard.show();
    for (int key : keys)
        tap(keyboard, key);
    QCOMPARE(keyboard.editLine()->text(), result);
}

// A keyboard made under one translation follows another installed while
// it exists, in the layer shown, and back.
void TarvoKeyboardTest::languageSwitchRelabelsTheKeys()
{
    TarvoKeyboard keyboard;
    QLineEdit field;
    keyboard.setField(&field, QString());
    keyboard.show();
    // Alt is switched on because key 18 differs there between the languages, "ę" against "e"; in
    // the normal layer both would show "e".
    tap(keyboard, 54);
    OvPushButton *e = keyboard.key(KeyTypes(18));
    QCOMPARE(e->text(), QStringLiteral("ę"));
    {
        LanguageScope english(QStringLiteral("en"));
        // Qt posts the language change to the top-level widgets. No event loop runs here, so the
        // event has to be delivered by hand before the labels are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(e->text(), QStringLiteral("e"));
        tap(keyboard, 18);
        QCOMPARE(keyboard.editLine()->text(), QStringLiteral("e"));
    }
    // Leaving the block removed the translator, which posts a second language change; the label
    // must return to Polish with alt still on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(e->text(), QStringLiteral("ę"));
    QVERIFY(keyboard.altMode());
}

void TarvoKeyboardTest::enterHandsTheTextBack()
{
    QWidget central;
    central.resize(1000, 700);
    auto *keyboard = new TarvoKeyboard(&central);
    keyboard->prepareAsPanel();
    QLineEdit field(QStringLiteral("old"), &central);
    // The keyboard only reports the text; this connection does the writing, as the owner of a
    // field would.
    connect(keyboard, &TarvoKeyboard::keyboardFinished, &field,
            [&field](QWidget *target, const QString &text) { QCOMPARE(target, &field); field.setText(text); });
    QSignalSpy finished(keyboard, &TarvoKeyboard::keyboardFinished);

    central.show();
    keyboard->openFor(&field, field.text(), 500, 500);
    QVERIFY(keyboard->isVisible());
    QCOMPARE(keyboard->editLine()->text(), QStringLiteral("old"));

    // The cursor is moved away from the end to show that the keys ignore it: backspace turns "old"
    // into "ol" and "a" makes "ola". Editing at position 1 would have given "ald".
    keyboard->editLine()->setCursorPosition(1);
    tap(*keyboard, 14);
    tap(*keyboard, 30);
    tap(*keyboard, 41);

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<QWidget *>(), &field);
    QCOMPARE(finished.at(0).at(1).toString(), QStringLiteral("ola"));
    QCOMPARE(field.text(), QStringLiteral("ola"));
    QVERIFY(!keyboard->isVisible());
    // Finishing does not forget the field: it can still be asked for after the keyboard has
    // closed.
    QCOMPARE(keyboard->target(), &field);
}

void TarvoKeyboardTest::layersPersistAcrossOpenings()
{
    TarvoKeyboard keyboard;
    QLineEdit first;
    QLineEdit second;
    keyboard.setField(&first, QString());
    keyboard.show();
    tap(keyboard, 42);
    // One shift press marks both shifts and caps lock, since the three keys show one shared state.
    QVERIFY(keyboard.key(KeyShiftLeft)->property("active").toBool());
    QVERIFY(keyboard.key(KeyShiftRight)->property("active").toBool());
    QVERIFY(keyboard.key(KeyCapsLock)->property("active").toBool());
    tap(keyboard, 41);

    keyboard.setField(&second, QStringLiteral("x"));
    keyboard.show();
    // Caps was turned on for the first field and has survived Enter and the change to the second.
    QCOMPARE(keyboard.key(KeyQ)->text(), QStringLiteral("Q"));
    tap(keyboard, 16);
    QCOMPARE(keyboard.editLine()->text(), QStringLiteral("xQ"));
    // Caps lock releases what shift had latched, so the marks go off and the labels return to
    // lower case.
    tap(keyboard, 29);
    QVERIFY(!keyboard.key(KeyShiftLeft)->property("active").toBool());
    QCOMPARE(keyboard.key(KeyQ)->text(), QStringLiteral("q"));

    tap(keyboard, 54);
    QVERIFY(keyboard.key(KeyAltLeft)->property("active").toBool());
    QVERIFY(keyboard.key(KeyAltRight)->property("active").toBool());
    // Alt lights only its own pair; caps, switched off above, must stay unmarked.
    QVERIFY(!keyboard.key(KeyCapsLock)->property("active").toBool());
}

void TarvoKeyboardTest::editLineMirrorsEchoMode()
{
    TarvoKeyboard keyboard;
    QLineEdit pin;
    pin.setEchoMode(QLineEdit::Password);
    QLineEdit name;

    keyboard.setField(&pin, QStringLiteral("1234"));
    QCOMPARE(keyboard.editLine()->echoMode(), QLineEdit::Password);
    QCOMPARE(keyboard.editLine()->text(), QStringLiteral("1234"));
    // The line holds the real digits but shows a masked form, as the field itself would.
    QVERIFY(keyboard.editLine()->displayText() != QStringLiteral("1234"));

    keyboard.setField(&name, QStringLiteral("Salon"));
    QCOMPARE(keyboard.editLine()->echoMode(), QLineEdit::Normal);
    QCOMPARE(keyboard.editLine()->displayText(), QStringLiteral("Salon"));

    // The echo mode is taken anew at each setField(): the same field, now in normal mode, must no
    // longer be masked.
    pin.setEchoMode(QLineEdit::Normal);
    keyboard.setField(&pin, QStringLiteral("1234"));
    QCOMPARE(keyboard.editLine()->echoMode(), QLineEdit::Normal);
}

// What the field would refuse to take from a hardware keyboard, its
// validator or its length bound, the keys do not type either.
void TarvoKeyboardTest::keysHonourTheFieldsBounds()
{
    TarvoKeyboard keyboard;
    QLineEdit pin;
    // The validator allows up to four digits and is owned by the field.
    pin.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), &pin));
    QLineEdit name;
    name.setMaxLength(3);
    keyboard.show();

    keyboard.setField(&pin, QStringLiteral("1"));
    // From "1", key 3 adds "2", 30 ("a") is refused, 4 adds "3", 55 (space) is refused and 5 adds
    // "4". Keys 6 and 7 would make a fifth digit and are refused too.
    for (int key : {3, 30, 4, 55, 5, 6, 7})
        tap(keyboard, key);
    QCOMPARE(keyboard.editLine()->text(), QStringLiteral("1234"));
    // Backspace must still work on a full field, because "123" also satisfies the validator.
    tap(keyboard, 14);
    QCOMPARE(keyboard.editLine()->text(), QStringLiteral("123"));

    keyboard.setField(&name, QString());
    // The same keyboard now serves a field with another bound: letters pass, so the digit rule is
    // gone, and the fourth one, "r", exceeds the length of 3.
    for (int key : {16, 17, 18, 19})
        tap(keyboard, key);
    QCOMPARE(keyboard.editLine()->text(), QStringLiteral("qwe"));

    // A field without bounds must inherit none from the two before it: five characters, letters
    // among them, all get in.
    QLineEdit plain;
    keyboard.setField(&plain, QString());
    for (int key : {16, 17, 18, 19, 2})
        tap(keyboard, key);
    QCOMPARE(keyboard.editLine()->text(), QStringLiteral("qwer1"));
}

void TarvoKeyboardTest::heldEnterFinishesOnce()
{
    TarvoKeyboard keyboard;
    QLineEdit field;
    field.show();
    QSignalSpy finished(&keyboard, &TarvoKeyboard::keyboardFinished);
    keyboard.setField(&field, QStringLiteral("abc"));
    keyboard.show();

    OvPushButton *enter = keyboard.key(KeyEnter);
    QTest::mousePress(enter, Qt::LeftButton);
    // The timeout stands for a finger resting on Enter. It finishes the editing, which hides the
    // keyboard and must stop the timer as well, or the signal would come again at each repeat.
    QVERIFY(QMetaObject::invokeMethod(enter->repeatTimer(), "timeout"));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!keyboard.isVisible());
    QVERIFY(!enter->repeatTimer()->isActive());

    // Lifting the finger afterwards must not count as a second Enter.
    QTest::mouseRelease(enter, Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
}

void TarvoKeyboardTest::hidingStopsEveryKeyTimer()
{
    TarvoKeyboard keyboard;
    QLineEdit field;
    keyboard.setField(&field, QString());
    keyboard.show();

    OvPushButton *backspace = keyboard.key(KeyBackspace);
    QTest::mousePress(backspace, Qt::LeftButton);
    QVERIFY(backspace->repeatTimer()->isActive());
    // Hiding in the middle of a press means the release may come late or not at all, so the
    // keyboard has to stop the timer itself; otherwise backspace would go on deleting unseen.
    keyboard.hide();
    for (int key = 1; key <= 56; ++key)
        QVERIFY2(!keyboard.key(KeyTypes(key))->repeatTimer()->isActive(), qPrintable(QString::number(key)));

    keyboard.setField(&field, QStringLiteral("ab"));
    keyboard.show();
    // This release belongs to the press made before hiding. It must not delete from the newly
    // opened text, which would leave "a".
    QTest::mouseRelease(backspace, Qt::LeftButton);
    QCOMPARE(keyboard.editLine()->text(), QStringLiteral("ab"));
}

void TarvoKeyboardTest::goneFieldIsNotWritten()
{
    TarvoKeyboard keyboard;
    QSignalSpy finished(&keyboard, &TarvoKeyboard::keyboardFinished);
    auto field = std::make_unique<QLineEdit>();
    keyboard.setField(field.get(), QStringLiteral("abc"));
    keyboard.show();
    // Destroys the field while the keyboard still points at it; the unique_ptr makes that possible
    // in the middle of the test.
    field.reset();

    tap(keyboard, 41);
    // With its field gone Enter has nobody to report to: no signal, a hidden keyboard and a null
    // target.
    QCOMPARE(finished.count(), 0);
    QVERIFY(!keyboard.isVisible());
    QCOMPARE(keyboard.target(), nullptr);
}

void TarvoKeyboardTest::typedTextIsNeverLogged()
{
    TarvoKeyboard keyboard;
    QLineEdit pin;
    pin.setEchoMode(QLineEdit::Password);
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    keyboard.setField(&pin, QStringLiteral("97"));
    keyboard.show();
    // The text runs from "97" through "977", "9775", "977" and "9776" to "9776$", so digits, a
    // deletion, a caps symbol and Enter all happen while messages are captured.
    for (int key : {8, 6, 14, 7, 42, 5, 41})
        tap(keyboard, key);
    // The former handler is put back before the first check, because a failing check returns at
    // once and would leave the capturing one installed.
    qInstallMessageHandler(previous);

    // Nothing is connected to keyboardFinished here, so Enter leaves the field itself empty.
    QCOMPARE(pin.text(), QString());
    for (const QString &line : qAsConst(captured)) {
        QVERIFY2(!line.contains(QLatin1String("97")) && !line.contains(QLatin1String("976")), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("$")), qPrintable(line));
    }
}

void TarvoKeyboardTest::openForPlacesThePanel_data()
{
    QTest::addColumn<QSize>("room");
    QTest::addColumn<int>("minimumWidth");
    QTest::addColumn<int>("centreX");
    QTest::newRow("over the plan") << QSize(1200, 800) << 600 << 150 + 450;
    // Centred at 1150, a keyboard 600 wide would start at 850 and overrun the 1200 of the window;
    // it is moved back to 600.
    QTest::newRow("near the right edge") << QSize(1200, 800) << 600 << 1150;
    // Centred at 20, the left edge would fall at -280 for a width of 600, so it is held at 0.
    QTest::newRow("near the left edge") << QSize(1200, 800) << 600 << 20;
    QTest::newRow("small window") << QSize(800, 480) << 400 << 400;
    QTest::newRow("narrower than the keys want") << QSize(300, 200) << 150 << 150;
}

// As the window opens it for a field: at least the width asked for and the
// keys' own, centred where asked as far as its parent's edges allow, and
// halfway down; never outside its parent.
void TarvoKeyboardTest::openForPlacesThePanel()
{
    QFETCH(QSize, room);
    QFETCH(int, minimumWidth);
    QFETCH(int, centreX);
    QWidget central;
    central.resize(room);
    auto *keyboard = new TarvoKeyboard(&central);
    keyboard->prepareAsPanel();
    QVERIFY(!keyboard->isWindow());
    QVERIFY(!keyboard->isVisible());
    // Made after the keyboard, and so above it but for the opening.
    auto *field = new QLineEdit(&central);
    // The field fills the whole window and, being the later child, lies on top; unless openFor()
    // raises the keyboard, it stays covered.
    field->setGeometry(central.rect());
    central.show();

    keyboard->openFor(field, QStringLiteral("Salon"), minimumWidth, centreX);
    QVERIFY(keyboard->isVisible());
    QCOMPARE(keyboard->target(), field);
    QCOMPARE(keyboard->editLine()->text(), QStringLiteral("Salon"));
    QVERIFY(central.rect().contains(keyboard->geometry()));
    const QSize wanted = keyboard->sizeHint().expandedTo(keyboard->minimumSizeHint());
    // The larger of the requested width and the keys' own width is taken first and the window's
    // width last, so the window wins: in the 300 wide one the keyboard cannot exceed 300.
    QCOMPARE(keyboard->width(), qMin(qMax(minimumWidth, wanted.width()), room.width()));
    QCOMPARE(keyboard->height(), qMin(wanted.height(), room.height()));
    // The clamp keeps both edges inside. When the keyboard is as wide as the window both limits
    // are 0, whatever centre was asked for.
    QCOMPARE(keyboard->x(), qBound(0, centreX - keyboard->width() / 2, room.width() - keyboard->width()));
    QCOMPARE(keyboard->y(), qMax(0, room.height() / 2 - keyboard->height() / 2));
    // childAt() returns the innermost widget at that point, which may be a key or the edit line,
    // so a descendant of the keyboard counts as well.
    QWidget *top = central.childAt(keyboard->geometry().center());
    QVERIFY(top == keyboard || keyboard->isAncestorOf(top));
}

void TarvoKeyboardTest::closesWithItsField_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("stays");
    for (const char *kind : {"QLineEdit", "QTextEdit", "QPlainTextEdit"}) {
        // Closing is the expected outcome, so stays defaults to false and only the unchanged row
        // sets it.
        auto row = [kind](const char *name, Change change, bool stays = false) {
            QTest::addRow("%s %s", kind, name) << QString::fromLatin1(kind) << int(change) << stays;
        };
        row("unchanged", Change::None, true);
        row("hidden", Change::FieldHidden);
        row("its page hidden", Change::PageHidden);
        row("disabled", Change::FieldDisabled);
        row("its page disabled", Change::PageDisabled);
        row("made read-only", Change::ReadOnly);
        row("deleted", Change::Deleted);
    }
}

// A field that stops taking typed text while the keyboard is open for it
// takes the keyboard with it; and a later Enter hands nothing back to it.
void TarvoKeyboardTest::closesWithItsField()
{
    QFETCH(QString, kind);
    QFETCH(int, change);
    QFETCH(bool, stays);
    QWidget window;
    window.resize(800, 480);
    auto *keyboard = new TarvoKeyboard(&window);
    keyboard->prepareAsPanel();
    auto *page = new QWidget(&window);
    auto *layout = new QVBoxLayout(page);
    // A QPointer turns null when the field is deleted, so the deleting case leaves no dangling
    // pointer behind.
    QPointer<QWidget> field;
    if (kind == QLatin1String("QTextEdit"))
        field = new QTextEdit(page);
    else if (kind == QLatin1String("QPlainTextEdit"))
        field = new QPlainTextEdit(page);
    else
        field = new QLineEdit(page);
    layout->addWidget(field);
    window.show();
    // Opened after the window is shown, so the field is visible and enabled at first and the
    // change below is the only reason to close.
    keyboard->openFor(field, QStringLiteral("Salon"), 400, 400);
    QVERIFY(keyboard->isVisible());

    switch (Change(change)) {
    case Change::None:
        break;
    case Change::FieldHidden:
        field->hide();
        break;
    case Change::PageHidden:
        // The field itself is not touched here or in the disabled page case; it is hidden or
        // disabled through its parent, and the keyboard has to notice that too.
        page->hide();
        break;
    case Change::FieldDisabled:
        field->setEnabled(false);
        break;
    case Change::PageDisabled:
        page->setEnabled(false);
        break;
    case Change::ReadOnly:
        // The three field classes share no base with setReadOnly(), so the property is set by
        // name. setProperty() returns true only for a declared property, which guards against a
        // misspelt name.
        QVERIFY(field->setProperty("readOnly", true));
        break;
    case Change::Deleted:
        delete field;
        break;
    }
    QCOMPARE(keyboard->isVisible(), stays);
    // Made after the change, so it counts only what finishEditing() sends: once if the keyboard
    // stayed open, otherwise not at all.
    QSignalSpy finished(keyboard, &TarvoKeyboard::keyboardFinished);
    keyboard->finishEditing();
    QCOMPARE(finished.count(), stays ? 1 : 0);
}

void TarvoKeyboardTest::keysSitInTheirRows()
{
    TarvoKeyboard keyboard;
    // A fixed size lets the layout give the keys real positions before they are compared.
    keyboard.resize(900, 400);
    keyboard.show();
    auto centreY = [&](int key) { return keyboard.key(KeyTypes(key))->geometry().center().y(); };
    auto left = [&](int key) { return keyboard.key(KeyTypes(key))->geometry().left(); };

    for (int key = 2; key <= 14; ++key)
        QCOMPARE(centreY(key), centreY(1));
    for (int key = 16; key <= 27; ++key)
        QCOMPARE(centreY(key), centreY(15));
    for (int key = 30; key <= 40; ++key)
        QCOMPARE(centreY(key), centreY(29));
    // Key 28 follows 27 in number but sits one row lower, to the right of 40, so it is left out of
    // the loops and checked by itself.
    QCOMPARE(centreY(28), centreY(29));
    QVERIFY(left(28) > left(40));
    QVERIFY(left(41) > left(27));
    // Enter spans two rows: a point one pixel inside its left edge must lie within it at the
    // height of both the second and the third row.
    QVERIFY(keyboard.key(KeyEnter)->geometry().contains(keyboard.key(KeyEnter)->geometry().left() + 1, centreY(15)));
    QVERIFY(keyboard.key(KeyEnter)->geometry().contains(keyboard.key(KeyEnter)->geometry().left() + 1, centreY(29)));
    for (int key = 43; key <= 53; ++key)
        QCOMPARE(centreY(key), centreY(42));
    // One key stands for each row, from the top down, with the space key for the bottom one.
    QVERIFY(centreY(1) < centreY(15) && centreY(15) < centreY(29) && centreY(29) < centreY(42) && centreY(42) < centreY(55));
    QVERIFY(keyboard.key(KeySpace)->width() > 2 * keyboard.key(KeyAltLeft)->width());
}

void TarvoKeyboardTest::specialKeys()
{
    QList<int> special;
    for (int key = 1; key <= 56; ++key) {
        if (TarvoKeyboard::isSpecialKey(KeyTypes(key)))
            special << key;
    }
    // The loop runs upwards, so the expected list must be in ascending order too.
    QCOMPARE(special, (QList<int>{14, 15, 29, 41, 42, 53, 54, 55, 56}));

    TarvoKeyboard keyboard;
    QLineEdit field;
    keyboard.setField(&field, QStringLiteral("ab"));
    // Announced before the call that causes it. The test also fails if this exact warning does not
    // appear.
    QTest::ignoreMessage(QtWarningMsg, "TarvoKeyboard::handleSpecialKey unknown key: 16");
    // An ordinary key passed to the special-key handler is refused with the warning and leaves the
    // text alone.
    keyboard.handleSpecialKey(KeyQ);
    QCOMPARE(keyboard.editLine()->text(), QStringLiteral("ab"));
    // The label comes along with the key, but for special keys the number decides: a blank is
    // added rather than the word "Space", and Enter adds no text.
    keyboard.keyClicked(QStringLiteral("Space"), KeySpace);
    keyboard.keyClicked(QStringLiteral("Enter"), KeyEnter);
    QCOMPARE(keyboard.editLine()->text(), QStringLiteral("ab "));
}

TARVO_TEST(TarvoKeyboardTest)
#include "tarvo-keyboard-test.moc"
