/*
 * Drives the first page, the demo page and the install page: language choice, the demo server's
 * project list and the start of a chosen project. The server's XML enters through
 * settingsDemoConfig(), which fills langMap or moves the demo on, while requests and page changes
 * leave as signals. The current language, kept in the Singleton, selects the entry of langMap that
 * the project combo, project() and connectClicked() work with. The description state records what
 * the demo page is telling the user, so that its text can be produced again after a language
 * change or a link change. init() has to run before the language combo has entries and the first
 * page loads its picture on show.
 */
#include "access/demo-mgr.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "core/translation.h"
#include "ui_main-window.h"
#include "widgets/picture-label.h"
#include "widgets/row-height-delegate.h"

#include <QApplication>
#include <QColor>
#include <QDebug>
#include <QEvent>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

namespace {

constexpr int langWarningMs = 15000;

// The form shows the same address.
const char *const projectAddress = "www.velmora.example";

// A project id names a folder of pictures: digits only.
bool isProjectId(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch();
}

} // namespace

// Connects the pages' widgets and puts the demo page into its waiting state: project choice and
// connecting stay disabled until demoXmlConfig() has read a project list.
DemoMgr::DemoMgr(QObject *parent, Ui::MainWindow *form, QSettings *settings)
    : QObject(parent), form(form), settings(settings), langWarningTimer(new QTimer(this))
{
    connect(form->dp1_projectCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DemoMgr::currProjectChanged);
    connect(form->dp1_back, &QPushButton::clicked, this, &DemoMgr::showFirstPage);
    connect(form->dp1_connect, &QPushButton::clicked, this, &DemoMgr::connectClicked);
    connect(form->fp_languageCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DemoMgr::currLanguageChanged);

    connect(form->fp_exit, &QPushButton::clicked, this, &DemoMgr::closeAppClicked);
    connect(form->fp_demoServer, &QPushButton::clicked, this, [this] {
        // A new attempt starts: what the last one ended with is history.
        if (description == Description::Unreachable || description == Description::Lost)
            showDescription(langMap.isEmpty() ? Description::Waiting : Description::Project);
        emit showDemoPage();
    });
    connect(form->fp_myHome, &QPushButton::clicked, this, &DemoMgr::showInstallPage);
    connect(form->ip_connect, &QPushButton::clicked, this, &DemoMgr::beginInstall);

    connect(form->ip_back, &QPushButton::clicked, this, &DemoMgr::showFirstPage);

    // Warnings, descriptions and pairing messages wrap on a narrow screen.
    for (QLabel *label : {form->fp_label, form->dp1_description, form->ip_feedback})
        label->setWordWrap(true);

    showDescription(Description::Waiting);
    form->dp1_projectCombo->setEnabled(false);
    // The combo is first shown empty: it follows the projects' names.
    form->dp1_projectCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    form->dp1_connect->setEnabled(false);

    langWarningTimer->setInterval(langWarningMs);
    langWarningTimer->setSingleShot(true);
    connect(langWarningTimer, &QTimer::timeout, this, &DemoMgr::langWarningTimeout);

    // The modes are added before the signal is connected: the first item moves the combo from
    // index -1 to 0, which would otherwise emit mainWinModeSig during construction. Each item
    // carries its mode as data, which retranslate() and winModeChanged() read back.
    for (int mode = 0; mode < windowModeCount; ++mode)
        form->ip_winModeCombo->addItem(windowModeName(mode), mode);
    form->ip_winModeCombo->setItemDelegate(new RowHeightDelegate(form->ip_winModeCombo));
    connect(form->ip_winModeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DemoMgr::winModeChanged);
}

// Gives the name in the language installed at the time of the call: QT_TR_NOOP only marks the
// literals for translation, and tr() looks them up here. A mode outside 0 to windowModeCount - 1
// gives an empty string.
QString DemoMgr::windowModeName(int mode)
{
    const char *const names[windowModeCount] = {QT_TR_NOOP("Normalne okno"), QT_TR_NOOP("Okno bez ramek"),
                                                QT_TR_NOOP("Pełny ekran")};
    return mode >= 0 && mode < windowModeCount ? tr(names[mode]) : QString();
}

QString DemoMgr::projectText()
{
    return tr("Więcej o projekcie Velmora: ") + QLatin1String(projectAddress);
}

