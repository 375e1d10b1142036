/*
 * Ties the settings widgets to two stores: the panel's own options go to QSettings, some also to
 * Singleton, while the e-mail account and the service link live at the controller. The constructor
 * fills the widgets from the stored settings, blocking signals where a fill would write back. For
 * the controller's part, a button builds a Request, registers it as waiting and emits it; the XML
 * answers come in through settingsServerConfig() and updateServerInfo(), which confirm the waiting
 * record and redraw form and texts. A save or switch left without an answer ends in gaveUp().
 */
#include "core/settings-page.h"

#include "core/helper.h"
#include "core/record-answer-wait.h"
#include "core/request.h"
#include "core/singleton.h"
#include "ui_main-window.h"
#include "widgets/row-height-delegate.h"

#include <QDebug>
#include <QSettings>
#include <QSignalBlocker>

namespace {
const QString serverModule = QStringLiteral("server");
// The account's save, a refresh of it, and the service link's switch.
const QString emailKind = QStringLiteral("saveEmailCfg");
const QString refreshKind = QStringLiteral("refreshEmailCfg");
const QString serviceKind = QStringLiteral("serviceConn");
const QString loginField = QStringLiteral("login");
const QString serverField = QStringLiteral("server");
const QString testField = QStringLiteral("test");
const QString passField = QStringLiteral("pass");
const QString openField = QStringLiteral("serviceConnOpened");

QString autostartText(const DestinationDataStruct &dest)
{
    const QString text = dest.dest_local == 1 ? SettingsPage::tr("%1: Sieć domowa") : SettingsPage::tr("%1: Internet");
    return text.arg(dest.name);
}
} // namespace

SettingsPage::SettingsPage(QObject *parent, Ui::MainWindow *ui, QSettings *settings)
    : QObject(parent)
    , ui(ui)
    , settings(settings)
    , answerWait(new RecordAnswerWait(records, this))
{
    Singleton *s = Singleton::getInstance();

    // The fields declared for a kind are the ones its confirmed() call passes later: login and
    // server for a save, none for a refresh, the open flag for the link. The two must be changed
    // together.
    records.declare(emailKind, {loginField, serverField});
    records.declare(refreshKind, {});
    records.declare(serviceKind, {openField});
    records.showing(emailKind, {}, emailValues());
    answerWait->setWait(defaultAnswerWaitMs);
    connect(answerWait, &RecordAnswerWait::gaveUp, this,
            [this](const QString &kind, const QVariantList &, bool told) { gaveUp(kind, told); });

    ui->cp_pinchValue->setItemDelegate(new RowHeightDelegate(ui->cp_pinchValue));
    connect(ui->cp_pinchValue, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsPage::pinchValueChanged);
    {
        // The setting counts from 1 and the list from 0: a stored 3 selects row 2, and a missing
        // value gives -1, no choice. Without the blocker pinchValueChanged() would write the
        // setting back during the fill.
        const QSignalBlocker blocker(ui->cp_pinchValue);
        ui->cp_pinchValue->setCurrentIndex(settings->value(QStringLiteral("pinchValue")).toInt() - 1);
    }

    connect(ui->cp_lockScreen, &QCheckBox::clicked, this, &SettingsPage::lockScreenClicked);
    connect(ui->cp_lockScreenTime, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &SettingsPage::lockScreenTimeChanged);
    connect(ui->cp_saveEmail, &QPushButton::clicked, this, &SettingsPage::saveEmailCfg);
    connect(ui->cp_refreshEmail, &QPushButton::clicked, this, &SettingsPage::refreshEmailCfg);

    const bool lockOn = settings->value(QStringLiteral("lockScreen")).toInt() != 0;
    {
        const QSignalBlocker blocker(ui->cp_lockScreen);
        ui->cp_lockScreen->setChecked(lockOn);
    }
    ui->cp_lockScreenTime->setEnabled(lockOn);
    // The slot is already connected, so a value that differs from the spin box's current one runs
    // lockScreenTimeChanged(), which copies it to Singleton and stores it again.
    ui->cp_lockScreenTime->setValue(settings->value(QStringLiteral("lockScreenTime")).toInt());

    connect(ui->cp_keyboard, &QCheckBox::clicked, this, &SettingsPage::setShowVirtualKeyboard);
    connect(ui->cp_mainWinMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsPage::mainWinModeChanged);
    connect(ui->cp_serviceButton, &QPushButton::clicked, this, &SettingsPage::serviceButtonClicked);
    connect(ui->cp_autostartCheckbox, &QCheckBox::toggled, this, &SettingsPage::autoConnectToggled);
    connect(ui->cp_autostartCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsPage::autostartIdxChanged);

    if (s->showVKeyboard)
        ui->cp_keyboard->setChecked(true);

    // No blocker here: a stored mode other than the current row runs mainWinModeChanged(), which
    // emits mainWinModeSig and stores the same number.
    ui->cp_mainWinMode->setCurrentIndex(settings->value(QStringLiteral("mainWinMode")).toInt());
    for (int i = 0; i < ui->cp_mainWinMode->count(); ++i)
        ui->cp_mainWinMode->setItemData(i, QSize(100, 30), Qt::SizeHintRole);

    {
        // The first item added to an empty combo box becomes current and signals it; unblocked,
        // that would overwrite the stored destinationIdx.
        const QSignalBlocker blocker(ui->cp_autostartCombo);
        ui->cp_autostartCombo->setItemDelegate(new RowHeightDelegate(ui->cp_autostartCombo));
        for (auto it = s->destMap.cbegin(); it != s->destMap.cend(); ++it) {
            const DestinationDataStruct *dest = it.value();
            if (!dest)
                continue;
            // The map key travels as item data, since skipped null records can make rows and keys
            // drift apart. Without gaps row 0 holds key 1.
            ui->cp_autostartCombo->addItem(autostartText(*dest), it.key());
        }
    }

    setAutostartWidgets();
}

