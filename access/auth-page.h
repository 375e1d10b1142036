#pragma once

#include <QDomDocument>
#include <QDomNode>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class ActorMgr;
class ClientDeviceMgr;
class ConfigTabs;
class MouseFilter;
class QSignalMapper;
class QTimer;
class UsersConfig;

namespace Ui {
class MainWindow;
}

// The login page: shown when the controller asks for a login (authReq) in
// its PIN keypad or user-and-password form, it sends what the user typed
// (module "auth"), applies the logged-in user's rights to the configuration
// tabs and the heating controls, and locks the screen after lockScreenTime
// minutes without input, to the name of the user the controller let in
// last. While a login is pending no page is reachable around it, and the
// rights stay closed until the controller's login data.
class AuthPage : public QObject
{
    Q_OBJECT

public:
    AuthPage(QObject *parent, Ui::MainWindow *form, UsersConfig *users, ClientDeviceMgr *clientDevices,
             ActorMgr *actors);
    ~AuthPage() override;

    bool loginPending() const { return pending; }
    QTimer *lockTimer() const { return lock; }
    MouseFilter *inputFilter() const { return mouseFilter.get(); }

signals:
    void sendToServer(QDomDocument xml);
    void setDScreenErrorText(QString text);
    // A login takes the screen (authReq or the screen lock): whatever else
    // is open must go before the login page shows.
    void loginTakesOver();

public slots:
    void settingsAuthConfig(QDomNode node);
    void showAuthPage(int authMode);
    void authError(const QString &msg);
    void authOk();
    void authData(QDomNode node);
    void applyUserRights(QDomNode node);
    void numberClicked(int num);
    void deleteButtonClicked();
    void okButtonClicked();
    void showPassChecked(bool checked);
    void clearAuthPage();
    void clearUserAuth();
    void startScreenLock(int enable, int time);
    void serverConnected(int connected);
    void startScreenLockTimer(bool start);
    void mouseMoved();
    void screenLockTimeout();

private:
    void showPin();
    enum RightsMode { ClosedRights, PinRights, UserRights };
    // Shows the tabs and controls that the mode (and a user's rights) allow.
    void applyRights(RightsMode mode, const QList<int> &rights = {});
    void holdLoginPage();
    void pageChanged(int idx);

    Ui::MainWindow *ui;
    UsersConfig *users;
    ClientDeviceMgr *clientDevices;
    ActorMgr *actors;
    QSignalMapper *digitMapper;
    QStringList pinDigits;
    int connected = 0;
    QTimer *lock;
    std::unique_ptr<MouseFilter> mouseFilter;
    int authType = 1;
    // The user name of each login request on the controller's way, in order
    // (empty for a PIN): the one an authOk answers is the user let in.
    QStringList namesSent;
    bool pending = false;
    std::unique_ptr<ConfigTabs> configTabs;
};
