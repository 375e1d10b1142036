#include "access/client-device-mgr.h"

#include "access/activity-history.h"
#include "access/record-list.h"
#include "core/helper.h"
#include "core/request.h"
#include "core/singleton.h"
#include "ui_main-window.h"
#include "widgets/ask-page.h"
#include "widgets/date-edits.h"
#include "widgets/my-pin-frame.h"
#include "widgets/row-height-delegate.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTimer>

namespace {

const int msgTimeoutMs = 20000;
const int listPage = 0;
const int devPage = 1;
const int installPage = 2;
const int historyPage = 3;
const int pinPage = 4;
const int allDevices = -1;
const int minPinLength = 4;

int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QLatin1String(name)).toInt();
}

QString versionText(int version)
{
    return QStringLiteral("%1").arg(version / 10.0, 2, 'f', 1);
}

// Selects the item whose data is value, or none, without emitting.
void selectByData(QComboBox *combo, int value)
{
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(combo->findData(value));
}

} // namespace

void ClientDeviceMgr::nameAuthModes()
{
    pinAuthModeNames.insert(PinAuthNever, tr("Nigdy"));
    pinAuthModeNames.insert(PinAuthOverInternet, tr("Przy połączeniu przez internet"));
    pinAuthModeNames.insert(PinAuthAlways, tr("Zawsze"));
}

void ClientDeviceMgr::retranslate()
{
    nameAuthModes();
    for (QComboBox *combo : {ui->cd_pinAuthMode, ui->cd_pinAuthMode_2}) {
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(i, pinAuthModeNames.value(combo->itemData(i).toInt()));
    }
    setHistTableHeader();
    list->setTitles(listTitles());
    clearList();
    createDevList();
}

