/*
 * Keeps the controller's client devices in devMap and shows them as a list, a details form, a
 * pairing page, a PIN page for this client and a history search. Messages enter through
 * settingsAppConfig, which replaces the model, and updateDevInfo, which changes single records;
 * rows and forms then follow the model. User input goes out as requests, remembered under a kind
 * and key so that a later answer can be told from one caused by another panel. RecordPage supplies
 * the common handling of form, list and answers and calls back into the methods here. The PIN mode
 * of this client can be changed from two pages, and serial numbers decide which change is the
 * later one.
 */
#include "access/client-device-mgr.h"

#include "access/activity-history.h"
#include "access/record-list.h"
#include "core/helper.h"
#include "core/record-answer-wait.h"
#include "core/request.h"
#include "core/singleton.h"
#include "ui_main-window.h"
#include "widgets/ask-page.h"
#include "widgets/my-pin-frame.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QRegularExpressionValidator>

#include <memory>

namespace {

const int msgTimeoutMs = 20000;
// Indexes of the pages in cd_stackedWidget; they have to follow the order in the form.
const int devPage = 1;
const int installPage = 2;
const int historyPage = 3;
const int pinPage = 4;
// The validator's pattern asks for four digits too, but a field keeps a shorter text while it is
// being typed, so the saves check the length themselves.
const int minPinLength = 4;
// A pairing waits for someone to start the new client while the controller
// keeps its pairing port open.
const int pairingWaitMs = 5 * 60 * 1000;
// The kinds name a sent request when its answer is looked up; sender and answer handler must use
// the same one.
const QString editKind = QStringLiteral("modDev");
const QString pairingKind = QStringLiteral("beginAddClient");
// This client's own PIN mode, saved alone and kept in its device's record.
const QString authModeKind = QStringLiteral("setAuthMode");
// Names the mode both in the details form and in the record of a sent mode, so that one can stand
// in for the other.
const QString modeField = QStringLiteral("pin_auth_mode");

QString versionText(int version)
{
    // The version is held times ten: 23 shows as 2.3 and 10 as 1.0.
    return QStringLiteral("%1").arg(version / 10.0, 2, 'f', 1);
}

// Selects the item whose data is value, or none, without emitting.
void selectByData(QComboBox *combo, int value)
{
    // findData gives -1 for an unknown value, which leaves the box without a choice. The signals
    // are blocked so that showing a mode does not count as choosing it.
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(combo->findData(value));
}

} // namespace

void ClientDeviceMgr::nameAuthModes()
{
    // insert replaces a text already there, so the method can run again after a change of
    // language.
    pinAuthModeNames.insert(PinAuthNever, tr("Nigdy"));
    pinAuthModeNames.insert(PinAuthOverInternet, tr("Przy połączeniu przez internet"));
    pinAuthModeNames.insert(PinAuthAlways, tr("Zawsze"));
}

void ClientDeviceMgr::retranslate()
{
    nameAuthModes();
    // The items are renamed in place by their data, which keeps the chosen mode and emits no
    // change of index.
    for (QComboBox *combo : {ui->cd_pinAuthMode, ui->cd_pinAuthMode_2}) {
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(i, pinAuthModeNames.value(combo->itemData(i).toInt()));
    }
    setHistTableHeader();
    relist(listTitles());
}

