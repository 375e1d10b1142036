#pragma once

#include "access/auth-page.h"
#include "access/client-device-mgr.h"
#include "access/users-config.h"
#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/info-text.h"
#include "core/frame-codec.h"
#include "core/helper.h"
#include "core/request.h"
#include "core/singleton.h"
#include "simulator/sim-pairing-server.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"
#include "widgets/info-page.h"
#include "widgets/my-pin-frame.h"
#include "widgets/table-form.h"

#include <QApplication>
#include <QDomDocument>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QString>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

Q_DECLARE_METATYPE(QDomDocument)

// The main window's form with the access pages on it, fed with documents.
struct AccessRig
{
    QMainWindow window;
    Ui::MainWindow ui;
    ClientDeviceMgr *devices;
    UsersConfig *users;
    AuthPage *auth;
    QSignalSpy devicesSent;
    QSignalSpy usersSent;
    QSignalSpy authSent;

    AccessRig()
        : devices(nullptr), users(nullptr), auth(nullptr), devicesSent(setUp(), SIGNAL(sendToServer(QDomDocument))),
          usersSent(users, SIGNAL(sendToServer(QDomDocument))), authSent(auth, SIGNAL(sendToServer(QDomDocument)))
    {
    }

    ~AccessRig()
    {
        Singleton *s = Singleton::getInstance();
        s->authMode = 0;
        s->pinAuthMode = 0;
        s->userName.clear();
        s->userRights.clear();
        s->lockScreen = 0;
        s->cdId = 0;
    }

    static QDomElement element(const QString &xml)
    {
        QDomDocument doc;
        doc.setContent(xml);
        return doc.documentElement();
    }

    // A document's command element.
    static QDomElement command(const QSignalSpy &spy, int i = -1)
    {
        const QDomDocument doc = spy.at(i < 0 ? spy.size() - 1 : i).at(0).value<QDomDocument>();
        return doc.documentElement().firstChildElement(QStringLiteral("module")).firstChildElement();
    }

    static QDomDocument document(const QSignalSpy &spy, int i = -1)
    {
        return spy.at(i < 0 ? spy.size() - 1 : i).at(0).value<QDomDocument>();
    }

    void feedDevices(const QString &rows)
    {
        devices->settingsAppConfig(element(QStringLiteral("<deviceConfig>%1</deviceConfig>").arg(rows)));
    }

    void feedUsers(const QString &rows)
    {
        users->settingsUsersConfig(element(QStringLiteral("<usersConfig>%1</usersConfig>").arg(rows)));
    }

    void updateDevices(const QString &xml)
    {
        devices->updateDevInfo(element(QStringLiteral("<module name=\"clientDeviceMgr\">%1</module>").arg(xml)));
    }

    void updateUsers(const QString &xml)
    {
        users->updateUsersInfo(element(QStringLiteral("<module name=\"users\">%1</module>").arg(xml)));
    }

    void authDoc(const QString &xml) { auth->settingsAuthConfig(element(xml)); }

    static QString device(int cd_id, const QString &name, const QString &extra = QString())
    {
        return QStringLiteral("<d cd_id=\"%1\" cd_type=\"1\" cd_name=\"%2\" cd_active=\"1\" cd_scale=\"100\" "
                              "cd_scale_min=\"50\" cd_scale_max=\"150\" cd_valid_unlimited=\"1\" cd_version=\"20\" "
                              "pin_auth_mode=\"0\" %3/>")
            .arg(cd_id)
            .arg(name, extra);
    }

private:
    QObject *setUp()
    {
        qRegisterMetaType<QDomDocument>();
        ui.setupUi(&window);
        devices = new ClientDeviceMgr(&window, &ui, nullptr);
        users = new UsersConfig(&window, &ui, devices, nullptr);
        auth = new AuthPage(&window, &ui, users, devices, nullptr);
        QObject::connect(devices, &ClientDeviceMgr::devicesUpdated, users, &UsersConfig::devicesUpdated);
        return devices;
    }
};

