/*
 * Runs two separate updates from one settings page. The program's own starts in the constructor:
 * on a panel PC a manifest is fetched, its version compared with the running one, and a yes to the
 * question starts the maintenance tool and asks for the app to close. The controller's update is a
 * dialogue of XML commands sent through sendToServer and replies handed in by tag. There,
 * updateStarted decides whether the update button starts or stops, and whether progress and
 * questions are heeded. Both flows show their questions through the one question pointer, and
 * versions travel as whole tenths.
 */
#include "access/update-mgr.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"

#include <QDebug>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>

namespace {

// How long after the user's final yes the app asks to be closed (confirmServerUpdate).
constexpr int closeDelayMs = 3000;
// The manifest is a few lines; a larger body is not a manifest.
constexpr qint64 maxManifestBytes = 64 * 1024;
// A host that stops sending must not leave the check pending for the run.
constexpr int manifestTimeoutMs = 30000;

} // namespace

UpdateMgr::UpdateMgr(QObject *parent, Ui::MainWindow *form, StaleDevices staleDevices)
    : QObject(parent),
      form(form),
      staleDevices(std::move(staleDevices)),
      closeTimer(new QTimer(this)),
      networkManager(new QNetworkAccessManager(this)),
      manifestTimer(new QTimer(this))
{
    connect(form->cp_updateButton, &QPushButton::clicked, this, &UpdateMgr::updateButtonClicked);
    connect(form->cp_checkButton, &QPushButton::clicked, this, &UpdateMgr::checkButtonClicked);
    connect(form->cp_infoButton, &QPushButton::clicked, this, &UpdateMgr::infoButtonClicked);

    // The update button stays off until displayNewVersionInfo finds a version newer than the
    // controller's.
    form->cp_newVersion->clear();
    form->cp_logEdit->setReadOnly(true);
    form->cp_updateButton->setEnabled(false);
    updateStarted = false;

    closeTimer->setSingleShot(true);
    closeTimer->setInterval(closeDelayMs);
    connect(closeTimer, &QTimer::timeout, this, &UpdateMgr::closeTimeout);
    connect(networkManager, &QNetworkAccessManager::finished, this, &UpdateMgr::checkForAppUpdateFinished);
    manifestTimer->setSingleShot(true);
    manifestTimer->setInterval(manifestTimeoutMs);
    connect(manifestTimer, &QTimer::timeout, this, &UpdateMgr::manifestTimedOut);

    // Comes last, as the check relies on the finished connection and on the timer's interval and
    // single shot set above.
    checkForAppUpdate();
}

// Turns tenths into text with one decimal: 123 gives "12.3", 5 gives "0.5".
QString UpdateMgr::versionText(int version)
{
    return QStringLiteral("%1").arg(version / 10.0, 2, 'f', 1);
}

// Reads the attribute from the first child of the document's first node. Where either is absent,
// QDom returns null nodes and an empty attribute, so the result is 0 and no warning is logged.
int UpdateMgr::manifestVersion(const QDomDocument &manifest)
{
    return parseVersion(manifest.firstChild().firstChild().toElement().attribute(QStringLiteral("new_app_version")));
}

// Gives 0 for whatever is not one to four plain digits: "123" gives 123, "12.3" gives 0. An empty
// text is taken as a missing attribute and not logged; another bad one is logged, cut to 20
// characters. The digit limit also keeps toInt from overflowing.
int UpdateMgr::parseVersion(const QString &text)
{
    // Versions are tenths: at most 9999, which stands for 999.9.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    if (!digits.match(text).hasMatch()) {
        if (!text.isEmpty())
            qWarning() << "UpdateMgr::parseVersion not a version:" << text.left(20);
        return 0;
    }
    return text.toInt();
}