ClientDeviceMgr::ClientDeviceMgr(QObject *parent, Ui::MainWindow *form, ActorMgr *actorMgr)
    : RecordPage(parent, form), actorMgr(actorMgr)
{
    // The widgets and names are handed over by position: a widget added or moved here has to match
    // the order that setUpPage expects.
    setUpPage({ui->cd_tab, ui->cd_stackedWidget, ui->cd_devPage, ui->cd_list, ui->cd_add, ui->cd_mod, ui->cd_del,
               ui->cd_history, {ui->cd_list, ui->cd_add, ui->cd_mod, ui->cd_history, ui->cd_pinPageButton},
               ui->cd_saveDev, ui->cd_cancelDev, ui->cd_delDev, ui->cd_devPageText, ui->cd_descEdit, ui->cd_validUnlimitedCheckbox, ui->cd_validToEdit,
               ui->cd_scrollArea, ui->cd_histDevCombo, ui->cd_histActivityCombo, ui->cd_histFromLabel,
               ui->cd_histFromEdit, ui->cd_histToLabel, ui->cd_histToEdit, ui->cd_histSearch, ui->cd_histClear,
               ui->cd_histTable},
              {QStringLiteral("clientDeviceMgr"), QStringLiteral("histDev"), QStringLiteral("cd_id"), historyPage},
              QStringLiteral("cd_"), {editKind}, QStringLiteral("delDev"), listTitles(), {2, 1, 1, 2}, msgTimeoutMs);
    connect(ui->cd_saveDev, &QPushButton::clicked, this, &ClientDeviceMgr::saveDevClicked);
    connect(ui->cd_devResUp, &QPushButton::clicked, this, &ClientDeviceMgr::resUpClicked);
    connect(ui->cd_devResDown, &QPushButton::clicked, this, &ClientDeviceMgr::resDownClicked);
    // This signal also comes when the program changes the box, which is why the slot asks whether
    // the form is being filled. The other box below uses activated, which only the user causes.
    connect(ui->cd_pinAuthMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ClientDeviceMgr::pinAuthModeChanged);
    // This client's own mode is set on its PIN page alone: the details page
    // edits the device shown, which may be another one.
    connect(ui->cd_pinAuthMode_2, QOverload<int>::of(&QComboBox::activated), this, &ClientDeviceMgr::savePinAuthMode);
    connect(ui->cd_portOpenButton, &QPushButton::clicked, this, &ClientDeviceMgr::openPortClicked);
    connect(ui->cd_savePin, &QPushButton::clicked, this, &ClientDeviceMgr::savePin);
    connect(ui->cd_cancelPin, &QPushButton::clicked, this, &ClientDeviceMgr::cancelPin);
    connect(ui->cd_showPin, &QCheckBox::clicked, this, &ClientDeviceMgr::showPinChecked);
    connect(ui->cd_pinPageButton, &QPushButton::clicked, this, &ClientDeviceMgr::pinPageClicked);
    connect(ui->cd_nameEdit, &QLineEdit::textChanged, this, &ClientDeviceMgr::judgeForm);
    connect(ui->cd_devActiveCheckbox, &QCheckBox::toggled, this, &ClientDeviceMgr::judgeForm);

    setHistTableHeader();
    // Must come before the boxes are filled further down, which take their items from these names.
    nameAuthModes();
    pairings.setWait(pairingWaitMs);

    const QRegularExpression pinPattern(QStringLiteral("\\d{4,10}"));
    // The casts bring the fields to one type, as the list in the loop needs.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(ui->cd_oldPin), static_cast<QLineEdit *>(ui->cd_newPin),
                            static_cast<QLineEdit *>(ui->cd_newPin2), ui->cd_pinEdit, ui->cd_pinEdit2}) {
        edit->setValidator(new QRegularExpressionValidator(pinPattern, edit));
        edit->setEchoMode(QLineEdit::Password);
    }
    for (QComboBox *combo : {ui->cd_pinAuthMode, ui->cd_pinAuthMode_2}) {
        // The first item added to an empty box becomes the current one, and the slot for it is
        // already connected.
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (auto it = pinAuthModeNames.cbegin(); it != pinAuthModeNames.cend(); ++it)
            combo->addItem(it.value(), it.key());
        // No mode is shown until one is known from the controller.
        combo->setCurrentIndex(-1);
        // The longest mode would widen the details page past a small screen:
        // the closed box shortens it, the open list shows it whole.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(14);
    }
    for (QLabel *label : {ui->cd_installFeedback, ui->cd_lastLog, ui->cd_version})
        label->setTextFormat(Qt::PlainText);
    showRecords();
}

ClientDeviceMgr::~ClientDeviceMgr()
{
    // The map owns the records; their row widgets belong to the list and are not deleted here.
    qDeleteAll(devMap);
}

// ---------------------------------------------------------------------------
// Model

void ClientDeviceMgr::settingsAppConfig(QDomNode node)
{
    const QString tag = node.toElement().tagName();
    // The controller resends the list at every connection: each reading
    // replaces the model, so a second one leaves one row per device.
    if (tag == QLatin1String("deviceConfig") || tag == QLatin1String("deviceUpdate"))
        xmlDevConfig(node);
    else
        qWarning() << "ClientDeviceMgr::settingsAppConfig unknown tagName:" << tag;
}

void ClientDeviceMgr::xmlDevConfig(const QDomNode &node)
{
    // Pointers handed out by getDevStruct end here, even for devices that come again in the new
    // list.
    qDeleteAll(devMap);
    devMap.clear();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // 0 stands for an entry that was not kept; for any other id the record is in the map and
        // can be used without a check.
        const int cd_id = readRecord(e, "ClientDeviceMgr::settingsDeviceConfig DISCARDED cd_id:");
        if (cd_id == 0)
            continue;
        ClientDeviceDataStruct *dev = devMap.value(cd_id);
        // Read here and not in readDevStruct, which also serves later changes of a record.
        dev->cd_last_login = e.attribute(QStringLiteral("cd_last_login"));
        qDebug() << "ClientDeviceMgr::settingsDeviceConfig id:" << dev->cd_id << " name:" << dev->cd_name;
    }
    showRecords();
    showPinRows();
    followTransfer();
    // Comes after the model is filled, since the mode shown is taken from this client's own record
    // when none is on its way.
    showOwnMode();
    emit settingsClientDevicesReady();
    // The accounts' devices follow the devices added and removed meanwhile.
    emit devicesUpdated();
}

void ClientDeviceMgr::showPinRows()
{
    // In mode 2, user and password, devices have no PIN of their own to set. authData calls this
    // again once the mode is known, as the list may have arrived earlier.
    const bool pinRows = Singleton::getInstance()->authMode != 2;
    for (QWidget *w : {static_cast<QWidget *>(ui->cd_pinAuthModeLabel), static_cast<QWidget *>(ui->cd_pinAuthMode),
                       static_cast<QWidget *>(ui->cd_pinLabel), static_cast<QWidget *>(ui->cd_pinEdit),
                       static_cast<QWidget *>(ui->cd_pinLabel2), static_cast<QWidget *>(ui->cd_pinEdit2)})
        w->setVisible(pinRows);
}