// The steps of the end-to-end tests of the access tabs: the real main window
// against the simulator.
namespace AccessE2e {

constexpr int waitMs = 20000;
constexpr int deviceLogin = 0;
constexpr int pinLogin = 1;
constexpr int userLogin = 2;
inline const QString adminPass = QStringLiteral("Admin2026!");

// The login the controller asks for given on the login page: a PIN on the
// keypad (the sample house panel's, 1234, unless another is given), or the
// administrator's name and password.
inline void logIn(Ui::MainWindow *ui, const QString &pin = QStringLiteral("1234"))
{
    if (ui->ap_stackedWidget->currentWidget()->isAncestorOf(ui->ap_ok)) {
        for (QChar digit : pin)
            ui->ap_stackedWidget->findChild<QPushButton *>(QStringLiteral("ap_%1").arg(digit))->click();
        ui->ap_ok->click();
        return;
    }
    ui->ap_userEdit->setText(QStringLiteral("admin"));
    ui->ap_passEdit->setText(adminPass);
    ui->ap_okUserButton->click();
}

// What a test's login left in the process-wide state goes, for the next test.
inline void forgetLogin()
{
    Singleton *s = Singleton::getInstance();
    s->authMode = 0;
    s->userRights.clear();
    s->userName.clear();
}

// Past the controller's transfer, the administrator logged in where the
// controller asks, the configuration page shown on the tab given, which
// stays as it was when it is shown already.
inline bool showTab(MainWindow *window, int loginMode, const QString &tab)
{
    Ui::MainWindow *ui = window->parts().ui;
    Singleton *s = Singleton::getInstance();
    if (loginMode == userLogin) {
        if (!QTest::qWaitFor([&] { return window->controlsEnabled() && ui->stackedWidget->currentIndex() == s->authPageIdx; },
                             waitMs))
            return false;
        s->userRights.clear();
        ui->ap_userEdit->setText(QStringLiteral("admin"));
        ui->ap_passEdit->setText(adminPass);
        E2eRig::tap(ui->ap_okUserButton);
        if (!QTest::qWaitFor([&] { return s->userRights.contains(107); }, waitMs))
            return false;
    } else if (loginMode == pinLogin) {
        if (!QTest::qWaitFor([&] { return window->controlsEnabled() && ui->stackedWidget->currentIndex() == s->authPageIdx; },
                             waitMs))
            return false;
        logIn(ui);
    }
    // The main page at start; after a reconnection the page the user was on.
    if (!QTest::qWaitFor(
            [&] {
                const int shown = ui->stackedWidget->currentIndex();
                return window->controlsEnabled() && (shown == s->mainPageIdx || shown == s->configPageIdx);
            },
            waitMs))
        return false;
    window->changePage(s->configPageIdx, 0);
    ui->c_tabWidget->setCurrentWidget(window->findChild<QWidget *>(tab));
    QCoreApplication::processEvents();
    return true;
}

// The simulator in a login mode and the real main window at the smallest
// screen connected to it; false when the simulator did not start.
inline bool startWithLogin(E2eRig::Session &session, int loginMode)
{
    SimOptions options = E2eRig::controllerOptions();
    options.loginMode = loginMode;
    session.server = std::make_unique<SimServer>(options);
    QString error;
    if (!session.server->setUp(&error) || !session.server->listen(QHostAddress::LocalHost, 0))
        return false;
    QObject::connect(session.server.get(), &SimServer::requestReceived, session.server.get(),
                     [&session](const QDomDocument &doc) { session.requests << doc; });
    // The sample house's panel, whose PIN the keypad gives.
    QMap<QString, QVariant> panel;
    if (loginMode == pinLogin)
        panel.insert(QStringLiteral("destination1cd_id"), 3);
    RunFolder::write(session.server->serverPort(), 0, panel);
    session.window = std::make_unique<MainWindow>();
    session.window->resize(800, 480);
    session.window->show();
    return true;
}

// As startWithLogin, logged in as the administrator where the controller
// asks, on the configuration tab given; what the window sent until then is
// forgotten.
inline bool openTab(E2eRig::Session &session, int loginMode, const QString &tab)
{
    if (!startWithLogin(session, loginMode) || !showTab(session.window.get(), loginMode, tab))
        return false;
    session.requests.clear();
    return true;
}

// Logs in whenever the controller asks (the administrator, or a PIN on the
// keypad), as the user does once the link is back; counts the times it was
// asked.
class LogInAgain : public QObject
{
public:
    explicit LogInAgain(Ui::MainWindow *ui, const QString &pin = QStringLiteral("1234"))
    {
        connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, [this, ui, pin](int page) {
            if (page != Singleton::getInstance()->authPageIdx)
                return;
            ++asked;
            QTimer::singleShot(0, ui->ap_okUserButton, [ui, pin] { logIn(ui, pin); });
        });
    }

    int asked = 0;
};

// The other panel's login as the administrator, sent first where the
// controller asks for one.
inline QDomDocument adminLogin()
{
    Request login(QStringLiteral("auth"), QStringLiteral("data"));
    login.setAttribute(QStringLiteral("init"), 0)
        .setAttribute(QStringLiteral("user"), QStringLiteral("admin"))
        .setAttribute(QStringLiteral("pass"), adminPass);
    return login.document();
}

