#include "core/helper.h"
#include "keyboard/ov-push-button.h"
#include "keyboard/tarvo-keyboard.h"
#include "keyboard/text-field.h"
#include "widgets/ask-page1.h"
#include "widgets/info-page.h"
#include "widgets/page-scroll-watcher.h"
#include "widgets/popup-fader.h"

#include "common/modal-activation.h"
#include "common/tap-on-top.h"
#include "common/test-registry.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

namespace {

const QString word = QStringLiteral("Tryb autoryzacji został zmieniony");
const QString pinWord = QStringLiteral("Podane nowy PIN jest za krótki, minimum 4 cyfry");
const QString inUseWord = QStringLiteral("Zadanie jest używane w funkcji \"Goście\" w Rozirerora Redo Riveduvez<br>"
                                         "Proszę wcześniej usunąć to zadanie z funkcji");

void tap(QWidget *w)
{
    E2eRig::tapOnTop(w);
}

QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The keyboard's keys and edit line, on the screen.
QRect keysOf(TarvoKeyboard *keyboard)
{
    QRect keys = onScreen(keyboard->editLine());
    for (QAbstractButton *key : keyboard->findChildren<QAbstractButton *>())
        keys |= onScreen(key);
    return keys;
}

QList<InfoPage *> shownPopups()
{
    return E2eRig::shownPopups();
}

// A tap on the popup's OK where it lies, its fade-out run to its end: true
// once the popup is gone.
bool tapOk(QPointer<InfoPage> popup)
{
    if (!popup)
        return false;
    tap(popup->findChild<QPushButton *>(QStringLiteral("ip_okButton")));
    if (!popup)
        return true;
    QPropertyAnimation *out = popup->fader()->fadeOutAnimation();
    if (out->state() != QAbstractAnimation::Running)
        return false;
    out->setCurrentTime(out->duration());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return popup.isNull();
}

// What the popup covers of the widgets named, by their texts or names.
QStringList covered(const InfoPage *popup, const QList<QWidget *> &widgets)
{
    QStringList names;
    for (const QWidget *w : widgets) {
        if (w->isVisible() && popup->frameGeometry().intersects(onScreen(w))) {
            const auto *button = qobject_cast<const QAbstractButton *>(w);
            const auto *label = qobject_cast<const QLabel *>(w);
            names << (button ? button->text() : label ? label->text() : w->objectName());
        }
    }
    return names;
}

// A window of the panel's size: a side menu's width on the left, a field at
// the top of the page and "Zapisz" in the middle, where a popup over the
// page would lie.
struct Panel
{
    explicit Panel(const QSize &screen)
    {
        window.resize(screen);
        page = new QWidget(&window);
        page->setGeometry(menuWidth, 0, screen.width() - menuWidth, screen.height());
        field = new QLineEdit(page);
        field->setObjectName(QStringLiteral("field"));
        field->setGeometry(20, 20, page->width() / 2, 40);
        save = new QPushButton(QStringLiteral("Zapisz"), page);
        save->setGeometry(page->width() / 2 - 60, page->height() / 2 - 25, 120, 50);
    }

    // The keyboard open for the field, as the main window opens it: over
    // the page, half the window wide.
    TarvoKeyboard *openKeyboard()
    {
        auto *keyboard = new TarvoKeyboard(&window);
        keyboard->prepareAsPanel();
        keyboard->openFor(field, field->text(), window.width() / 2, page->geometry().center().x());
        return keyboard;
    }

    static constexpr int menuWidth = 100;
    QWidget window;
    QWidget *page;
    QLineEdit *field;
    QPushButton *save;
};

// The letters of the keyboard's two lower rows, "asdfghjklzxcvbnm", each
// tapped where it lies.
void typeLetters(TarvoKeyboard *keyboard)
{
    for (int key = KeyA; key <= KeyL; ++key)
        tap(keyboard->key(KeyTypes(key)));
    for (int key = KeyZ; key <= KeyM; ++key)
        tap(keyboard->key(KeyTypes(key)));
}

void addScreens()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("800x480") << QSize(800, 480);
    QTest::newRow("1024x600") << QSize(1024, 600);
    QTest::newRow("1280x800") << QSize(1280, 800);
}

} // namespace

