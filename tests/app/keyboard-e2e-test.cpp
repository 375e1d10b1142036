#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "floorplan/main-view-dscreen.h"
#include "floorplan/main-view.h"
#include "keyboard/ov-push-button.h"
#include "keyboard/tarvo-keyboard.h"
#include "rules/cron-config.h"
#include "rules/cron-edit.h"
#include "rules/cron-mgr.h"
#include "rules/rule-lists.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSslSocket>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

const int waitMs = 20000;

} // namespace

// The on-screen keyboard in the running window against the simulator, at the
// size of the smallest panel: what it types reaches the controller, and it
// does not outlive the field it types for.
class KeyboardE2eTest : public QObject
{
    Q_OBJECT

    E2eRig::Session session;

    template<typename T>
    T *widget(const char *name) const { return session.window->findChild<T *>(QLatin1String(name)); }

    bool showHouse()
    {
        return E2eRig::startSession(session, waitMs, QSize(800, 480), {{QStringLiteral("showVKeyboard"), true}});
    }

    // The configuration tab that holds the widget shown, and the widget
    // scrolled into view, as a user brings it before tapping it.
    void showTabOf(QWidget *w)
    {
        widget<QStackedWidget>("stackedWidget")->setCurrentWidget(widget<QWidget>("configPage"));
        auto *tabs = widget<QTabWidget>("c_tabWidget");
        for (int t = 0; t < tabs->count(); ++t) {
            if (tabs->widget(t)->isAncestorOf(w))
                tabs->setCurrentIndex(t);
        }
        QCoreApplication::processEvents();
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(p))
                scroll->ensureWidgetVisible(w);
        }
        QCoreApplication::processEvents();
    }

    void type(TarvoKeyboard *keyboard, std::initializer_list<KeyTypes> keys)
    {
        for (KeyTypes key : keys)
            E2eRig::tap(keyboard->key(key));
    }

    // The rule element of each timed-rule change the simulator received.
    QList<QDomElement> cronChanges() const
    {
        QList<QDomElement> rules;
        for (const QDomDocument &doc : session.requests) {
            const QDomElement module = doc.documentElement().firstChildElement();
            if (module.attribute(QStringLiteral("name")) == QLatin1String("cron")
                && module.firstChildElement().tagName() == QLatin1String("modTask"))
                rules << module.firstChildElement().firstChildElement(QStringLiteral("cron"));
        }
        return rules;
    }

private slots:
    void cleanup() { E2eRig::endSession(session); }

    // Rule 3 sends its notice to jan.kowalski@example.com. A new address is
    // typed on the keyboard, and the field loses the focus before the
    // hand-back (a tap on the keyboard's own line): "Zapisz" sends the
    // address the field shows, and the house keeps it.
    void timedRuleKeepsTheTypedAddress()
    {
        QVERIFY(showHouse());
        auto *page = session.window->findChild<CronConfig *>();
        auto *table = widget<QTableWidget>("cc_table");
        showTabOf(table);
        page->taskClicked(RuleLists::rowById(table, 3), 0);
        page->actionEditClicked();
        QPointer<CronEdit> editor = page->editor();
        QVERIFY(editor);
        QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), waitMs);
        QLineEdit *email = editor->form().emailEdit;
        QCOMPARE(email->text(), QStringLiteral("jan.kowalski@example.com"));
        QVERIFY(email->isEnabled());

        E2eRig::tap(email);
        TarvoKeyboard *keyboard = editor->findChild<TarvoKeyboard *>();
        QVERIFY(keyboard && keyboard->isVisible());
        QCOMPARE(keyboard->editLine()->text(), email->text());
        while (!keyboard->editLine()->text().isEmpty())
            E2eRig::tap(keyboard->key(KeyBackspace));
        type(keyboard, {KeyA, KeyShiftLeft, Key2, KeyShiftLeft, KeyB, KeyPeriod, KeyP, KeyL});
        QCOMPARE(keyboard->editLine()->text(), QStringLiteral("a@b.pl"));
        E2eRig::tap(keyboard->editLine());
        QVERIFY(!email->hasFocus());
        E2eRig::tap(keyboard->key(KeyEnter));
        QVERIFY(!keyboard->isVisible());
        QCOMPARE(email->text(), QStringLiteral("a@b.pl"));

        E2eRig::tap(editor->form().saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(cronChanges().size(), 1, waitMs);
        const QDomElement sent = cronChanges().first();
        QCOMPARE(sent.attribute(QStringLiteral("c_id")), QStringLiteral("3"));
        QCOMPARE(sent.attribute(QStringLiteral("send_email")), QStringLiteral("1"));
        QCOMPARE(sent.attribute(QStringLiteral("email")), QStringLiteral("a@b.pl"));
        const CronMgr *rules = session.window->findChild<CronMgr *>();
        QTRY_COMPARE_WITH_TIMEOUT(rules->getTask(3)->email, QStringLiteral("a@b.pl"), waitMs);
        QTRY_VERIFY(editor.isNull());
    }

    void keyboardGoesWhenTheLinkDrops_data()
    {
        QTest::addColumn<bool>("ownWindow");
        QTest::newRow("the settings tab's field") << false;
        QTest::newRow("a field in a window of its own") << true;
    }

    // Opened on the e-mail server's field of the settings tab, the keyboard
    // goes when the link drops and the window returns to the main page; the
    // field keeps its text. A field in a window of its own, which the
    // dropped link leaves shown, loses its keyboard all the same and keeps
    // what was typed into it.
    void keyboardGoesWhenTheLinkDrops()
    {
        QFETCH(bool, ownWindow);
        QVERIFY(showHouse());
        std::unique_ptr<QWidget> window;
        QLineEdit *field = widget<QLineEdit>("cp_serverEdit");
        if (ownWindow) {
            window = std::make_unique<QWidget>();
            field = new QLineEdit(QStringLiteral("notatka"), window.get());
            window->resize(400, 200);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        } else {
            showTabOf(field);
        }
        const QString before = field->text();
        E2eRig::tap(field);
        TarvoKeyboard *keyboard = field->window()->findChild<TarvoKeyboard *>();
        QVERIFY(keyboard && keyboard->isVisible());
        type(keyboard, {KeyX});

        for (QSslSocket *socket : session.server->findChildren<QSslSocket *>())
            socket->abort();
        const DScreen *dScreen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dScreen = session.window->findChild<MainView *>()->getDScreen()) && dScreen->shown,
                                 waitMs);
        QCOMPARE(widget<QStackedWidget>("stackedWidget")->currentIndex(), Singleton::getInstance()->mainPageIdx);
        QCOMPARE(field->isVisible(), ownWindow);
        QVERIFY(!keyboard->isVisible());
        keyboard->finishEditing();
        QCOMPARE(field->text(), ownWindow ? before + QLatin1Char('x') : before);
    }
};

TARVO_TEST(KeyboardE2eTest)
#include "keyboard-e2e-test.moc"