// Fills everything the controller sends with a change. The last login is left out, so a record
// read again keeps the one it had; the row widgets are untouched too.
void ClientDeviceMgr::readDevStruct(ClientDeviceDataStruct *dev, const QDomElement &e)
{
    dev->cd_id = intAttr(e, "cd_id");
    dev->cd_name = e.attribute(QStringLiteral("cd_name"));
    dev->cd_desc = e.attribute(QStringLiteral("cd_desc"));
    dev->cd_type = intAttr(e, "cd_type");
    dev->cd_scale = intAttr(e, "cd_scale");
    dev->cd_scale_min = intAttr(e, "cd_scale_min");
    dev->cd_scale_max = intAttr(e, "cd_scale_max");
    dev->cd_active = intAttr(e, "cd_active");
    dev->cd_valid_to = e.attribute(QStringLiteral("cd_valid_to"));
    dev->cd_valid_unlimited = intAttr(e, "cd_valid_unlimited");
    dev->pin_auth_mode = intAttr(e, "pin_auth_mode");
    dev->cd_version = intAttr(e, "cd_version");
}

void ClientDeviceMgr::clear()
{
    qDeleteAll(devMap);
    devMap.clear();
    // Back to id 0, which the slots of the details page take as no device chosen.
    devForm = DevFormDataStruct();
    showRecords();
    // Leaves whichever page was open and drops the PINs typed there.
    listClicked();
}

void ClientDeviceMgr::updateDevInfo(QDomNode node)
{
    // Maps the tag of an answer to its handler; a new kind of answer needs an entry here, or it
    // ends in the warning.
    dispatchReply<ClientDeviceMgr>(node,
                                   {{"devAdded", &ClientDeviceMgr::devAdded},
                                    {"modDev", &ClientDeviceMgr::devModified},
                                    {"delDev", &ClientDeviceMgr::devDeleted},
                                    {"histDev", &ClientDeviceMgr::histSearchResult},
                                    {"updateLastLogin", &ClientDeviceMgr::updateLastLogin},
                                    {"installMsg", &ClientDeviceMgr::installMsg},
                                    {"pinUpdate", &ClientDeviceMgr::pinUpdate},
                                    {"authModeUpdate", &ClientDeviceMgr::authModeUpdate}},
                                   "ClientDeviceMgr::updateDevInfo unknown node tag:");
}

int ClientDeviceMgr::readRecord(const QDomElement &e, const char *discarded)
{
    auto *dev = new ClientDeviceDataStruct;
    readDevStruct(dev, e);
    // Copied first, so that the return needs nothing from dev once keepRecord has taken it over.
    const int cd_id = dev->cd_id;
    return keepRecord(&devMap, dev, cd_id, discarded) ? cd_id : 0;
}

void ClientDeviceMgr::rereadRecord(int cd_id, const QDomElement &e)
{
    // The id must be in the map, as nothing is checked here. The record is changed in place, which
    // keeps its row and the pointers to it valid.
    ClientDeviceDataStruct *dev = devMap.value(cd_id);
    readDevStruct(dev, e);
    refreshRow(dev);
}

void ClientDeviceMgr::deleteRecord(int cd_id)
{
    // take gives null for an unknown id, and deleting null does nothing.
    delete devMap.take(cd_id);
}

void ClientDeviceMgr::devAdded(const QDomElement &e)
{
    // Refused, it ends a pairing as a refused add does.
    if (addRefused(e, &pairings, pairingKind))
        return;
    // The new client answers the pairing this page opened, if any: its
    // confirmation carries nothing that the page sent. Only the pairing page
    // turns to the list with it; a user gone on from there to another device
    // or page stays, told that the new client is listed.
    const RecordState::Answer paired = pairings.confirmed(pairingKind, {});
    // Example: the user opens the port and stays on the pairing page, so the form step is Saved.
    // If the details of another device are open by then, it is Stay. An addition that this panel
    // did not ask for is Stay as well.
    const RecordState::FormStep step = paired.own && ui->cd_stackedWidget->currentIndex() == installPage
        ? RecordState::FormStep::Saved
        : RecordState::FormStep::Stay;
    // The accounts page is told only when a record was really added.
    if (recordAdded(e, "cd_id", "ClientDeviceMgr::devAdded DISCARDED cd_id:", paired, step))
        emit devicesUpdated();
}

void ClientDeviceMgr::devModified(const QDomElement &e)
{
    // The changed device may be this very client, whose mode the PIN page shows.
    if (recordModified(e, "cd_id", "ClientDeviceMgr::devModified there is no cd_id:"))
        showOwnMode();
}

void ClientDeviceMgr::devDeleted(const QDomElement &e)
{
    if (!recordDeleted(e, "cd_id", "ClientDeviceMgr::devDeleted there is no cd_id:"))
        return;
    emit settingsClientDevicesReady();
    emit devicesUpdated();
}

void ClientDeviceMgr::updateLastLogin(const QDomElement &e)
{
    // An id that is not in the model comes back as 0, so the lookup below finds a record.
    const int cd_id = knownRecord(e, "cd_id", "ClientDeviceMgr::updateLastLogin there is no cd_id:");
    if (cd_id == 0)
        return;
    ClientDeviceDataStruct *dev = devMap.value(cd_id);
    dev->cd_last_login = e.attribute(QStringLiteral("cd_last_login"));
    dev->cd_version = intAttr(e, "cd_version");
    // The row is brought up to date whether or not the device is open in the form.
    refreshRow(dev);
    // The details page shows them too; nothing there that the user edits.
    if (devForm.cd_id == cd_id) {
        devForm.cd_last_login = dev->cd_last_login;
        devForm.cd_version = dev->cd_version;
        ui->cd_lastLog->setText(devForm.cd_last_login);
        ui->cd_version->setText(versionText(devForm.cd_version));
    }
}

// ---------------------------------------------------------------------------
// Lookups

