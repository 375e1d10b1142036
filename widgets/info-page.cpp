#include "widgets/info-page.h"

#include "ui_info-page.h"
#include "widgets/popup-fader.h"
#include "widgets/popup-support.h"

InfoPage::InfoPage(QObject *, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::InfoPage)
    , fading(new PopupFader(this, this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::ToolTip);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowOpacity(0);
    connect(ui->ip_okButton, &QPushButton::clicked, this, &InfoPage::okButtonClicked);
    connect(fading, &PopupFader::fadedOut, this, &InfoPage::closeFinished);
    setStyles();
    setAnimation();
}

InfoPage::~InfoPage()
{
    delete ui;
}

QString InfoPage::iconPath(int type)
{
    switch (type) {
    case 0:
        return QStringLiteral(":/images/icon-ok.png");
    case 1:
        return QStringLiteral(":/images/icon-error.png");
    default:
        return QStringLiteral(":/images/icon-info.png");
    }
}

void InfoPage::setContent(const QString &message, int type)
{
    ui->ip_text->setText(Popup::plainText(message));
    ui->ip_icon->setPixmap(QPixmap(iconPath(type)));
}

void InfoPage::setId(int newId)
{
    id = newId;
}

void InfoPage::calcPosition(QWidget *stop_item, int x_offset)
{
    const QSize reference = stop_item ? stop_item->size() : QSize();
    Popup::place(this, Popup::centredOn(reference, x_offset, reference.width() / 2, reference.height() / 3));
}

void InfoPage::start(bool show)
{
    if (show)
        fading->showFaded();
    else
        fading->hideFaded();
}

void InfoPage::setStyles()
{
    ui->centralwidget->setStyleSheet(QStringLiteral("QWidget {background-color: gray}"));
    ui->frame->setStyleSheet(Popup::styleSheet());
}

void InfoPage::setAnimation()
{
    fading->setDurations(fadeInDuration, fadeOutDuration);
}

// A second tap during the fade-out must not answer twice.
void InfoPage::okButtonClicked()
{
    if (answered)
        return;
    answered = true;
    emit okClicked();
    emit okClicked(id);
    start(false);
}

void InfoPage::closeFinished()
{
    close();
}