// The other panel, past its transfer, logged in as the administrator where
// the controller asks, so that the controller takes its changes.
inline bool connectOther(E2eRig::AnotherPanel &other, int loginMode)
{
    if (!other.connect())
        return false;
    return loginMode != userLogin || other.send(adminLogin());
}

// An account as the other panel saves it: one view right, every device.
inline QDomDocument accountRequest(const QString &command, int us_id, const QString &name, const QString &desc)
{
    Request request(QStringLiteral("users"), command);
    request.setAttribute(QStringLiteral("us_id"), us_id)
        .setAttribute(QStringLiteral("us_name"), name)
        .setAttribute(QStringLiteral("us_pass"), command == QLatin1String("addUser") ? QStringLiteral("inne-haslo") : QString())
        .setAttribute(QStringLiteral("us_desc"), desc)
        .setAttribute(QStringLiteral("us_active"), 1)
        .setAttribute(QStringLiteral("us_valid_unlimited"), 1)
        .setAttribute(QStringLiteral("us_valid_to"), QStringLiteral("2027-08-31"));
    QDomElement devices = request.appendElement(QStringLiteral("devices"));
    request.appendElement(devices, QStringLiteral("d")).setAttribute(QStringLiteral("cd_id"), 0);
    QDomElement rights = request.appendElement(QStringLiteral("rights"));
    request.appendElement(rights, QStringLiteral("ri")).setAttribute(QStringLiteral("ri_id"), 1);
    return request.document();
}

inline QDomDocument deleteRequest(const QString &module, const QString &command, const QString &idName, int id)
{
    Request request(module, command);
    request.setAttribute(idName, id);
    return request.document();
}

// A device renamed by the other panel, the rest as the sample house has it.
inline QDomDocument deviceRequest(int cd_id, const QString &name)
{
    Request request(QStringLiteral("clientDeviceMgr"), QStringLiteral("modDev"));
    request.setAttribute(QStringLiteral("cd_id"), cd_id)
        .setAttribute(QStringLiteral("cd_type"), 1)
        .setAttribute(QStringLiteral("cd_name"), name)
        .setAttribute(QStringLiteral("cd_desc"), QString())
        .setAttribute(QStringLiteral("cd_active"), 1)
        .setAttribute(QStringLiteral("cd_valid_unlimited"), 1)
        .setAttribute(QStringLiteral("cd_valid_to"), QStringLiteral("2029-06-30"))
        .setAttribute(QStringLiteral("cd_scale"), 100)
        .setAttribute(QStringLiteral("pin_auth_mode"), 0)
        .setAttribute(QStringLiteral("pin"), QString())
        .setAttribute(QStringLiteral("cd_scale_min"), 50)
        .setAttribute(QStringLiteral("cd_scale_max"), 150);
    return request.document();
}

// The last command of the module that the window sent, null when none.
inline QDomElement lastSent(const E2eRig::Session &session, const QString &module)
{
    for (int i = session.requests.size() - 1; i >= 0; --i) {
        const QDomElement m = session.requests.at(i).documentElement().firstChildElement(QStringLiteral("module"));
        if (m.attribute(QStringLiteral("name")) == module)
            return m.firstChildElement();
    }
    return QDomElement();
}

// The count of the module's commands that the window sent.
inline int sentCount(const E2eRig::Session &session, const QString &module)
{
    int count = 0;
    for (const QDomDocument &doc : session.requests) {
        if (doc.documentElement().firstChildElement(QStringLiteral("module")).attribute(QStringLiteral("name")) == module)
            ++count;
    }
    return count;
}

// "name=value;..." against the command's attributes; empty when they match.
inline QString mismatch(const QDomElement &command, const QString &expected)
{
    QStringList wrong;
    for (const QString &pair : expected.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        const QString value = pair.section(QLatin1Char('='), 1);
        if (command.attribute(name) != value)
            wrong << QStringLiteral("%1: \"%2\", expected \"%3\"").arg(name, command.attribute(name), value);
    }
    return wrong.join(QStringLiteral("; "));
}

// The OK button of the open question of that kind, null when none is open.
template <class Question>
inline QPushButton *questionOk(const char *name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<Question *>(top) && top->isVisible())
            return top->findChild<QPushButton *>(QLatin1String(name));
    }
    return nullptr;
}

// Taps the button and waits until the window sent one more command of the
// module; false when none came.
inline bool tapAndSend(E2eRig::Session &session, QPushButton *button, const QString &module)
{
    const int before = sentCount(session, module);
    E2eRig::tap(button);
    return QTest::qWaitFor([&] { return sentCount(session, module) > before; }, waitMs);
}