QMap<int, QString> ClientDeviceMgr::getDevNameMap() const
{
    QMap<int, QString> names;
    // Id 0 is the entry for all devices; a real device never has it, since readRecord uses 0 for a
    // discarded one.
    names.insert(0, tr("Wszystkie urządzenia"));
    for (const ClientDeviceDataStruct *dev : devMap)
        names.insert(dev->cd_id, dev->cd_name);
    return names;
}

QMap<int, int> ClientDeviceMgr::getDevCdIdMap() const
{
    QMap<int, int> ids;
    // Every device gets the value 0; the map is a blank for the caller to fill.
    for (int cd_id : devMap.keys())
        ids.insert(cd_id, 0);
    return ids;
}

bool ClientDeviceMgr::isCd(int cd_id) const
{
    return devMap.contains(cd_id);
}

bool ClientDeviceMgr::hasRecord(int cd_id) const
{
    return isCd(cd_id);
}

QString ClientDeviceMgr::getCdName(int cd_id) const
{
    // Unlike getDevById, this treats an unknown id, 0 included, as an error worth logging, though
    // it still returns a text that can be shown.
    if (const ClientDeviceDataStruct *dev = devMap.value(cd_id))
        return dev->cd_name;
    qCritical() << "ClientDeviceMgr::getCdName there is no cd_id:" << cd_id;
    return tr("Brak urządzenia o id:%1").arg(cd_id);
}

QString ClientDeviceMgr::getDevById(int cd_id) const
{
    // Entries of the history without a device carry id 0 and are put down to the system.
    if (cd_id == 0)
        return tr("System");
    if (const ClientDeviceDataStruct *dev = devMap.value(cd_id))
        return dev->cd_name;
    return tr("Brak urządzenia o id:%1").arg(cd_id);
}

ClientDeviceDataStruct *ClientDeviceMgr::getDevStruct(int cd_id) const
{
    // The record stays the property of the map: the pointer is good only until the device is
    // deleted or the list is read again, and it is null for an unknown id.
    ClientDeviceDataStruct *dev = devMap.value(cd_id);
    if (!dev)
        qWarning() << "ClientDeviceMgr::getDevStruct there is no cd_id:" << cd_id;
    return dev;
}

QList<int> ClientDeviceMgr::hasUnsuportedCdVersions(int new_version) const
{
    const QMap<int, QList<int>> &versions = Singleton::getInstance()->serverVersions;
    QList<int> unsupported;
    for (const ClientDeviceDataStruct *dev : devMap) {
        // A client version missing from the table gives an empty list and so counts as
        // unsupported. With 23 listed for 40 and 41, a device of version 23 passes for 41 and is
        // returned for 42.
        if (!versions.value(dev->cd_version).contains(new_version))
            unsupported.append(dev->cd_id);
    }
    return unsupported;
}

QString ClientDeviceMgr::getDevTypeName(int cd_type) const
{
    switch (cd_type) {
    case ClientDevicePanelPc:
        return tr("Panel PC");
    case ClientDevicePhone:
        return tr("Telefon/iPhone");
    case ClientDeviceTablet:
        return tr("Tablet/Ipad");
    default:
        // An unknown type has no name; typeText then shows the version in brackets alone.
        return QString();
    }
}

QString ClientDeviceMgr::getPinAuthModeName(int mode) const
{
    return pinAuthModeNames.value(mode, tr("Nieznany"));
}

QString ClientDeviceMgr::typeText(const ClientDeviceDataStruct *dev) const
{
    // Type 2 with version 23 reads "Telefon/iPhone (2.3)".
    return QStringLiteral("%1 (%2)").arg(getDevTypeName(dev->cd_type), versionText(dev->cd_version));
}

QString ClientDeviceMgr::getDevActiveString(const ClientDeviceDataStruct *dev, QWidget *widget) const
{
    // The texts are taken by position, so their order must stay: inactive, expired, close to
    // expiry, unlimited, wrong date.
    return validityText(dev->cd_active, dev->cd_valid_unlimited, dev->cd_valid_to,
                        {tr("Urządzenie oznaczone jako nieaktywne"), tr("Urządzenie po terminie ważności"),
                         tr("Bliski termin ważności urządzenia"), tr("Ważne bezterminowo"),
                         tr("Błąd ustawienia daty"), true},
                        widget);
}

// ---------------------------------------------------------------------------
// The list

QStringList ClientDeviceMgr::listTitles()
{
    // One title per column, in the order of the labels in addDevToLayout; a new column changes
    // both.
    return {tr("Nazwa urządzenia"), tr("Typ urządzenia"), tr("Ostatnie zalogowanie"), tr("Urządzenie aktywne")};
}

void ClientDeviceMgr::createList()
{
    // The list is built afresh, and each record gets the widgets of its new row in place of the
    // earlier ones.
    list->rebuild();
    for (ClientDeviceDataStruct *dev : qAsConst(devMap))
        addDevToLayout(dev);
}

void ClientDeviceMgr::addRow(int cd_id)
{
    // Expects an id already in the map; the record is used unchecked.
    addDevToLayout(devMap.value(cd_id));
}

void ClientDeviceMgr::addDevToLayout(ClientDeviceDataStruct *dev)
{
    QList<QLabel *> labels;
    // Fills four labels, one per title; the at calls below rely on that number.
    dev->frame = list->addRow(dev->cd_id, &labels, 4);
    dev->nameLabel = labels.at(0);
    dev->typeLabel = labels.at(1);
    dev->lastLoginLabel = labels.at(2);
    dev->activeLabel = labels.at(3);
    connect(dev->frame, &MyPinFrame::clicked, this, &ClientDeviceMgr::devFrameClicked);
    refreshRow(dev);
}

