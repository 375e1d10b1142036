#include "widgets/info-page.h"

#include "ui_info-page.h"
#include "widgets/popup-support.h"

InfoPage::InfoPage(QObject *, QWidget *parent)
    : FadingPopup(parent)
    , ui(new Ui::InfoPage)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_NoSystemBackground);
    // A message may come while the user types (an answer, however late):
    // the page, its field and the on-screen keyboard keep the keys and taps,
    // and no key the user meant for the field closes the message unread.
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    ui->ip_okButton->setFocusPolicy(Qt::NoFocus);
    connect(ui->ip_okButton, &QPushButton::clicked, this, &InfoPage::okButtonClicked);
    setStyles();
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

InfoPage *InfoPage::saying(const QWidget *parent, const QString &message)
{
    if (!parent)
        return nullptr;
    const QString text = Popup::plainText(message);
    for (InfoPage *page : parent->findChildren<InfoPage *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (page->isVisible() && !page->isAnswered() && page->ui->ip_text->text() == text)
            return page;
    }
    return nullptr;
}

void InfoPage::setContent(const QString &message, int type)
{
    ui->ip_text->setText(Popup::plainText(message));
    ui->ip_icon->setPixmap(QPixmap(iconPath(type)));
}

void InfoPage::calcPosition(QWidget *stop_item, int x_offset)
{
    placeOn(stop_item, x_offset, 2);
}

void InfoPage::setStyles()
{
    styleFrame(ui->centralwidget, ui->frame);
}

void InfoPage::okButtonClicked()
{
    if (!takeAnswer())
        return;
    emit okClicked();
    emit okClicked(popupId());
    start(false);
}