// The accounts as the model keeps them, "id:name:description|...".
inline QString usersShown(const UsersConfig *users)
{
    QStringList shown;
    for (const UserDataStruct *us : users->users())
        shown << QStringLiteral("%1:%2:%3").arg(us->us_id).arg(us->us_name, us->us_desc);
    return shown.join(QLatin1Char('|'));
}

// The devices as the model keeps them, "id:name|...".
inline QString devicesShown(const ClientDeviceMgr *devices)
{
    QStringList shown;
    for (const ClientDeviceDataStruct *dev : devices->devices())
        shown << QStringLiteral("%1:%2").arg(dev->cd_id).arg(dev->cd_name);
    return shown.join(QLatin1Char('|'));
}

// The list's row of the record with that id, null when none.
inline MyPinFrame *row(QWidget *list, int id)
{
    for (MyPinFrame *frame : list->findChildren<MyPinFrame *>()) {
        if (frame->frameId() == id)
            return frame;
    }
    return nullptr;
}

// The account form of a new account, filled: name, description, password
// and the floors' view right ticked in the rights popup; false when the
// popup did not open or close.
inline bool fillNewAccount(Ui::MainWindow *ui, UsersConfig *users, const QString &name, const QString &desc)
{
    E2eRig::tap(ui->us_add);
    ui->us_nameEdit->setText(name);
    ui->us_descEdit->setPlainText(desc);
    ui->us_passEdit->setText(QStringLiteral("tajne123"));
    ui->us_pass2Edit->setText(QStringLiteral("tajne123"));
    E2eRig::tap(ui->us_rightsModify);
    QPointer<TableForm> rights = users->choicePopup();
    if (!rights)
        return false;
    E2eRig::tap(rights->box(1));
    E2eRig::tap(rights->table()->window()->findChild<QPushButton *>(QStringLiteral("okButton")));
    // Gone once faded out: the form takes taps again.
    return ui->us_rightsText->toPlainText() == QStringLiteral("Widok pięter")
        && QTest::qWaitFor([&rights] { return !rights || !rights->table(); }, waitMs);
}

// A word over the bottom of the page takes a tap: the user taps it away, if
// one shows, to reach what lies under it.
inline void tapWordAway(const QWidget *page)
{
    if (QLabel *over = E2eRig::wordOver(page))
        E2eRig::tap(over);
}

// The texts of the information popups shown, closing them.
inline QString takeInfoText(MainWindow *window)
{
    return E2eRig::takeInfoText(window);
}

// The controller's pairing port beside the session's simulator: a client
// paired there is announced to every panel connected.
inline std::unique_ptr<SimPairingServer> openPairingPort(E2eRig::Session &session)
{
    SimPairingServer::Options options;
    options.issuerDir = RunFolder::sourceDir() + QStringLiteral("/simulator/pki/issuer");
    options.houseDir = RunFolder::sourceDir() + QStringLiteral("/simulator/house");
    options.controllerPort = session.server->serverPort();
    auto pairing = std::make_unique<SimPairingServer>(options);
    if (!pairing->listen(QHostAddress::LocalHost, 0))
        return nullptr;
    session.server->listDevicesPairedBy(pairing.get());
    return pairing;
}

// A new tablet named desc pairs at that port, as a new client starts its
// installation; true once the controller registered it.
inline bool pairNewClient(SimPairingServer *pairing, const QString &desc)
{
    bool paired = false;
    QObject context;
    QObject::connect(pairing, &SimPairingServer::clientPaired, &context, [&paired] { paired = true; });
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, pairing->serverPort());
    if (!socket.waitForConnected(waitMs))
        return false;
    QDomDocument doc = Helper::createModuleDoc(QStringLiteral("install"), QStringLiteral("install"));
    QDomElement begin = doc.createElement(QStringLiteral("beginInstall"));
    doc.documentElement().firstChildElement(QStringLiteral("module")).appendChild(begin);
    QDomElement client = doc.createElement(QStringLiteral("client"));
    client.setAttribute(QStringLiteral("desc"), desc);
    client.setAttribute(QStringLiteral("cd_type"), 3);
    client.setAttribute(QStringLiteral("cd_version"), 20);
    client.setAttribute(QStringLiteral("passphrase"), QStringLiteral("tablet-pass"));
    begin.appendChild(client);
    socket.write(FrameCodec::encode(doc.toString(1)));
    return QTest::qWaitFor([&paired] { return paired; }, waitMs);
}

} // namespace AccessE2e
