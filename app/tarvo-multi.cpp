#include "app/tarvo-multi.h"

#include "access/access-plug.h"
#include "access/client-device-mgr.h"
#include "access/demo-mgr.h"
#include "access/file-mgr.h"
#include "access/update-mgr.h"
#include "catalogue/actor-mgr.h"
#include "catalogue/device-mgr.h"
#include "catalogue/device-view-model.h"
#include "catalogue/device-view.h"
#include "core/actor-directory.h"
#include "core/helper.h"
#include "core/msg-box.h"
#include "core/request.h"
#include "core/settings-file.h"
#include "core/settings-page.h"
#include "core/singleton.h"
#include "core/translation-keeper.h"
#include "floorplan/config-item-model.h"
#include "floorplan/config-item-view.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/main-menu.h"
#include "floorplan/main-view-dscreen.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/main-view.h"
#include "heating/heating-plug.h"
#include "keyboard/tarvo-keyboard.h"
#include "keyboard/text-field-watcher.h"
#include "keyboard/text-field.h"
#include "lighting/lighting-plug.h"
#include "panels/panels-plug.h"
#include "programs/programs-plug.h"
#include "rules/rules-plug.h"
#include "sensors/sensors-plug.h"
#include "shading/shading-plug.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"
#include "widgets/flow-layout.h"
#include "widgets/list-rows.h"
#include "widgets/page-scroll-watcher.h"
#include "widgets/style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QFile>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QSettings>

#include <utility>

namespace {

// Every domain, in the order its managers are created and its rows wired.
// A domain plugs in by adding its plug function here.
const std::vector<DomainPlug> domainPlugs = {
    plugHeating, // lighting reads its rooms
    plugLighting,
    plugPrograms, // the heating pages, on heating's models
    plugSensors, // temperature sensors come through heating
    plugShading,
    plugRules, // after the domains whose actors the rules command
    plugPanels, // after the domains whose actors and tasks its pages offer
    plugAccess, // the login page rules the tabs every domain made
};

// Pixels the side menu scrolls per wheel step.
const int menuWheelStep = 60;

// The menu's tab_id of the exit entry and of the pairing entry.
const int exitTabId = -1;
const int installTabId = -2;

QString readResourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

} // namespace

MainWindow::MainWindow()
    : DomainHost(nullptr, Qt::Window)
{
    ui = new Ui::MainWindow;
    ui->setupUi(this);
    formTexts = std::make_unique<TranslationKeeper>(this, [this] { ui->retranslateUi(this); });
    // Rows of the configuration tabs wider than a small screen: they wrap
    // instead of making their tab scroll sideways.
    QLayout *const wrappingConfigRows[] = {
        ui->horizontalLayout_6, ui->gridLayout_82, ui->gridLayout_35, // remotes: picture and channels, keys and actions
        ui->horizontalLayout_18, // LED & RGB: lists and buttons
        ui->gridLayout_63, // devices: plan and details
        ui->horizontalLayout_13, ui->horizontalLayout_16, // applications: buttons, history filter
        ui->horizontalLayout_14, // users: history filter
        ui->horizontalLayout_24, // settings: panel and e-mail settings
    };
    for (QLayout *row : wrappingConfigRows)
        FlowLayout::wrap(row);
    // The wall-panel function's target list gives up width to the command
    // controls beside it: wrapped below it, they would make the page higher
    // than its layout knows and squeeze the press's command list away.
    ui->vrm_devList->setSizePolicy(QSizePolicy::Preferred, ui->vrm_devList->sizePolicy().verticalPolicy());
    // The timed rules' plan gives up width first, down to a finger's width
    // (the plan scrolls): the controls beside it keep room for the modify
    // button's legend.
    ui->cc_graphView->setMinimumWidth(30);
    // Their captions wrap too: a long one takes lines, not width.
    for (QLabel *label : ui->c_tabWidget->findChildren<QLabel *>())
        label->setWordWrap(true);

    settings = SettingsFile::open(this, &settingsNotice);
    setVariables();
    setPcStyleSheet();

    Singleton *s = Singleton::getInstance();
    exitAppClicked = false;
    prevPage = s->firstPageIdx;

    SettingsFile::logKeys(settings);

    setContentsMargins(0, 0, 0, 0);
    setWindowIcon(QIcon(QStringLiteral(":/images/home-icon.ico")));
    setAttribute(Qt::WA_NoSystemBackground);

    createComponents();
    // The configuration tabs' lists and tables show some rows on any screen
    // (their pages set their headers above); a tab that gets too high scrolls.
    for (QAbstractItemView *list : ui->configPage->findChildren<QAbstractItemView *>()) {
        // The form's own lists: not the headers of tables nor the parts of Qt's
        // compound widgets.
        const QString name = list->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && list->window() == this)
            ListRows::keepRows(list);
    }
    // Pages, editors and popups taller than a small screen follow a finger,
    // as their lists do.
    new PageScrollWatcher(this);
    qRegisterMetaType<PanelActorTypes>("PanelActorTypes");
    connectComponents();

    mainView->init();
    install.demoMgr->init();
    if (s->demoMode != 0) {
        connect(install.demoMgr, &DemoMgr::disconnectDemo, netManager, &NetManager::disconnectFromQh);
        connect(install.demoMgr, &DemoMgr::mainWinModeSig, this, &MainWindow::mainWinModeSig);
    }

    // A demo start stays on the first page, from which the demo flow goes on.
    if (s->demoMode == 0) {
        showPage(s->mainPageIdx);
        mainView->showDisconnectedScreen(true);
        connStateError(QString()); // the settings notice, if any
        if (settings->value(QStringLiteral("autoStart")).toInt() != 0)
            connectToQh(s->destinationIdx);
    }

    connect(settingsPage, &SettingsPage::mainWinModeSig, this, &MainWindow::mainWinModeSig);
    connect(floorMgr, &FloorMgr::floorChanged, this, &MainWindow::floorChanged);
    // Every text field of every window, the editors' too, opens the keyboard.
    connect(new TextFieldWatcher(this), &TextFieldWatcher::fieldTapped, this, &MainWindow::vkbCalled);
}

