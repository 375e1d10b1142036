#include "widgets/ask-page.h"

#include "ui_ask-page.h"
#include "widgets/popup-fader.h"
#include "widgets/popup-support.h"

AskPage::AskPage(QObject *, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::AskPage)
    , fading(new PopupFader(this, this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::ToolTip);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowOpacity(0);
    connect(ui->okButton, &QPushButton::clicked, this, &AskPage::okButtonClicked);
    connect(ui->cancelButton, &QPushButton::clicked, this, &AskPage::cancelButtonClicked);
    connect(fading, &PopupFader::fadedOut, this, &AskPage::closeFinished);
    setStyles();
    setAnimation();
}

AskPage::~AskPage()
{
    delete ui;
}

void AskPage::setContent(const QString &message)
{
    ui->message->setText(Popup::plainText(message));
}

void AskPage::setId(int newId)
{
    id = newId;
}

void AskPage::calcPosition(QWidget *stop_item, int x_offset)
{
    const QSize reference = stop_item ? stop_item->size() : QSize();
    Popup::place(this, Popup::centredOn(reference, x_offset, reference.width() / 2, reference.height() / 3));
    setAnimation();
}

void AskPage::start(bool show)
{
    if (show)
        fading->showFaded();
    else
        fading->hideFaded();
}

void AskPage::setStyles()
{
    ui->centralwidget->setStyleSheet(QStringLiteral("QWidget {background-color: gray}"));
    ui->frame->setStyleSheet(Popup::styleSheet());
}

void AskPage::setAnimation()
{
    fading->setDurations(fadeInDuration, fadeOutDuration);
}

// A second tap during the fade-out must not answer twice.
void AskPage::okButtonClicked()
{
    if (answered)
        return;
    answered = true;
    emit okClicked();
    emit okClicked(id);
    start(false);
}

void AskPage::cancelButtonClicked()
{
    if (answered)
        return;
    answered = true;
    emit cancelClicked();
    start(false);
}

void AskPage::closeFinished()
{
    close();
}
