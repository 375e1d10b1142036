/*
 * Runs the login around the flag pending. The controller's request for a login or the lock timer
 * sets it, and only authOk takes it down; meanwhile a change of page while the link is up leads
 * back to the login page. What the user types goes out as one request, whose name waits in
 * namesSent until authOk or authError uses it up. The login data read by authData then sets the
 * mode and the rights, which applyRights turns into tabs and controls. Mode, rights and user name
 * are kept in Singleton.
 */
#include "access/auth-page.h"

#include "access/client-device-mgr.h"
#include "access/config-tabs.h"
#include "access/mouse-filter.h"
#include "access/users-config.h"
#include "catalogue/actor-mgr.h"
#include "core/request.h"
#include "core/singleton.h"
#include "ui_main-window.h"

#include <QApplication>
#include <QSet>
#include <QSignalMapper>
#include <QTimer>

namespace {

const int maxPinDigits = 10;
// Modes as the controller numbers them; they are not the page indexes below: mode 1 shows page 0
// and mode 2 shows page 1.
const int pinMode = 1;
const int userMode = 2;
const int pinPage = 0;
const int passPage = 1;
const int usersListPage = 0;
const int ownPassPage = 3;
const int minuteMs = 60000;
const int manageUsers = 107;
const int heatingPrograms = 111;
const int roomTemperature = 109;

// The configuration tabs that a right grants.
struct TabRight
{
    int right;
    // A pointer to member, so that the table can stand without a form; applyRights resolves it
    // with ui->*.
    QWidget *Ui::MainWindow::*page;
};

// The users tab is missing on purpose: it depends on the mode, not on one right, and applyRights
// treats it apart.
const TabRight tabRights[] = {
    {101, &Ui::MainWindow::cc_tab}, {102, &Ui::MainWindow::lc_tab}, {103, &Ui::MainWindow::mc_tab},
    {104, &Ui::MainWindow::vrm_tab}, {105, &Ui::MainWindow::xcp_tab}, {112, &Ui::MainWindow::cd_tab},
    {106, &Ui::MainWindow::dev_tab}, {113, &Ui::MainWindow::dv_tab}, {108, &Ui::MainWindow::cp_tab},
};

} // namespace

AuthPage::AuthPage(QObject *parent, Ui::MainWindow *form, UsersConfig *users, ClientDeviceMgr *clientDevices,
                   ActorMgr *actors)
    : QObject(parent), ui(form), users(users), clientDevices(clientDevices), actors(actors),
      digitMapper(new QSignalMapper(this)), lock(new QTimer(this)), mouseFilter(std::make_unique<MouseFilter>()),
      configTabs(std::make_unique<ConfigTabs>(form->c_tabWidget))
{
    connect(digitMapper, &QSignalMapper::mappedInt, this, &AuthPage::numberClicked);
    // The position in the array is the digit that the button types, so the order must stay 0 to 9.
    QPushButton *digits[] = {ui->ap_0, ui->ap_1, ui->ap_2, ui->ap_3, ui->ap_4,
                             ui->ap_5, ui->ap_6, ui->ap_7, ui->ap_8, ui->ap_9};
    for (int digit = 0; digit < 10; ++digit) {
        connect(digits[digit], &QPushButton::clicked, digitMapper, QOverload<>::of(&QSignalMapper::map));
        digitMapper->setMapping(digits[digit], digit);
    }
    connect(ui->ap_showPass, &QCheckBox::clicked, this, &AuthPage::showPassChecked);
    connect(ui->ap_ok, &QPushButton::clicked, this, &AuthPage::okButtonClicked);
    connect(ui->ap_okUserButton, &QPushButton::clicked, this, &AuthPage::okButtonClicked);
    connect(ui->ap_passEdit, &MyLineEdit::enterPressed, this, &AuthPage::okButtonClicked);
    connect(ui->ap_delete, &QPushButton::clicked, this, &AuthPage::deleteButtonClicked);
    connect(ui->ap_cancelUserButton, &QPushButton::clicked, this, &AuthPage::deleteButtonClicked);
    ui->ap_feedback->setStyleSheet(QStringLiteral("QLabel { color : red; }"));
    // The controller's message is shown letter by letter, never read as markup.
    ui->ap_feedback->setTextFormat(Qt::PlainText);
    ui->ap_edit->setEchoMode(QLineEdit::Password);
    ui->ap_passEdit->setEchoMode(QLineEdit::Password);

    lock->setSingleShot(true);
    // The setting is in minutes: 5 gives 300000 ms.
    lock->setInterval(Singleton::getInstance()->lockScreenTime * minuteMs);
    connect(lock, &QTimer::timeout, this, &AuthPage::screenLockTimeout);
    connected = 0;

    mouseFilter->setTrackMouse(false);
    connect(mouseFilter.get(), &MouseFilter::mouseMoved, this, &AuthPage::mouseMoved);
    // Installed on the application, the filter sees the events of every window and widget, not
    // just of this page.
    qApp->installEventFilter(mouseFilter.get());

    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, &AuthPage::pageChanged);
}

