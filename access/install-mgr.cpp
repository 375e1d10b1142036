/*
 * Pairs this client with a controller over a plain TCP socket and records the result as a new
 * numbered destination. beginInstall() picks the number and connects; once connected,
 * startInitSession() sends the request and the rest is driven by the replies. readData() cuts the
 * stream into documents and parseData() passes each one on by module name and command.
 * Certificates wait in certFiles until clientAddComplete arrives, when completeInstall() checks
 * them, writes them and stores the settings. The flags installFailed and installCompleted keep
 * later socket events from replacing the final message on the page.
 */
#include "access/install-mgr.h"

#include "access/file-mgr.h"
#include "core/helper.h"
#include "core/input-bounds.h"
#include "core/secret-mask.h"
#include "core/singleton.h"
#include "core/tls-file.h"
#include "ui_main-window.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QHostAddress>
#include <QSettings>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpSocket>

namespace {

// These element names tell what a received file is. They choose the check in certificatesLoad(),
// the file permissions, and the settings key that stores the file's name.
const QString keyTag = QStringLiteral("key");
const QString certTag = QStringLiteral("cert");
const QString caTag = QStringLiteral("ca");
// A PEM key or certificate chain takes a few KiB; base64 text over the bound
// the link reads such a file with is no certificate file.
constexpr int maxCertText = int(TlsFile::maxBytes);
// What the pairing's reply stores in the settings file.
const char *const destinationAttributes[] = {"destinationName", "destinationInt", "destinationExt",
                                             "destinationPort"};

} // namespace

InstallMgr::InstallMgr(QObject *parent, Ui::MainWindow *form, FileMgr *fileMgr, QSettings *settings)
    : QObject(parent), form(form), fileMgr(fileMgr), settings(settings), socket(new QTcpSocket(this))
{
    // Connected once here, for the one socket that every attempt reuses. Connecting in
    // beginInstall() would run each slot twice after a second try.
    connect(socket, &QTcpSocket::stateChanged, this, &InstallMgr::socketStateChanged);
    connect(socket, &QTcpSocket::errorOccurred, this, &InstallMgr::socketError);
    connect(socket, &QTcpSocket::readyRead, this, &InstallMgr::readData);
}

// One above the highest destination the settings know: a destinationNum left
// behind by an older file never makes a pairing overwrite a working one.
int InstallMgr::nextDestinationNumber() const
{
    // With destinationNum 1 and names stored for destinations 2 and 3, the loop climbs to 3 and
    // the result is 4. Empty settings give 0 here and 1 as the result. The search stops at the
    // first number without a name.
    int highest = settings->value(QStringLiteral("destinationNum")).toInt();
    while (settings->contains(QStringLiteral("destination%1name").arg(highest + 1)))
        ++highest;
    return highest + 1;
}