// Asks for the manifest and returns at once; the answer, an error and an abort all end in
// checkForAppUpdateFinished. Other device types than the panel PC make no request.
void UpdateMgr::checkForAppUpdate()
{
    const Singleton *s = Singleton::getInstance();
    if (s->cdType != Singleton::cdTypePanelPc)
        return;
    const QUrl url(s->updateManifestUrl, QUrl::StrictMode);
    qDebug() << "UpdateMgr::checkForAppUpdate url:" << url.toString();
    manifestBody.clear();
    QNetworkReply *reply = networkManager->get(QNetworkRequest(url));
    manifestReply = reply;
    // The body is taken out as it arrives and counted. Left in the reply, it
    // would fill the read buffer: a chunked body handed on in whole chunks
    // can stop just under the cap, and the transfer then neither goes on
    // nor ends.
    reply->setReadBufferSize(maxManifestBytes + 1);
    // A body of exactly 65536 bytes still passes, one byte more aborts. The abort emits finished,
    // so checkForAppUpdateFinished does the cleaning up and drops what was collected.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        manifestBody += reply->readAll();
        if (manifestBody.size() > maxManifestBytes) {
            qWarning() << "UpdateMgr::checkForAppUpdate manifest over" << maxManifestBytes << "bytes, aborted";
            reply->abort();
        }
    });
    manifestTimer->start();
}

// The constructor may already have started the check. QTimer restarts a running timer on a new
// interval, so the wait then begins again with ms.
void UpdateMgr::setManifestTimeout(int ms)
{
    manifestTimer->setInterval(ms);
}

// Aborts only a reply still under way; the abort leads to checkForAppUpdateFinished, which logs
// the error and releases the reply.
void UpdateMgr::manifestTimedOut()
{
    if (!manifestReply || manifestReply->isFinished())
        return;
    qWarning() << "UpdateMgr::checkForAppUpdate no manifest within" << manifestTimer->interval() / 1000.0
               << "s, aborted";
    manifestReply->abort();
}

// The one end of each manifest request, good or bad. The reply is released with deleteLater
// because this can run from inside its own abort, where deleting it directly would pull it from
// under the caller.
void UpdateMgr::checkForAppUpdateFinished(QNetworkReply *netReply)
{
    netReply->deleteLater();
    manifestTimer->stop();
    // Adds what readyRead has not taken out yet. The shared buffer is emptied before the error
    // check, so a failed check leaves nothing behind.
    QByteArray body = manifestBody + netReply->readAll();
    manifestBody.clear();
    if (netReply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "UpdateMgr::checkForAppUpdateFinished error:" << netReply->errorString()
                             << " url:" << netReply->url().toString();
        return;
    }
    manifest.clear();
    // Only the text before the first zero byte is parsed.
    const int zero = body.indexOf('\0');
    if (zero >= 0)
        body.truncate(zero);
    const QString text = QString::fromUtf8(body);
    // A document type is refused before parsing, so entities declared in one never reach the
    // parser.
    if (text.contains(QLatin1String("<!DOCTYPE")) || !manifest.setContent(text)) {
        qWarning().noquote() << "UpdateMgr::checkForAppUpdateFinished setContent xml failed response:"
                             << text.left(200);
        return;
    }
    // Only a strictly newer version is offered: running 41, a manifest with 42 asks and one with
    // 41 does not.
    const int newAppVersion = manifestVersion(manifest);
    if (Singleton::getInstance()->cdVersion < newAppVersion)
        askAboutAppUpdate(newAppVersion);
}

// Centres the current question on the main window's central widget: 300 wide on 800 gives x = 400
// - 150 = 250. The question must be created and filled before the call.
void UpdateMgr::placeQuestion()
{
    const QWidget *central = form->centralWidget;
    question->move(central->width() / 2 - question->width() / 2, central->height() / 2 - question->height() / 2);
    question->show();
}

// The signal goes out after the question is shown, so its receivers find it in place.
void UpdateMgr::askAboutAppUpdate(int new_app_version)
{
    question = new AskPage1();
    question->setTitle(tr("Aktualizacja dostępna"), tr("Aktualizacja aplikacji jest dostępna"));
    question->setContent(
        tr("Nowa wersja aplikacji (%1) jest dostępna, zalecana jest aktualizacja").arg(versionText(new_app_version)),
        tr("Aplikacja zostanie zamknięta i uruchomi się moduł aktualizacji, czy chcesz kontynuować?"));
    connect(question, QOverload<>::of(&AskPage1::okClicked), this, &UpdateMgr::continueAppUpdate);
    placeQuestion();
    emit appUpdateOffered(new_app_version);
}