// Shows the stored autoStart flag; the combo box can be used only while it is on. The blocker
// matters because autoConnectToggled() listens to toggled and would rewrite both autostart
// settings.
void SettingsPage::setAutostartWidgets()
{
    ui->cp_autostartCheckbox->setEnabled(false);
    ui->cp_autostartCombo->setEnabled(false);
    const bool on = settings->value(QStringLiteral("autoStart")).toInt() != 0;
    {
        const QSignalBlocker blocker(ui->cp_autostartCheckbox);
        ui->cp_autostartCheckbox->setChecked(on);
    }
    ui->cp_autostartCheckbox->setEnabled(true);
    ui->cp_autostartCombo->setEnabled(on);
}

void SettingsPage::lockScreenClicked(bool checked)
{
    Singleton *s = Singleton::getInstance();
    s->lockScreen = checked ? 1 : 0;
    settings->setValue(QStringLiteral("lockScreen"), s->lockScreen);
    // Written to disk at once, where the other slots leave it to QSettings to write later.
    settings->sync();
    ui->cp_lockScreenTime->setEnabled(s->lockScreen != 0);
    emit startScreenLock(s->lockScreen, s->lockScreenTime);
}

void SettingsPage::lockScreenTimeChanged(int time)
{
    Singleton *s = Singleton::getInstance();
    s->lockScreenTime = time;
    settings->setValue(QStringLiteral("lockScreenTime"), time);
    emit startScreenLock(s->lockScreen, s->lockScreenTime);
}

void SettingsPage::pinchValueChanged(int idx)
{
    Singleton::getInstance()->pinchValue = idx + 1;
    settings->setValue(QStringLiteral("pinchValue"), idx + 1);
}

void SettingsPage::setShowVirtualKeyboard(bool show)
{
    Singleton::getInstance()->showVKeyboard = show;
    settings->setValue(QStringLiteral("showVKeyboard"), show);
}

void SettingsPage::mainWinModeChanged(int index)
{
    // A stored mode the list does not hold leaves the list without a choice.
    if (index < 0)
        return;
    emit mainWinModeSig(index);
    settings->setValue(QStringLiteral("mainWinMode"), index);
}

// Gives the destMap key of a row, or 0 when no row is chosen; real keys start at 1, so 0 names no
// destination.
int SettingsPage::autostartKeyAt(int idx) const
{
    if (idx < 0 || idx >= ui->cp_autostartCombo->count())
        return 0;
    return ui->cp_autostartCombo->itemData(idx).toInt();
}

void SettingsPage::autoConnectToggled(bool checked)
{
    ui->cp_autostartCombo->setEnabled(checked);
    settings->setValue(QStringLiteral("autoStart"), checked ? 1 : 0);
    settings->setValue(QStringLiteral("destinationIdx"), autostartKeyAt(ui->cp_autostartCombo->currentIndex()));
}

void SettingsPage::autostartIdxChanged(int idx)
{
    settings->setValue(QStringLiteral("destinationIdx"), autostartKeyAt(idx));
}

// Here the node itself is the element to dispatch, and other tags are passed over silently;
// updateServerInfo() looks at the first child instead and warns about a tag it does not know.
void SettingsPage::settingsServerConfig(QDomNode node)
{
    const QDomElement e = node.toElement();
    const QString tag = e.tagName();
    if (tag == QLatin1String("serverConfig"))
        setServiceConn(e);
    else if (tag == QLatin1String("emailList"))
        setEmailList(e);
    else if (tag == QLatin1String("emailConfig"))
        setEmailConfig(e);
}