void ClientDeviceMgr::refreshRow(ClientDeviceDataStruct *dev)
{
    // A record has no row until addDevToLayout has run, and the text is then set there.
    if (!dev->frame)
        return;
    dev->nameLabel->setText(dev->cd_name);
    dev->typeLabel->setText(typeText(dev));
    dev->lastLoginLabel->setText(dev->cd_last_login);
    dev->activeLabel->setText(getDevActiveString(dev, dev->activeLabel));
}

// ---------------------------------------------------------------------------
// Navigation

void ClientDeviceMgr::listClicked()
{
    showList();
    // A PIN typed but not saved must not wait in the details form for the next visit.
    clearSecrets();
}

void ClientDeviceMgr::addClicked()
{
    ui->cd_installFeedback->clear();
    showPage(installPage, ui->cd_add);
}

void ClientDeviceMgr::modClicked()
{
    // The device may have been deleted since it was chosen; openForm reads its record without
    // checking.
    if (recordGone(devForm.cd_id))
        return;
    openForm(devForm.cd_id);
    // Adding and deleting from the side buttons are off while the form is open; the form has a
    // delete button of its own.
    ui->cd_add->setEnabled(false);
    ui->cd_del->setEnabled(false);
    ui->cd_nameEdit->setEnabled(true);
    ui->cd_delDev->setEnabled(true);
    showPage(devPage, ui->cd_mod);
}

void ClientDeviceMgr::pinPageClicked()
{
    // Opens with empty PIN fields, whatever was typed at the last visit.
    cancelPin();
    showOwnMode();
    enableRecordButtons(false);
    showPage(pinPage, ui->cd_pinPageButton);
}

void ClientDeviceMgr::devFrameClicked(int cd_id)
{
    qDebug() << "ClientDeviceMgr::devFrameClicked cd_id:" << cd_id;
    // Only the id is set; the other values of devForm stay as they were until showRecord fills
    // them for the edit.
    devForm.cd_id = cd_id;
    clearMessage();
    chooseRow(cd_id);
}

QVariantMap ClientDeviceMgr::onItsWay(int cd_id) const
{
    // The own mode chosen on the PIN page since this page last saved the
    // device is on its way: a save of the device sends it, not the mode
    // before it.
    const QVariant mode = records.pending(authModeKind, {cd_id});
    // The later of the two saves wins. With the form saved as 7 and the mode sent as 9, the mode
    // is laid over the held values; with the form saved as 11 it is not, since that save carried a
    // mode itself.
    if (mode.isValid() && ownModeSerial > ownFormSerial)
        return {{modeField, mode}};
    return {};
}

QVariantMap ClientDeviceMgr::heldValues(int cd_id) const
{
    // Expects a known id. Numbers are given as strings, the way the fields below read them, so
    // that an untouched field compares equal to the value held.
    const ClientDeviceDataStruct *dev = devMap.value(cd_id);
    return {{QStringLiteral("cd_name"), dev->cd_name}, {QStringLiteral("cd_desc"), dev->cd_desc},
            {QStringLiteral("cd_active"), QString::number(dev->cd_active)},
            {QStringLiteral("cd_valid_unlimited"), QString::number(dev->cd_valid_unlimited)},
            {QStringLiteral("cd_valid_to"), dev->cd_valid_to},
            {QStringLiteral("cd_scale"), QString::number(dev->cd_scale)},
            {QStringLiteral("pin_auth_mode"), QString::number(dev->pin_auth_mode)}};
}

void ClientDeviceMgr::declareFields()
{
    form.addLine(QStringLiteral("cd_name"), ui->cd_nameEdit);
    declareFlag(QStringLiteral("cd_active"), ui->cd_devActiveCheckbox);
    // The resolution steps by the arrows within the device's range.
    form.add(
        QStringLiteral("cd_scale"), [this] { return QVariant(QString::number(devForm.cd_scale)); },
        [this](const QVariant &value) {
            // Writes the copy and the display together: the arrows and the reading of the field go
            // by devForm, not by the box.
            devForm.cd_scale = value.toInt();
            ui->cd_devScaleBox->setValue(devForm.cd_scale);
        });
    // A mode the box does not offer shows none and reads as the mode held.
    const QPointer<QComboBox> mode(ui->cd_pinAuthMode);
    // Shared by the two functions, since each captures its own copy: what the setter stores is
    // what the getter returns.
    const auto heldMode = std::make_shared<QString>();
    form.add(
        modeField,
        [mode, heldMode] {
            if (!mode)
                return QVariant();
            // Without this, saving a device whose mode the box does not know would change that
            // mode to 0.
            return QVariant(mode->currentIndex() < 0 ? *heldMode : QString::number(mode->currentData().toInt()));
        },
        [this, mode, heldMode](const QVariant &value) {
            if (!mode)
                return;
            *heldMode = value.toString();
            // Looked up first to see whether the choice will really move; if it stays, an open
            // list is left open.
            const int index = mode->findData(value.toInt());
            // Its list, open, was opened on the mode it showed.
            if (mode->view()->isVisible() && index != mode->currentIndex())
                mode->hidePopup();
            selectByData(mode, value.toInt());
            // selectByData blocks the signals, so pinAuthModeChanged does not run and the copy has
            // to be set here.
            devForm.pin_auth_mode = value.toInt();
        });
}