void InstallMgr::beginInstall()
{
    Singleton *s = Singleton::getInstance();
    serverIp = form->ip_ipEdit->text();
    const quint16 port = quint16(settings->value(QStringLiteral("unsecurePort")).toInt());
    qDebug() << "InstallMgr::beginInstall serverIp:" << serverIp << " port:" << port;
    // Set before connecting, because FileMgr::saveFile() uses destNo for the folder of generated
    // files and completeInstall() uses it for the settings keys.
    s->destNo = nextDestinationNumber();
    // Made now because mkdir() creates a single level and writeCertFiles() later makes the
    // numbered folder inside it.
    QDir sslDir(s->sslDir);
    if (!sslDir.exists() && !sslDir.mkdir(sslDir.absolutePath()))
        qDebug() << "InstallMgr::beginInstall error creating directory:" << s->sslDir;
    // The closing slash is needed: FileMgr::writeFile() joins folder and name without adding a
    // separator.
    s->destSslDir = QStringLiteral("%1/%2/").arg(s->sslDir).arg(s->destNo);
    // A new attempt starts from nothing: no frame half read, no files held.
    reader.reset();
    certFiles.clear();
    installFailed = false;
    // connectToHost() needs an unconnected socket. abort() drops a connection left from an earlier
    // attempt at once, without waiting for unsent data.
    socket->abort();
    socket->connectToHost(serverIp, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void InstallMgr::socketStateChanged(QAbstractSocket::SocketState state)
{
    // After a completed pairing the socket still closes, and the text asking for a restart must
    // stay on the page.
    if (installCompleted)
        return;
    switch (state) {
    case QAbstractSocket::UnconnectedState:
        qDebug() << "InstallMgr::socketStateChanged state=unconnected";
        // fail() has already put its own message on the page, and the disconnect that follows it
        // must not hide that.
        if (!installFailed)
            setMsg(tr("Serwer zakończył połączenie"));
        break;
    case QAbstractSocket::HostLookupState:
        qDebug() << "InstallMgr::socketStateChanged state=host lookup";
        setMsg(tr("Szukam serwera"));
        break;
    case QAbstractSocket::ConnectingState:
        qDebug() << "InstallMgr::socketStateChanged state=connecting";
        setMsg(tr("Łącze..."));
        break;
    case QAbstractSocket::ConnectedState:
        qDebug() << "InstallMgr::socketStateChanged state=connected";
        setMsg(tr("Trwa instalacja, generuję pliki, proszę czekać..."));
        startInitSession();
        break;
    case QAbstractSocket::ClosingState:
        qDebug() << "InstallMgr::socketStateChanged state=closing connection";
        break;
    default:
        break;
    }
}

void InstallMgr::socketError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        qDebug() << "InstallMgr::socketError error=connection refused";
        setMsg(tr("Połączenie odrzucone"));
        break;
    case QAbstractSocket::RemoteHostClosedError:
        qDebug() << "InstallMgr::socketError error=remote host closed connection";
        // The server closing the link after an end that was already reported is no news, so the
        // earlier result stays visible.
        if (!installFailed && !installCompleted)
            setMsg(tr("Serwer zamknął połączenie"));
        break;
    case QAbstractSocket::HostNotFoundError:
        qDebug() << "InstallMgr::socketError error=host not found";
        setMsg(tr("Podany adres nie został znaleziony"));
        break;
    case QAbstractSocket::NetworkError:
        qDebug() << "InstallMgr::socketError network unreachable";
        setMsg(tr("Sieć domowa jest niedostępna"));
        break;
    default:
        // Other errors, such as a timeout, go to the log with Qt's own text and set no message
        // here.
        qDebug().noquote() << "InstallMgr::socketError error=" + socket->errorString();
        break;
    }
}

void InstallMgr::startInitSession()
{
    const Singleton *s = Singleton::getInstance();
    // Both buttons are off while the pairing runs, so the user can neither start a second attempt
    // over this one nor leave the page.
    form->ip_connect->setEnabled(false);
    form->ip_back->setEnabled(false);

    QDomDocument doc = Helper::createModuleDoc(QStringLiteral("install"), QStringLiteral("install"));
    QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
    QDomElement begin = doc.createElement(QStringLiteral("beginInstall"));
    module.appendChild(begin);
    QDomElement client = doc.createElement(QStringLiteral("client"));
    client.setAttribute(QStringLiteral("desc"), form->ip_descEdit->text());
    client.setAttribute(QStringLiteral("cd_type"), s->cdType);
    client.setAttribute(QStringLiteral("cd_version"), s->cdVersion);
    // The size reported is the page's less 2 pixels each way: a page of 800 by 480 is sent as 798
    // by 478.
    client.setAttribute(QStringLiteral("res_x"), form->installPage->width() - 2);
    client.setAttribute(QStringLiteral("res_y"), form->installPage->height() - 2);
    // certificatesLoad() opens the received key with this same Helper::getP() value. If the two
    // calls came to differ, a key encrypted with the phrase sent here would no longer open.
    client.setAttribute(QStringLiteral("passphrase"), Helper::getP());
    client.setAttribute(QStringLiteral("pixelRatio"), s->pixelRatio);
    begin.appendChild(client);
    sendData(doc);
}

