#include "access/access-rig.h"
#include "common/modal-activation.h"
#include "common/test-registry.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"
#include "widgets/info-page.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

using namespace AccessE2e;

namespace {

// The controller's answers come this much later.
constexpr int lateMs = 4000;

// Keys as the window system delivers them: to the window that has the
// keyboard, which a modal window blocks; a line break as Enter. False when
// no window has the keyboard.
bool typeKeys(const QString &text)
{
    for (QChar c : text) {
        QWindow *focused = QGuiApplication::focusWindow();
        if (!focused)
            return false;
        if (c == QLatin1Char('\n'))
            QTest::keyClick(focused, Qt::Key_Return);
        else
            QTest::keyClick(focused, c.toLatin1());
    }
    return true;
}

// What a field holds less each run of keys typed into it (once each): what
// it showed before, when every key reached it. The answer fills the form
// anew, which may leave the caret elsewhere than where the user typed: the
// runs typed before and after it are kept wherever the caret put them.
QString lessTyped(QString text, const QStringList &runs)
{
    for (const QString &run : runs) {
        const int at = text.indexOf(run);
        if (at >= 0)
            text.remove(at, run.size());
    }
    return text;
}

// The information popup over the window, shown; null while none shows.
InfoPage *shownPopup(QWidget *window)
{
    for (InfoPage *page : window->findChildren<InfoPage *>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

} // namespace

// The user types into a form while the controller's late answer to an
// earlier request of theirs comes with a popup: on the smallest panel,
// "Aplikacje", a PIN mode chosen, then this panel's own device opened
// with "Modyfikuj" and its description typed. Every key goes on into the
// field, Space and Enter too, and the popup stays until a tap on it. As a
// panel's X server does, a modal window shown becomes the active window
// (ModalActivation).
class TypingUnderAnswerPopupE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { AccessE2e::forgetLogin(); }

    void keysStayWithTheField()
    {
        ModalActivation activation;
        E2eRig::Session session;
        QVERIFY(openTab(session, deviceLogin, QStringLiteral("cd_tab")));
        QCOMPARE(session.window->size(), QSize(800, 480));
        session.server->options().replyDelayMs = lateMs;
        Ui::MainWindow *ui = session.window->parts().ui;

        E2eRig::tap(ui->cd_pinPageButton);
        QVERIFY(E2eRig::choose(ui->cd_pinAuthMode_2, 1));
        QTRY_COMPARE_WITH_TIMEOUT(lastSent(session, QStringLiteral("clientDeviceMgr")).tagName(),
                                  QStringLiteral("setAuthMode"), waitMs);
        E2eRig::tap(ui->cd_list);
        E2eRig::tap(row(ui->cd_scrollArea->widget(), Singleton::getInstance()->cdId));
        E2eRig::tap(ui->cd_mod);
        QCOMPARE(ui->cd_stackedWidget->currentWidget(), ui->cd_devPage);
        E2eRig::tap(ui->cd_descEdit);
        QVERIFY(ui->cd_descEdit->hasFocus());
        QVERIFY(QGuiApplication::focusWindow());
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_End, Qt::ControlModifier);
        const QString before = ui->cd_descEdit->toPlainText();

        const QStringList typed{QStringLiteral("QWERTYUIO"), QStringLiteral("PASDFGHJKLZ \n")};
        QVERIFY(typeKeys(typed.first()));
        QTRY_VERIFY_WITH_TIMEOUT(shownPopup(session.window.get()), waitMs);
        QPointer<InfoPage> popup = shownPopup(session.window.get());
        QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("ip_text"))->text(),
                 QStringLiteral("Tryb autoryzacji został zmieniony"));
        // Once the window system has shown it.
        QCoreApplication::processEvents();
        QVERIFY(typeKeys(typed.last()));

        QCOMPARE(lessTyped(ui->cd_descEdit->toPlainText(), typed), before);
        QCOMPARE(ui->cd_stackedWidget->currentWidget(), ui->cd_devPage);
        QVERIFY(ui->cd_descEdit->hasFocus());
        QVERIFY(popup && popup->isVisible());
        E2eRig::tap(popup->findChild<QPushButton *>(QStringLiteral("ip_okButton")));
        QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), waitMs);
        QCOMPARE(lessTyped(ui->cd_descEdit->toPlainText(), typed), before);
    }
};

TARVO_TEST(TypingUnderAnswerPopupE2eTest)
#include "typing-under-answer-popup-e2e-test.moc"