void ClientDeviceMgr::showRecord(int cd_id)
{
    // The braces below fill devForm by position and must follow the order of DevFormDataStruct,
    // where both limits come before cd_scale, unlike in ClientDeviceDataStruct.
    const ClientDeviceDataStruct *dev = devMap.value(cd_id);
    // The fields' copies take what the form is filled with next.
    devForm = {cd_id, dev->cd_name, dev->cd_desc, dev->cd_scale_min, dev->cd_scale_max, dev->cd_scale,
               dev->cd_active, dev->cd_valid_unlimited, dev->cd_valid_to, dev->pin_auth_mode, dev->cd_last_login,
               dev->cd_type, dev->cd_version};
    // The range first: the resolution filled next stays within it.
    ui->cd_devScaleBox->setRange(devForm.cd_scale_min, devForm.cd_scale_max);
    ui->cd_lastLog->setText(devForm.cd_last_login);
    ui->cd_version->setText(versionText(devForm.cd_version));
}

void ClientDeviceMgr::showSaved(int cd_id)
{
    // As when the device is opened anew: a PIN typed for it as it was is
    // dropped with the rest of the edit.
    if (ui->cd_stackedWidget->currentWidget() == ui->cd_devPage)
        openForm(cd_id);
}

QString ClientDeviceMgr::goneText() const
{
    return tr("Tego urządzenia już nie ma");
}

void ClientDeviceMgr::dropTyping()
{
    // With id 0 the arrows and the mode box do nothing until a device is chosen again.
    devForm = DevFormDataStruct();
    cancelPin();
}

// ---------------------------------------------------------------------------
// Details page

void ClientDeviceMgr::resUpClicked()
{
    // Without a chosen device, or after it was deleted, there are no limits to step within.
    if (devForm.cd_id == 0 || !devMap.contains(devForm.cd_id))
        return;
    // Stops at the limit: with a maximum of 5, a tap at 5 changes nothing, and the form is not
    // judged anew.
    if (devForm.cd_scale < devForm.cd_scale_max) {
        ++devForm.cd_scale;
        ui->cd_devScaleBox->setValue(devForm.cd_scale);
        judgeForm();
    }
    qDebug() << "ClientDeviceMgr::resUpClicked cd_scale:" << devForm.cd_scale;
}

void ClientDeviceMgr::resDownClicked()
{
    if (devForm.cd_id == 0 || !devMap.contains(devForm.cd_id))
        return;
    // The mirror of resUpClicked: the last step down ends exactly on the minimum.
    if (devForm.cd_scale_min < devForm.cd_scale) {
        --devForm.cd_scale;
        ui->cd_devScaleBox->setValue(devForm.cd_scale);
        judgeForm();
    }
    qDebug() << "ClientDeviceMgr::resDownClicked cd_scale:" << devForm.cd_scale;
}

void ClientDeviceMgr::pinAuthModeChanged(int)
{
    // While the form is being filled the change comes from the program, and judging a half-filled
    // form would compare the wrong values.
    if (devForm.cd_id == 0 || !devMap.contains(devForm.cd_id) || form.filling())
        return;
    devForm.pin_auth_mode = ui->cd_pinAuthMode->currentData().toInt();
    judgeForm();
}

void ClientDeviceMgr::saveDevClicked()
{
    clearMessage();
    const QString pin = ui->cd_pinEdit->text();
    // Both fields empty means that the PIN is not to be changed. Otherwise the length is judged
    // before the match: "123" is too short whatever the second field holds, and "1234" against
    // "1235" is reported as different.
    if (!pin.isEmpty() || !ui->cd_pinEdit2->text().isEmpty()) {
        if (pin.size() < minPinLength) {
            showMessage(tr("Podany PIN musi mieć przynajmniej 4 cyfry"));
            return;
        }
        if (pin != ui->cd_pinEdit2->text()) {
            showMessage(tr("Podane PINy różnią się"));
            return;
        }
    }
    // Has to precede the lookup below, which uses the record without a check.
    if (recordGone(devForm.cd_id))
        return;
    // Compared with the record and not with the form's first value: the text asks the user to wait
    // only when this save changes the resolution held.
    if (devForm.cd_scale != devMap.value(devForm.cd_id)->cd_scale)
        showMessage(tr("Proszę czekać serwer zmienia rozdzielczość obrazów..."));
    const int cd_id = devForm.cd_id;
    const quint64 serial = sendForm(editKind, {cd_id}, true);
    // Kept for this client's own device alone, to be weighed against ownModeSerial in onItsWay.
    if (cd_id == Singleton::getInstance()->cdId)
        ownFormSerial = serial;
}

Request ClientDeviceMgr::formRequest(const QVariantMap &values) const
{
    // A name missing from the values gives an empty string and not an error, so the names must
    // match those of the declared fields.
    auto value = [&values](const char *name) { return values.value(QLatin1String(name)).toString(); };
    Request request(QStringLiteral("clientDeviceMgr"), QStringLiteral("modDev"));
    // Id, type and limits come from devForm because the user cannot edit them; the rest comes from
    // the values passed in. The PIN is read from its field directly and is empty when none was
    // typed.
    request.setAttribute(QStringLiteral("cd_id"), devForm.cd_id)
        .setAttribute(QStringLiteral("cd_type"), devForm.cd_type)
        .setAttribute(QStringLiteral("cd_name"), value("cd_name"))
        .setAttribute(QStringLiteral("cd_desc"), value("cd_desc"))
        .setAttribute(QStringLiteral("cd_active"), value("cd_active"))
        .setAttribute(QStringLiteral("cd_valid_unlimited"), value("cd_valid_unlimited"))
        .setAttribute(QStringLiteral("cd_valid_to"), value("cd_valid_to"))
        .setAttribute(QStringLiteral("cd_scale"), value("cd_scale"))
        .setAttribute(QStringLiteral("pin_auth_mode"), value("pin_auth_mode"))
        .setAttribute(QStringLiteral("pin"), ui->cd_pinEdit->text())
        .setAttribute(QStringLiteral("cd_scale_min"), devForm.cd_scale_min)
        .setAttribute(QStringLiteral("cd_scale_max"), devForm.cd_scale_max);
    return request;
}