AuthPage::~AuthPage()
{
    // Runs while the filter still exists: the members are destroyed after this body.
    qApp->removeEventFilter(mouseFilter.get());
}

void AuthPage::settingsAuthConfig(QDomNode node)
{
    const QDomElement e = node.toElement();
    const QString tag = e.tagName();
    if (tag == QLatin1String("authReq"))
        showAuthPage(e.attribute(QStringLiteral("type")).toInt());
    else if (tag == QLatin1String("authError"))
        authError(e.attribute(QStringLiteral("msg")));
    else if (tag == QLatin1String("authOk"))
        authOk();
    else if (tag == QLatin1String("authData"))
        authData(node);
}

void AuthPage::showAuthPage(int authMode)
{
    clearAuthPage();
    // A new login may be anybody's: only the lock fixes the user.
    ui->ap_userEdit->setEnabled(true);
    // Needed besides clearAuthPage, which leaves the name alone while the field is disabled, as it
    // is after a lock.
    ui->ap_userEdit->clear();
    ui->ap_userEdit->setFocus();
    // Kept as received: a mode that is neither 1 nor 2 leaves the form page as it was, and
    // okButtonClicked then treats it as a login by name.
    authType = authMode;
    if (authMode == pinMode)
        ui->ap_stackedWidget->setCurrentIndex(pinPage);
    else if (authMode == userMode)
        ui->ap_stackedWidget->setCurrentIndex(passPage);
    // Until the controller names the user's rights, none are granted.
    applyRights(ClosedRights);
    // Set before the signal, so that a page switched to while the others close already falls under
    // pageChanged.
    pending = true;
    emit loginTakesOver();
    holdLoginPage();
}

// The login page stays on top and the side menu takes no taps.
void AuthPage::holdLoginPage()
{
    ui->menuGraphicsView->setEnabled(false);
    ui->stackedWidget->setCurrentIndex(Singleton::getInstance()->authPageIdx);
}

// Every way to another page (the side menu, a popup's shortcut, a finished
// transfer showing the floor) ends on the login page while one is pending.
// A dropped link shows the disconnected screen instead; the login page comes
// back with the next transfer.
void AuthPage::pageChanged(int idx)
{
    // Setting the page inside holdLoginPage calls this once more, now with the login page's index,
    // and the chain ends there.
    if (pending && connected != 0 && idx != Singleton::getInstance()->authPageIdx)
        holdLoginPage();
}

void AuthPage::authError(const QString &msg)
{
    // A refusal uses up the earliest request too. With A and B sent, an error drops A and the
    // following authOk lets in B. The list may be empty, since a dropped link clears it.
    if (!namesSent.isEmpty())
        namesSent.removeFirst();
    // Clears the feedback as well, so the message has to be set after it.
    clearAuthPage();
    ui->ap_feedback->setText(msg);
    emit setDScreenErrorText(msg);
    ui->ap_userEdit->setFocus();
}

void AuthPage::authOk()
{
    // The controller answers the logins in the order they went: this one
    // let in the user of the earliest unanswered request.
    const QString user = namesSent.isEmpty() ? QString() : namesSent.takeFirst();
    // A PIN login carries no name and leaves the stored one as it was.
    if (!user.isEmpty())
        Singleton::getInstance()->userName = user;
    clearAuthPage();
    // Must come before the page switch: with pending still set, pageChanged would turn straight
    // back to the login page.
    pending = false;
    ui->stackedWidget->setCurrentIndex(Singleton::getInstance()->mainPageIdx);
    // Lets waiting events run, such as the painting of the page just shown. The menu is still
    // disabled, so taps handled here do not reach it.
    QCoreApplication::processEvents();
    if (Singleton::getInstance()->lockScreen != 0)
        startScreenLockTimer(true);
    ui->menuGraphicsView->setEnabled(true);
}

