#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "keyboard/ov-push-button.h"
#include "keyboard/tarvo-keyboard.h"
#include "run-folder.h"
#include "screen-fit-checks.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Every key whose legend does not read whole, as the keys show now.
void checkLegends(const TarvoKeyboard *keyboard, const QString &where, QStringList &problems)
{
    for (int k = KeyGrave; k <= KeyAltRight; ++k)
        ScreenFit::checkLegend(keyboard->key(KeyTypes(k)), QStringLiteral("%1 key %2").arg(where).arg(k), problems);
}

} // namespace

// The on-screen keyboard on the screens of the panels the program runs on,
// opened from the fields that use it before and after a login: every key shows
// its whole legend in each layer, and the keyboard lies inside the window at
// no less than the size its keys need.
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
        ScreenFit::settle();
        QTest::mouseClick(edit, Qt::LeftButton);
        ScreenFit::settle();
        auto *keyboard = window->findChild<TarvoKeyboard *>();
        return keyboard && keyboard->isVisible() ? keyboard : nullptr;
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

private slots:
    void initTestCase() { RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}}); }

    void cleanup()
    {
        E2eRig::endSession(session);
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
};

TARVO_TEST(ScreenFitKeyboardTest)
#include "screen-fit-keyboard-test.moc"