MainWindow::~MainWindow()
{
    // Managers and views go first, newest first, while the form's views and
    // scenes still exist: some of them hold items of those scenes.
    QList<QPointer<QObject>> components;
    for (QObject *child : children()) {
        if (!child->isWidgetType())
            components.prepend(child);
    }
    for (const QPointer<QObject> &component : qAsConst(components))
        delete component.data();
    Singleton *s = Singleton::getInstance();
    if (s->style == style)
        s->style = nullptr;
    delete menuGradient;
    delete ui;
}

void MainWindow::setVariables()
{
    SettingsFile::load(settings);
}

// Every manager, view and page controller, in dependency order: each object
// is created after all objects it receives.
void MainWindow::createComponents()
{
    Singleton *s = Singleton::getInstance();

    style = new Style(this);
    style->init();
    s->style = style;

    actorDirectory = std::make_unique<ActorDirectory>();
    floorMgr = new FloorMgr(this);
    actorMgr = new ActorMgr(this, actorDirectory.get());
    deviceMgr = new DeviceMgr(this, actorMgr);
    netManager = new NetManager(this, s->destinationPort);
    mainView = new MainView(this, ui->graphicsView, floorMgr);
    mainView->setPages(ui->stackedWidget, {ui->stovePage, ui->wateringPlanPage, ui->configPage});
    configItemView = new ConfigItemView(this, floorMgr, actorDirectory.get());
    configItemModel = new ConfigItemModel(this, actorDirectory.get());
    deviceViewModel = new DeviceViewModel(this, deviceMgr, actorMgr);
    deviceView = new DeviceView(this, ui, deviceViewModel, configItemView, deviceMgr, actorMgr, actorDirectory.get());
    settingsPage = new SettingsPage(this, ui, settings);

    shared.ui = ui;
    shared.net = netManager;
    shared.actors = actorDirectory.get();
    shared.taskUsers = &taskUsers;
    shared.actorMgr = actorMgr;
    shared.floorMgr = floorMgr;
    shared.mainView = mainView;
    shared.configItemView = configItemView;
    shared.configItemModel = configItemModel;
    shared.deviceView = deviceView;
    shared.deviceViewModel = deviceViewModel;
    for (DomainPlug plug : domainPlugs)
        plug(*this);
    install = plugInstall(*this, settings);
    if (auto *clientDevices = findChild<ClientDeviceMgr *>(QString(), Qt::FindDirectChildrenOnly))
        linkStaleDevices(install.updateMgr, clientDevices);
}