void DemoMgr::init()
{
    loadLanguages();
    // The picture is large and the first page is seldom shown: it is read
    // when the page comes up.
    form->firstPage->installEventFilter(this);
    // A page that is already visible sends no further Show event for the filter to catch, so its
    // picture is read here.
    if (form->firstPage->isVisible())
        showFirstPagePicture();
}

bool DemoMgr::eventFilter(QObject *watched, QEvent *event)
{
    // A null pixmap means that the current language's picture has still to be read.
    // currLanguageChanged() resets it for that reason, and later shows reuse the loaded one.
    if (watched == form->firstPage && event->type() == QEvent::Show && firstPagePixmap.isNull())
        showFirstPagePicture();
    return QObject::eventFilter(watched, event);
}

void DemoMgr::showFirstPagePicture()
{
    // The language code is part of the resource name: "pl" reads fp_image_pl.jpg.
    firstPagePixmap = QPixmap(QStringLiteral(":/images/fp_image_%1.jpg").arg(Singleton::getInstance()->language));
    form->fp_imageLabel->setPixmap(firstPagePixmap);
    // The label's area around the scaled picture takes the picture's corner colour.
    const QImage image = firstPagePixmap.toImage();
    // Pixel (1, 1) exists only from a size of 2 by 2 upwards. A picture that failed to load has
    // width 0, so the label keeps its earlier style.
    if (image.width() > 1 && image.height() > 1) {
        const QString colour = QColor(image.pixel(1, 1)).name();
        form->fp_imageLabel->setStyleSheet(
            QStringLiteral("QLabel { background-color: %1;border-style:none}").arg(colour));
    }
}

void DemoMgr::loadLanguages()
{
    Singleton *s = Singleton::getInstance();
    QComboBox *combo = form->fp_languageCombo;
    // Filling the combo changes its current index. Unblocked, that would run
    // currLanguageChanged(), which saves a language and shows the change notice without the user
    // having chosen anything.
    combo->blockSignals(true);
    combo->clear();
    for (auto it = s->languages.cbegin(); it != s->languages.cend(); ++it)
        combo->addItem(it.value(), it.key());
    // A language set beforehand selects its row; without one, the first row's code becomes the
    // current language.
    if (!s->language.isEmpty())
        combo->setCurrentIndex(combo->findData(s->language));
    else
        s->language = combo->currentData().toString();
    combo->blockSignals(false);
    combo->setItemDelegate(new RowHeightDelegate(combo));
}

void DemoMgr::currLanguageChanged(int idx)
{
    // An index of -1 means that no row is selected, so there is no language code to take.
    if (idx < 0)
        return;
    Singleton *s = Singleton::getInstance();
    s->language = form->fp_languageCombo->itemData(idx).toString();
    // Started before setTranslation(), because retranslate() asks whether the timer is active to
    // choose between the red notice and the project text. Another change within the 15 seconds
    // restarts the full interval.
    langWarningTimer->start();
    setTranslation(s->language);
    // The picture of the new language is read when the page shows it.
    firstPagePixmap = QPixmap();
    if (form->firstPage->isVisible())
        showFirstPagePicture();
}

// Makes code the current language for texts and locale and stores it in the settings. The
// Singleton is updated first because retranslate() picks the project list by its language.
void DemoMgr::setTranslation(QString code)
{
    qDebug() << "DemoMgr::setTranslation tr_string:" << code;
    Singleton *s = Singleton::getInstance();
    s->language = code;
    s->locale = QLocale(code);
    // Every page follows at once (MainWindow retranslates on the change).
    Translation::install(code);
    settings->setValue(QStringLiteral("language"), code);
    retranslate();
}