ClientDeviceMgr::ClientDeviceMgr(QObject *parent, Ui::MainWindow *form, ActorMgr *actorMgr)
    : QObject(parent), ui(form), actorMgr(actorMgr), msgTimer(new QTimer(this))
{
    connect(ui->c_tabWidget, &QTabWidget::currentChanged, this, &ClientDeviceMgr::tabIdxChanged);
    connect(ui->cd_add, &QPushButton::clicked, this, &ClientDeviceMgr::addClicked);
    connect(ui->cd_mod, &QPushButton::clicked, this, &ClientDeviceMgr::modClicked);
    connect(ui->cd_del, &QPushButton::clicked, this, &ClientDeviceMgr::delClicked);
    connect(ui->cd_history, &QPushButton::clicked, this, &ClientDeviceMgr::historyClicked);
    connect(ui->cd_list, &QPushButton::clicked, this, &ClientDeviceMgr::listClicked);
    connect(ui->cd_saveDev, &QPushButton::clicked, this, &ClientDeviceMgr::saveDevClicked);
    connect(ui->cd_cancelDev, &QPushButton::clicked, this, &ClientDeviceMgr::listClicked);
    connect(ui->cd_delDev, &QPushButton::clicked, this, &ClientDeviceMgr::delClicked);
    connect(ui->cd_histClear, &QPushButton::clicked, this, &ClientDeviceMgr::histClearClicked);
    connect(ui->cd_histSearch, &QPushButton::clicked, this, &ClientDeviceMgr::histSearchClicked);
    connect(ui->cd_devResUp, &QPushButton::clicked, this, &ClientDeviceMgr::resUpClicked);
    connect(ui->cd_devResDown, &QPushButton::clicked, this, &ClientDeviceMgr::resDownClicked);
    connect(ui->cd_pinAuthMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ClientDeviceMgr::pinAuthModeChanged);
    // This client's own mode is set on its PIN page alone: the details page
    // edits the device shown, which may be another one.
    connect(ui->cd_pinAuthMode_2, QOverload<int>::of(&QComboBox::activated), this, &ClientDeviceMgr::savePinAuthMode);
    connect(ui->cd_validUnlimitedCheckbox, &QCheckBox::clicked, this, &ClientDeviceMgr::validUnlimitedChecked);
    connect(ui->cd_portOpenButton, &QPushButton::clicked, this, &ClientDeviceMgr::openPortClicked);
    connect(ui->cd_savePin, &QPushButton::clicked, this, &ClientDeviceMgr::savePin);
    connect(ui->cd_cancelPin, &QPushButton::clicked, this, &ClientDeviceMgr::cancelPin);
    connect(ui->cd_showPin, &QCheckBox::clicked, this, &ClientDeviceMgr::showPinChecked);
    connect(msgTimer, &QTimer::timeout, ui->cd_devPageText, &QLabel::clear);

    connect(ui->cd_pinPageButton, &QPushButton::clicked, this, &ClientDeviceMgr::pinPageClicked);

    setHistTableHeader();
    setStyles();
    for (QDateTimeEdit *edit : {static_cast<QDateTimeEdit *>(ui->cd_validToEdit), ui->cd_histFromEdit, ui->cd_histToEdit})
        DateEdits::useConfiguredLocale(edit);
    ActivityHistory::setLastMonth(ui->cd_histFromEdit, ui->cd_histToEdit);
    // The range's captions wrap with their dates on a narrow screen.
    ui->cd_histFromLabel->setBuddy(ui->cd_histFromEdit);
    ui->cd_histToLabel->setBuddy(ui->cd_histToEdit);
    msgTimer->setSingleShot(true);
    msgTimer->setInterval(msgTimeoutMs);
    ui->cd_histDevCombo->setItemDelegate(new RowHeightDelegate(ui->cd_histDevCombo));
    ui->cd_histActivityCombo->setItemDelegate(new RowHeightDelegate(ui->cd_histActivityCombo));

    nameAuthModes();

    const QRegularExpression pinPattern(QStringLiteral("\\d{4,10}"));
    for (QLineEdit *edit : {static_cast<QLineEdit *>(ui->cd_oldPin), static_cast<QLineEdit *>(ui->cd_newPin),
                            static_cast<QLineEdit *>(ui->cd_newPin2), ui->cd_pinEdit, ui->cd_pinEdit2}) {
        edit->setValidator(new QRegularExpressionValidator(pinPattern, edit));
        edit->setEchoMode(QLineEdit::Password);
    }
    for (QComboBox *combo : {ui->cd_pinAuthMode, ui->cd_pinAuthMode_2}) {
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (auto it = pinAuthModeNames.cbegin(); it != pinAuthModeNames.cend(); ++it)
            combo->addItem(it.value(), it.key());
        combo->setCurrentIndex(-1);
        // The longest mode would widen the details page past a small screen:
        // the closed box shortens it, the open list shows it whole.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(14);
    }
    for (QLabel *label : {ui->cd_devPageText, ui->cd_installFeedback, ui->cd_lastLog, ui->cd_version})
        label->setTextFormat(Qt::PlainText);
    Helper::setStyleProperty(ui->cd_descEdit, QStringLiteral("listView1Style"), true);
    createDevList();
    loadHistDevCombo();
}

ClientDeviceMgr::~ClientDeviceMgr()
{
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
    clearList();
    qDeleteAll(devMap);
    devMap.clear();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        auto *dev = new ClientDeviceDataStruct;
        readDevStruct(dev, e);
        dev->cd_last_login = e.attribute(QStringLiteral("cd_last_login"));
        if (dev->cd_id <= 0) {
            qWarning() << "ClientDeviceMgr::settingsDeviceConfig DISCARDED cd_id:" << dev->cd_id;
            delete dev;
            continue;
        }
        qDebug() << "ClientDeviceMgr::settingsDeviceConfig id:" << dev->cd_id << " name:" << dev->cd_name;
        delete devMap.value(dev->cd_id);
        devMap.insert(dev->cd_id, dev);
    }
    createDevList();
    loadHistDevCombo();
    showPinRows();
    emit settingsClientDevicesReady();
}