// The tool lies next to the program; it is started directly, never through
// a shell, and only when it is there.
void UpdateMgr::continueAppUpdate()
{
    const Singleton *s = Singleton::getInstance();
    const QFileInfo tool(s->maintenanceToolPath);
    // A relative path is refused, as it would depend on the current directory. The tool is started
    // detached so that it outlives this program, and the app is asked to close only once the start
    // succeeded; otherwise the user is told to start it by hand.
    if (tool.isAbsolute() && tool.isFile()
        && QProcess::startDetached(tool.absoluteFilePath(), QStringList(), s->currentPath)) {
        emit closeAppClicked();
        return;
    }
    qWarning() << "UpdateMgr::continueAppUpdate cannot start:" << s->maintenanceToolPath;
    Helper::showInfoPage(tr("Problem z uruchomieniem modułu aktualizacji, możesz go uruchomić ręcznie z katalogtu "
                            "aplikacji, lub menu start"),
                         form, 1);
}

// Keeps the version and its text even when this program cannot work with that version, since the
// settings page and the update button's state read them later. The advice differs by device: a
// panel PC has the update tool, the others are sent to the store.
void UpdateMgr::serverVersion(int server_version)
{
    Singleton *s = Singleton::getInstance();
    s->serverVersion = server_version;
    s->serverVersionText = versionText(server_version);
    if (s->isServerVersionAccepted(server_version))
        return;
    const QString text = s->cdType == Singleton::cdTypePanelPc
        ? tr("Ta wersja programu nie potrafi obsłużyć wersji serwera %1, proszę uruchomić narzędzie aktualizacji i "
             "ściągnąć nową wersję")
        : tr("Ta wersja programu nie potrafi obsłużyć wersji serwera %1, proszę ściągnąć aktualizację ze sklepu");
    Helper::showInfoPage(text.arg(s->serverVersionText), form, 1);
}

// Puts the page back to its idle state on this side only: no stop is sent to the controller. The
// report box is ticked anew, whatever the user chose before.
void UpdateMgr::settingsUpdateReady()
{
    form->cp_serverVersion->setText(Singleton::getInstance()->serverVersionText);
    setUpdateStarted(false);
    form->cp_sendReport->setChecked(true);
}

void UpdateMgr::settingsUpdateConfig(QDomNode)
{
}

// Handles only the first child element of node. A node without one has an empty tag and ends in
// the warning.
void UpdateMgr::updateUpdateServerInfo(QDomNode node)
{
    const QDomElement e = node.firstChildElement();
    const QString tag = e.tagName();
    if (tag == QLatin1String("updateInfo"))
        setUpdateInfo(e);
    else if (tag == QLatin1String("serverInfo"))
        setServerInfo(e);
    else if (tag == QLatin1String("updateResponse"))
        updateResponse(e);
    else if (tag == QLatin1String("updateQuestion"))
        updateQuestion(e);
    else if (tag == QLatin1String("updateStopped"))
        updateStopped();
    else
        qWarning() << "UpdateMgr::updateUpdateServerInfo unknown node tag:" << tag;
}

// The text lies two levels down: the first child of e's first child, as in a CDATA section inside
// a wrapping element. A missing level gives an empty string.
QString UpdateMgr::cdataHtml(const QDomElement &e)
{
    return e.firstChild().firstChild().nodeValue();
}