void MainWindow::connectComponents()
{
    NetManager *net = netManager;

    // Every request leaves the client through the controller link.
    connect(floorMgr, &FloorMgr::sendToServer, net, &NetManager::sendToServer);
    connect(this, &MainWindow::sendToServer, net, &NetManager::sendToServer);
    connect(mainView, &MainView::sendToServer, net, &NetManager::sendToServer);
    connect(settingsPage, &SettingsPage::sendToServer, net, &NetManager::sendToServer);
    connect(deviceView, &DeviceView::sendToServer, net, &NetManager::sendToServer);
    // A word that answers the user's request must be seen unless they typed since.
    connect(net, &NetManager::requestSent, this, &PageScrollWatcher::requestSent);

    // Documents from the controller.
    connect(net, &NetManager::setDateTime, this, &MainWindow::setDateTime);
    connect(net, &NetManager::settingsMenuConfig, this, &MainWindow::settingsMenuConfig);
    connect(net, &NetManager::settingsFloorsConfig, floorMgr, &FloorMgr::settingsFloorsConfig);
    connect(net, &NetManager::queueFlushedOnQHHost, this, &MainWindow::queueFlushedOnQHHost);
    connect(net, &NetManager::settingsComplete, this, &MainWindow::settingsComplete);
    connect(net, &NetManager::settingsDeviceConfig, deviceMgr, &DeviceMgr::settingsDeviceConfig);
    connect(this, &DomainHost::linkDropped, deviceMgr, &DeviceMgr::expectWholeSet);
    connect(this, &DomainHost::settingsLoaded, deviceMgr, &DeviceMgr::transferDone);
    connect(this, &DomainHost::settingsUpdated, deviceMgr, &DeviceMgr::transferDone);
    connect(this, &DomainHost::loginHeld, deviceView, &DeviceView::clearDevice);
    connect(net, &NetManager::settingsServerConfig, settingsPage, &SettingsPage::settingsServerConfig);
    connect(net, &NetManager::updateTimeTick, this, &MainWindow::updateTimeTick);
    connect(net, &NetManager::updateServerInfo, settingsPage, &SettingsPage::updateServerInfo);
    connect(this, &DomainHost::loginHeld, settingsPage, &SettingsPage::closeForLogin);
    // After every domain's own close of its forms (connected by the plugs):
    // whatever a page's close marked, no page has anything chosen now.
    connect(this, &DomainHost::loginHeld, configItemView, &ConfigItemView::formsClosed);
    connect(net, &NetManager::dayShift, this, &MainWindow::dayShift);
    connect(net, &NetManager::connStateChanged, this, &MainWindow::connStateChanged);
    connect(net, &NetManager::connStateError, this, &MainWindow::connStateError);
    connect(net, &NetManager::sslFailed, this, &MainWindow::sslFailed);
    connect(net, &NetManager::linkFailed, this, &MainWindow::linkFailed);

    // Requests that reach the window.
    connect(mainView, &MainView::connectToQh, this, &MainWindow::connectToQh);
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, &MainWindow::currPageChanged);
    connect(deviceMgr, &DeviceMgr::deviceStatusUpdated, deviceView, &DeviceView::deviceStatusUpdated);
    connect(settingsPage, &SettingsPage::showMainPage, this, &MainWindow::showMainPage);
    connect(this, &DomainHost::languageChanged, settingsPage, &SettingsPage::retranslate);
    connect(this, &DomainHost::languageChanged, net, &NetManager::retranslate);
    connect(configItemView, &ConfigItemView::floorClicked, this, &MainWindow::showMainPage);

    // The first page, demo mode, pairing and updates.
    connect(install.fileMgr, &FileMgr::fileUpdated, this, &MainWindow::fileUpdated);
    connect(install.updateMgr, &UpdateMgr::closeAppClicked, this, &MainWindow::doQuit);
    connect(this, &DomainHost::languageChanged, install.updateMgr, &UpdateMgr::retranslate);
    connect(install.demoMgr, &DemoMgr::closeAppClicked, this, &MainWindow::doQuit);
    connect(install.demoMgr, &DemoMgr::showDemoPage, this, &MainWindow::showDemoPage);
    connect(install.demoMgr, &DemoMgr::showInstallPage, this, &MainWindow::showInstallPage);
    connect(install.demoMgr, &DemoMgr::showMainPage, this, &MainWindow::showMainPage);
}

void MainWindow::showPage(int idx)
{
    ui->stackedWidget->setCurrentIndex(idx);
}

// ---------------------------------------------------------------------------
// Connection lifecycle

