#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "shading/plan-frame.h"
#include "shading/watering-mgr.h"
#include "shading/watering-plan.h"
#include "ui_main-window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const int waitMs = 20000;

// A configuration form as the user works it, and how the controller's
// answers to it reach the window.
struct Form
{
    std::function<bool()> open;
    std::function<void(const QString &)> type;
    QPushButton *save = nullptr;
    std::function<QString()> shows;
    // What the controller received of each save, in order.
    std::function<QStringList()> received;
    // What the controller holds, as this panel knows it.
    std::function<QString()> held;
    // Connects what is called after the window took one of the
    // controller's messages that answer the form.
    std::function<void(QObject *, const std::function<void()> &)> onAnswer;
};

// The commands of that name the session's window sent to the module, each
// as the attribute given of its element found by path (the command itself
// when empty).
QStringList sentValues(const E2eRig::Session &session, const QString &module, const QString &command,
                       const QString &child, const QString &attribute)
{
    QStringList values;
    for (const QDomDocument &doc : E2eRig::requestsOfModule(session, module)) {
        QDomElement e = doc.documentElement().firstChildElement().firstChildElement();
        if (e.tagName() != command)
            continue;
        if (!child.isEmpty())
            e = e.firstChildElement(child);
        values << e.attribute(attribute);
    }
    return values;
}

// The settings tab's e-mail account, saved with another login each time.
Form emailAccount(E2eRig::Session &session)
{
    MainWindow *window = session.window.get();
    Ui::MainWindow *ui = window->parts().ui;
    auto heldLogin = std::make_shared<QString>();
    Form form;
    form.open = [window, ui] {
        QWidget *tab = ui->cp_saveEmail;
        while (tab && ui->c_tabWidget->indexOf(tab) < 0)
            tab = tab->parentWidget();
        if (!tab)
            return false;
        window->changePage(Singleton::getInstance()->configPageIdx, 0);
        ui->c_tabWidget->setCurrentWidget(tab);
        ui->cp_serverEdit->setText(QStringLiteral("smtp.dom.pl"));
        ui->cp_passEdit->setText(QStringLiteral("tajne-haslo"));
        return true;
    };
    form.type = [ui](const QString &login) { ui->cp_loginEdit->setText(login); };
    form.save = ui->cp_saveEmail;
    form.shows = [ui] { return ui->cp_loginEdit->text(); };
    form.received = [&session] {
        return sentValues(session, QStringLiteral("server"), QStringLiteral("saveEmailCfg"), QString(),
                          QStringLiteral("login"));
    };
    form.held = [heldLogin] { return *heldLogin; };
    form.onAnswer = [window, heldLogin](QObject *context, const std::function<void()> &then) {
        QObject::connect(window->parts().net, &NetManager::settingsServerConfig, context,
                         [heldLogin, then](const QDomNode &node) {
                             const QDomElement e = node.toElement();
                             if (e.tagName() != QLatin1String("emailConfig"))
                                 return;
                             *heldLogin = e.attribute(QStringLiteral("login"));
                             then();
                         });
    };
    return form;
}

// The lawn's first watering plan, saved with another duration each time.
Form wateringPlan(E2eRig::Session &session)
{
    MainWindow *window = session.window.get();
    Ui::MainWindow *ui = window->parts().ui;
    Form form;
    form.open = [window] {
        window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
        QCoreApplication::processEvents();
        PlanFrame *row = window->findChild<WateringPlan *>()->rows().value(1);
        if (!row)
            return false;
        E2eRig::tap(row);
        return window->findChild<WateringPlan *>()->currentPlan() == 1;
    };
    form.type = [ui](const QString &minutes) { ui->wp_durationTime->setValue(minutes.toInt()); };
    form.save = ui->wp_save;
    form.shows = [ui] { return QString::number(ui->wp_durationTime->value()); };
    form.received = [&session] {
        return sentValues(session, QStringLiteral("watering"), QStringLiteral("savePlan"), QStringLiteral("plan"),
                          QStringLiteral("duration"));
    };
    form.held = [window] { return QString::number(window->findChild<WateringMgr *>()->schedMap.value(1).duration); };
    form.onAnswer = [window](QObject *context, const std::function<void()> &then) {
        QObject::connect(window->parts().net, &NetManager::updateWateringInfo, context, [then] { then(); });
    };
    return form;
}

} // namespace

// A form saved A, then B, then A again before the controller's answers
// come: the controller acts on the saves in the order they came and answers
// each in that order, so each answer is the answer of its own save, and the
// form shows A while the answers come and after.
class AnswersInOrderE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void savedBackAndForth_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("values"); // A, B, A

        QTest::newRow("settings tab: the e-mail account")
            << "email" << QStringList{QStringLiteral("anna.dom"), QStringLiteral("biuro.dom"), QStringLiteral("anna.dom")};
        QTest::newRow("watering plan") << "watering" << QStringList{QStringLiteral("21"), QStringLiteral("22"),
                                                                    QStringLiteral("21")};
    }

    void savedBackAndForth()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, values);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        const Form form = page == QLatin1String("email") ? emailAccount(session) : wateringPlan(session);
        QVERIFY(form.open());
        session.server->options().replyDelayMs = 3000;
        for (const QString &value : qAsConst(values)) {
            form.type(value);
            const int before = form.received().size();
            E2eRig::tap(form.save);
            QTRY_COMPARE_WITH_TIMEOUT(form.received().size(), before + 1, waitMs);
            QCOMPARE(form.shows(), value);
        }
        QCOMPARE(form.received(), values);

        // What the form shows after the window took each answer.
        QStringList seen;
        QObject context;
        form.onAnswer(&context, [&] { seen << form.shows(); });
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), values.size(), waitMs);
        for (const QString &shown : qAsConst(seen))
            QCOMPARE(shown, values.last());
        QCOMPARE(form.held(), values.last());
        QCOMPARE(form.shows(), values.last());
    }
};

TARVO_TEST(AnswersInOrderE2eTest)
#include "answers-in-order-e2e-test.moc"