void ClientDeviceMgr::showPinRows()
{
    const bool pinRows = Singleton::getInstance()->authMode != 2;
    for (QWidget *w : {static_cast<QWidget *>(ui->cd_pinAuthModeLabel), static_cast<QWidget *>(ui->cd_pinAuthMode),
                       static_cast<QWidget *>(ui->cd_pinLabel), static_cast<QWidget *>(ui->cd_pinEdit),
                       static_cast<QWidget *>(ui->cd_pinLabel2), static_cast<QWidget *>(ui->cd_pinEdit2)})
        w->setVisible(pinRows);
}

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
    clearList();
    qDeleteAll(devMap);
    devMap.clear();
    devForm = DevFormDataStruct();
    createDevList();
    loadHistDevCombo();
    listClicked();
}

void ClientDeviceMgr::updateDevInfo(QDomNode node)
{
    const QDomElement e = node.firstChildElement();
    const QString tag = e.tagName();
    if (tag == QLatin1String("devAdded"))
        devAdded(e);
    else if (tag == QLatin1String("modDev"))
        devModified(e);
    else if (tag == QLatin1String("delDev"))
        devDeleted(e);
    else if (tag == QLatin1String("histDev"))
        histSearchResult(e);
    else if (tag == QLatin1String("updateLastLogin"))
        updateLastLogin(e);
    else if (tag == QLatin1String("installMsg"))
        installMsg(e);
    else if (tag == QLatin1String("pinUpdate"))
        pinUpdate(e);
    else if (tag == QLatin1String("authModeUpdate"))
        authModeUpdate(e);
    else
        qWarning() << "ClientDeviceMgr::updateDevInfo unknown node tag:" << tag;
}

// Shows the reply's message; true when the controller did what was asked.
bool ClientDeviceMgr::takeReply(const QDomElement &e)
{
    setDevPageText(e.attribute(QStringLiteral("msg")));
    return intAttr(e, "error") == 0;
}

void ClientDeviceMgr::devAdded(const QDomElement &e)
{
    if (!takeReply(e))
        return;
    auto *dev = new ClientDeviceDataStruct;
    readDevStruct(dev, e);
    if (dev->cd_id <= 0) {
        qWarning() << "ClientDeviceMgr::devAdded DISCARDED cd_id:" << dev->cd_id;
        delete dev;
        return;
    }
    if (devMap.contains(dev->cd_id)) {
        // A device announced twice keeps one row.
        clearList();
        delete devMap.take(dev->cd_id);
        devMap.insert(dev->cd_id, dev);
        createDevList();
    } else {
        addDevToLayout(dev);
        devMap.insert(dev->cd_id, dev);
    }
    loadHistDevCombo();
    listClicked();
    emit devicesUpdated();
}

void ClientDeviceMgr::devModified(const QDomElement &e)
{
    const int cd_id = intAttr(e, "cd_id");
    ClientDeviceDataStruct *dev = devMap.value(cd_id);
    if (!dev) {
        qCritical() << "ClientDeviceMgr::devModified there is no cd_id:" << cd_id;
        return;
    }
    if (!takeReply(e))
        return;
    readDevStruct(dev, e);
    refreshRow(dev);
    loadHistDevCombo();
    listClicked();
}

void ClientDeviceMgr::devDeleted(const QDomElement &e)
{
    const int cd_id = intAttr(e, "cd_id");
    if (!devMap.contains(cd_id)) {
        qCritical() << "ClientDeviceMgr::devDeleted there is no cd_id:" << cd_id;
        return;
    }
    if (!takeReply(e))
        return;
    clearList();
    delete devMap.take(cd_id);
    createDevList();
    ui->cd_stackedWidget->setCurrentIndex(listPage);
    loadHistDevCombo();
    listClicked();
    emit settingsClientDevicesReady();
    emit devicesUpdated();
}

void ClientDeviceMgr::updateLastLogin(const QDomElement &e)
{
    const int cd_id = intAttr(e, "cd_id");
    ClientDeviceDataStruct *dev = devMap.value(cd_id);
    if (!dev) {
        qCritical() << "ClientDeviceMgr::updateLastLogin there is no cd_id:" << cd_id;
        return;
    }
    dev->cd_last_login = e.attribute(QStringLiteral("cd_last_login"));
    dev->cd_version = intAttr(e, "cd_version");
    refreshRow(dev);
}