// The information popup lies where it stands in no one's way: clear of the
// on-screen keyboard, the field typed into and the button just tapped, on
// every panel's screen, its text whole. A modal window open over the window
// it was shown over (an editor, a question, a calendar) would block it: the
// popup belongs to that window while it shows, so one tap on its OK closes
// it, and it leaves the window's buttons and texts uncovered. A word shown
// already is not shown again. As a panel's X server does, a modal window
// shown becomes the active window (ModalActivation), and a tap goes to the
// window on top at its point.
class InfoPopupPlaceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<QWidget *>(); }

    void clearOfTheKeyboardAndTheField_data() { addScreens(); }

    // The word comes while the keyboard is open for the field, and the
    // keyboard opens while the word shows.
    void clearOfTheKeyboardAndTheField()
    {
        QFETCH(QSize, screen);
        PageScrollWatcher watcher;
        Panel panel(screen);
        panel.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&panel.window));
        tap(panel.field);
        QVERIFY(panel.field->hasFocus());
        for (bool keyboardFirst : {true, false}) {
            const char *row = keyboardFirst ? "keyboard first" : "keyboard opened under the word";
            TarvoKeyboard *keyboard = keyboardFirst ? panel.openKeyboard() : nullptr;
            Helper::showInfoPage(word, panel.page, 0, Panel::menuWidth);
            QCOMPARE(shownPopups().size(), 1);
            QPointer<InfoPage> popup = shownPopups().first();
            if (!keyboard)
                keyboard = panel.openKeyboard();
            QCoreApplication::processEvents();
            const QRect at = popup->frameGeometry();
            QVERIFY2(!at.intersects(keysOf(keyboard)), row);
            QVERIFY2(!at.intersects(onScreen(panel.field)), row);
            QVERIFY2(QRect(QPoint(0, 0), screen).contains(at), row);
            const auto *text = popup->findChild<QLabel *>(QStringLiteral("ip_text"));
            QVERIFY2(text->height() >= text->heightForWidth(text->width()), row);

            // Every key takes its tap, and the word its OK.
            typeLetters(keyboard);
            QCOMPARE(keyboard->editLine()->text(), QStringLiteral("asdfghjklzxcvbnm"));
            QVERIFY2(popup && popup->isVisible(), row);
            QVERIFY2(tapOk(popup), row);
            delete keyboard;
        }
    }

    void clearOfTheButtonTapped_data() { addScreens(); }

    // "Zapisz" lies where the word would: the word of its tap leaves it
    // uncovered, and the button tapped again says no word again.
    void clearOfTheButtonTapped()
    {
        QFETCH(QSize, screen);
        PageScrollWatcher watcher;
        Panel panel(screen);
        connect(panel.save, &QPushButton::clicked, panel.page,
                [&panel] { Helper::showInfoPage(pinWord, panel.page, 1, Panel::menuWidth); });
        panel.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&panel.window));
        for (int taps = 0; taps < 3; ++taps)
            tap(panel.save);
        QCOMPARE(shownPopups().size(), 1);
        QPointer<InfoPage> popup = shownPopups().first();
        QCOMPARE(covered(popup, {panel.save}), QStringList());
        QVERIFY(QRect(QPoint(0, 0), screen).contains(popup->frameGeometry()));
        QVERIFY(tapOk(popup));
        // Answered, the word is said again at the next tap.
        tap(panel.save);
        QCOMPARE(shownPopups().size(), 1);
    }

    // Said anew by another path (a message line's popup, another anchor)
    // while it shows, the word is not said again; another word is.
    void wordSaidOnce()
    {
        Panel panel(QSize(800, 480));
        panel.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel.window));
        Helper::showInfoPage(pinWord, panel.page, 1, Panel::menuWidth);
        Helper::showInfoPage(pinWord, &panel.window, 1, 0);
        InfoPage::say(pinWord, 2, panel.page, QRect(0, 0, 300, 100));
        QCOMPARE(shownPopups().size(), 1);
        QCOMPARE(InfoPage::saying(pinWord), shownPopups().first());
        Helper::showInfoPage(word, panel.page, 0, Panel::menuWidth);
        QCOMPARE(shownPopups().size(), 2);
    }

    void oneTapClosesOverAModalWindow_data()
    {
        QTest::addColumn<QString>("window"); // "exec", "open": a dialog; "question": a question with no parent
        QTest::addColumn<bool>("wordFirst"); // the word shows as the window opens, else while it is open
        for (const char *window : {"exec", "open", "question"}) {
            QTest::addRow("%s, the word before", window) << window << true;
            QTest::addRow("%s, the word while open", window) << window << false;
        }
    }

    // The window opens over the middle of the page, where the word lies: the
    // word's OK takes one tap while the window is open, and the word covers
    // neither its text nor its buttons. A word the user leaves is closed by
    // its OK once the window is closed, too.
    void oneTapClosesOverAModalWindow()
    {
        QFETCH(QString, window);
        QFETCH(bool, wordFirst);
        ModalActivation activation;
        PageScrollWatcher watcher;
        Panel panel(QSize(800, 480));
        panel.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&panel.window));
        const auto showWord = [&panel] { Helper::showInfoPage(inUseWord, panel.page, 1, Panel::menuWidth); };
        if (wordFirst)
            showWord();

        QPointer<QWidget> modal;
        QDialog dialog(&panel.window);
        if (window == QLatin1String("question")) {
            modal = AskPage1::askOver(&panel.window, QStringLiteral("Usuń zadanie"), QStringLiteral("Czy na pewno usunąć zadanie?"));
        } else {
            auto *column = new QVBoxLayout(&dialog);
            column->addWidget(new QLabel(QStringLiteral("Czy na pewno usunąć zadanie?")));
            auto *buttons = new QDialogButtonBox;
            buttons->addButton(QStringLiteral("Dodaj"), QDialogButtonBox::AcceptRole);
            buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
            connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
            column->addWidget(buttons);
            dialog.setGeometry(250, 140, 400, 200);
            modal = &dialog;
        }

        QStringList coveredShown;
        bool closedByOneTap = false;
        bool modalStaysOpen = false;
        const auto whileOpen = [&] {
            if (!wordFirst)
                showWord();
            QCoreApplication::processEvents();
            const QList<InfoPage *> shown = shownPopups();
            if (shown.size() != 1)
                return;
            QList<QWidget *> controls;
            for (QWidget *w : modal->findChildren<QWidget *>()) {
                if (qobject_cast<QAbstractButton *>(w) || (qobject_cast<QLabel *>(w) && !static_cast<QLabel *>(w)->text().isEmpty()))
                    controls << w;
            }
            coveredShown = covered(shown.first(), controls);
            closedByOneTap = tapOk(shown.first());
            modalStaysOpen = modal && modal->isVisible();
            if (modal)
                modal->close();
        };
        if (window == QLatin1String("exec")) {
            QTimer::singleShot(0, &panel.window, whileOpen);
            dialog.exec();
        } else {
            if (window == QLatin1String("open"))
                dialog.open();
            QVERIFY(QTest::qWaitForWindowActive(modal));
            whileOpen();
        }
        QCOMPARE(coveredShown, QStringList());
        QVERIFY(closedByOneTap);
        QVERIFY(modalStaysOpen);

        // Left unanswered over the window, the word closes once it is gone.
        showWord();
        if (window == QLatin1String("question")) {
            modal = AskPage1::askOver(&panel.window, QStringLiteral("Usuń zadanie"), QStringLiteral("Czy na pewno usunąć zadanie?"));
        } else {
            dialog.open();
        }
        QVERIFY(QTest::qWaitForWindowActive(modal));
        QCoreApplication::processEvents();
        modal->close();
        QCoreApplication::processEvents();
        QCOMPARE(shownPopups().size(), 1);
        QVERIFY(tapOk(shownPopups().first()));
    }
};

TARVO_TEST(InfoPopupPlaceTest)
#include "info-popup-place-test.moc"