// Sets this class's texts again in the current language. Besides the fixed labels it restores what
// depends on state: the chosen project, the demo description, the window mode names and the
// language notice.
void DemoMgr::retranslate()
{
    form->fp_myHome->setText(tr("Połącz z moim domem"));
    form->fp_demoServer->setText(tr("Demo serwer"));
    form->fp_exit->setText(tr("Zamknij aplikację"));
    form->fp_languageLabel->setText(tr("Wybierz język"));
    form->ip_connect->setText(tr("Połącz"));
    form->ip_back->setText(tr("Wróć"));
    form->ip_title->setText(tr("Instalacja Velmora"));
    form->ip_ipLabel->setText(tr("Adres Ip"));
    form->ip_descLabel->setText(tr("Opis urządzenia"));
    form->ip_feedback->setText(tr("Wypełnij powyższe pola, naciśnij przycisk \"install mode\" na głównym "
                                  "komputerze Velmora i rozpocznij instalacje"));
    form->dp1_back->setText(tr("Wróć"));
    form->dp1_connect->setText(tr("Połącz"));
    form->dp1_projectLabel->setText(tr("Wybierz projekt"));
    // The projects come in every language: the chosen one's are listed.
    if (langMap.contains(Singleton::getInstance()->language) && description == Description::Project) {
        // loadProjectCombo() resets currProjectId to the new list's first project, so the choice
        // is kept aside and looked up by id afterwards.
        const int chosen = currProjectId;
        loadProjectCombo();
        const int idx = form->dp1_projectCombo->findData(chosen);
        // Row 0 is already selected after loading, and -1 means that this language lacks the
        // project, so the first one stays. With the chosen id in row 2, setCurrentIndex(2) runs
        // currProjectChanged(), which restores the id and its description.
        if (idx > 0)
            form->dp1_projectCombo->setCurrentIndex(idx);
    } else {
        showDescription(description);
    }
    // Only the item texts change, so the selected mode stays and no mode change is signalled.
    for (int i = 0; i < form->ip_winModeCombo->count(); ++i)
        form->ip_winModeCombo->setItemText(i, windowModeName(form->ip_winModeCombo->itemData(i).toInt()));
    if (langWarningTimer->isActive())
        form->fp_label->setText(QStringLiteral("<font color=\"red\">%1</font>")
                                    .arg(tr("Język został zmieniony").toHtmlEscaped()));
    else
        form->fp_label->setText(projectText());
}

void DemoMgr::langWarningTimeout()
{
    form->fp_label->setText(projectText());
}

// Dispatches on the tag of the node's first child element; an unknown tag or module name is
// ignored. Files inside a "file" module are passed on through settingsDemoFile.
void DemoMgr::settingsDemoConfig(QDomNode node)
{
    const QDomElement first = node.firstChildElement();
    const QString tag = first.tagName();
    if (tag == QLatin1String("config")) {
        demoXmlConfig(first);
    } else if (tag == QLatin1String("starting")) {
        demoStarting(first);
    } else if (tag == QLatin1String("initializing")) {
        demoInitializing(first);
    } else if (tag == QLatin1String("module")) {
        const QString name = first.attribute(QStringLiteral("name"));
        if (name == QLatin1String("install"))
            demoInstall(first);
        else if (name == QLatin1String("file"))
            emit settingsDemoFile(first.firstChild());
    }
}

// Reads one language per child element, each with its projects. A language code received again
// replaces the earlier entry, while languages absent from the new list stay in langMap.
void DemoMgr::demoXmlConfig(QDomNode node)
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        qDebug() << "DemoMgr::settingsDemoConfig tag:" << e.tagName();
        auto lang = std::make_shared<DemoLangDataStruct>();
        lang->id = e.attribute(QStringLiteral("id")).toInt();
        lang->code = e.attribute(QStringLiteral("code"));
        lang->name = e.attribute(QStringLiteral("name"));
        const QDomElement projects = e.firstChildElement(QStringLiteral("projects"));
        for (QDomElement p = projects.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
            auto prj = std::make_shared<DemoProjectDataStruct>();
            prj->id = p.attribute(QStringLiteral("id")).toInt();
            prj->code = p.attribute(QStringLiteral("code"));
            prj->db = p.attribute(QStringLiteral("db"));
            prj->desc = p.attribute(QStringLiteral("desc"));
            prj->name = p.attribute(QStringLiteral("name"));
            // toInt() gives 0 for a missing or non-numeric id, and 0 stands for "no project" in
            // currProjectId, so such an entry must not enter the map.
            if (prj->id <= 0) {
                qWarning() << "DemoMgr::demoXmlConfig project without a valid id skipped";
                continue;
            }
            lang->projects.insert(prj->id, prj);
        }
        langMap.insert(lang->code, lang);
    }
    form->dp1_projectCombo->setEnabled(true);
    form->dp1_connect->setEnabled(true);
    demoReady();
}

void DemoMgr::demoReady()
{
    loadProjectCombo();
}

