#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "keyboard/ov-push-button.h"
#include "keyboard/tarvo-keyboard.h"
#include "keyboard/text-field.h"
#include "rules/cron-config.h"
#include "rules/cron-edit.h"
#include "run-folder.h"
#include "screen-fit-checks.h"
#include "widgets/my-pin-frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Every key whose legend does not read whole, as the keys show now.
void checkLegends(const TarvoKeyboard *keyboard, const QString &where, QStringList &problems)
{
    for (int k = KeyGrave; k <= KeyAltRight; ++k)
        ScreenFit::checkLegend(keyboard->key(KeyTypes(k)), QStringLiteral("%1 key %2").arg(where).arg(k), problems);
}

// A tap as the window system delivers it: to whatever lies on top at that
// point of the widget's window, and to nothing while a modal window blocks it.
// A finger taps the part of the widget in view.
void tap(QWidget *w)
{
    QWidget *window = w->window();
    const QRect shown = w->visibleRegion().boundingRect();
    const QPoint at = shown.isEmpty() ? w->rect().center() : shown.center();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, w->mapTo(window, at));
    ScreenFit::settle();
}

// The keys span the keyboard, but for a thin rim; and a keyboard narrower
// than the window that holds it gives its letter keys a finger's width.
void checkKeysUseTheWidth(const TarvoKeyboard *keyboard, const QString &where, QStringList &problems)
{
    constexpr int rim = 12;
    QRect keys;
    for (int k = KeyGrave; k <= KeyAltRight; ++k) {
        const OvPushButton *key = keyboard->key(KeyTypes(k));
        keys |= QRect(key->mapTo(keyboard, QPoint(0, 0)), key->size());
    }
    if (keys.left() > rim || keyboard->width() - 1 - keys.right() > rim)
        problems << QStringLiteral("%1: the keys span %2..%3 of a keyboard %4 wide")
                        .arg(where)
                        .arg(keys.left())
                        .arg(keys.right())
                        .arg(keyboard->width());
    const int letter = keyboard->key(KeyQ)->width();
    const int room = keyboard->parentWidget()->width();
    if (letter < OvPushButton::fingerWidth && keyboard->width() < room)
        problems << QStringLiteral("%1: letter keys %2 px wide on a keyboard %3 wide, with %4 px there")
                        .arg(where)
                        .arg(letter)
                        .arg(keyboard->width())
                        .arg(room);
}

} // namespace

// The on-screen keyboard on the screens of the panels the program runs on,
// opened from the fields that use it before and after a login: every key shows
// its whole legend in each layer, the keys use the keyboard's width and the
// keyboard the window's, and the keyboard lies inside the window at no less
// than the size its keys need. A tap on a text field of a page or of an
// editor window opens it over that window, and its Enter hands the text back.
class ScreenFitKeyboardTest : public QObject
{
    Q_OBJECT

    E2eRig::Session session;
    MainWindow *window = nullptr;

    template<typename T>
    T *widget(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }

    // The window at the screen's size, showing the sample house.
    bool showHouse(const QSize &screen)
    {
        const bool shown = E2eRig::startSession(session, 20000, screen, {{QStringLiteral("showVKeyboard"), true}});
        window = session.window.get();
        return shown;
    }

    // The keyboard as a tap on the field opens it, on the page shown.
    TarvoKeyboard *openFrom(const char *page, const char *field)
    {
        widget<QStackedWidget>("stackedWidget")->setCurrentWidget(widget<QWidget>(page));
        auto *edit = widget<QLineEdit>(field);
        auto *tabs = widget<QTabWidget>("c_tabWidget");
        for (int t = 0; t < tabs->count(); ++t) {
            if (tabs->widget(t)->isAncestorOf(edit))
                tabs->setCurrentIndex(t);
        }
        // The page within the page that holds it (the login's password page).
        for (QWidget *w = edit; w->parentWidget(); w = w->parentWidget()) {
            auto *inner = qobject_cast<QStackedWidget *>(w->parentWidget());
            if (inner && !qobject_cast<QTabWidget *>(inner->parentWidget()) && inner != widget<QWidget>("stackedWidget"))
                inner->setCurrentWidget(w);
        }
        ScreenFit::settle();
        QTest::mouseClick(edit, Qt::LeftButton);
        ScreenFit::settle();
        auto *keyboard = window->findChild<TarvoKeyboard *>();
        return keyboard && keyboard->isVisible() ? keyboard : nullptr;
    }