void SettingsPage::updateServerInfo(QDomNode node)
{
    const QDomElement e = node.firstChild().toElement();
    if (e.tagName() == QLatin1String("serverConfig"))
        setServiceConn(e);
    else
        qWarning() << "SettingsPage::updateServerInfo unknown node tag:" << e.tagName();
}

void SettingsPage::gaveUp(const QString &kind, bool told)
{
    // The form's fields are left alone here: only the texts are redrawn. The service texts wait
    // for a first report, since before it there is no known state to show.
    showEmailTexts();
    if (serviceConnKnown)
        showServiceTexts();
    if (!told)
        return;
    Helper::showInfoPage(kind == emailKind ? tr("Sterownik nie potwierdził zapisu konta email")
                                           : tr("Sterownik nie potwierdził zmiany połączenia serwisowego"),
                         ui, 1);
}

void SettingsPage::setAnswerWait(int ms)
{
    answerWait->setWait(ms);
}

void SettingsPage::setServiceConn(QDomElement e)
{
    serviceConnOpened = e.attribute(openField).toInt();
    serviceConnKnown = true;
    qDebug() << "SettingsPage::setServiceConn serviceConn:" << serviceConnOpened;
    // Brought to 0 or 1 because serviceButtonClicked() registers just these two; a reported 2 has
    // to match a sent 1.
    records.confirmed(serviceKind, {}, {{openField, serviceConnOpened != 0 ? 1 : 0}});
    showServiceTexts();
}

bool SettingsPage::serviceShownOpen() const
{
    return records.openFrom(serviceKind, {}, serviceConnOpened != 0 ? 1 : 0).toInt() != 0;
}

void SettingsPage::showServiceTexts()
{
    // The button follows what was last sent, the label only what was reported. With 0 reported and
    // 1 on its way, the button offers closing while the label still says closed.
    ui->cp_serviceButton->setText(serviceShownOpen() ? tr("Zamknij połączenie serwisowe")
                                                     : tr("Otwórz połączenie serwisowe"));
    if (serviceConnOpened != 0) {
        ui->cp_serviceLabel->setText(tr("Połączenie serwisowe jest otwarte"));
        Helper::setStyleProperty(ui->cp_serviceLabel, QStringLiteral("error"), false);
    } else {
        ui->cp_serviceLabel->setText(tr("Połączenie serwisowe jest zamknięte"));
        Helper::setStyleProperty(ui->cp_serviceLabel, QStringLiteral("error"), true);
    }
}

void SettingsPage::setEmailList(QDomElement e)
{
    Singleton *s = Singleton::getInstance();
    for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        bool ok = false;
        const int id = child.attribute(QStringLiteral("email_id")).toInt(&ok);
        // toInt() fails for a missing or non-numeric id, and ids below 1 are dropped as well. A
        // repeated id keeps its last address.
        if (!ok || id <= 0) {
            qDebug() << "SettingsPage::setEmailList DISCARDED email_id:" << child.attribute(QStringLiteral("email_id"));
            continue;
        }
        s->emailList[id] = child.attribute(QStringLiteral("email"));
    }
}

void SettingsPage::setEmailConfig(QDomElement e)
{
    heldLogin = e.attribute(loginField);
    heldServer = e.attribute(serverField);
    const int set = e.attribute(QStringLiteral("set")).toInt();
    emailConfig = set != 0 ? EmailConfig::Valid : EmailConfig::Invalid;
    // The answer of this page's save, of its refresh, or the account that
    // a transfer holds.
    const RecordState::Answer answer =
        records.confirmed(emailKind, {}, {{loginField, heldLogin}, {serverField, heldServer}});
    // Refill stays in force when the answer belongs to a refresh, as neither branch below then
    // changes it. The refresh is asked about only when the save did not claim the answer.
    RecordState::Followed followed{RecordState::FormStep::Refill, {}};
    if (answer.own) {
        followed = records.follow(emailKind, {}, answer, emailValues());
    } else if (!records.confirmed(refreshKind, {}).own) {
        const QVariantMap held = heldEmail();
        followed = records.transferred(emailKind, {}, emailValues(), &held);
    }
    if (followed.step == RecordState::FormStep::Unsaved) {
        // The fields the user changed stay as typed, the password too; every
        // other shows the account as the controller holds it now.
        fillEmail(followed.values, true);
    } else {
        // Otherwise the form shows a save still on its way, else the
        // controller's account.
        const QVariant pending = records.pending(emailKind, {});
        // With no save pending and set at 0, the test address stays as typed; in the other cases
        // it is taken from the values, which for heldEmail() means emptied.
        fillEmail(pending.isValid() ? pending.toMap() : heldEmail(), pending.isValid() || set != 0);
        records.showing(emailKind, {}, emailValues());
    }
    showEmailTexts();
    const QString msg = e.attribute(QStringLiteral("msg"));
    if (!msg.isEmpty())
        Helper::showInfoPage(msg.toHtmlEscaped(), ui, set != 0 ? 0 : 1);
}