// Lists the current language's projects and selects the first one. The map is sorted by id:
// projects received as 7 and 3 are listed as 3, 7, and 3 becomes current.
void DemoMgr::loadProjectCombo()
{
    // Cleared before the lookup, so that without a list for this language connectClicked() finds
    // no project and sends nothing.
    currProjectId = 0;
    const QString code = Singleton::getInstance()->language;
    const std::shared_ptr<DemoLangDataStruct> lang = langMap.value(code);
    if (!lang) {
        qCritical() << "DemoMgr::loadProjectCombo no langMap for lang code:" << code;
        return;
    }
    QComboBox *combo = form->dp1_projectCombo;
    // clear() and the first addItem() both change the index. Blocked, they don't run
    // currProjectChanged(), so the loop itself sets the id and the description.
    combo->blockSignals(true);
    combo->clear();
    for (const std::shared_ptr<DemoProjectDataStruct> &prj : qAsConst(lang->projects)) {
        combo->addItem(prj->name, prj->id);
        if (currProjectId == 0) {
            currProjectId = prj->id;
            showDescription(Description::Project);
        }
    }
    combo->blockSignals(false);
    combo->setItemDelegate(new RowHeightDelegate(combo));
    // The page's columns share its width evenly: the combo asks for its
    // names' width, up to half the frame.
    combo->setMinimumWidth(qMin(combo->sizeHint().width(), form->dp1_frame->width() / 2));
}

// Looks the project up in the current language and returns null if the language or the id is
// unknown. langMap keeps ownership, so the pointer shouldn't be held across a new project list.
const DemoProjectDataStruct *DemoMgr::project(int prjId) const
{
    const std::shared_ptr<DemoLangDataStruct> lang = langMap.value(Singleton::getInstance()->language);
    if (!lang)
        return nullptr;
    return lang->projects.value(prjId).get();
}

void DemoMgr::currProjectChanged(int idx)
{
    // Without a selected row idx is -1 and the id becomes 0, which matches no project and leaves
    // the description empty.
    currProjectId = form->dp1_projectCombo->itemData(idx).toInt();
    if (!project(currProjectId))
        qWarning() << "DemoMgr::currProjectChanged no project:" << currProjectId;
    showDescription(Description::Project);
}

// Asks the server to start the chosen project, describing this client's screen, type and version.
// Nothing is sent unless both the language and the project are known.
void DemoMgr::connectClicked()
{
    const Singleton *s = Singleton::getInstance();
    const std::shared_ptr<DemoLangDataStruct> lang = langMap.value(s->language);
    if (!lang || !project(currProjectId)) {
        qWarning() << "DemoMgr::connectClicked no project" << currProjectId << "in language" << s->language;
        return;
    }
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("demo"));
    doc.appendChild(root);
    root.setAttribute(QStringLiteral("lang_id"), lang->id);
    root.setAttribute(QStringLiteral("prj_id"), currProjectId);
    // The id that demoInstall() stored for this project, under "demoprj3cd_id" for project 3.
    // Before the first installation the key is absent and the attribute is empty.
    root.setAttribute(QStringLiteral("cd_id"),
                      settings->value(QStringLiteral("demoprj%1cd_id").arg(currProjectId)).toString());
    root.setAttribute(QStringLiteral("cd_type"), s->cdType);
    root.setAttribute(QStringLiteral("res_x"), form->stackedWidget->width() - 2);
    root.setAttribute(QStringLiteral("res_y"), form->stackedWidget->height() - 2);
    root.setAttribute(QStringLiteral("pixelRatio"), s->pixelRatio);
    root.setAttribute(QStringLiteral("cd_version"), s->cdVersion);
    emit sendToServer(doc);
    showDescription(Description::Starting);
}

void DemoMgr::demoInitializing(QDomNode)
{
    showDescription(Description::Initializing);
    // Handles pending events now, so the new text can be painted before control returns to the
    // caller. Other waiting events run here as well.
    QApplication::processEvents();
}

// Takes over the client id the server assigned and stores it under the current project, where
// connectClicked() finds it for the next start.
void DemoMgr::demoInstall(QDomNode node)
{
    const int cdId = node.firstChildElement().attribute(QStringLiteral("cd_id")).toInt();
    Singleton::getInstance()->cdId = cdId;
    settings->setValue(QStringLiteral("demoprj%1cd_id").arg(currProjectId), cdId);
}