    // The page's tab shown and the field scrolled into view, as a user
    // brings it before tapping it.
    template<typename T = QLineEdit>
    T *bring(const char *page, const char *name)
    {
        widget<QStackedWidget>("stackedWidget")->setCurrentWidget(widget<QWidget>(page));
        auto *edit = widget<T>(name);
        auto *tabs = widget<QTabWidget>("c_tabWidget");
        for (int t = 0; t < tabs->count(); ++t) {
            if (tabs->widget(t) == edit || tabs->widget(t)->isAncestorOf(edit))
                tabs->setCurrentIndex(t);
        }
        ScreenFit::settle();
        showInScroll(edit);
        return edit;
    }

    static void showInScroll(QWidget *w)
    {
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(p))
                scroll->ensureWidgetVisible(w);
        }
        ScreenFit::settle();
    }

    // A field, how a user reaches it and how the page is left after.
    struct Field
    {
        QString name;
        std::function<QWidget *()> reach;
        std::function<void()> leave;
    };

    // The editor's field comes early: the keyboard it held goes with the
    // editor, and the main window's fields after it get one again.
    QList<Field> fields()
    {
        const Singleton *s = Singleton::getInstance();
        auto tapButton = [this](const char *name) {
            auto *button = widget<QPushButton>(name);
            showInScroll(button);
            tap(button);
        };
        auto cancelProgram = [tapButton] { tapButton("sp_cancelButton"); };
        auto addUser = [this, tapButton](const char *field) {
            return [this, tapButton, field] {
                bring<QWidget>("configPage", "us_add");
                tapButton("us_add");
                return bring<QWidget>("configPage", field);
            };
        };
        auto cancelUser = [tapButton] { tapButton("us_cancelUser"); };
        auto modifyDevice = [this, tapButton](const char *field) {
            return [this, tapButton, field] {
                auto *devices = bring<QScrollArea>("configPage", "cd_scrollArea");
                const QList<MyPinFrame *> rows = devices->widget()->findChildren<MyPinFrame *>();
                if (rows.isEmpty())
                    return static_cast<QWidget *>(nullptr);
                ScreenFit::tap(rows.first(), rows.first()->rect().center());
                ScreenFit::settle();
                tapButton("cd_mod");
                return bring<QWidget>("configPage", field);
            };
        };
        auto cancelDevice = [tapButton] { tapButton("cd_cancelDev"); };
        return {
            {QStringLiteral("new heating program"),
             [this, s, tapButton] {
                 window->changePage(s->stovePageIdx, 0);
                 widget<QTabWidget>("st_tabWidget")->setCurrentIndex(0);
                 ScreenFit::settle();
                 tapButton("stp_addProgram");
                 return bring("progEditPage", "sp_nameEdit");
             },
             cancelProgram},
            {QStringLiteral("timed rule's e-mail"),
             [this] {
                 bring<QWidget>("configPage", "cc_tab");
                 auto *rules = window->findChild<CronConfig *>();
                 rules->taskClicked(0, 0);
                 rules->actionEditClicked();
                 RuleEdit *editor = rules->editor();
                 if (!editor || !QTest::qWaitFor([editor] { return editor->isVisible(); }))
                     return static_cast<QWidget *>(nullptr);
                 ScreenFit::settle();
                 auto *send = editor->findChild<QCheckBox *>(QStringLiteral("sendEmailCheckbox"));
                 if (!send->isChecked())
                     tap(send);
                 auto *edit = editor->findChild<QWidget *>(QStringLiteral("emailEdit"));
                 showInScroll(edit);
                 return edit;
             },
             [this] {
                 QPointer<RuleEdit> editor = window->findChild<CronConfig *>()->editor();
                 if (editor)
                     editor->closeClicked();
                 QTRY_VERIFY(editor.isNull());
             }},
            {QStringLiteral("new user's name"), addUser("us_nameEdit"), cancelUser},
            {QStringLiteral("new user's password"), addUser("us_passEdit"), cancelUser},
            {QStringLiteral("new user's password again"), addUser("us_pass2Edit"), cancelUser},
            {QStringLiteral("new user's description"), addUser("us_descEdit"), cancelUser},
            {QStringLiteral("client device's name"), modifyDevice("cd_nameEdit"), cancelDevice},
            {QStringLiteral("client device's description"), modifyDevice("cd_descEdit"), cancelDevice},
            {QStringLiteral("LED program's name"), [this] { return bring("configPage", "dv_nameEdit"); }, {}},
            {QStringLiteral("e-mail server"), [this] { return bring("configPage", "cp_serverEdit"); }, {}},
            {QStringLiteral("e-mail password"), [this] { return bring("configPage", "cp_passEdit"); }, {}},
            {QStringLiteral("remote's name"),
             [this] {
                 bring<QWidget>("configPage", "xcp_pilotCombo");
                 auto *remotes = widget<QComboBox>("xcp_pilotCombo");
                 remotes->setCurrentIndex(1);
                 emit remotes->activated(1);
                 return bring("configPage", "xcp_pilotName");
             },
             {}},
        };
    }

    // Taps the field, then the keys, Enter last; the keyboard that opened.
    TarvoKeyboard *typeInto(QWidget *edit, std::initializer_list<KeyTypes> keys)
    {
        tap(edit);
        auto *keyboard = window->findChild<TarvoKeyboard *>();
        if (!keyboard || !keyboard->isVisible())
            return nullptr;
        for (KeyTypes key : keys)
            tap(keyboard->key(key));
        return keyboard;
    }

    // The window at the screen's size, showing the sample house to the
    // administrator, who logs in with the keyboard: the users' tab needs
    // the login.
    bool showHouseAsAdministrator(const QSize &screen)
    {
        SimOptions options = E2eRig::controllerOptions();
        options.loginMode = 2;
        session.server = std::make_unique<SimServer>(options);
        QString error;
        if (!session.server->setUp(&error) || !session.server->listen(QHostAddress::LocalHost, 0))
            return false;
        RunFolder::write(session.server->serverPort(), 0, {{QStringLiteral("showVKeyboard"), true}});
        session.window = std::make_unique<MainWindow>();
        window = session.window.get();
        window->resize(screen);
        window->show();
        auto *pages = widget<QStackedWidget>("stackedWidget");
        const Singleton *s = Singleton::getInstance();
        if (!QTest::qWaitFor([&] { return pages->currentIndex() == s->authPageIdx && window->controlsEnabled(); }, 20000))
            return false;
        typeInto(widget<QLineEdit>("ap_userEdit"), {KeyA, KeyD, KeyM, KeyI, KeyN, KeyEnter});
        // Enter on the password logs in, as on a hardware keyboard.
        typeInto(widget<QLineEdit>("ap_passEdit"), {KeyShiftLeft, KeyA, KeyShiftLeft, KeyD, KeyM, KeyI, KeyN, Key2, Key0,
                                                    Key2, Key6, KeyShiftLeft, Key1, KeyShiftLeft, KeyEnter});
        return QTest::qWaitFor([&] { return pages->currentIndex() == s->mainPageIdx; }, 20000);
    }

    void checkPlace(TarvoKeyboard *keyboard, const QString &where, QStringList &problems)
    {
        const QWidget *central = keyboard->parentWidget();
        if (!central->rect().contains(keyboard->geometry()))
            problems << QStringLiteral("%1: the keyboard at %2,%3 %4 leaves the window's %5")
                            .arg(where)
                            .arg(keyboard->x())
                            .arg(keyboard->y())
                            .arg(ScreenFit::sizeText(keyboard->size()), ScreenFit::sizeText(central->size()));
        QStringList squeezed;
        ScreenFit::collectSqueezed(keyboard, squeezed);
        for (const QString &s : qAsConst(squeezed))
            problems << where + QStringLiteral(": ") + s;
    }

    void tapKey(TarvoKeyboard *keyboard, KeyTypes key)
    {
        QTest::mouseClick(keyboard->key(key), Qt::LeftButton);
        ScreenFit::settle();
    }

    // The keyboard lies over the field's window, on top there at its centre.
    static void checkOnTop(TarvoKeyboard *keyboard, QWidget *edit, const QString &where, QStringList &problems)
    {
        QWidget *window = edit->window();
        if (keyboard->window() != window) {
            problems << QStringLiteral("%1: the keyboard opens in %2, the field is in %3")
                            .arg(where, keyboard->window()->objectName(), window->objectName());
            return;
        }
        for (const QPoint &point : {keyboard->rect().center(), QPoint(keyboard->width() / 2, 2)}) {
            const QWidget *top = window->childAt(keyboard->mapTo(window, point));
            if (top != keyboard && !keyboard->isAncestorOf(top))
                problems << QStringLiteral("%1: %2 lies over the keyboard")
                                .arg(where, top ? ScreenFit::nameOf(top) : QStringLiteral("nothing"));
        }
    }