QVariantMap SettingsPage::emailValues() const
{
    const QString pass = ui->cp_passEdit->text();
    // An empty password gives empty bytes rather than a digest of nothing, so it equals the
    // passField of heldEmail().
    return {{loginField, ui->cp_loginEdit->text()}, {serverField, ui->cp_serverEdit->text()},
            {testField, ui->cp_testEmail->text()},
            {passField, pass.isEmpty() ? QByteArray() : RecordState::digest({pass})}};
}

QVariantMap SettingsPage::heldEmail() const
{
    return {{loginField, heldLogin}, {serverField, heldServer}, {testField, QString()}, {passField, QByteArray()}};
}

// A refill from heldEmail() clears a typed password, since its digest differs from the empty bytes
// there; a refill from a pending save keeps it while the field still holds the password that was
// sent.
void SettingsPage::fillEmail(const QVariantMap &values, bool withTest)
{
    ui->cp_loginEdit->setText(values.value(loginField).toString());
    ui->cp_serverEdit->setText(values.value(serverField).toString());
    // A password is kept only where it is the one of the values.
    if (values.value(passField) != emailValues().value(passField))
        ui->cp_passEdit->clear();
    if (withTest)
        ui->cp_testEmail->setText(values.value(testField).toString());
}

void SettingsPage::closeForLogin()
{
    fillEmail(heldEmail(), true);
    records.showing(emailKind, {}, emailValues());
}

void SettingsPage::showEmailTexts()
{
    if (emailConfig == EmailConfig::Valid)
        ui->cp_emailCfgLabel->setText(tr("Konfiguracja email (poprawna)"));
    else if (emailConfig == EmailConfig::Invalid)
        ui->cp_emailCfgLabel->setText(tr("Konfiguracja email (NIE poprawna)"));
    ui->cp_saveEmail->setText(records.waiting(emailKind, {}) ? tr("Sprawdzam...") : tr("Sprawdź i zapisz"));
}

void SettingsPage::retranslate()
{
    if (serviceConnKnown)
        showServiceTexts();
    showEmailTexts();
    const Singleton *s = Singleton::getInstance();
    for (int i = 0; i < ui->cp_autostartCombo->count(); ++i) {
        // Looked up by key each time: a record gone from destMap gives null and the row keeps its
        // old text. setItemText() leaves the current row and the item data alone.
        const DestinationDataStruct *dest = s->destMap.value(autostartKeyAt(i));
        if (dest)
            ui->cp_autostartCombo->setItemText(i, autostartText(*dest));
    }
}

void SettingsPage::saveEmailCfg()
{
    if (ui->cp_loginEdit->text().isEmpty() || ui->cp_passEdit->text().isEmpty()
        || ui->cp_serverEdit->text().isEmpty()) {
        Helper::showInfoPage(tr("Nie podałeś wszystkich wymaganych danych (serwer,login,hasło).<br>"
                                "\"Test email\" jest opcjonalny, jeśli nie                     "
                                "będzie podany serwer wyśle maila na konto \"login\""),
                             ui, 1);
        return;
    }
    Request request(serverModule, emailKind);
    request.setAttribute(loginField, ui->cp_loginEdit->text());
    request.setAttribute(passField, ui->cp_passEdit->text());
    request.setAttribute(serverField, ui->cp_serverEdit->text());
    request.setAttribute(testField, ui->cp_testEmail->text());
    // Registered before the emit, so a directly connected receiver that answers at once finds the
    // save waiting. The records get the digest from emailValues(); the typed password goes only
    // into the request.
    answerWait->sent(emailKind, {}, emailValues(), emailValues());
    emit sendToServer(request.document());
    showEmailTexts();
}

void SettingsPage::refreshEmailCfg()
{
    // The user waits no more for a save's answer: what comes next shows the
    // account as the controller holds it.
    records.ended(emailKind, {});
    // Goes to the records directly rather than through answerWait, unlike a save or a switch of
    // the service link.
    records.sent(refreshKind, {});
    emit sendToServer(Request(serverModule, refreshKind).document());
    showEmailTexts();
}

// With the link reported closed, the first tap sends 1; a second one before the answer sees it
// shown open and sends 0.
void SettingsPage::serviceButtonClicked()
{
    // A second tap while the first waits acts on what the button shows.
    const int open = serviceShownOpen() ? 0 : 1;
    Request request(serverModule, serviceKind);
    request.setAttribute(serviceKind, open);
    answerWait->sent(serviceKind, {}, {{openField, open}}, open);
    emit sendToServer(request.document());
    showServiceTexts();
}
