#include "common/test-registry.h"
#include "core/helper.h"
#include "ui_main-window.h"
#include "widgets/info-page.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class InfoPopupTest : public QObject
{
    Q_OBJECT

private:
    template<typename Parent>
    static InfoPage *onlyPopup(Parent *parent)
    {
        const QList<InfoPage *> pages = parent->template findChildren<InfoPage *>(QString(), Qt::FindDirectChildrenOnly);
        return pages.size() == 1 ? pages.first() : nullptr;
    }

private slots:
    void overAWidget()
    {
        QWidget anchor;
        anchor.resize(800, 600);
        Helper::showInfoPage(QStringLiteral("Zapisano zmiany"), &anchor, 0, 100);

        QPointer<InfoPage> page = onlyPopup(&anchor);
        QVERIFY(page);
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("ip_text"))->text(), QStringLiteral("Zapisano zmiany"));
        QVERIFY(page->isVisible());
        // Half the anchor's width, a third of its height, centred and shifted by the offset.
        QVERIFY((page->geometry().center() - QPoint(100 + 400, 300)).manhattanLength() <= 2);

        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("ip_okButton")), Qt::LeftButton);
        QTRY_VERIFY(page.isNull());
    }

    void overThePageStack()
    {
        QMainWindow window;
        Ui::MainWindow form;
        form.setupUi(&window);
        // As the panel's window fills its screen: a popup keeps to the screen.
        window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        Helper::showInfoPage(QStringLiteral("Błąd zapisu"), &form, 1);
        InfoPage *page = onlyPopup(form.stackedWidget);
        QVERIFY(page);
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("ip_text"))->text(), QStringLiteral("Błąd zapisu"));
        const QSize stack = form.stackedWidget->size();
        const int offset = form.menuGraphicsView->viewport()->width();
        QVERIFY(offset > 0);
        QVERIFY(qAbs(page->geometry().center().x() - (offset + stack.width() / 2)) <= 1);
        QVERIFY(qAbs(page->geometry().center().y() - stack.height() / 2) <= 1);
    }

    // On an 800x480 panel a third of the page stack is too low for a
    // message of several wrapped lines: the popup grows so that none is cut.
    void longMessageShowsWhole()
    {
        QWidget anchor;
        anchor.resize(640, 430);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        Helper::showInfoPage(QStringLiteral("Zadanie jest używane w funkcji \"Goście\" w Rozirerora Redo "
                                            "Riveduvez<br>Proszę wcześniej usunąć to zadanie z funkcji"),
                             &anchor, 1, 0);

        InfoPage *page = onlyPopup(&anchor);
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());
        const auto *text = page->findChild<QLabel *>(QStringLiteral("ip_text"));
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
        QVERIFY(page->height() <= anchor.height());
    }
};

TARVO_TEST(InfoPopupTest)
#include "info-popup-test.moc"