// Keeps both versions for a later press of the update button; a missing one counts as 0, which
// means no new version, or no minimum for the app. On an error the log stays empty, but the
// version line is still refreshed.
void UpdateMgr::setUpdateInfo(QDomElement e)
{
    qDebug() << "UpdateMgr::setUpdateInfo";
    form->cp_logEdit->clear();
    newVersion = parseVersion(e.attribute(QStringLiteral("new_version")));
    minClient = parseVersion(e.attribute(QStringLiteral("min_client")));
    if (e.attribute(QStringLiteral("error")).toInt() != 0)
        Helper::showInfoPage(tr("Błąd sprawdzania dostępnej aktualizacji, proszę spróbować później"), form, 1);
    else
        form->cp_logEdit->insertHtml(cdataHtml(e));
    displayNewVersionInfo();
}

// Also called by retranslate, so it works only from stored values. With the controller at 41, a
// new version of 42 lights the button; 41 or 0 leaves it off.
void UpdateMgr::displayNewVersionInfo()
{
    versionInfoShown = true;
    if (newVersion != 0) {
        form->cp_newVersionLabel->setText(tr("Dostępna nowa wersja:"));
        form->cp_newVersion->setText(versionText(newVersion));
    } else {
        form->cp_newVersionLabel->setText(tr("Brak nowych wersji"));
        form->cp_newVersion->clear();
    }
    form->cp_updateButton->setEnabled(Singleton::getInstance()->serverVersion < newVersion);
}

// Before the first answer there is no version line to translate, and writing one would claim that
// no new version exists.
void UpdateMgr::retranslate()
{
    if (versionInfoShown)
        displayNewVersionInfo();
}

void UpdateMgr::setServerInfo(QDomElement e)
{
    qDebug() << "UpdateMgr::setServerInfo";
    form->cp_logEdit->clear();
    form->cp_logEdit->insertHtml(cdataHtml(e));
}

// Without an attribute name the value is ignored and the bare command element is sent.
void UpdateMgr::sendCommand(const QString &command, const QString &attribute, int value)
{
    QDomDocument doc = Helper::createModuleDoc(QStringLiteral("request"), QStringLiteral("updateServer"));
    QDomElement element = doc.createElement(command);
    if (!attribute.isEmpty())
        element.setAttribute(attribute, value);
    doc.documentElement().firstChildElement(QStringLiteral("module")).appendChild(element);
    emit sendToServer(doc);
}

void UpdateMgr::infoButtonClicked()
{
    sendCommand(QStringLiteral("getServerInfo"));
}

void UpdateMgr::checkButtonClicked()
{
    sendCommand(QStringLiteral("checkServerUpdate"));
}

// Only asks for the stop: the page stays in its started state until the controller answers with
// updateStopped.
void UpdateMgr::stopUpdate()
{
    sendCommand(QStringLiteral("stopUpdate"));
}

// One button both starts and stops. A start passes the app's minimum version, then the list of
// devices too old for the new version; nothing is sent to the controller until
// continueServerUpdate.
void UpdateMgr::updateButtonClicked()
{
    if (updateStarted) {
        stopUpdate();
        return;
    }
    if (Singleton::getInstance()->cdVersion < minClient) {
        Helper::showInfoPage(tr("Obecna wersja aplikacji nie potrafi obsłużyć serwera w wersji %1, proszę najpierw "
                                "zainstalować aktualizacje aplikacji")
                                 .arg(versionText(newVersion)),
                             form, 1);
        return;
    }
    // A false from staleDevices ends the attempt without a word here. Without such a function the
    // list stays empty and the update starts unasked.
    QList<StaleDevice> devices;
    if (staleDevices && !staleDevices(newVersion, &devices))
        return;
    if (devices.isEmpty()) {
        continueServerUpdate();
        return;
    }
    QString text = tr("Poniższa lista aplikacji nie wspiera nowej wersji serwera.<br>Konieczna będzie aktualizacja "
                      "tych aplikacji po aktualizacji serwera:<br>Jest wskazane aby poczekać z aktualizacją aż "
                      "dostępne będą nowe wersje wszystkich aplikacji<br>");
    // Names and dates are escaped because the text is HTML. The three values go into one arg call,
    // so a "%2" inside a device name is not taken for a place to fill.
    for (const StaleDevice &device : qAsConst(devices))
        text += tr("%1 ostatnie logowanie:%2 wersja aplikacji:%3<br>")
                    .arg(device.name.toHtmlEscaped(), device.lastLogin.toHtmlEscaped(), versionText(device.version));
    showQuestion(tr("Aktualizacja serwera"), text, tr("Czy chcesz kontynuować?"), 1);
}

