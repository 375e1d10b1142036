#include "access/access-rig.h"
#include "common/modal-activation.h"
#include "common/tap-on-top.h"
#include "common/test-registry.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"
#include "keyboard/ov-push-button.h"
#include "keyboard/tarvo-keyboard.h"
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

    // On "Aplikacje", a PIN mode chosen and answered late, this panel's own
    // device opened with "Modyfikuj".
    static bool openOwnDevice(E2eRig::Session &session)
    {
        if (!openTab(session, deviceLogin, QStringLiteral("cd_tab")) || session.window->size() != QSize(800, 480))
            return false;
        session.server->options().replyDelayMs = lateMs;
        Ui::MainWindow *ui = session.window->parts().ui;
        E2eRig::tap(ui->cd_pinPageButton);
        if (!E2eRig::choose(ui->cd_pinAuthMode_2, 1)
            || !QTest::qWaitFor([&] { return lastSent(session, QStringLiteral("clientDeviceMgr")).tagName() == QLatin1String("setAuthMode"); }, waitMs))
            return false;
        E2eRig::tap(ui->cd_list);
        E2eRig::tap(row(ui->cd_scrollArea->widget(), Singleton::getInstance()->cdId));
        E2eRig::tap(ui->cd_mod);
        return ui->cd_stackedWidget->currentWidget() == ui->cd_devPage;
    }

private slots:
    void cleanup()
    {
        AccessE2e::forgetLogin();
        Singleton::getInstance()->showVKeyboard = false;
    }

    // The description typed on the on-screen keyboard, the window at
    // 800x480: the answer's popup comes and lies clear of the keyboard and
    // the field, so every letter tapped after it reaches the field, where the
    // window system delivers each tap to the window on top.
    void onScreenKeyboardKeepsEveryLetter()
    {
        ModalActivation activation;
        E2eRig::Session session;
        QVERIFY(openOwnDevice(session));
        Ui::MainWindow *ui = session.window->parts().ui;
        Singleton::getInstance()->showVKeyboard = true;
        E2eRig::tapOnTop(ui->cd_descEdit);
        auto *keyboard = session.window->findChild<TarvoKeyboard *>();
        QVERIFY(keyboard && keyboard->isVisible());
        QCOMPARE(keyboard->target(), ui->cd_descEdit);
        const QString before = keyboard->editLine()->text();

        E2eRig::tapOnTop(keyboard->key(KeyQ));
        QTRY_VERIFY_WITH_TIMEOUT(!E2eRig::shownPopups().isEmpty(), waitMs);
        QPointer<InfoPage> popup = E2eRig::shownPopups().first();
        QCOMPARE(E2eRig::wordOf(popup), QStringLiteral("Tryb autoryzacji został zmieniony"));
        QCoreApplication::processEvents();
        for (int key = KeyA; key <= KeyL; ++key)
            E2eRig::tapOnTop(keyboard->key(KeyTypes(key)));
        for (int key = KeyZ; key <= KeyM; ++key)
            E2eRig::tapOnTop(keyboard->key(KeyTypes(key)));
        QCOMPARE(keyboard->editLine()->text(), before + QStringLiteral("qasdfghjklzxcvbnm"));
        const QRect field(ui->cd_descEdit->mapToGlobal(QPoint(0, 0)), ui->cd_descEdit->size());
        QVERIFY(!popup->frameGeometry().intersects(field));
        E2eRig::tapOnTop(keyboard->key(KeyEnter));
        QCOMPARE(ui->cd_descEdit->toPlainText(), before + QStringLiteral("qasdfghjklzxcvbnm"));

        QVERIFY(popup && popup->isVisible());
        E2eRig::tapOnTop(popup->findChild<QPushButton *>(QStringLiteral("ip_okButton")));
        QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), waitMs);
    }

    // "Usuń" tapped three times on this panel's own device, which cannot be
    // deleted: one word, which one tap on its OK closes; nothing is sent.
    void ownDeviceDeleteSaysOnce()
    {
        E2eRig::Session session;
        QVERIFY(openTab(session, deviceLogin, QStringLiteral("cd_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        E2eRig::tap(ui->cd_list);
        E2eRig::tap(row(ui->cd_scrollArea->widget(), Singleton::getInstance()->cdId));
        for (int taps = 0; taps < 3; ++taps)
            E2eRig::tapOnTop(ui->cd_del);
        QCOMPARE(E2eRig::shownPopups().size(), 1);
        QPointer<InfoPage> popup = E2eRig::shownPopups().first();
        QCOMPARE(E2eRig::wordOf(popup), QStringLiteral("Urządzenia na którym jesteś aktualnie zalogowany nie można usunąć"));
        E2eRig::tapOnTop(popup->findChild<QPushButton *>(QStringLiteral("ip_okButton")));
        QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), waitMs);
        QCOMPARE(sentCount(session, QStringLiteral("clientDeviceMgr")), 0);
    }

    void keysStayWithTheField()
    {
        ModalActivation activation;
        E2eRig::Session session;
        QVERIFY(openOwnDevice(session));
        Ui::MainWindow *ui = session.window->parts().ui;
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