// ---------------------------------------------------------------------------
// Lookups

QMap<int, QString> ClientDeviceMgr::getDevNameMap() const
{
    QMap<int, QString> names;
    names.insert(0, tr("Wszystkie urządzenia"));
    for (const ClientDeviceDataStruct *dev : devMap)
        names.insert(dev->cd_id, dev->cd_name);
    return names;
}

QMap<int, int> ClientDeviceMgr::getDevCdIdMap() const
{
    QMap<int, int> ids;
    for (int cd_id : devMap.keys())
        ids.insert(cd_id, 0);
    return ids;
}

bool ClientDeviceMgr::isCd(int cd_id) const
{
    return devMap.contains(cd_id);
}

QString ClientDeviceMgr::getCdName(int cd_id) const
{
    if (const ClientDeviceDataStruct *dev = devMap.value(cd_id))
        return dev->cd_name;
    qCritical() << "ClientDeviceMgr::getCdName there is no cd_id:" << cd_id;
    return tr("Brak urządzenia o id:%1").arg(cd_id);
}

QString ClientDeviceMgr::getDevById(int cd_id) const
{
    if (cd_id == 0)
        return tr("System");
    if (const ClientDeviceDataStruct *dev = devMap.value(cd_id))
        return dev->cd_name;
    return tr("Brak urządzenia o id:%1").arg(cd_id);
}

ClientDeviceDataStruct *ClientDeviceMgr::getDevStruct(int cd_id) const
{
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
        return QString();
    }
}

QString ClientDeviceMgr::getPinAuthModeName(int mode) const
{
    return pinAuthModeNames.value(mode, tr("Nieznany"));
}

QString ClientDeviceMgr::typeText(const ClientDeviceDataStruct *dev) const
{
    return QStringLiteral("%1 (%2)").arg(getDevTypeName(dev->cd_type), versionText(dev->cd_version));
}

QString ClientDeviceMgr::getDevActiveString(const ClientDeviceDataStruct *dev, QWidget *widget) const
{
    const QDate today = QDate::currentDate();
    const QDate validTo = Helper::dateFromText(dev->cd_valid_to, QStringLiteral("yyyy-MM-dd"));
    const bool dated = dev->cd_valid_unlimited == 0 && !dev->cd_valid_to.isEmpty();
    QString text;
    bool error = true;
    if (dev->cd_active == 0)
        text = tr("Urządzenie oznaczone jako nieaktywne");
    else if (dated && (!validTo.isValid() || today > validTo))
        text = tr("Urządzenie po terminie ważności");
    else if (dated && validTo < today.addDays(30))
        text = tr("Bliski termin ważności urządzenia");
    else if (dev->cd_valid_unlimited != 0) {
        text = tr("Ważne bezterminowo");
        error = false;
    } else if (dev->cd_valid_to.isEmpty())
        text = tr("Błąd ustawienia daty");
    else {
        text = dev->cd_valid_to;
        error = false;
    }
    Helper::setStyleProperty(widget, QStringLiteral("error"), error);
    return text;
}

// ---------------------------------------------------------------------------
// The list

void ClientDeviceMgr::setStyles()
{
    Helper::setStyleProperty(ui->cd_histTable, QStringLiteral("tableView1Style"), true);
    list = std::make_unique<RecordList>(ui->cd_tab, ui->cd_scrollArea, listTitles(), QList<int>{2, 1, 1, 2});
}

QStringList ClientDeviceMgr::listTitles()
{
    return {tr("Nazwa urządzenia"), tr("Typ urządzenia"), tr("Ostatnie zalogowanie"), tr("Urządzenie aktywne")};
}

void ClientDeviceMgr::createDevList()
{
    list->rebuild();
    for (ClientDeviceDataStruct *dev : qAsConst(devMap))
        addDevToLayout(dev);
}

