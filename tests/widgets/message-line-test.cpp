#include "common/info-text.h"
#include "common/test-registry.h"
#include "keyboard/text-field.h"
#include "widgets/message-line.h"
#include "widgets/page-scroll-watcher.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString word = QStringLiteral("Poczekaj, aż sterownik potwierdzi usunięcie");

// A finger's tap as the window system delivers it.
void tap(QWidget *w)
{
    QWidget *window = w->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, w->mapTo(window, w->rect().center()));
}

// A page filling a window 300 px wide, as the pages' scroll areas: the
// focus goes to what it holds.
QScrollArea *page(QWidget *window, int height)
{
    window->resize(300, height);
    auto *area = new QScrollArea(window);
    area->setGeometry(0, 0, 300, height);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

// Layout requests travel up one level per round.
void settle()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}
} // namespace

// A page taller than its window, shown from its top: a password field and a
// button that sends a request, and the page's message line below them, or
// far below, under the part shown. A message never moves the page; one that
// its line does not show is said where the user looks: in a popup at the
// user's tap, over the bottom of the part shown when it comes later, unless
// the user typed since the request.
class MessageLineTest : public QObject
{
    Q_OBJECT

private slots:
    void messageShowsWhereTheUserLooks_data()
    {
        // The message answers the button's tap at once, or comes later, an
        // answer to the request the tap sent.
        QTest::addColumn<bool>("atTap");
        // What holds the focus after the tap: the button, or (as on a panel,
        // whose tap leaves it where it was) the password field the user
        // typed into before.
        QTest::addColumn<QString>("focus");
        // What the user typed since the request: nothing, a key into the
        // field, or the on-screen keyboard's text written into it.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("lineShown");
        // Where the message shows besides its line: "popup", "over" (the
        // bottom of the part of the page shown) or nowhere.
        QTest::addColumn<QString>("elsewhere");
        QTest::newRow("a tap, the line below the part shown") << true << "button" << "" << false << "popup";
        QTest::newRow("a tap, the line shown") << true << "button" << "" << true << "";
        QTest::newRow("an answer, the tapped button holds the focus") << false << "button" << "" << false << "over";
        QTest::newRow("an answer, the password field holds the focus, no key typed since")
            << false << "field" << "" << false << "over";
        QTest::newRow("an answer, a key typed since the request") << false << "field" << "key" << false << "";
        QTest::newRow("an answer, the keyboard's text written since the request")
            << false << "button" << "keyboard" << false << "";
        QTest::newRow("an answer, the line shown") << false << "button" << "" << true << "";
    }