void MainWindow::connectToQh(int idx_id)
{
    qDebug() << "MainWindow::connectToQh idx_id:" << idx_id;
    netManager->clearError();
    if (idx_id == 0) {
        showInstallPage();
        return;
    }
    Singleton *s = Singleton::getInstance();
    const DestinationDataStruct *dest = s->destMap.value(idx_id);
    if (!dest) {
        qCritical() << "MainWindow::connectToQh there is no idx_id:" << idx_id << " in destMap";
        return;
    }
    if (idx_id != s->destinationIdx) {
        settings->setValue(QStringLiteral("destinationIdx"), idx_id);
        s->destinationIdx = idx_id;
    }
    // A transfer cut short leaves the models holding part of its installation.
    if ((viewsBuilt && dest->number != builtDestNo) || (linkedDestNo != 0 && dest->number != linkedDestNo))
        resetInstallation();
    linkedDestNo = dest->number;

    s->cdId = dest->cd_id;
    s->destGeneratedDir = QStringLiteral("%1/%2/").arg(s->generatedDir).arg(dest->number);
    s->destSslDir = QStringLiteral("%1/%2/").arg(s->sslDir).arg(dest->number);
    s->destLocal = dest->dest_local;
    s->destNo = dest->number;
    s->destinationPort = dest->port;
    if (s->demoMode == 0 && s->initialized)
        Helper::loadStandardPixmaps();
    netManager->setPort(dest->port);
    netManager->connectToQh(dest->address);
}

// Another installation is about to be loaded: nothing of the previous one
// may survive in the models, the views or the picture dictionary.
void MainWindow::resetInstallation()
{
    qDebug() << "MainWindow::resetInstallation destination:" << builtDestNo;
    viewsBuilt = false;
    builtDestNo = 0;
    dataLoaded = false;
    Helper::clearPixmapDict();
    pageBeforeLoss = 0;
    emit installationReset();
    deviceView->clearDevice();
    deviceMgr->clear();
    // Views let go of the floors before the floor model deletes them.
    mainView->clear();
    configItemView->clear();
    configItemModel->clear();
    floorMgr->clear();
    // Until the new installation's menu arrives only the exit entry is left.
    pendingMenu = QDomNode();
    if (mainMenu)
        mainMenu->createMenu(QDomNode());
}

void MainWindow::connStateChanged(connStates state)
{
    Singleton *s = Singleton::getInstance();
    if (s->demoMode != 0) {
        if (state != connUnconnected || !dataLoaded)
            return;
        showLinkLost(tr("Połączenie sieciowe zostało zerwane,zamknij aplikacje i uruchom ponownie"), true);
        return;
    }

    switch (state) {
    case connHostLookup:
        linkFailure.clear();
        showLinkState(QT_TR_NOOP("Szukam..."));
        break;
    case connConnecting:
        linkFailure.clear();
        showLinkState(QT_TR_NOOP("Łącze..."));
        break;
    case connConnected:
        showLinkState(QT_TR_NOOP("Połączony..."));
        break;
    case connUnconnected: {
        // What made the attempt fail says more than that it did.
        const char *disconnected = QT_TR_NOOP("Rozłączony");
        showLinkLost(linkFailure.isEmpty() ? tr(disconnected) : linkFailure, false);
        if (linkFailure.isEmpty())
            linkState = disconnected;
        break;
    }
    case connNoConnection:
        showLinkState(QT_TR_NOOP("Brak połączenia"));
        break;
    case connEncrypted:
        disableConnectButtons(true);
        if (dataLoaded) {
            showLinkState(QT_TR_NOOP("Aktualizuję..."));
            getUpdateData();
        } else {
            showLinkState(QT_TR_NOOP("Uruchamiam..."));
            getInitData();
        }
        break;
    default:
        qWarning() << "MainWindow::connStateChanged unknown state:" << state;
        break;
    }
}

// A lost link: back to the main page, controls off, the disconnected screen
// with the given text; in demo mode the connect buttons stay off.
void MainWindow::showLinkLost(const QString &text, bool buttonsDisabled)
{
    appDisconnected();
    setControlEnabled(false);
    mainView->showDisconnectedScreen(true);
    mainView->setControlEnabled(false);
    linkState = nullptr;
    mainView->setDScreenText(text);
    disableConnectButtons(buttonsDisabled);
}

void MainWindow::showLinkState(const char *source)
{
    linkState = source;
    mainView->setDScreenText(tr(source));
}

// The disconnected screen exists only once it has been shown.
void MainWindow::disableConnectButtons(bool disable)
{
    if (DScreen *dScreen = mainView->getDScreen())
        dScreen->disableButton(disable);
}

void MainWindow::connStateError(QString text)
{
    if (Singleton::getInstance()->demoMode != 0)
        return;
    // A cleared error line goes back to the settings notice: it holds for the run.
    mainView->setDScreenErrorText(text.isEmpty() ? settingsNotice : text);
}