void AuthPage::authData(QDomNode node)
{
    Singleton *s = Singleton::getInstance();
    s->authMode = node.toElement().attribute(QStringLiteral("authMode")).toInt();
    // Any mode but user and password counts as PIN from here on, for the next request and for the
    // page the lock shows.
    authType = s->authMode == userMode ? userMode : pinMode;
    if (actors)
        actors->xmlAllCmdErrors(node.firstChildElement(QStringLiteral("allCmdErrors")));
    if (s->authMode == userMode) {
        if (users)
            users->xmlUsersAllRights(node.firstChildElement(QStringLiteral("allRights")));
        applyUserRights(node.firstChildElement(QStringLiteral("rights")));
    } else {
        s->pinAuthMode = node.toElement().attribute(QStringLiteral("pinAuthMode")).toInt();
        // Rights left from an earlier login by name must not outlive the change to PIN mode.
        s->userRights.clear();
        applyRights(PinRights);
        if (clientDevices)
            clientDevices->showOwnPinAuthMode(s->pinAuthMode);
    }
    const QDomNode activities = node.firstChildElement(QStringLiteral("allActivities"));
    if (clientDevices) {
        // Reads the authMode stored above, so it cannot move before that.
        clientDevices->showPinRows();
        clientDevices->xmlAllActivities(activities);
    }
    if (users)
        users->xmlAllActivities(activities);
}

void AuthPage::applyUserRights(QDomNode node)
{
    Singleton *s = Singleton::getInstance();
    s->userRights.clear();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        bool ok = false;
        const int ri_id = e.attribute(QStringLiteral("ri_id")).toInt(&ok);
        // Rights start at 101; a missing or unreadable id, or one up to 100, is passed over.
        if (ok && ri_id > 100)
            s->userRights.append(ri_id);
    }
    applyRights(UserRights, s->userRights);
}

// Closed (a login pending) grants nothing; in PIN mode (every mode but user
// and password) nobody has an account: every tab shows but the users tab;
// a user's login shows what the user's rights grant, and the users tab.
void AuthPage::applyRights(RightsMode mode, const QList<int> &rights)
{
    // For example, a user with rights 101 and 109 gets cc_tab and the users tab; the room and
    // offset groups are enabled, while st_tabWidget stays disabled because it needs 111.
    auto grants = [&](int right) { return mode == PinRights || (mode == UserRights && rights.contains(right)); };
    QSet<QWidget *> hidden;
    for (const TabRight &tab : tabRights) {
        if (!grants(tab.right))
            hidden.insert(ui->*tab.page);
    }
    if (mode != UserRights)
        hidden.insert(ui->us_tab);
    configTabs->showAllBut(hidden);

    ui->st_tabWidget->setEnabled(grants(heatingPrograms));
    const bool roomControl = grants(roomTemperature) || grants(heatingPrograms);
    ui->st_roomGroup->setEnabled(roomControl);
    ui->st_offsetGroup->setEnabled(roomControl);

    // Does not use grants, which says yes to everything in PIN mode: managing accounts takes a
    // user's login with right 107.
    const bool admin = mode == UserRights && rights.contains(manageUsers);
    ui->us_buttonsFrame->setVisible(admin);
    ui->us_userName->setText(Singleton::getInstance()->userName);
    ui->us_userName->setEnabled(false);
    ui->us_stackedWidget->setCurrentIndex(admin ? usersListPage : ownPassPage);
}

void AuthPage::numberClicked(int num)
{
    ui->ap_feedback->clear();
    // The eleventh digit is ignored, though the tap has already cleared the feedback.
    if (pinDigits.size() >= maxPinDigits)
        return;
    pinDigits.append(QString::number(num));
    showPin();
}

void AuthPage::showPin()
{
    // The field gets one star per digit; the digits themselves stay in pinDigits.
    ui->ap_edit->setText(QString(pinDigits.size(), QLatin1Char('*')));
}