void ClientDeviceMgr::addDevToLayout(ClientDeviceDataStruct *dev)
{
    QList<QLabel *> labels;
    dev->frame = list->addRow(dev->cd_id, &labels, 4);
    dev->layout = qobject_cast<QHBoxLayout *>(dev->frame->layout());
    dev->nameLabel = labels.at(0);
    dev->typeLabel = labels.at(1);
    dev->lastLoginLabel = labels.at(2);
    dev->activeLabel = labels.at(3);
    connect(dev->frame, &MyPinFrame::clicked, this, &ClientDeviceMgr::devFrameClicked);
    refreshRow(dev);
}

void ClientDeviceMgr::refreshRow(ClientDeviceDataStruct *dev)
{
    if (!dev->frame)
        return;
    dev->nameLabel->setText(dev->cd_name);
    dev->typeLabel->setText(typeText(dev));
    dev->lastLoginLabel->setText(dev->cd_last_login);
    dev->activeLabel->setText(getDevActiveString(dev, dev->activeLabel));
}

void ClientDeviceMgr::clearList()
{
    for (ClientDeviceDataStruct *dev : qAsConst(devMap)) {
        dev->frame = nullptr;
        dev->layout = nullptr;
        dev->nameLabel = dev->typeLabel = dev->lastLoginLabel = dev->activeLabel = nullptr;
    }
}

void ClientDeviceMgr::highlightSelectedDev(int cd_id)
{
    for (ClientDeviceDataStruct *dev : qAsConst(devMap)) {
        if (dev->frame)
            RecordList::setRowSelected(dev->frame, dev->cd_id == cd_id && cd_id != 0);
    }
}

// ---------------------------------------------------------------------------
// Navigation

void ClientDeviceMgr::tabIdxChanged(int idx)
{
    if (ui->c_tabWidget->widget(idx) == ui->cd_tab)
        enterPage();
}

void ClientDeviceMgr::enterPage()
{
    listClicked();
}

void ClientDeviceMgr::markButton(QPushButton *button)
{
    for (QPushButton *b : {ui->cd_list, ui->cd_add, ui->cd_mod, ui->cd_history, ui->cd_pinPageButton})
        Helper::setStyleProperty(b, QStringLiteral("selected"), b == button);
}

void ClientDeviceMgr::listClicked()
{
    ui->cd_stackedWidget->setCurrentIndex(listPage);
    highlightSelectedDev(0);
    ui->cd_mod->setEnabled(false);
    ui->cd_add->setEnabled(true);
    ui->cd_del->setEnabled(false);
    clearPinEdits();
    markButton(ui->cd_list);
}

void ClientDeviceMgr::addClicked()
{
    ui->cd_installFeedback->clear();
    ui->cd_stackedWidget->setCurrentIndex(installPage);
    markButton(ui->cd_add);
}

void ClientDeviceMgr::modClicked()
{
    fillAddForm();
    clearPinEdits();
    ui->cd_add->setEnabled(false);
    ui->cd_del->setEnabled(false);
    ui->cd_nameEdit->setEnabled(true);
    ui->cd_delDev->setEnabled(true);
    ui->cd_stackedWidget->setCurrentIndex(devPage);
    markButton(ui->cd_mod);
}

void ClientDeviceMgr::pinPageClicked()
{
    cancelPin();
    selectByData(ui->cd_pinAuthMode_2, Singleton::getInstance()->pinAuthMode);
    ui->cd_stackedWidget->setCurrentIndex(pinPage);
    ui->cd_mod->setEnabled(false);
    ui->cd_add->setEnabled(true);
    ui->cd_del->setEnabled(false);
    markButton(ui->cd_pinPageButton);
}

void ClientDeviceMgr::devFrameClicked(int cd_id)
{
    qDebug() << "ClientDeviceMgr::devFrameClicked cd_id:" << cd_id;
    fillInCurrentData(cd_id);
    highlightSelectedDev(cd_id);
    ui->cd_mod->setEnabled(true);
    ui->cd_add->setEnabled(false);
    ui->cd_del->setEnabled(true);
}