// Shown in place of the state that the failed attempt reached; the retry
// goes on as for any lost link.
void MainWindow::linkFailed(QString reason)
{
    if (Singleton::getInstance()->demoMode != 0)
        return;
    linkFailure = reason;
    linkState = nullptr;
    mainView->setDScreenText(reason);
}

void MainWindow::getInitData()
{
    getDateTime(0);
}

void MainWindow::getUpdateData()
{
    getDateTime(1);
}

void MainWindow::getDateTime(int type)
{
    Singleton *s = Singleton::getInstance();
    Request request = Request::handshake(QStringLiteral("getDateTime"));
    request.setAttribute(QStringLiteral("type"), type);
    request.setAttribute(QStringLiteral("cd_id"), s->cdId);
    request.setAttribute(QStringLiteral("cd_type"), s->cdType);
    request.setAttribute(QStringLiteral("dest_local"), s->destLocal);
    request.setAttribute(QStringLiteral("cd_version"), s->cdVersion);
    emit sendToServer(request.document());
}

void MainWindow::settingsComplete(int type)
{
    sendSettingsComplete(type);
    // The controller names the transfer's type from the handshake; a link lost
    // between its end and queueFlushed makes it name a first transfer again.
    // The views are built once per installation all the same.
    if (!viewsBuilt)
        loadSettings();
    else
        updateSettings();
}

void MainWindow::sendSettingsComplete(int type)
{
    Request request = Request::handshake(QStringLiteral("settingsComplete"));
    request.setAttribute(QStringLiteral("type"), type);
    emit sendToServer(request.document());
}

// In the main window over the page shown, right of the side menu; in an
// editor window over the editor.
int MainWindow::keyboardCentreX(const QWidget *host) const
{
    return host == ui->centralWidget ? ui->stackedWidget->geometry().center().x() : host->width() / 2;
}

void MainWindow::loadSettings()
{
    viewsBuilt = true;
    builtDestNo = Singleton::getInstance()->destNo;

    mainView->settingsFloorsReady();
    emit settingsLoaded();
    configItemModel->settingsReady();
    configItemView->settingsReady();
    deviceViewModel->settingsDeviceReady();
    deviceView->init();
}

// Views with a refresh function follow the new models; the others keep what
// the first transfer built and follow their models' signals.
void MainWindow::updateSettings()
{
    emit settingsUpdated();
    configItemModel->settingsReady();
    deviceView->settingsTransferred();
}

void MainWindow::queueFlushedOnQHHost()
{
    dataLoaded = true;
    mainView->showDisconnectedScreen(false);
    setControlEnabled(true);
    currFloorId = floorMgr->getCurrFloorId();
    mainView->showFloor(currFloorId, false);
    dayOfWeek = dateTime.date().dayOfWeek();
    if (mainMenu)
        mainMenu->selectItem(0, currFloorId);
    // Back where the user was; a login the controller asks for still holds
    // the screen (the login page turns every page change back to itself).
    if (const int page = std::exchange(pageBeforeLoss, 0))
        changePage(page, 0);
}

void MainWindow::setControlEnabled(bool enabled)
{
    controlEnabled = enabled;
    showMenuState();
    mainView->setControlEnabled(enabled);
    floorMgr->setControlEnabled(enabled);
    emit controlEnabledChanged(enabled);
}

void MainWindow::setDateTime(QDateTime dateTime)
{
    this->dateTime = dateTime;
    emit dateTimeChanged(dateTime);
}

void MainWindow::updateTimeTick(QDateTime dateTime)
{
    this->dateTime = dateTime;
    emit timeTicked(dateTime);
}

void MainWindow::dayShift(int dayOfWeek)
{
    emit dayShifted(dayOfWeek);
}

void MainWindow::fileUpdated(QString fileName)
{
    linkState = nullptr;
    mainView->setDScreenText(tr("Aktualizuję pliki (%1), może to potrwać chwilę...").arg(fileName));
}

void MainWindow::sslFailed()
{
    qWarning() << "MainWindow::sslFailed";
    QMessageBox::warning(ui->page, tr("Brak obsługi SSL"),
                         tr("Program nie może uruchomić obsługi SSL, proszę pobrać z internetu i zainstalować "
                            "program Microsoft Visual C++ Redistributable 2008."),
                         QMessageBox::Ok);
}

// ---------------------------------------------------------------------------
// Navigation, closing and the back chain

