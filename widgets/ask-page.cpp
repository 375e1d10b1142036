/*
 * Asks a question in a popup and reports the answer through signals. Each button's slot must first
 * get a yes from takeAnswer(), then emits its signals and calls start(false).
 */
#include "widgets/ask-page.h"

#include "ui_ask-page.h"
#include "widgets/popup-support.h"

AskPage::AskPage(QObject *, QWidget *parent)
    : FadingPopup(parent)
    , ui(new Ui::AskPage)
{
    ui->setupUi(this);
    connect(ui->okButton, &QPushButton::clicked, this, &AskPage::okButtonClicked);
    connect(ui->cancelButton, &QPushButton::clicked, this, &AskPage::cancelButtonClicked);
    setStyles();
}

AskPage::~AskPage()
{
    delete ui;
}

void AskPage::setContent(const QString &message)
{
    ui->message->setText(Popup::plainText(message));
}

void AskPage::calcPosition(QWidget *stop_item, int x_offset)
{
    placeOn(stop_item, x_offset, 2);
    setAnimation();
}

void AskPage::setStyles()
{
    styleFrame(ui->centralwidget, ui->frame);
}

void AskPage::okButtonClicked()
{
    if (!takeAnswer())
        return;
    // Both overloads are emitted, the plain one first, so a receiver connected to both runs twice.
    emit okClicked();
    emit okClicked(popupId());
    start(false);
}

void AskPage::cancelButtonClicked()
{
    if (!takeAnswer())
        return;
    emit cancelClicked();
    start(false);
}
