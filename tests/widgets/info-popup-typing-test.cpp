#include "core/helper.h"
#include "keyboard/ov-push-button.h"
#include "keyboard/tarvo-keyboard.h"
#include "keyboard/text-field.h"
#include "widgets/info-page.h"
#include "widgets/popup-fader.h"

#include "common/modal-activation.h"
#include "common/test-registry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// A key as the window system delivers it: to the window that has the
// keyboard, which a modal window blocks.
bool typeKey(Qt::Key key, char text = 0)
{
    QWindow *focused = QGuiApplication::focusWindow();
    if (!focused)
        return false;
    if (text)
        QTest::keyClick(focused, text);
    else
        QTest::keyClick(focused, key);
    return true;
}

bool typeText(const QString &text)
{
    for (QChar c : text) {
        if (!typeKey(Qt::Key_unknown, c.toLatin1()))
            return false;
    }
    return true;
}

// A finger's tap as the window system delivers it: to the window w lies in,
// at w's middle.
void tap(QWidget *w)
{
    QWidget *window = w->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, w->mapTo(window, w->rect().center()));
    QCoreApplication::processEvents();
}

// The one information popup over window, shown.
InfoPage *shownPopup(QWidget *window)
{
    const QList<InfoPage *> popups = window->findChildren<InfoPage *>();
    return popups.size() == 1 && popups.first()->isVisible() ? popups.first() : nullptr;
}

// A tap on the popup's OK, its fade-out run to its end.
void tapOk(QPointer<InfoPage> &popup)
{
    tap(popup->findChild<QPushButton *>(QStringLiteral("ip_okButton")));
    QPropertyAnimation *out = popup->fader()->fadeOutAnimation();
    QCOMPARE(out->state(), QAbstractAnimation::Running);
    out->setCurrentTime(out->duration());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The shared information popup (an answer's word, however late) comes while
// the user types into a field of the window under it: the keys go on into
// the field, those a button would take (Space, Enter) too, and the taps on
// the on-screen keyboard go on writing; the popup stays until a tap on its
// OK. As a panel's X server does, a modal window shown becomes the active
// window (ModalActivation).
class InfoPopupTypingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<QWidget *>(); }

    void keysReachTheField_data()
    {
        QTest::addColumn<bool>("lines"); // a text of lines (a description), else a line edit
        QTest::newRow("line edit") << false;
        QTest::newRow("text edit") << true;
    }

    void keysReachTheField()
    {
        QFETCH(bool, lines);
        ModalActivation activation;
        QWidget window;
        window.resize(800, 480);
        auto *column = new QVBoxLayout(&window);
        QWidget *field = lines ? static_cast<QWidget *>(new QTextEdit) : new QLineEdit;
        column->addWidget(field);
        auto *save = new QPushButton(QStringLiteral("Zapisz"));
        column->addWidget(save);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        tap(field);
        QVERIFY(field->hasFocus());

        QVERIFY(typeText(QStringLiteral("QWERTYUIO")));
        Helper::showInfoPage(QStringLiteral("Tryb autoryzacji został zmieniony"), &window, 0, 0);
        QPointer<InfoPage> popup = shownPopup(&window);
        QVERIFY(popup);
        // Once the window system has shown it.
        QCoreApplication::processEvents();
        QVERIFY(typeText(QStringLiteral("PASDFGHJKLZ")));
        QVERIFY(typeKey(Qt::Key_Space, ' '));
        QVERIFY(typeKey(Qt::Key_Return));

        const QString typed = QStringLiteral("QWERTYUIOPASDFGHJKLZ ") + (lines ? QStringLiteral("\n") : QString());
        QCOMPARE(TextField::text(field), typed);
        QVERIFY(field->hasFocus());
        QCOMPARE(QApplication::activeWindow(), &window);
        QVERIFY(popup && popup->isVisible());

        // A tap elsewhere goes where it was aimed; the popup stays.
        QSignalSpy saved(save, &QPushButton::clicked);
        tap(save);
        QCOMPARE(saved.count(), 1);
        QVERIFY(popup && popup->isVisible());

        tapOk(popup);
        QVERIFY(popup.isNull());
    }

    // The on-screen keyboard, open for the field, goes on taking taps while
    // the popup shows, and its Enter writes the text into the field.
    void onScreenKeyboardWritesIntoTheField()
    {
        ModalActivation activation;
        QWidget window;
        window.resize(800, 480);
        auto *field = new QLineEdit(&window);
        field->setGeometry(10, 10, 300, 40);
        auto *keyboard = new TarvoKeyboard(&window);
        keyboard->prepareAsPanel();
        connect(keyboard, &TarvoKeyboard::keyboardFinished, &window, &TextField::type);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        keyboard->openFor(field, QString(), 400, 400);

        for (KeyTypes key : {KeyQ, KeyW, KeyE})
            tap(keyboard->key(key));
        Helper::showInfoPage(QStringLiteral("Tryb autoryzacji został zmieniony"), field, 0, 0);
        QPointer<InfoPage> popup = shownPopup(field);
        QVERIFY(popup);
        QCoreApplication::processEvents();
        for (KeyTypes key : {KeyR, KeyT, KeySpace, KeyY})
            tap(keyboard->key(key));
        QCOMPARE(keyboard->editLine()->text(), QStringLiteral("qwert y"));
        tap(keyboard->key(KeyEnter));

        QCOMPARE(field->text(), QStringLiteral("qwert y"));
        QVERIFY(!keyboard->isVisible());
        QVERIFY(popup && popup->isVisible());
        tapOk(popup);
        QVERIFY(popup.isNull());
    }
};

TARVO_TEST(InfoPopupTypingTest)
#include "info-popup-typing-test.moc"