    void messageShowsWhereTheUserLooks()
    {
        QFETCH(bool, atTap);
        QFETCH(QString, focus);
        QFETCH(QString, typed);
        QFETCH(bool, lineShown);
        QFETCH(QString, elsewhere);
        PageScrollWatcher watcher;
        QWidget window;
        QScrollArea *area = page(&window, 200);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *field = new QLineEdit;
        field->setEchoMode(QLineEdit::Password);
        auto *button = new QPushButton(QStringLiteral("Dodaj konto"));
        if (focus == QLatin1String("field"))
            button->setFocusPolicy(Qt::NoFocus);
        auto *label = new QLabel;
        column->addWidget(field);
        column->addWidget(button);
        if (lineShown)
            column->addWidget(label);
        column->addSpacing(600);
        if (!lineShown)
            column->addWidget(label);
        area->setWidget(content);
        MessageLine line(label, 10000, &window);
        const auto say = [&] { line.show(word); };
        // The tap sends the page's request, which the link tells of.
        QObject::connect(button, &QPushButton::clicked, &line, [&] {
            PageScrollWatcher::requestSent();
            if (atTap)
                say();
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        settle();
        const int place = area->verticalScrollBar()->value();
        // The password typed before the request.
        tap(field);
        QTest::keyClicks(field, QStringLiteral("tajne123"));

        tap(button);
        QCOMPARE(QApplication::focusWidget(), focus == QLatin1String("field") ? static_cast<QWidget *>(field) : button);
        if (typed == QLatin1String("key"))
            QTest::keyClick(field, Qt::Key_4);
        else if (typed == QLatin1String("keyboard"))
            TextField::type(field, QStringLiteral("tajne1234"));
        if (!atTap)
            QTimer::singleShot(0, &line, say);
        settle();
        // The popup takes no taps from the page: the button tapped again
        // says the word in the popup that says it.
        if (elsewhere == QLatin1String("popup")) {
            tap(button);
            settle();
        }

        QCOMPARE(area->verticalScrollBar()->value(), place);
        QCOMPARE(label->text(), word);
        QCOMPARE(E2eRig::takeInfoText(&window), elsewhere == QLatin1String("popup") ? word : QString());
        QLabel *over = nullptr;
        for (QLabel *shown : area->findChildren<QLabel *>()) {
            if (shown != label && shown->isVisible() && shown->text() == word)
                over = shown;
        }
        QCOMPARE(over != nullptr, elsewhere == QLatin1String("over"));
        if (!over)
            return;
        const QRect shown = area->viewport()->geometry();
        QVERIFY(shown.contains(over->geometry()));
        QCOMPARE(over->geometry().bottom(), shown.bottom());
        // A tap on it puts it away and reaches nothing hidden under it.
        auto *under = new QPushButton(QStringLiteral("Pod spodem"), content);
        under->setGeometry(QRect(content->mapFrom(area, over->geometry().topLeft()), over->size()));
        under->show();
        QSignalSpy underTapped(under, &QPushButton::clicked);
        QCOMPARE(window.childAt(over->mapTo(&window, over->rect().center())), over);
        tap(over);
        QVERIFY(!over->isVisible());
        QCOMPARE(underTapped.count(), 0);
        QCOMPARE(area->verticalScrollBar()->value(), place);
        // A tap elsewhere goes where it was aimed, and puts it away too.
        QTimer::singleShot(0, &line, say);
        settle();
        QVERIFY(over->isVisible());
        tap(field);
        QVERIFY(field->hasFocus());
        QVERIFY(!over->isVisible());
    }

    // What the user is about to tap stays where it shows while a message
    // comes and when it clears: a page scrolled to its bottom, the line
    // below its last button, and a list between the page's buttons and the
    // line, scrolled to its end. Once the page is hidden the line gives its room
    // back.
    void messageMovesNothingShown_data()
    {
        QTest::addColumn<bool>("listAbove");
        QTest::newRow("a page scrolled to its bottom") << false;
        QTest::newRow("a list above the line at its end") << true;
    }

    void messageMovesNothingShown()
    {
        QFETCH(bool, listAbove);
        PageScrollWatcher watcher;
        QWidget window;
        QScrollArea *area = page(&window, 300);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *list = new QScrollArea;
        list->setWidgetResizable(true);
        auto *rows = new QWidget;
        auto *rowColumn = new QVBoxLayout(rows);
        for (int i = 0; i < 12; ++i)
            rowColumn->addWidget(new QPushButton(QStringLiteral("Wiersz %1").arg(i)));
        list->setWidget(rows);
        // It takes the room the page leaves it, as a page's lists do.
        list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        auto *last = new QPushButton(QStringLiteral("Dodaj"));
        auto *label = new QLabel;
        // The page's buttons above its list, or at the bottom of a page.
        if (listAbove) {
            column->addWidget(last);
            column->addWidget(list, 1);
        } else {
            list->hide();
            column->addSpacing(500);
            column->addWidget(last);
        }
        column->addWidget(label);
        area->setWidget(content);
        MessageLine line(label, 10000, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        settle();
        QScrollBar *bar = (listAbove ? list : area)->verticalScrollBar();
        bar->setValue(bar->maximum());
        settle();
        QVERIFY(bar->value() > 0);
        QWidget *aimed = listAbove ? static_cast<QWidget *>(rows->findChildren<QPushButton *>().last()) : last;
        const QPoint at = aimed->mapToGlobal(QPoint(0, 0));
        const QPoint lastAt = last->mapToGlobal(QPoint(0, 0));

        line.show(word);
        settle();
        QCOMPARE(aimed->mapToGlobal(QPoint(0, 0)), at);
        QCOMPARE(last->mapToGlobal(QPoint(0, 0)), lastAt);
        QVERIFY(label->isVisible());
        // The user scrolls on to the end, where the word took room.
        bar->setValue(bar->maximum());
        settle();
        const QPoint endAt = aimed->mapToGlobal(QPoint(0, 0));
        const QPoint lastEndAt = last->mapToGlobal(QPoint(0, 0));
        line.clear();
        settle();
        QCOMPARE(aimed->mapToGlobal(QPoint(0, 0)), endAt);
        QCOMPARE(last->mapToGlobal(QPoint(0, 0)), lastEndAt);
        QVERIFY(label->text().isEmpty());

        content->hide();
        settle();
        content->show();
        settle();
        QVERIFY(!label->isVisible());
    }
};

TARVO_TEST(MessageLineTest)
#include "message-line-test.moc"