void DemoMgr::demoStarting(QDomNode node)
{
    // Kept as text because it becomes a folder name: "12" leads to the folder 12 under
    // demoPixmapsDir. The check comes before any state changes, so a refused id leaves the page as
    // it was.
    const QString prjId = node.toElement().attribute(QStringLiteral("prj_id"));
    if (!isProjectId(prjId)) {
        qWarning() << "DemoMgr::demoStarting refused project id:" << prjId;
        return;
    }
    showDescription(Description::Starting);
    // From here on demoLinkStateChanged() ignores the link, so a later drop no longer changes the
    // demo page.
    demoStarted = true;
    Singleton *s = Singleton::getInstance();
    s->destGeneratedDir = QStringLiteral("%1/%2/").arg(s->demoPixmapsDir, prjId);
    qDebug() << "DemoMgr::demoStarting pixmaps:" << s->destGeneratedDir;
    form->stackedWidget->setCurrentIndex(s->mainPageIdx);
    Helper::loadStandardPixmaps();
}

// Handles both back buttons. Before initialization it ends the demo connection and returns to the
// first page; afterwards it closes the application if a restart is required, or else goes to the
// main page.
void DemoMgr::showFirstPage()
{
    qDebug() << "DemoMgr::showFirstPage";
    const Singleton *s = Singleton::getInstance();
    if (!s->initialized) {
        emit disconnectDemo();
        form->stackedWidget->setCurrentIndex(s->firstPageIdx);
    } else if (s->restartRequired != 0) {
        emit closeAppClicked();
    } else {
        emit showMainPage();
    }
    qDebug() << "DemoMgr::showFirstPage firstPageIdx:" << s->firstPageIdx;
}

// Keeps the demo page in step with the link until a demo has started. Only an encrypted link and a
// lost one matter; the states in between leave the page alone.
void DemoMgr::demoLinkStateChanged(connStates state)
{
    if (Singleton::getInstance()->demoMode == 0 || demoStarted)
        return;
    if (state == connEncrypted) {
        demoLinked = true;
        // Only the two failure texts are replaced: with a list already received the project's
        // description returns, otherwise the waiting text.
        if (description == Description::Unreachable || description == Description::Lost)
            showDescription(langMap.isEmpty() ? Description::Waiting : Description::Project);
        return;
    }
    if (state != connUnconnected)
        return;
    // Nothing can be started without the link: the server's next list
    // enables the page again.
    form->dp1_projectCombo->setEnabled(false);
    form->dp1_connect->setEnabled(false);
    // demoLinked tells the two failures apart. A drop after encryption shows Lost and clears the
    // flag, so a retry that fails before encryption shows Unreachable.
    showDescription(demoLinked ? Description::Lost : Description::Unreachable);
    demoLinked = false;
}

void DemoMgr::showDescription(Description shown)
{
    // Remembered so that retranslate() can repeat the same message in another language.
    description = shown;
    QString text;
    switch (shown) {
    case Description::Waiting:
        text = tr("Aplikacja próbuje połączyć sie z serwerem\naby pobrać listę dostępnych projektów w wersji demo...");
        break;
    case Description::Unreachable:
        text = tr("Serwer demo odrzucił połączenie lub jest nieosiągalny.\nPonawiam próbę...");
        break;
    case Description::Lost:
        text = tr("Połączenie z serwerem demo zostało przerwane.\nPonawiam próbę...");
        break;
    case Description::Project:
        // Without a valid project the text stays empty, which clears the label.
        if (const DemoProjectDataStruct *prj = project(currProjectId))
            text = prj->desc;
        break;
    case Description::Starting:
        text = tr("Uruchamiam demo...");
        break;
    case Description::Initializing:
        text = tr("Inicjalizuje dane i przesyłam pliki, w zależności od prędkości sieci może to zająć parę minut...");
        break;
    }
    form->dp1_description->setText(text);
}

void DemoMgr::winModeChanged(int idx)
{
    // Sends the mode stored with the item, not its row number.
    emit mainWinModeSig(form->ip_winModeCombo->itemData(idx).toInt());
}

// The message stays until the next retranslate(), which puts the standard instructions back.
void DemoMgr::setInstallFeedback(QString msg)
{
    form->ip_feedback->setText(msg);
}