void ClientDeviceMgr::fillInCurrentData(int cd_id)
{
    const ClientDeviceDataStruct *dev = devMap.value(cd_id);
    if (!dev)
        return;
    devForm.cd_id = dev->cd_id;
    devForm.cd_name = dev->cd_name;
    devForm.cd_desc = dev->cd_desc;
    devForm.cd_scale_min = dev->cd_scale_min;
    devForm.cd_scale_max = dev->cd_scale_max;
    devForm.cd_scale = dev->cd_scale;
    devForm.cd_active = dev->cd_active;
    devForm.cd_valid_unlimited = dev->cd_valid_unlimited;
    devForm.cd_valid_to = dev->cd_valid_to;
    devForm.pin_auth_mode = dev->pin_auth_mode;
    devForm.cd_last_login = dev->cd_last_login;
    devForm.cd_type = dev->cd_type;
    devForm.cd_version = dev->cd_version;
    msgTimer->stop();
    ui->cd_devPageText->clear();
}

void ClientDeviceMgr::fillAddForm()
{
    if (devForm.cd_id == 0)
        return;
    ui->cd_nameEdit->setText(devForm.cd_name);
    ui->cd_descEdit->setPlainText(devForm.cd_desc);
    ui->cd_devActiveCheckbox->setChecked(devForm.cd_active != 0);
    ui->cd_validUnlimitedCheckbox->setChecked(devForm.cd_valid_unlimited != 0);
    ui->cd_validToEdit->setEnabled(devForm.cd_valid_unlimited == 0);
    if (devForm.cd_valid_unlimited == 0)
        ui->cd_validToEdit->setDate(Helper::dateFromText(devForm.cd_valid_to, QStringLiteral("yyyy-MM-dd")));
    ui->cd_devScaleBox->setValue(devForm.cd_scale);
    ui->cd_devScaleBox->setMinimum(devForm.cd_scale_min);
    ui->cd_devScaleBox->setMaximum(devForm.cd_scale_max);
    selectByData(ui->cd_pinAuthMode, devForm.pin_auth_mode);
    ui->cd_lastLog->setText(devForm.cd_last_login);
    ui->cd_version->setText(versionText(devForm.cd_version));
}

void ClientDeviceMgr::clearPinEdits()
{
    ui->cd_pinEdit->clear();
    ui->cd_pinEdit2->clear();
}

// ---------------------------------------------------------------------------
// Details page

void ClientDeviceMgr::resUpClicked()
{
    if (devForm.cd_id == 0 || !devMap.contains(devForm.cd_id))
        return;
    if (devForm.cd_scale < devForm.cd_scale_max) {
        ++devForm.cd_scale;
        ui->cd_devScaleBox->setValue(devForm.cd_scale);
    }
    qDebug() << "ClientDeviceMgr::resUpClicked cd_scale:" << devForm.cd_scale;
}

void ClientDeviceMgr::resDownClicked()
{
    if (devForm.cd_id == 0 || !devMap.contains(devForm.cd_id))
        return;
    if (devForm.cd_scale_min < devForm.cd_scale) {
        --devForm.cd_scale;
        ui->cd_devScaleBox->setValue(devForm.cd_scale);
    }
    qDebug() << "ClientDeviceMgr::resDownClicked cd_scale:" << devForm.cd_scale;
}

void ClientDeviceMgr::pinAuthModeChanged(int)
{
    if (devForm.cd_id == 0 || !devMap.contains(devForm.cd_id))
        return;
    devForm.pin_auth_mode = ui->cd_pinAuthMode->currentData().toInt();
}

void ClientDeviceMgr::validUnlimitedChecked(bool checked)
{
    ui->cd_validToEdit->setEnabled(!checked);
    if (!checked && ui->cd_validToEdit->date() <= QDate::currentDate())
        ui->cd_validToEdit->setDate(QDate::currentDate().addDays(90));
}

void ClientDeviceMgr::setDevPageText(const QString &text)
{
    ui->cd_devPageText->setText(text);
    msgTimer->start();
}