void MainWindow::changePage(int tab_id, int f_id)
{
    qDebug() << "MainWindow::changePage tab_id:" << tab_id << " f_id:" << f_id << " prev_menu_id:" << currTabId;
    Singleton *s = Singleton::getInstance();
    const bool fromOtherPage = ui->stackedWidget->currentIndex() != s->mainPageIdx;
    const bool sameFloor = f_id == currFloorId;
    if (mainMenu && mainMenu->itemExists(tab_id, f_id))
        mainMenu->selectItem(tab_id, f_id);

    if (tab_id == exitTabId) {
        askClose();
        return;
    }
    if (tab_id == installTabId) {
        showInstallPage();
        return;
    }
    if (tab_id != 0) {
        showPage(tab_id);
        currTabId = tab_id;
        return;
    }
    if (f_id != 0)
        mainView->showFloor(f_id, fromOtherPage);
    if (f_id != 0 && !sameFloor)
        emit floorSwitched(f_id);
    if (f_id != 0)
        currFloorId = f_id;
    currTabId = 0;
    showPage(s->mainPageIdx);
}

void MainWindow::showMainPage()
{
    // The main page shows a floor: the menu marks that floor, not the page left.
    currTabId = 0;
    showPage(Singleton::getInstance()->mainPageIdx);
    if (mainMenu)
        mainMenu->selectItem(currTabId, currFloorId);
}

void MainWindow::showDemoPage()
{
    Singleton *s = Singleton::getInstance();
    s->demoMode = 1;
    showPage(s->demoPageIdx);
    netManager->setPort(s->demoServerPort);
    netManager->connectToDemo(s->demoServerIp);
}

void MainWindow::showInstallPage()
{
    Singleton *s = Singleton::getInstance();
    s->demoMode = 0;
    netManager->setPort(s->destinationPort);
    showPage(s->installPageIdx);
}

void MainWindow::floorChanged(int f_id)
{
    currFloorId = f_id;
    if (mainMenu)
        mainMenu->selectItem(0, f_id);
}

void MainWindow::askClose()
{
    if (quitQuestion)
        return;
    quitQuestion = new AskPage1();
    quitQuestion->setTitle(QStringLiteral("Zamykanie programu"), QStringLiteral("Zamykanie programu"));
    quitQuestion->setContent(QString(), QStringLiteral("Zamknąć program?"));
    connect(quitQuestion, QOverload<>::of(&AskPage1::okClicked), this, &MainWindow::close);
    connect(quitQuestion, &AskPage1::cancelClicked, this, &MainWindow::cancelClose);
    const QWidget *central = ui->centralWidget;
    quitQuestion->move(central->width() / 2 - quitQuestion->width() / 2,
                       central->height() / 2 - quitQuestion->height() / 2);
    quitQuestion->show();
}

void MainWindow::cancelClose()
{
    qDebug() << "MainWindow::cancelClose prev_item_id:" << currTabId;
    if (!mainMenu)
        return;
    lightShownEntry();
    mainMenu->hoverOutExitItem();
}

void MainWindow::doQuit()
{
    if (exitAppClicked)
        return;
    exitAppClicked = true;
    close();
}

void MainWindow::changeEvent(QEvent *event)
{
    // Another translation was installed: the form, the catalogue's tables and
    // every text that code set follow it, in this run.
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts in the new language, without losing those that
        // code set (the window's title, values, states): their owners write
        // them anew on languageChanged.
        formTexts->retranslate();
        if (actorMgr)
            actorMgr->retranslate();
        if (mainMenu)
            mainMenu->retranslate();
        mainView->retranslate();
        if (linkState)
            mainView->setDScreenText(tr(linkState));
        emit languageChanged();
        // Views already built write their rows again, as after a transfer.
        if (viewsBuilt)
            updateSettings();
    }
    DomainHost::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    qDebug() << "MainWindow::closeEvent exitAppClicked:" << exitAppClicked;
    netManager->disconnectFromQh();
    event->accept();
}

void MainWindow::appDisconnected()
{
    if (currTabId != 0 && currTabId != exitTabId && currTabId != installTabId)
        pageBeforeLoss = currTabId;
    emit linkDropped();
    emit linkLost();
    closeTopmostPopup();
    showMainPage();
}

void MainWindow::currPageChanged(int idx)
{
    const int loginIdx = Singleton::getInstance()->authPageIdx;
    const bool leftLogin = shownPage == loginIdx && idx != loginIdx;
    shownPage = idx;
    if (idx != Singleton::getInstance()->mainPageIdx)
        prevPage = idx;
    showMenuState();
    if (leftLogin)
        lightShownEntry();
}

