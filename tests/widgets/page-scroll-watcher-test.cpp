#include "common/modal-activation.h"
#include "common/test-registry.h"
#include "keyboard/ov-push-button.h"
#include "keyboard/tarvo-keyboard.h"
#include "keyboard/text-field.h"
#include "widgets/ask-page1.h"
#include "widgets/info-page.h"
#include "widgets/page-scroll-watcher.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

// A page taller than its window, scrolled down to its last button, which
// holds the focus: the page moves only as the user moves it.
class PageScrollWatcherTest : public QObject
{
    Q_OBJECT

private slots:
    void pageStaysWhenFocusedButtonTurnsOff_data()
    {
        QTest::addColumn<QString>("how"); // "disabled", "hidden", or the user's "Tab" key
        // A popup over the page was closed by its OK first: "info" (opened
        // over the page, never activated) or "question" (a yes/no question
        // with no parent window, which the window system activates); none
        // when empty.
        QTest::addColumn<QString>("afterPopup");
        QTest::addColumn<bool>("stays");
        QTest::newRow("button disabled") << "disabled" << QString() << true;
        QTest::newRow("button hidden") << "hidden" << QString() << true;
        QTest::newRow("button disabled after a popup") << "disabled" << "info" << true;
        QTest::newRow("button hidden after a popup") << "hidden" << "info" << true;
        QTest::newRow("button disabled after a question") << "disabled" << "question" << true;
        QTest::newRow("button hidden after a question") << "hidden" << "question" << true;
        // Moving the focus on is the user's own: the page follows it.
        QTest::newRow("Tab key") << "Tab" << QString() << false;
    }

    void pageStaysWhenFocusedButtonTurnsOff()
    {
        QFETCH(QString, how);
        QFETCH(QString, afterPopup);
        QFETCH(bool, stays);
        PageScrollWatcher watcher;
        ModalActivation activation;
        QWidget window;
        window.resize(200, 150);
        auto *area = new QScrollArea(&window);
        area->setGeometry(0, 0, 200, 150);
        area->setWidgetResizable(true);
        // As the pages' scroll areas: the focus goes to what they hold.
        area->setFocusPolicy(Qt::NoFocus);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *first = new QPushButton(QStringLiteral("first"));
        column->addWidget(first);
        column->addSpacing(600);
        auto *last = new QPushButton(QStringLiteral("last"));
        column->addWidget(last);
        area->setWidget(content);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        area->ensureWidgetVisible(last);
        QTest::mouseClick(last, Qt::LeftButton);
        QVERIFY(last->hasFocus());
        const int place = area->verticalScrollBar()->value();
        QVERIFY(place > 0);
        if (afterPopup == QLatin1String("info")) {
            QPointer<InfoPage> popup = new InfoPage(nullptr, area);
            popup->setContent(QStringLiteral("Poczekaj"), 1);
            popup->start(true);
            // It never takes the activation from the page.
            QCoreApplication::processEvents();
            QVERIFY(popup->isVisible() && !popup->isActiveWindow());
            QTest::mouseClick(popup->findChild<QPushButton *>(QStringLiteral("ip_okButton")), Qt::LeftButton);
            QTRY_VERIFY(!popup);
        } else if (afterPopup == QLatin1String("question")) {
            QPointer<AskPage1> question = AskPage1::askOver(area, QStringLiteral("Kasowanie"), QStringLiteral("Usunąć?"));
            QVERIFY(!question->parentWidget());
            QTRY_VERIFY(question->isActiveWindow());
            QTest::mouseClick(question->findChild<QPushButton *>(QStringLiteral("ap1_okButton")), Qt::LeftButton);
            QTRY_VERIFY(!question);
        }
        if (!afterPopup.isEmpty())
            QCOMPARE(QApplication::activeWindow(), &window);

        if (how == QLatin1String("disabled"))
            last->setEnabled(false);
        else if (how == QLatin1String("hidden"))
            last->hide();
        else
            QTest::keyClick(last, Qt::Key_Tab);
        QCoreApplication::processEvents();

        QCOMPARE(area->verticalScrollBar()->value() == place, stays);
        // A widget that turned off hands the focus to nobody.
        QCOMPARE(first->hasFocus(), !stays);
    }

    // A password typed, then "Dodaj konto" tapped, which sends a request:
    // whether the user typed since then, whatever holds the focus.
    void typingIsKeysSinceTheRequest_data()
    {
        // What holds the focus after the tap: the button, or (as on a panel,
        // whose tap leaves it where it was) the password field.
        QTest::addColumn<QString>("focus");
        // What the user does since: nothing, a key into the field, a key of
        // the on-screen keyboard, the keyboard's text written into the field,
        // a key and Enter in a field whose Enter sends a request, or a key
        // before a request that no input of the user sent.
        QTest::addColumn<QString>("since");
        QTest::addColumn<bool>("typing");
        QTest::newRow("the tapped button holds the focus") << "button" << "" << false;
        QTest::newRow("the password field holds the focus, no key typed") << "field" << "" << false;
        QTest::newRow("a key typed since the request") << "field" << "key" << true;
        QTest::newRow("a key of the on-screen keyboard tapped") << "button" << "keyboard key" << true;
        QTest::newRow("the on-screen keyboard's text written") << "button" << "keyboard text" << true;
        QTest::newRow("Enter sends the field's request") << "field" << "enter" << false;
        QTest::newRow("a request no input sent") << "field" << "unasked" << true;
    }

    void typingIsKeysSinceTheRequest()
    {
        QFETCH(QString, focus);
        QFETCH(QString, since);
        QFETCH(bool, typing);
        PageScrollWatcher watcher;
        QWidget window;
        window.resize(800, 480);
        auto *column = new QVBoxLayout(&window);
        auto *field = new QLineEdit;
        field->setEchoMode(QLineEdit::Password);
        auto *send = new QPushButton(QStringLiteral("Dodaj konto"));
        if (focus == QLatin1String("field"))
            send->setFocusPolicy(Qt::NoFocus);
        column->addWidget(field);
        column->addWidget(send);
        // The page's requests, which the link tells of as they go out.
        connect(send, &QPushButton::clicked, &PageScrollWatcher::requestSent);
        if (since == QLatin1String("enter"))
            connect(field, &QLineEdit::returnPressed, &PageScrollWatcher::requestSent);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, QStringLiteral("tajne123"));
        QTest::mouseClick(send, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), focus == QLatin1String("field") ? static_cast<QWidget *>(field) : send);

        if (since == QLatin1String("key") || since == QLatin1String("enter") || since == QLatin1String("unasked"))
            QTest::keyClick(field, Qt::Key_4);
        if (since == QLatin1String("enter")) {
            QTest::keyClick(field, Qt::Key_Return);
        } else if (since == QLatin1String("unasked")) {
            QTRY_VERIFY(!PageScrollWatcher::handlingUserInput());
            PageScrollWatcher::requestSent();
        } else if (since == QLatin1String("keyboard key")) {
            auto *keyboard = new TarvoKeyboard(&window);
            keyboard->prepareAsPanel();
            keyboard->openFor(field, field->text(), 400, 400);
            QTest::mouseClick(keyboard->key(KeyTypes(14)), Qt::LeftButton);
        } else if (since == QLatin1String("keyboard text")) {
            TextField::type(field, QStringLiteral("tajne1234"));
        }
        QCOMPARE(PageScrollWatcher::userTypedSinceRequest(), typing);
    }
};

TARVO_TEST(PageScrollWatcherTest)
#include "page-scroll-watcher-test.moc"