void InstallMgr::sendData(QDomDocument xmlReq)
{
    const QString text = xmlReq.toString(1);
    // The request carries the pass phrase, so the log gets the text from SecretMask::apply() while
    // the socket gets the full text.
    qDebug().noquote() << "InstallMgr::sendData xmlReq:" << SecretMask::apply(text);
    if (socket->write(FrameCodec::encode(text)) <= 0)
        qDebug() << "InstallMgr::sendData socket write failed";
    qDebug() << "InstallMgr::sendData address:" << socket->peerAddress().toString();
}

void InstallMgr::readData()
{
    // The running reader picks up what arrives while a document is handled.
    if (reading)
        return;
    // setMsg() runs the event loop, so readyRead can arrive while parseData() is still at work.
    // Without this flag a nested call could handle clientAddComplete before saveCertFiles() had
    // stored its files.
    reading = true;
    // One readyRead can cover several documents, and those already buffered bring no further
    // signal, so reading goes on until the reader needs more bytes.
    for (;;) {
        QString text;
        const FrameCodec::Result result = reader.read(socket, &text);
        if (result == FrameCodec::NeedMore)
            break;
        if (result == FrameCodec::Error) {
            qWarning().noquote() << "InstallMgr::readData bad frame, connection closed:" << reader.errorString();
            reader.reset();
            // fail() comes before abort(): the abort changes the socket state, and
            // socketStateChanged() must already find installFailed set.
            fail(QStringLiteral("bad frame"));
            socket->abort();
            break;
        }
        parseData(text);
        // A handler may have ended the connection, after a failure or on completion. Frames still
        // buffered behind that document are then not parsed by this loop.
        if (socket->state() != QAbstractSocket::ConnectedState)
            break;
    }
    reading = false;
}

void InstallMgr::parseData(QString text)
{
    QDomDocument doc;
    // A DTD could declare entities that expand without bound.
    if (text.contains(QLatin1String("<!DOCTYPE")) || !doc.setContent(text)) {
        // The text may hold a private key: only its length reaches the log.
        qDebug() << "InstallMgr::parseData parse error, document dropped, length:" << text.size();
        return;
    }
    // One command is taken per document: the first child of the root's first child. A module named
    // "certs" holding saveCertFiles, for example, leads to saveCertFiles().
    const QDomElement module = doc.documentElement().firstChildElement();
    const QString name = module.attribute(QStringLiteral("name"));
    const QDomElement command = module.firstChildElement();
    const QString tag = command.tagName();
    if (name == QLatin1String("certs")) {
        if (tag == QLatin1String("saveCertFiles"))
            saveCertFiles(command);
        else
            qWarning() << "InstallMgr::parseData cert mode, unknown tagName:" << tag;
    } else if (name == QLatin1String("file")) {
        if (tag == QLatin1String("generatedFiles")) {
            setMsg(tr("Zapisuję plik: %1").arg(command.firstChildElement().attribute(QStringLiteral("name"))));
            fileMgr->saveFile(command);
        } else if (tag == QLatin1String("demoFiles")) {
            fileMgr->saveFile(command);
        } else {
            qWarning() << "InstallMgr::parseData file mode, unknown tagName:" << tag;
        }
    } else if (name == QLatin1String("install")) {
        if (tag == QLatin1String("clientAddComplete"))
            completeInstall(command);
        else if (tag == QLatin1String("error"))
            installError(command);
        else
            qWarning() << "InstallMgr::parseData unknown tagName:" << tag;
    } else {
        qWarning().noquote() << "InstallMgr::parseData unknown module tagName:" << module.tagName()
                             << " module:" << name;
    }
}