void ClientDeviceMgr::saveDevClicked()
{
    ui->cd_devPageText->clear();
    const QString pin = ui->cd_pinEdit->text();
    if (!pin.isEmpty() || !ui->cd_pinEdit2->text().isEmpty()) {
        if (pin.size() < minPinLength) {
            ui->cd_devPageText->setText(tr("Podany PIN musi mieć przynajmniej 4 cyfry"));
            return;
        }
        if (pin != ui->cd_pinEdit2->text()) {
            ui->cd_devPageText->setText(tr("Podane PINy różnią się"));
            return;
        }
    }
    const ClientDeviceDataStruct *dev = devMap.value(devForm.cd_id);
    if (!dev)
        return;
    if (devForm.cd_scale != dev->cd_scale)
        ui->cd_devPageText->setText(tr("Proszę czekać serwer zmienia rozdzielczość obrazów..."));
    Request request(QStringLiteral("clientDeviceMgr"), QStringLiteral("modDev"));
    request.setAttribute(QStringLiteral("cd_id"), devForm.cd_id)
        .setAttribute(QStringLiteral("cd_type"), devForm.cd_type)
        .setAttribute(QStringLiteral("cd_name"), ui->cd_nameEdit->text())
        .setAttribute(QStringLiteral("cd_desc"), ui->cd_descEdit->toPlainText())
        .setAttribute(QStringLiteral("cd_active"), ui->cd_devActiveCheckbox->isChecked() ? 1 : 0)
        .setAttribute(QStringLiteral("cd_valid_unlimited"), ui->cd_validUnlimitedCheckbox->isChecked() ? 1 : 0)
        .setAttribute(QStringLiteral("cd_valid_to"), ui->cd_validToEdit->date().toString(QStringLiteral("yyyy-MM-dd")))
        .setAttribute(QStringLiteral("cd_scale"), devForm.cd_scale)
        .setAttribute(QStringLiteral("pin_auth_mode"), devForm.pin_auth_mode)
        .setAttribute(QStringLiteral("pin"), pin)
        .setAttribute(QStringLiteral("cd_scale_min"), devForm.cd_scale_min)
        .setAttribute(QStringLiteral("cd_scale_max"), devForm.cd_scale_max);
    clearPinEdits();
    emit sendToServer(request.document());
}

void ClientDeviceMgr::delClicked()
{
    if (devForm.cd_id == Singleton::getInstance()->cdId) {
        Helper::showInfoPage(tr("Urządzenia na którym jesteś aktualnie zalogowany nie można usunąć"), ui, 1);
        return;
    }
    if (!devMap.contains(devForm.cd_id))
        return;
    askPage = new AskPage(this, ui->stackedWidget);
    connect(askPage, QOverload<>::of(&AskPage::okClicked), this, &ClientDeviceMgr::okDeleteDev);
    askPage->setContent(tr("Czy usunąć urządzenie \"%1\"").arg(devForm.cd_name));
    askPage->calcPosition(ui->stackedWidget, ui->menuGraphicsView->viewport()->width());
    askPage->start(true);
}

void ClientDeviceMgr::okDeleteDev()
{
    if (!devMap.contains(devForm.cd_id))
        return;
    Request request(QStringLiteral("clientDeviceMgr"), QStringLiteral("delDev"));
    request.setAttribute(QStringLiteral("cd_id"), devForm.cd_id);
    emit sendToServer(request.document());
}

// ---------------------------------------------------------------------------
// Adding a client, own PIN and PIN mode

void ClientDeviceMgr::openPortClicked()
{
    emit sendToServer(Request(QStringLiteral("install"), QStringLiteral("beginAddClient")).document());
}

void ClientDeviceMgr::installMsg(const QDomElement &e)
{
    ui->cd_installFeedback->setText(e.attribute(QStringLiteral("msg")));
}

void ClientDeviceMgr::showPinChecked(bool checked)
{
    const QLineEdit::EchoMode mode = checked ? QLineEdit::Normal : QLineEdit::Password;
    ui->cd_oldPin->setEchoMode(mode);
    ui->cd_newPin->setEchoMode(mode);
    ui->cd_newPin2->setEchoMode(mode);
}

void ClientDeviceMgr::savePin()
{
    const QString pin = ui->cd_newPin->text();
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
    emit sendToServer(request.document());
}