QList<QLineEdit *> ClientDeviceMgr::secretEdits() const
{
    // Only the details form's PIN fields; those of the PIN page are emptied by cancelPin.
    return {ui->cd_pinEdit, ui->cd_pinEdit2};
}

void ClientDeviceMgr::delClicked()
{
    // Checked before anything else, so that the question is never asked for the device in use.
    if (devForm.cd_id == Singleton::getInstance()->cdId) {
        Helper::showInfoPage(tr("Urządzenia na którym jesteś aktualnie zalogowany nie można usunąć"), ui, 1);
        return;
    }
    // Also stops a second question while a deletion of the same device is unanswered.
    if (recordGone(devForm.cd_id) || deleteWaits(devForm.cd_id))
        return;
    askPage = new AskPage(this, ui->stackedWidget);
    // Nothing is sent until the user confirms; the request is built in okDeleteDev.
    connect(askPage, QOverload<>::of(&AskPage::okClicked), this, &ClientDeviceMgr::okDeleteDev);
    askPage->setContent(tr("Czy usunąć urządzenie \"%1\"").arg(devMap.value(devForm.cd_id)->cd_name));
    askPage->calcPosition(ui->stackedWidget, ui->menuGraphicsView->viewport()->width());
    askPage->start(true);
}

void ClientDeviceMgr::okDeleteDev()
{
    Request request(QStringLiteral("clientDeviceMgr"), QStringLiteral("delDev"));
    request.setAttribute(QStringLiteral("cd_id"), devForm.cd_id);
    sendDelete(request, devForm.cd_id);
}

// ---------------------------------------------------------------------------
// Adding a client, own PIN and PIN mode

void ClientDeviceMgr::openPortClicked()
{
    // Noted before sending, so that devAdded can recognise the new client as the one this panel
    // waited for.
    pairings.sent(pairingKind, {});
    emit sendToServer(Request(QStringLiteral("install"), QStringLiteral("beginAddClient")).document());
}

void ClientDeviceMgr::installMsg(const QDomElement &e)
{
    ui->cd_installFeedback->setText(e.attribute(QStringLiteral("msg")));
}

void ClientDeviceMgr::showPinChecked(bool checked)
{
    showPlainly({ui->cd_oldPin, ui->cd_newPin, ui->cd_newPin2}, checked);
}

void ClientDeviceMgr::savePin()
{
    const QString pin = ui->cd_newPin->text();
    // The match is checked first, then the length. The old PIN is passed on unjudged: this panel
    // does not hold it to compare with.
    if (pin != ui->cd_newPin2->text()) {
        Helper::showInfoPage(tr("Podane nowe wartości PIN różnią się od siebie"), ui, 1);
        return;
    }
    if (pin.size() < minPinLength) {
        Helper::showInfoPage(tr("Podane nowy PIN jest za krótki, minimum 4 cyfry"), ui, 1);
        return;
    }
    Request request(QStringLiteral("clientDeviceMgr"), QStringLiteral("setPin"));
    request.setAttribute(QStringLiteral("pin"), pin)
        .setAttribute(QStringLiteral("oldPin"), ui->cd_oldPin->text())
        .setAttribute(QStringLiteral("cd_id"), Singleton::getInstance()->cdId);
    // The digest of the three fields goes along so that the answer can tell whether they still
    // hold what was sent, without keeping the PINs themselves. The key is empty, as only this
    // client's PIN is set here.
    answerWait->sent(QStringLiteral("setPin"), {}, {}, pinDigest());
    emit sendToServer(request.document());
}

void ClientDeviceMgr::cancelPin()
{
    ui->cd_oldPin->clear();
    ui->cd_newPin->clear();
    ui->cd_newPin2->clear();
}

QByteArray ClientDeviceMgr::pinDigest() const
{
    // All three fields count: a change to any one of them marks the typing as new.
    return RecordState::digest({ui->cd_oldPin->text(), ui->cd_newPin->text(), ui->cd_newPin2->text()});
}

void ClientDeviceMgr::pinUpdate(const QDomElement &e)
{
    // Another panel's PIN leaves what this user types alone. The controller
    // refuses a PIN mode with this answer too: the device's record and its
    // form keep the mode the controller holds.
    const RecordState::Answer answer = records.confirmed(QStringLiteral("setPin"), {});
    if (answer.own) {
        // However late, the user learns what became of the PIN asked for; a
        // PIN typed anew since stays for the next save.
        if (answer.madeFrom.toByteArray() == pinDigest())
            cancelPin();
    } else {
        const int cd_id = Singleton::getInstance()->cdId;
        // Neither a PIN nor a mode of this panel was waiting, so the answer belongs to another
        // panel and no message is shown.
        if (!records.refused(authModeKind, {cd_id}).own)
            return;
        // The device may have been deleted meanwhile; the PIN page is set right in either case.
        if (hasRecord(cd_id))
            followTold(cd_id, {modeField});
        showOwnMode();
    }
    Helper::showInfoPage(e.attribute(QStringLiteral("msg")), ui, intAttr(e, "error"));
}