// The files are held until the pairing completes: a pairing that fails
// half-way leaves nothing on disk and no setting changed.
void InstallMgr::saveCertFiles(QDomElement e)
{
    setMsg(tr("Zapisuję certyfikaty"));
    for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.attribute(QStringLiteral("name"));
        // Checked before the file is held, since writeFile() would refuse the name later and make
        // the whole pairing fail. A skipped file fails the pairing only if certificatesLoad() then
        // lacks a key, certificate or CA.
        if (!FileMgr::isBareName(name)) {
            qWarning() << "InstallMgr::saveCertFiles refused file name:" << name;
            continue;
        }
        // The bound applies to the base64 text, before decoding. Four characters carry three
        // bytes, so 4000 characters give at most 3000 bytes.
        if (!InputBounds::fits(child.text(), maxCertText, "InstallMgr::saveCertFiles file")) {
            qWarning() << "InstallMgr::saveCertFiles refused file:" << name;
            continue;
        }
        // An unknown tag is logged but the file is still held and written with the others.
        // certificatesLoad() does not look at it and no settings key will name it.
        if (child.tagName() != keyTag && child.tagName() != certTag && child.tagName() != caTag)
            qWarning() << "InstallMgr::saveCertFiles unknown node:" << child.tagName();
        certFiles.append({child.tagName(), name, QByteArray::fromBase64(child.text().toUtf8())});
    }
}

// The key must open with this client's pass phrase, the certificate and the
// CA must read: a destination that cannot connect is no destination.
bool InstallMgr::certificatesLoad() const
{
    // All three start false, so a file that was not sent fails the pairing just as an unreadable
    // one does.
    bool key = false;
    bool cert = false;
    bool ca = false;
    for (const CertFile &file : certFiles) {
        // The key has to be an RSA private key in PEM form; anything else gives a null key. If a
        // tag occurs twice the last file decides, which matches writeCertFiles(), where the last
        // name stored wins.
        if (file.tag == keyTag)
            key = !QSslKey(file.contents, QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey, Helper::getP().toUtf8()).isNull();
        else if (file.tag == certTag)
            cert = !QSslCertificate::fromData(file.contents, QSsl::Pem).isEmpty();
        else if (file.tag == caTag)
            ca = !QSslCertificate::fromData(file.contents, QSsl::Pem).isEmpty();
    }
    if (!key || !cert || !ca)
        qWarning() << "InstallMgr::completeInstall certificates missing or unreadable, key:" << key
                   << "cert:" << cert << "ca:" << ca;
    return key && cert && ca;
}

bool InstallMgr::writeCertFiles()
{
    const QString dir = Singleton::getInstance()->destSslDir;
    QDir destDir(dir);
    // A failure is just logged, because the first writeFile() into the absent folder fails and
    // ends the pairing.
    if (!destDir.exists() && !destDir.mkdir(destDir.absolutePath()))
        qDebug() << "InstallMgr::saveCertFiles error creating directory:" << dir;
    // All files are written before any setting changes, so a failed write returns with the
    // previous sslKey, sslCert and sslCACert still in place. Empty permissions make writeFile()
    // take its ordinary truncating path.
    for (const CertFile &file : qAsConst(certFiles)) {
        // The private key is for this user's eyes only.
        const QFileDevice::Permissions mode = file.tag == keyTag
            ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
            : QFileDevice::Permissions();
        if (!FileMgr::writeFile(dir, file.name, file.contents, mode))
            return false;
    }
    // Bare names are stored, without the numbered folder they were written to.
    for (const CertFile &file : qAsConst(certFiles)) {
        if (file.tag == keyTag)
            settings->setValue(QStringLiteral("sslKey"), file.name);
        else if (file.tag == certTag)
            settings->setValue(QStringLiteral("sslCert"), file.name);
        else if (file.tag == caTag)
            settings->setValue(QStringLiteral("sslCACert"), file.name);
    }
    return true;
}