void AuthPage::deleteButtonClicked()
{
    // The cancel button of the user form ends here too. In that form no digits are held, so
    // clearing name and password is all that happens; on the keypad one digit goes.
    clearUserAuth();
    ui->ap_feedback->clear();
    if (pinDigits.isEmpty())
        return;
    pinDigits.removeLast();
    showPin();
}

void AuthPage::okButtonClicked()
{
    const QString user = ui->ap_userEdit->text();
    // Nobody logs in without a name; the field keeps the password typed.
    if (authType != pinMode && user.trimmed().isEmpty()) {
        ui->ap_feedback->setText(tr("Podaj nazwę użytkownika"));
        return;
    }
    ui->ap_feedback->clear();
    // Joined before the digits are cleared, or the request would carry an empty PIN.
    const QString pin = pinDigits.join(QString());
    pinDigits.clear();
    ui->ap_edit->clear();
    Request request(QStringLiteral("auth"), QStringLiteral("data"));
    // Tells the controller whether this login opens the session: 1 as long as serverConnected has
    // not reported a link.
    request.setAttribute(QStringLiteral("init"), connected == 0 ? 1 : 0);
    if (authType == pinMode) {
        request.setAttribute(QStringLiteral("pin"), pin);
    } else {
        request.setAttribute(QStringLiteral("user"), user).setAttribute(QStringLiteral("pass"), ui->ap_passEdit->text());
    }
    // A PIN adds an empty entry, so that the list keeps one entry per request and the answers stay
    // in step.
    namesSent.append(authType == pinMode ? QString() : user);
    emit sendToServer(request.document());
    // Only now, as the request above still read the password field.
    clearAuthPage();
    emit setDScreenErrorText(QString());
}

void AuthPage::showPassChecked(bool checked)
{
    ui->ap_passEdit->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
}

void AuthPage::clearAuthPage()
{
    clearUserAuth();
    ui->ap_feedback->clear();
    ui->ap_edit->clear();
    pinDigits.clear();
}

void AuthPage::clearUserAuth()
{
    // After a lock the field is disabled and holds the name of the user to return; that name must
    // survive.
    if (ui->ap_userEdit->isEnabled())
        ui->ap_userEdit->clear();
    ui->ap_passEdit->clear();
}

// ---------------------------------------------------------------------------
// Screen lock

void AuthPage::startScreenLock(int enable, int time)
{
    if (enable != 0) {
        // The time is in minutes, as in the constructor. Switching off leaves the last interval in
        // place.
        lock->setInterval(time * minuteMs);
        startScreenLockTimer(true);
    } else {
        startScreenLockTimer(false);
    }
}

void AuthPage::serverConnected(int connected)
{
    // Stored first, because pageChanged reads it when the page is switched below: at 0 it lets the
    // main page through even with a login pending.
    this->connected = connected;
    // A login sent over a link that dropped is never answered.
    if (connected == 0)
        namesSent.clear();
    startScreenLockTimer(connected != 0 && Singleton::getInstance()->lockScreen != 0);
    if (pending && connected != 0)
        holdLoginPage();
    // Without a link the disconnected screen shows, with its connect buttons.
    else if (pending)
        ui->stackedWidget->setCurrentIndex(Singleton::getInstance()->mainPageIdx);
}

void AuthPage::startScreenLockTimer(bool start)
{
    if (start)
        lock->start();
    else
        lock->stop();
    // Input is followed from the same moment as the timer runs; without tracking the lock would
    // come in the middle of use.
    mouseFilter->setTrackMouse(start);
}

void AuthPage::mouseMoved()
{
    // Starting a running timer begins the full interval again, so the lock counts from the last
    // input.
    lock->start();
}

void AuthPage::screenLockTimeout()
{
    Singleton *s = Singleton::getInstance();
    // Leaves the rights as they were applied, unlike showAuthPage: the next login data replaces
    // them.
    clearAuthPage();
    ui->ap_stackedWidget->setCurrentIndex(authType == userMode ? passPage : pinPage);
    // Locked to the user let in last; before anybody was, anybody may log in.
    const bool known = !s->userName.trimmed().isEmpty();
    // Set after clearAuthPage, which may have emptied the field, and before it is disabled for a
    // known user.
    ui->ap_userEdit->setText(known ? s->userName : QString());
    ui->ap_userEdit->setEnabled(!known);
    pending = true;
    emit loginTakesOver();
    holdLoginPage();
}