// The side menu takes taps while the controls are on and no login page holds
// the screen, and looks inactive otherwise.
void MainWindow::showMenuState()
{
    if (mainMenu)
        mainMenu->setEnabled(controlEnabled && ui->stackedWidget->currentIndex() != Singleton::getInstance()->authPageIdx);
}

// The menu marks the entry of the page on show, whoever showed it (the login
// page giving way, a declined quit): the floor's on the plan, the page's own,
// the pairing entry on the install page; a page without an entry (the
// program editor) keeps the entry it was opened from.
void MainWindow::lightShownEntry()
{
    if (!mainMenu)
        return;
    const Singleton *s = Singleton::getInstance();
    const int idx = ui->stackedWidget->currentIndex();
    if (idx == s->mainPageIdx)
        currTabId = 0;
    else if (mainMenu->itemExists(idx, 0))
        currTabId = idx;
    else if (idx == s->installPageIdx && mainMenu->itemExists(installTabId, 0))
        currTabId = installTabId;
    mainMenu->selectItem(currTabId, currTabId == 0 ? currFloorId : 0);
}

void MainWindow::cancelQuit()
{
    showPage(prevPage);
}

void MainWindow::mainQuit()
{
    showPage(Singleton::getInstance()->mainPageIdx);
}

void MainWindow::errFromThread(QString text)
{
    MsgBox box(text);
    box.showError();
}

// ---------------------------------------------------------------------------
// Side menu, window mode, keyboard and style

void MainWindow::setPcStyleSheet()
{
    const std::initializer_list<std::pair<QWidget *, const char *>> marks = {
        {ui->menuWidget, "mainPage"},        {ui->st_roomGraph, "graphView1Style"}, {ui->wp_log, "listView2Style"},
        {ui->page, "mainPage"},              {ui->configPage, "mainPage"},          {ui->demoPage1, "mainPage"},
        {ui->installPage, "mainPage"},       {ui->firstPage, "mainPage"},           {ui->authPage, "mainPage"},
        {ui->cc_graphView, "graphView1Style"}, {ui->cc_table, "tableView1Style"},   {ui->lc_actorList, "listView1Style"},
        {ui->lc_graphView, "graphView1Style"}, {ui->lc_table, "tableView1Style"},
        {ui->cp_logEdit, "listView2Style"},
    };
    for (const auto &mark : marks)
        mark.first->setProperty(mark.second, true);

    ui->menuGraphicsView->setStyleSheet(QStringLiteral("QGraphicsView {background-color:black}"));
    prepareMenuFrame();

    Singleton *s = Singleton::getInstance();
    s->styleSheet = readResourceText(QStringLiteral(":/qss/default.qss"));
    qApp->setStyleSheet(s->styleSheet);
}

void MainWindow::prepareMenuFrame()
{
    qDebug() << "MainWindow::prepareMenuFrame rect:" << ui->menuGraphicsView->sceneRect();
    menuScene = new MGraphicsScene(ui->menuGraphicsView);
    ui->menuGraphicsView->setScene(menuScene);
    // The menu scrolls its own column (drags, the wheel); the view shows the
    // scene from its top-left corner and has no scroll bars of its own.
    ui->menuGraphicsView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui->menuGraphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->menuGraphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(ui->menuGraphicsView, QOverload<int, int>::of(&MGraphicsView::viewSet), this, &MainWindow::menuFrameShow);
    connect(ui->menuGraphicsView, QOverload<int, int>::of(&MGraphicsView::viewResized), this,
            &MainWindow::menuFrameResize);
}

