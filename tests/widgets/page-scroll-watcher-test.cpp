#include "common/modal-activation.h"
#include "common/test-registry.h"
#include "widgets/ask-page1.h"
#include "widgets/info-page.h"
#include "widgets/page-scroll-watcher.h"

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
        // A popup the window system activated over the page was closed by
        // its OK first: "info" (opened over the page) or "question" (a
        // yes/no question with no parent window); none when empty.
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
            QTRY_VERIFY(popup->isActiveWindow());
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
};

TARVO_TEST(PageScrollWatcherTest)
#include "page-scroll-watcher-test.moc"