void InstallMgr::completeInstall(QDomElement e)
{
    qDebug() << "InstallMgr::completeInstall";
    // Every start reads these back: an oversized text is refused, not stored.
    for (const char *name : destinationAttributes) {
        // Runs before anything is written, so a refused reply leaves the certificates off the disk
        // and the settings as they were.
        if (!InputBounds::fits(e.attribute(QLatin1String(name)), InputBounds::maxNameLength,
                               "InstallMgr::completeInstall")) {
            fail(QStringLiteral("%1 refused").arg(QLatin1String(name)));
            socket->disconnectFromHost();
            return;
        }
    }
    // The order matters: writeCertFiles() runs only if the certificates load, so an unreadable set
    // is not written.
    if (!certificatesLoad() || !writeCertFiles()) {
        installError(e);
        return;
    }
    Singleton *s = Singleton::getInstance();
    const int n = s->destNo;
    // toInt() stores 0 when cd_id is absent or not a number. For destination 2 the keys read
    // destination2cd_id, destination2Int and so on.
    settings->setValue(QStringLiteral("destination%1cd_id").arg(n), e.attribute(QStringLiteral("cd_id")).toInt());
    settings->setValue(QStringLiteral("destination%1Int").arg(n), e.attribute(QStringLiteral("destinationInt")));
    settings->setValue(QStringLiteral("destination%1Ext").arg(n), e.attribute(QStringLiteral("destinationExt")));
    // nextDestinationNumber() looks for exactly this key to see whether a number is taken.
    // Spelling it differently here would let a later pairing reuse the number when destinationNum
    // is out of date.
    settings->setValue(QStringLiteral("destination%1name").arg(n), e.attribute(QStringLiteral("destinationName")));
    settings->setValue(QStringLiteral("destination%1port").arg(n), e.attribute(QStringLiteral("destinationPort")));
    settings->setValue(QStringLiteral("viewportX"), s->viewWidth);
    settings->setValue(QStringLiteral("viewportY"), s->viewHeight);
    settings->setValue(QStringLiteral("initialized"), 1);
    settings->setValue(QStringLiteral("language"), s->language);
    settings->setValue(QStringLiteral("mainWinMode"), s->mainWinMode);
    settings->setValue(QStringLiteral("demoMode"), 0);
    settings->setValue(QStringLiteral("destinationNum"), n);
    // The settings are flushed before the server gets its confirmation and before the user is
    // asked to restart.
    settings->sync();

    setMsg(tr("Instalacja zakończona, zamknij aplikację i uruchom ponownie"));
    // Set before the disconnect below, so that socketStateChanged() ignores the closing of the
    // socket.
    installCompleted = true;
    sendCompleteConfirm();
    // Unlike abort(), this lets the confirmation just queued go out before the socket closes.
    socket->disconnectFromHost();
    s->initialized = true;
    s->restartRequired = 1;
    // The back button becomes the close button. Connecting stays disabled, as this run has its
    // destination and beginInstall() does not clear installCompleted.
    form->ip_back->setText(tr("Zamknij"));
    form->ip_connect->setEnabled(false);
    form->ip_back->setEnabled(true);
}

void InstallMgr::installError(QDomElement)
{
    // Serves both the server's error reply and a failed certificate step in completeInstall(). The
    // element is not used. fail() comes first so that the disconnect finds installFailed set.
    fail(QStringLiteral("error reply"));
    socket->disconnectFromHost();
}

// Ends the attempt but leaves the socket open; each caller closes it afterwards. The reason goes
// to the log, while the user sees one general message.
void InstallMgr::fail(const QString &why)
{
    qWarning().noquote() << "InstallMgr: pairing failed:" << why;
    certFiles.clear();
    setMsg(tr("Instalacja zakończona błędem"));
    installFailed = true;
}

void InstallMgr::sendCompleteConfirm()
{
    QDomDocument doc = Helper::createModuleDoc(QStringLiteral("install"), QStringLiteral("install"));
    doc.documentElement().firstChildElement(QStringLiteral("module")).appendChild(
        doc.createElement(QStringLiteral("completeConfirm")));
    sendData(doc);
}

// Running the event loop here also delivers socket signals and user input, so other slots may run
// before this returns. Callers must have their state in order first; readData() relies on its
// reading flag for this.
void InstallMgr::setMsg(QString msg)
{
    form->ip_feedback->setText(msg);
    // Painted before the file writes that follow.
    QCoreApplication::processEvents();
}
