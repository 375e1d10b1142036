#include "common/info-text.h"
#include "common/test-registry.h"
#include "widgets/message-line.h"
#include "widgets/page-scroll-watcher.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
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

// Layout requests travel up one level per round.
void settle()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}
} // namespace

// A page taller than its window, shown from its top: a button and a text
// field, and the page's message line below them, or far below, under the
// part shown. A message never moves the page; one that must be seen and that
// its line does not show is said where the user looks: in a popup at the
// user's tap, over the bottom of the part shown when it comes later.
class MessageLineTest : public QObject
{
    Q_OBJECT

private slots:
    void messageShowsWhereTheUserLooks_data()
    {
        // "tap" (the message answers the button's tap), "answer" (it comes
        // later, while the user works on no field), "typing" (it comes later,
        // while the field the user tapped into holds the focus).
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("lineShown");
        // Where the message shows besides its line: "popup", "over" (the
        // bottom of the part of the page shown) or nowhere.
        QTest::addColumn<QString>("elsewhere");
        QTest::newRow("a tap, the line below the part shown") << "tap" << false << "popup";
        QTest::newRow("a tap, the line shown") << "tap" << true << "";
        QTest::newRow("an answer, the line below the part shown") << "answer" << false << "over";
        QTest::newRow("an answer, the line shown") << "answer" << true << "";
        QTest::newRow("an answer while the user types") << "typing" << false << "";
    }

    void messageShowsWhereTheUserLooks()
    {
        QFETCH(QString, when);
        QFETCH(bool, lineShown);
        QFETCH(QString, elsewhere);
        PageScrollWatcher watcher;
        QWidget window;
        window.resize(300, 200);
        auto *area = new QScrollArea(&window);
        area->setGeometry(0, 0, 300, 200);
        area->setWidgetResizable(true);
        area->setFocusPolicy(Qt::NoFocus);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *button = new QPushButton(QStringLiteral("Usuń"));
        auto *field = new QLineEdit;
        auto *label = new QLabel;
        column->addWidget(button);
        column->addWidget(field);
        if (lineShown)
            column->addWidget(label);
        column->addSpacing(600);
        if (!lineShown)
            column->addWidget(label);
        area->setWidget(content);
        MessageLine line(label, 10000, &window);
        const auto say = [&] { line.show(word); };
        QObject::connect(button, &QPushButton::clicked, &line, say);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        settle();
        const int place = area->verticalScrollBar()->value();

        if (when == QLatin1String("tap")) {
            tap(button);
        } else {
            if (when == QLatin1String("typing"))
                tap(field);
            QTimer::singleShot(0, &line, say);
        }
        settle();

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
        // It lets the user's next tap through to the page, and goes then.
        QVERIFY(over->testAttribute(Qt::WA_TransparentForMouseEvents));
        tap(field);
        QVERIFY(field->hasFocus());
        QVERIFY(!over->isVisible());
    }
};

TARVO_TEST(MessageLineTest)
#include "message-line-test.moc"