private slots:
    void initTestCase() { RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}}); }

    void cleanup()
    {
        E2eRig::endSession(session);
        Singleton *s = Singleton::getInstance();
        s->authMode = 0;
        s->userRights.clear();
        s->userName.clear();
    }

    void legendsReadWhole_data()
    {
        ScreenFit::screens_data();
    }

    // The pairing address and the login's user name before a login, a wall
    // panel's name after the transfer; in each, the normal, Shift, Shift with
    // Alt and Alt layers, as the user reaches them.
    void legendsReadWhole()
    {
        QFETCH(QSize, screen);
        QVERIFY(showHouse(screen));
        const std::pair<const char *, const char *> fields[] = {
            {"installPage", "ip_ipEdit"}, {"authPage", "ap_userEdit"}, {"configPage", "vrm_nameEdit"}};
        QStringList problems;
        for (const auto &[page, field] : fields) {
            TarvoKeyboard *keyboard = openFrom(page, field);
            QVERIFY2(keyboard, field);
            const QString where = QLatin1String(field);
            checkPlace(keyboard, where, problems);
            checkKeysUseTheWidth(keyboard, where, problems);
            checkLegends(keyboard, where + QStringLiteral(" normal"), problems);
            tapKey(keyboard, KeyShiftLeft);
            checkLegends(keyboard, where + QStringLiteral(" Shift"), problems);
            tapKey(keyboard, KeyAltLeft);
            checkLegends(keyboard, where + QStringLiteral(" Shift+Alt"), problems);
            tapKey(keyboard, KeyShiftRight);
            checkLegends(keyboard, where + QStringLiteral(" Alt"), problems);
            tapKey(keyboard, KeyAltRight);
            QVERIFY(!keyboard->capsMode() && !keyboard->altMode());
            tapKey(keyboard, KeyEnter);
            QVERIFY(!keyboard->isVisible());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void fieldsTakeTheKeyboardsText_data()
    {
        ScreenFit::screens_data();
    }

    // Each field a page or an editor needs for a save, reached and tapped
    // as a user does: the keyboard opens on top of the field's window with
    // the field's text and echo, takes taps there (a modal editor blocks
    // the main window), and Enter hands the typed text back to the field,
    // whose page hears it as typed.
    void fieldsTakeTheKeyboardsText()
    {
        QFETCH(QSize, screen);
        QVERIFY(showHouseAsAdministrator(screen));
        QStringList problems;
        for (const Field &field : fields()) {
            QWidget *edit = field.reach();
            QVERIFY2(edit && edit->isVisible() && edit->isEnabled(), qPrintable(field.name));
            const QString where = QStringLiteral("%1 (%2)").arg(field.name, edit->objectName());
            const QString before = TextField::text(edit);
            auto *line = qobject_cast<QLineEdit *>(edit);
            const QLineEdit::EchoMode echo = line ? line->echoMode() : QLineEdit::Normal;
            QSignalSpy edited(edit, line ? SIGNAL(textEdited(QString)) : SIGNAL(textChanged()));
            TarvoKeyboard *keyboard = typeInto(edit, {});
            if (!keyboard) {
                problems << where + QStringLiteral(": a tap opens no keyboard");
            } else {
                checkOnTop(keyboard, edit, where, problems);
                checkPlace(keyboard, where, problems);
                if (keyboard->editLine()->text() != before || keyboard->editLine()->echoMode() != echo)
                    problems << where + QStringLiteral(": the keyboard's line is not the field's");
                for (KeyTypes key : {KeyO, KeyL, KeyA, Key1, KeyEnter})
                    tap(keyboard->key(key));
                if (keyboard->isVisible())
                    problems << where + QStringLiteral(": Enter leaves the keyboard open");
                if (TextField::text(edit) != before + QStringLiteral("ola1") || edited.isEmpty())
                    problems << where + QStringLiteral(": the field got \"%1\"%2")
                                            .arg(echo == QLineEdit::Normal ? TextField::text(edit) : QStringLiteral("…"),
                                                 edited.isEmpty() ? QStringLiteral(", unheard") : QString());
            }
            if (field.leave)
                field.leave();
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

TARVO_TEST(ScreenFitKeyboardTest)
#include "screen-fit-keyboard-test.moc"