void MainWindow::menuFrameShow(int width, int height)
{
    qDebug() << "MainWindow::menuFrameShow width:" << width << " height:" << height;
    if (menuFrameShown)
        return;
    menuWidth = width;
    menuHeight = height;
    menuScene->setSceneRect(0, 0, width, height);

    const Style *palette = Singleton::getInstance()->style;
    menuGradient = new QLinearGradient(QPointF(1, 1), QPointF(width, 1));
    menuGradient->setColorAt(0, palette->color3);
    menuGradient->setColorAt(0.35, palette->color4);
    menuGradient->setColorAt(0.65, palette->color5);
    menuGradient->setColorAt(1, palette->color6);
    menuScene->setBackgroundBrush(QBrush(*menuGradient));
    menuFrameShown = true;

    mainMenu = new MainMenu(this, menuWidth, menuHeight);
    menuScene->addItem(mainMenu->rootItem());
    connect(mainMenu, &MainMenu::itemSelected, this, &MainWindow::changePage);
    connect(mainMenu, &MainMenu::menuPressed, menuScene, &MGraphicsScene::startSendBckButtonYCord);
    connect(mainMenu, &MainMenu::menuReleased, menuScene, &MGraphicsScene::stopSendBckButtonYCord);
    connect(menuScene, &MGraphicsScene::bckButtonYCord, mainMenu, &MainMenu::bckButtonYCord);
    // A wheel step over the menu scrolls it too.
    MainMenu *menu = mainMenu;
    connect(menuScene, &MGraphicsScene::changeFloorItemScale, mainMenu,
            [menu](int step) { menu->bckButtonYCord(step * menuWheelStep); });

    // What happened before the menu existed: its entries, the controls' state
    // and the floor on show.
    if (!pendingMenu.isNull()) {
        mainMenu->createMenu(pendingMenu);
        pendingMenu = QDomNode();
    }
    showMenuState();
    if (dataLoaded)
        mainMenu->selectItem(0, currFloorId);
}

void MainWindow::menuFrameResize(int width, int height)
{
    qDebug() << "MainWindow::menuFrameResize width:" << width << " height:" << height;
    menuWidth = width;
    menuHeight = height;
    // The scene follows the view, or a view grown since the first show would
    // centre the menu and a shrunk one would hide its last entries.
    if (menuFrameShown) {
        menuScene->setSceneRect(0, 0, width, height);
        menuGradient->setFinalStop(width, 1);
        menuScene->setBackgroundBrush(QBrush(*menuGradient));
    }
    if (mainMenu)
        mainMenu->resizeMenu(width, height);
}

void MainWindow::settingsMenuConfig(QDomNode node)
{
    if (!mainMenu) {
        pendingMenu = node;
        return;
    }
    mainMenu->createMenu(node);
    showMenuState();
}

void MainWindow::mainWinModeSig(int mode)
{
    qDebug() << "MainWindow::mainWinModeSig mode:" << mode;
    Singleton::getInstance()->mainWinMode = mode;
    switch (mode) {
    case 0:
        showMaximized();
        setWindowFlags(Qt::Window);
        setVisible(true);
        break;
    case 1:
        showMaximized();
        setWindowFlags(Qt::FramelessWindowHint);
        setVisible(true);
        break;
    case 2:
        showFullScreen();
        break;
    default:
        qWarning() << "MainWindow::mainWinMode unknown mode:" << mode;
        break;
    }
}

// Built on the first tap on a field: many panels never show it.
void MainWindow::prepareKeyboard()
{
    if (keyboard)
        return;
    keyboard = new TarvoKeyboard(ui->centralWidget);
    keyboard->prepareAsPanel();
    connect(keyboard, &TarvoKeyboard::keyboardFinished, this, &MainWindow::vkbFinished);
    // What it was typing for is left unsaved, or cleared with the login page.
    connect(this, &DomainHost::linkLost, keyboard, &TarvoKeyboard::hide);
}

// The keyboard is a child of the window that holds the field: drawn above
// it, and taking taps while that window is modal (the rule editors).
QWidget *MainWindow::keyboardHost(const QWidget *field) const
{
    QWidget *window = field->window();
    if (window == this)
        return ui->centralWidget;
    const auto *editor = qobject_cast<const QMainWindow *>(window);
    return editor && editor->centralWidget() ? editor->centralWidget() : window;
}

bool MainWindow::keyboardBeforeLogin(const QWidget *field) const
{
    // A panel PC may have no keyboard at all, and the settings tab with the
    // keyboard switch needs a login: what must be typed before one (pairing,
    // user login) always gets the on-screen keyboard there.
    return Singleton::getInstance()->cdType == Singleton::cdTypePanelPc
        && (field == ui->ip_ipEdit || field == ui->ip_descEdit || field == ui->ap_userEdit || field == ui->ap_passEdit);
}

void MainWindow::vkbCalled(QWidget *field, QString text)
{
    if (!field || !(Singleton::getInstance()->showVKeyboard || keyboardBeforeLogin(field)))
        return;
    // Only the field is logged: what is typed may be a PIN shown in clear.
    qDebug() << "MainWindow::vkbCalled field:" << field->objectName();
    prepareKeyboard();
    QWidget *host = keyboardHost(field);
    if (keyboard->parentWidget() != host)
        keyboard->setParent(host);
    keyboard->openFor(field, text, host->width() / 2, keyboardCentreX(host));
}

void MainWindow::vkbFinished(QWidget *field, QString text)
{
    TextField::type(field, text);
}