void ClientDeviceMgr::savePinAuthMode(int idx)
{
    // An index of -1 is no choice.
    if (idx < 0)
        return;
    // Read from the item, since the position in the box need not equal the mode's number.
    const int mode = ui->cd_pinAuthMode_2->itemData(idx).toInt();
    const int cd_id = Singleton::getInstance()->cdId;
    // The request spells its attribute pinAuthMode, while the record and the form use
    // pin_auth_mode.
    Request request(QStringLiteral("clientDeviceMgr"), authModeKind);
    request.setAttribute(QStringLiteral("pinAuthMode"), mode).setAttribute(QStringLiteral("cd_id"), cd_id);
    // As the device's record and its form name it.
    const QString sent = QString::number(mode);
    // Stored as text under this client's id, in the form that heldValues uses, so onItsWay can lay
    // it over them directly.
    const RecordAnswerWait::Recorded recorded = answerWait->record(authModeKind, {{{cd_id}, {{modeField, sent}}, sent}});
    answerWait->waitTogether({recorded});
    // Taken from the record just made: it marks this choice as later than any save of the form so
    // far.
    ownModeSerial = recorded.serials.value(0).second;
    emit sendToServer(request.document());
}

// Its answer carries nothing: the mode it set is the one this panel sent,
// now the device's as the controller holds it. Two modes chosen before the
// first answer cannot be told apart by it: the first answer sets the latest
// and says so, and the one still owed tells nothing.
void ClientDeviceMgr::authModeUpdate(const QDomElement &)
{
    const int cd_id = Singleton::getInstance()->cdId;
    const RecordState::Answer answer = records.confirmed(authModeKind, {cd_id});
    if (!answer.own || answer.owed)
        return;
    const int mode = answer.sent.value(modeField).toInt();
    // Set even when this client has no record in the list, as showOwnMode falls back on it then.
    Singleton::getInstance()->pinAuthMode = mode;
    if (ClientDeviceDataStruct *dev = devMap.value(cd_id)) {
        // The record changes first, because the form is then brought in line with what the record
        // holds.
        dev->pin_auth_mode = mode;
        followTold(cd_id, {modeField});
    }
    showOwnMode();
    Helper::showInfoPage(tr("Tryb autoryzacji został zmieniony"), ui, 0);
}

void ClientDeviceMgr::saveGivenUp(const QString &kind, const QVariantList &key, bool told)
{
    // The mode chosen is on its way no more: the PIN page and the device's
    // form show the mode the controller holds, where the user changed
    // nothing since.
    if (kind == authModeKind) {
        // The key is the one savePinAuthMode recorded: the device's id alone.
        const int cd_id = key.value(0).toInt();
        if (hasRecord(cd_id))
            followTold(cd_id, {});
        showOwnMode();
    }
    // Every kind goes on to the common handling, the mode included; the code above only adds to
    // it.
    RecordPage::saveGivenUp(kind, key, told);
}

void ClientDeviceMgr::showOwnPinAuthMode(int mode)
{
    // Shows the mode named in the login data, which can come before the device list does.
    selectByData(ui->cd_pinAuthMode_2, mode);
}

void ClientDeviceMgr::showOwnMode()
{
    // Three sources in order: a mode still on its way, then this device's record, then the mode
    // from the login. With 2 sent and 0 in the record the box shows 2, so the user's choice does
    // not jump back while the answer is awaited.
    const int cd_id = Singleton::getInstance()->cdId;
    const QVariant onItsWay = records.pending(authModeKind, {cd_id});
    int mode = Singleton::getInstance()->pinAuthMode;
    if (onItsWay.isValid())
        mode = onItsWay.toInt();
    else if (const ClientDeviceDataStruct *dev = devMap.value(cd_id))
        mode = dev->pin_auth_mode;
    selectByData(ui->cd_pinAuthMode_2, mode);
}

// ---------------------------------------------------------------------------
// Activity history

void ClientDeviceMgr::loadHistoryFilter()
{
    QMap<int, QString> names;
    for (const ClientDeviceDataStruct *dev : qAsConst(devMap))
        names.insert(dev->cd_id, dev->cd_name);
    // The two texts name the entries that are not devices; the map adds the devices known now.
    loadWhoFilter(tr("Wszystkie urządzenia"), tr("System"), names);
}

void ClientDeviceMgr::setHistTableHeader()
{
    // Three titles for the three cells that histSearchResult puts in each row.
    setHistoryHeader({tr("Data i godzina"), tr("Urządzenie"), tr("Komenda")});
}

void ClientDeviceMgr::histSearchResult(const QDomElement &e)
{
    // The two lists run in step: failed holds at each position whether the row at that position
    // had an error.
    QList<QStringList> rows;
    QList<bool> failed;
    for (QDomElement r = e.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        const QString command = ActivityHistory::commandText(actorMgr, r);
        // getDevById copes with id 0 and with devices deleted since, both of which a history can
        // contain.
        rows.append({r.attribute(QStringLiteral("la_date")), getDevById(intAttr(r, "cd_id")), command});
        failed.append(intAttr(r, "la_error") != 0);
    }
    showHistory(rows, failed);
}
