#pragma once

#include <QDateTime>
#include <QDomDocument>
#include <QMainWindow>
#include <QList>
#include <QMap>

#include <functional>

class ActorDirectory;
class ActorMgr;
class ConfigItemModel;
class ConfigItemView;
class DeviceView;
class DeviceViewModel;
class FloorMgr;
class MainView;
class NetManager;
class TaskUsers;

namespace Ui {
class MainWindow;
}

// The side of the main window that a domain (lighting, heating, shading …)
// plugs into: the shared components it hands its managers and views, and the
// window's signals that drive a domain's build, refresh and reset. A domain
// plugs in with one function (DomainPlug) that creates its objects as
// children of the window, connects them and registers its actor sources.
class DomainHost : public QMainWindow
{
    Q_OBJECT

public:
    struct Parts
    {
        Ui::MainWindow *ui = nullptr;
        NetManager *net = nullptr;
        ActorDirectory *actors = nullptr;
        ActorMgr *actorMgr = nullptr;
        FloorMgr *floorMgr = nullptr;
        MainView *mainView = nullptr;
        ConfigItemView *configItemView = nullptr;
        ConfigItemModel *configItemModel = nullptr;
        DeviceView *deviceView = nullptr;
        DeviceViewModel *deviceViewModel = nullptr;
        // Asked whether a rule is in use; a later domain registers the answer.
        TaskUsers *taskUsers = nullptr;
    };

    // The back chain closes the first open popup of the floor plan in this
    // order when the link drops; while one is open the other layers are off.
    enum PopupOrder {
        WateringPopup = 1,
        ControlPanelPopup,
        JaloPopup,
        CounterPopup,
        TempPopup,
        DimmerPopup,
        RgbPopup,
        WindowPopup,
    };
    // Closes the popup and answers true when it was open; false otherwise.
    using PopupCloser = std::function<bool()>;

    // A dropped link, a transfer and another installation forget the
    // saves that every page still waits to see confirmed (RecordState); a
    // login does not: its answers may still come.
    explicit DomainHost(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    const Parts &parts() const { return shared; }
    // Shows a page (tab_id) or, with tab_id 0, a floor (f_id) of the main page,
    // keeping the side menu's selection in step.
    virtual void changePage(int tab_id, int f_id) = 0;
    // The window's controls take taps: a transfer is complete and the link is up.
    virtual bool controlsEnabled() const = 0;
    void addPopupCloser(PopupOrder order, PopupCloser closer) { popupClosers.insert(order, std::move(closer)); }
    // A login takes the screen (the controller asks for one, or the screen
    // lock falls): what is being edited is dropped unsaved (linkLost), every
    // configuration page closes its open form (loginHeld), every popup of
    // the back chain and every other window over this one closes, so that
    // nothing is answered or sent behind the login page and nothing one user
    // typed is offered to the next. The link stays: no transfer need follow.
    virtual void holdForLogin();
    // A floor-plan layer with a popup: it emits setControlEnabledSig(false)
    // as its popup opens and true once it closed; meanwhile the icons of every
    // other such layer ignore taps (their setControlEnabled), so that only one
    // popup is open at a time. A popup that finishes closing after the link
    // dropped leaves the other layers off.
    template <class Layer>
    void addPopupLayer(Layer *layer)
    {
        connect(layer, &Layer::setControlEnabledSig, this,
                [this, layer](bool enabled) { emit popupLayerControl(layer, enabled && controlsEnabled()); });
        connect(this, &DomainHost::popupLayerControl, layer, [layer](QObject *from, bool enabled) {
            if (from != layer)
                layer->setControlEnabled(enabled);
        });
    }

signals:
    void sendToServer(QDomDocument xml);
    // A first transfer of an installation is complete and the main plan has
    // its floors: the domains build their views now; the configuration plan
    // and the target list are built right after, from the domains' models.
    void settingsLoaded();
    // A later transfer is complete: views with a refresh follow their models.
    void settingsUpdated();
    // Another installation is about to be loaded: the domains drop every
    // record and icon of the previous one.
    void installationReset();
    void controlEnabledChanged(bool enabled);
    // The main page shows another floor: every layer closes its open popup.
    void floorSwitched(int f_id);
    // The controller's clock: its date and time at connection, each tick,
    // and the start of a new day (1 = Monday … 7 = Sunday).
    void dateTimeChanged(QDateTime dateTime);
    void timeTicked(QDateTime dateTime);
    void dayShifted(int dayOfWeek);
    // A popup layer (addPopupLayer) opened (false) or closed (true) its popup.
    void popupLayerControl(QObject *from, bool enabled);
    // The link dropped, the window is closing or a login took the screen:
    // editors and popups that edit something drop the edit, unsent; a
    // configuration page's form stays for the next transfer to judge.
    void linkLost();
    // The link to the controller dropped (emitted before linkLost): the
    // next transfer refreshes, and its configuration holds every record the
    // controller has; no save sent before it is waited for any more.
    void linkDropped();
    // A login took the screen: every configuration page closes its open
    // form unsaved, leaving nothing chosen, so that the next user starts
    // from what the controller holds.
    void loginHeld();
    // Another interface language was installed and the form speaks it:
    // texts that code set are set again.
    void languageChanged();

protected:
    // Closes the first open popup of the back chain; false when none was open.
    bool closeTopmostPopup()
    {
        for (const PopupCloser &closer : qAsConst(popupClosers)) {
            if (closer())
                return true;
        }
        return false;
    }


    Parts shared;

private:
    QMap<int, PopupCloser> popupClosers;
};

using DomainPlug = void (*)(DomainHost &host);
