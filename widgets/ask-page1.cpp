/*
 * Asks a question in a window of its own and reports one answer, which the answered flag guards.
 * The buttons and closeEvent() share that flag, so closing without a button counts as a cancel.
 */
#include "widgets/ask-page1.h"

#include "ui_ask-page1.h"
#include "widgets/popup-support.h"

AskPage1::AskPage1()
    : QMainWindow(nullptr)
    , ui(new Ui::AskPage1)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    // The window deletes itself once closed, so it must be created with new, and pointers from
    // askOver() end with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    connect(ui->ap1_okButton, &QPushButton::clicked, this, &AskPage1::okButtonClicked);
    connect(ui->ap1_cancelButton, &QPushButton::clicked, this, &AskPage1::cancelButtonClicked);
    setStyles();
}

AskPage1::~AskPage1()
{
    delete ui;
}

AskPage1 *AskPage1::askOver(const QWidget *area, const QString &title, const QString &ctx1, const QString &ctx2)
{
    auto *question = new AskPage1();
    question->setTitle(title, title);
    question->setContent(ctx1, ctx2);
    // Half the area minus half the window: widths of 800 and 300 give x = 250.
    question->move(area->width() / 2 - question->width() / 2, area->height() / 2 - question->height() / 2);
    question->show();
    return question;
}

void AskPage1::setTitle(const QString &windowTitle, const QString &title)
{
    setWindowTitle(windowTitle);
    ui->ap1_title->setText(Popup::plainText(title));
}

void AskPage1::setContent(const QString &ctx1, const QString &ctx2)
{
    ui->ap1_content1->setText(Popup::plainText(ctx1));
    ui->ap1_content2->setText(Popup::plainText(ctx2));
}

void AskPage1::setId(int newId)
{
    id = newId;
}

void AskPage1::setStyles()
{
    ui->centralwidget->setStyleSheet(QStringLiteral("QWidget {background-color: gray}"));
    ui->frame->setStyleSheet(Popup::styleSheet());
}

// The receivers run while the window still exists; it closes right after.
void AskPage1::okButtonClicked()
{
    if (answered)
        return;
    // Set before the signals and close(), because closeEvent() would otherwise report a cancel
    // after the OK.
    answered = true;
    emit okClicked();
    emit okClicked(id);
    close();
}

void AskPage1::closeEvent(QCloseEvent *event)
{
    // After a button the flag is already set, and only the closing itself remains.
    if (!answered) {
        answered = true;
        emit cancelClicked();
    }
    QMainWindow::closeEvent(event);
}

void AskPage1::cancelButtonClicked()
{
    if (answered)
        return;
    answered = true;
    emit cancelClicked();
    close();
}