void ClientDeviceMgr::cancelPin()
{
    ui->cd_oldPin->clear();
    ui->cd_newPin->clear();
    ui->cd_newPin2->clear();
}

void ClientDeviceMgr::pinUpdate(const QDomElement &e)
{
    cancelPin();
    Helper::showInfoPage(e.attribute(QStringLiteral("msg")), ui, intAttr(e, "error"));
}

void ClientDeviceMgr::savePinAuthMode(int idx)
{
    if (idx < 0)
        return;
    Request request(QStringLiteral("clientDeviceMgr"), QStringLiteral("setAuthMode"));
    request.setAttribute(QStringLiteral("pinAuthMode"), ui->cd_pinAuthMode_2->itemData(idx).toInt())
        .setAttribute(QStringLiteral("cd_id"), Singleton::getInstance()->cdId);
    emit sendToServer(request.document());
}

void ClientDeviceMgr::authModeUpdate(const QDomElement &)
{
    Helper::showInfoPage(tr("Tryb autoryzacji został zmieniony"), ui, 0);
}

void ClientDeviceMgr::showOwnPinAuthMode(int mode)
{
    selectByData(ui->cd_pinAuthMode_2, mode);
}

// ---------------------------------------------------------------------------
// Activity history

void ClientDeviceMgr::historyClicked()
{
    ui->cd_stackedWidget->setCurrentIndex(historyPage);
    ui->cd_mod->setEnabled(false);
    ui->cd_add->setEnabled(true);
    ui->cd_del->setEnabled(false);
    // A device deleted since it was picked gives no search at all.
    if (devForm.cd_id != 0 && devMap.contains(devForm.cd_id)) {
        selectByData(ui->cd_histDevCombo, devForm.cd_id);
        ActivityHistory::setLastMonth(ui->cd_histFromEdit, ui->cd_histToEdit);
        histSearchClicked();
    }
    markButton(ui->cd_history);
}

void ClientDeviceMgr::loadHistDevCombo()
{
    QComboBox *combo = ui->cd_histDevCombo;
    const int remembered = combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItem(tr("Wszystkie urządzenia"), allDevices);
    combo->addItem(tr("System"), 0);
    for (const ClientDeviceDataStruct *dev : qAsConst(devMap))
        combo->addItem(dev->cd_name, dev->cd_id);
    combo->setCurrentIndex(combo->findData(remembered));
}

void ClientDeviceMgr::setHistTableHeader()
{
    QTableWidget *table = ui->cd_histTable;
    table->setColumnCount(3);
    table->setHorizontalHeaderLabels({tr("Data i godzina"), tr("Urządzenie"), tr("Komenda")});
    table->horizontalHeader()->setStretchLastSection(true);
}

void ClientDeviceMgr::xmlAllActivities(QDomNode node)
{
    ActivityHistory::fillActivities(ui->cd_histActivityCombo, node);
}

void ClientDeviceMgr::histSearchClicked()
{
    // A device deleted since it was chosen leaves no filter to search by.
    if (ui->cd_histDevCombo->currentIndex() < 0)
        return;
    emit sendToServer(ActivityHistory::searchRequest(QStringLiteral("clientDeviceMgr"), QStringLiteral("histDev"),
                                                     QStringLiteral("cd_id"), ui->cd_histDevCombo, ui->cd_histFromEdit,
                                                     ui->cd_histToEdit, ui->cd_histActivityCombo));
}

void ClientDeviceMgr::histClearClicked()
{
    ui->cd_histTable->clearContents();
}

void ClientDeviceMgr::histSearchResult(const QDomElement &e)
{
    QList<QStringList> rows;
    QList<bool> failed;
    for (QDomElement r = e.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        const QString command = ActivityHistory::commandText(actorMgr, r);
        rows.append({r.attribute(QStringLiteral("la_date")), getDevById(intAttr(r, "cd_id")), command});
        failed.append(intAttr(r, "la_error") != 0);
    }
    const int width = Singleton::getInstance()->viewWidth / 6;
    RecordList::showHistory(ui->cd_histTable, rows, failed, {width, width, width});
}
