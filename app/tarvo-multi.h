#pragma once

#include "access/install-plug.h"
#include "core/domain-host.h"
#include "core/net-manager.h"
#include "core/task-users.h"

#include <QDateTime>
#include <QDomDocument>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class ActorDirectory;
class ActorMgr;
class AskPage1;
class ConfigItemModel;
class ConfigItemView;
class DeviceMgr;
class DeviceView;
class DeviceViewModel;
class FloorMgr;
class MainMenu;
class MainView;
class MGraphicsScene;
class QLinearGradient;
class QSettings;
class SettingsPage;
class Style;
class TarvoKeyboard;
class TranslationKeeper;

namespace Ui {
class MainWindow;
}

// The application window: owns every manager, view and page controller
// (the domains' through their plugs, see DomainHost), wires them once, and runs the connection to the controller, the page
// navigation and the side menu.
class MainWindow : public DomainHost
{
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

public slots:
    void changePage(int tab_id, int f_id) override;
    bool controlsEnabled() const override { return controlEnabled; }
    void errFromThread(QString text);
    void setDateTime(QDateTime dateTime);
    void getInitData();
    void getUpdateData();
    void connStateChanged(connStates state);
    void connStateError(QString text);
    void linkFailed(QString reason);
    void queueFlushedOnQHHost();
    void dayShift(int dayOfWeek);
    void updateTimeTick(QDateTime dateTime);
    void closeEvent(QCloseEvent *event) override;
    void setVariables();
    void appDisconnected();
    void settingsMenuConfig(QDomNode node);
    void getDateTime(int type);
    void fileUpdated(QString fileName);
    void settingsComplete(int type);
    void loadSettings();
    void updateSettings();
    void sendSettingsComplete(int type);
    void setControlEnabled(bool controlEnabled);
    void connectToQh(int idx_id);
    void showMainPage();
    void showInstallPage();
    void showDemoPage();
    void sslFailed();
    void mainQuit();
    void currPageChanged(int idx);
    void cancelQuit();
    void doQuit();
    void askClose();
    void floorChanged(int f_id);
    void cancelClose();
    void mainWinModeSig(int mode);
    void prepareKeyboard();
    void vkbCalled(QWidget *field, QString text);
    void vkbFinished(QWidget *field, QString text);
    void menuFrameShow(int width, int height);
    void menuFrameResize(int width, int height);
    void prepareMenuFrame();
    void setPcStyleSheet();

protected:
    void changeEvent(QEvent *event) override;

private:
    void createComponents();
    void connectComponents();
    void resetInstallation();
    void showLinkLost(const QString &text, bool buttonsDisabled);
    void showLinkState(const char *source);
    void disableConnectButtons(bool disable);
    QWidget *keyboardHost(const QWidget *field) const;
    int keyboardCentreX(const QWidget *host) const;
    bool keyboardBeforeLogin(const QWidget *field) const;
    void showPage(int idx);
    void showMenuState();
    void lightShownEntry();

    bool menuFrameShown = false;
    int menuWidth = 0;
    int menuHeight = 0;
    MGraphicsScene *menuScene = nullptr;
    QLinearGradient *menuGradient = nullptr;
    Ui::MainWindow *ui = nullptr;
    std::unique_ptr<TranslationKeeper> formTexts;
    MainView *mainView = nullptr;
    QPointer<MainMenu> mainMenu;
    NetManager *netManager = nullptr;
    FloorMgr *floorMgr = nullptr;
    ConfigItemModel *configItemModel = nullptr;
    ConfigItemView *configItemView = nullptr;
    QSettings *settings = nullptr;
    QPointer<AskPage1> quitQuestion;
    // Lies over the window of the field it types for, and goes with an
    // editor window that is deleted while it lies there.
    QPointer<TarvoKeyboard> keyboard;
    SettingsPage *settingsPage = nullptr;
    DeviceMgr *deviceMgr = nullptr;
    DeviceView *deviceView = nullptr;
    DeviceViewModel *deviceViewModel = nullptr;
    ActorMgr *actorMgr = nullptr;
    // Outlives the components: they ask it until they are deleted.
    std::unique_ptr<ActorDirectory> actorDirectory;
    TaskUsers taskUsers;
    Style *style = nullptr;
    bool dataLoaded = false;
    int dayOfWeek = 0;
    QDateTime dateTime;
    bool controlEnabled = false;
    int currTabId = 0; // the menu's tab_id of the page last chosen: 0 for a floor
    // The page the user was on when the link dropped: shown again once the
    // controller's transfer is in; 0 for a floor.
    int pageBeforeLoss = 0;
    int currFloorId = 0;
    bool exitAppClicked = false;
    int prevPage = 0;
    int shownPage = -1; // the page stack's page, as currPageChanged saw it last

    // The views are built once per installation: by the first completed
    // transfer of a destination, whatever type the controller names.
    bool viewsBuilt = false;
    int builtDestNo = 0;
    int linkedDestNo = 0; // the destination whose documents the models may hold
    // A menu module that arrived before the side menu existed.
    QDomNode pendingMenu;
    QString settingsNotice; // why the settings file was not read, for the whole run
    QString linkFailure; // why the current connection attempt failed
    // The source of the link state shown, written again at a language change;
    // null while the line holds another text.
    const char *linkState = nullptr;
    // The first page, demo mode, pairing, received files and updates.
    InstallParts install;
};