// The type picks what OK does: 1 starts the controller's update, 2 confirms its restart. With
// another number OK is connected to nothing here.
void UpdateMgr::showQuestion(QString title, QString msg1, QString msg2, int type)
{
    question = new AskPage1();
    question->setTitle(title, title);
    question->setContent(msg1, msg2);
    if (type == 1)
        connect(question, QOverload<>::of(&AskPage1::okClicked), this, &UpdateMgr::continueServerUpdate);
    else if (type == 2)
        connect(question, QOverload<>::of(&AskPage1::okClicked), this, &UpdateMgr::confirmServerUpdate);
    placeQuestion();
}

// Reached from the question's OK, or directly when no device is too old. Setting the started state
// is what lets the following progress lines and the restart question through.
void UpdateMgr::continueServerUpdate()
{
    form->cp_logEdit->clear();
    form->cp_logEdit->append(tr("Aktualizacja uruchomiona"));
    sendCommand(QStringLiteral("updateServer"), QStringLiteral("report"), form->cp_sendReport->isChecked() ? 1 : 0);
    setUpdateStarted(true);
}

// Progress that arrives while no update runs is dropped, so it cannot mix with other text in the
// log.
void UpdateMgr::updateResponse(QDomElement e)
{
    if (!updateStarted)
        return;
    QTextEdit *log = form->cp_logEdit;
    if (e.attribute(QStringLiteral("rewrite")).toInt() != 0) {
        // The controller rewrites its last progress line (a percentage).
        QTextCursor cursor(log->document()->lastBlock());
        // Selects and removes the last line, then the break before it, since append opens a new
        // paragraph and would otherwise leave an empty one. After "10%", a rewrite with "20%"
        // leaves only "20%" in its place.
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.deletePreviousChar();
    }
    QString line = e.attribute(QStringLiteral("msg"));
    if (e.attribute(QStringLiteral("error")).toInt() != 0)
        line += tr(" - Operacja zakończona błedem");
    // Escaped so that tags in a message do not act as formatting.
    log->append(line.toHtmlEscaped());
}

void UpdateMgr::updateQuestion(QDomElement)
{
    if (!updateStarted)
        return;
    showQuestion(tr("Aktualizacja wymaga zamknięcia serwera"),
                 tr("Serwer oraz aplikacja zostaną zamknięte,<br>Po ukończeniu aktualizacji, serwer zrestartuje sie "
                    "automatycznie, a aplikacje należy uruchomić ponownie.<br>Proszę nie przerywać tego procesu, "
                    "aktualizacja potrwa maksymalnie 5 minut"),
                 tr("Czy kontynuować?"), 2);
}

// Sends the confirmation first and asks for the app to close only when closeTimer runs out, 3
// seconds later.
void UpdateMgr::confirmServerUpdate()
{
    sendCommand(QStringLiteral("confirmUpdate"));
    closeTimer->start();
}

// Taken whether or not an update is marked as started, so the page returns to idle in either case.
void UpdateMgr::updateStopped()
{
    form->cp_logEdit->append(tr("Aktualizacja zatrzymana"));
    setUpdateStarted(false);
}

// Check and info are locked during an update because their answers clear the log that shows its
// progress. The update button's enabled state is left alone; only its text and meaning change.
void UpdateMgr::setUpdateStarted(bool started)
{
    form->cp_updateButton->setText(started ? tr("Przerwij") : tr("Aktualizuj"));
    form->cp_checkButton->setEnabled(!started);
    form->cp_infoButton->setEnabled(!started);
    updateStarted = started;
}

void UpdateMgr::closeTimeout()
{
    emit closeAppClicked();
}
