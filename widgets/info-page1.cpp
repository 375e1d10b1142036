/*
 * Builds a parentless, application-modal window on the heap, fills it through its setters and
 * returns to the caller without waiting for an answer. OK only closes the window; the closing is
 * what deletes it.
 */
#include "widgets/info-page1.h"

#include "ui_info-page1.h"
#include "widgets/popup-support.h"

InfoPage1::InfoPage1()
    : QMainWindow(nullptr)
    , ui(new Ui::InfoPage1)
{
    ui->setupUi(this);
    // showOver() keeps no pointer to its window, so closing it must free it. An instance must
    // therefore come from new, not the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    connect(ui->ip1_okButton, &QPushButton::clicked, this, &InfoPage1::okButtonClicked);
    setStyles();
}

InfoPage1::~InfoPage1()
{
    delete ui;
}

void InfoPage1::showOver(const QWidget *area, const QString &title, const QString &content)
{
    auto *info = new InfoPage1();
    info->setTitle(title);
    info->setContent(content);
    info->move(area->width() / 2 - info->width() / 2, area->height() / 2 - info->height() / 2);
    info->show();
}

void InfoPage1::setTitle(const QString &title)
{
    setWindowTitle(title);
}

void InfoPage1::setContent(const QString &ctx)
{
    ui->ip1_label->setText(Popup::plainText(ctx));
}

void InfoPage1::setStyles()
{
    ui->infoPage1->setProperty("mainPage", true);
    ui->infoPage1->setStyleSheet(Popup::styleSheet());
}

void InfoPage1::okButtonClicked()
{
    close();
}
