/*
 * Lays out a message box as a child widget that fills its parent, with stretching spacers keeping
 * the panel in the middle. The show functions set the icon and text; a tap on either button emits
 * the answer once and starts a short timer that closes the box, and closing deletes it. Both
 * answer slots share one flag, so the first answer wins.
 */
#include "widgets/overlay-widget.h"

#include "widgets/popup-support.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>

OverlayDialogBox::OverlayDialogBox(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setPalette(QPalette(Qt::transparent));
    // rect() is in the parent's own coordinates, as a child's geometry must be.
    if (parent)
        setGeometry(parent->rect());

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(20);
    setGraphicsEffect(shadow);

    closeTimer = new QTimer(this);
    closeTimer->setSingleShot(true);
    closeTimer->setInterval(30);
    connect(closeTimer, &QTimer::timeout, this, &QWidget::close);

    outerLayout = new QGridLayout(this);
    panel = new QFrame(this);
    panel->setPalette(QPalette(Qt::black));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(5);

    outerLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0, 1, 3);
    outerLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    outerLayout->addWidget(panel, 1, 1);
    outerLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    outerLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0, 1, 3);
    // Stretch 1:2:1 in both directions aims to give the panel the middle half.
    for (int i = 0; i < 3; ++i) {
        outerLayout->setRowStretch(i, i == 1 ? 2 : 1);
        outerLayout->setColumnStretch(i, i == 1 ? 2 : 1);
    }

    innerLayout = new QGridLayout(panel);
    ok = new QPushButton(tr("Ok"), panel);
    cancel = new QPushButton(tr("Anuluj"), panel);
    icon = new QLabel(panel);
    text = new QLabel(panel);
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    ok->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    cancel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Four columns: the icon takes one and the text three, while each button takes two.
    innerLayout->addWidget(icon, 0, 0);
    innerLayout->addWidget(text, 0, 1, 1, 3);
    innerLayout->addWidget(ok, 1, 0, 1, 2);
    innerLayout->addWidget(cancel, 1, 2, 1, 2);
    innerLayout->setRowStretch(0, 2);
    innerLayout->setRowStretch(1, 1);

    connect(ok, &QPushButton::clicked, this, &OverlayDialogBox::okClicked);
    connect(cancel, &QPushButton::clicked, this, &OverlayDialogBox::cancelClicked);
    // Slots run in the order connected, so the answer goes out before the timer starts; start()
    // without arguments uses the 30 ms set above.
    connect(cancel, &QPushButton::clicked, closeTimer, qOverload<>(&QTimer::start));
    connect(ok, &QPushButton::clicked, closeTimer, qOverload<>(&QTimer::start));
}

void OverlayDialogBox::showInfo(const QString &message)
{
    // Leaves Ok as the one button that answers.
    cancel->setEnabled(false);
    setContent(QStringLiteral(":/images/icon-info.png"), message);
}

void OverlayDialogBox::showWarning(const QString &message)
{
    cancel->setEnabled(false);
    setContent(QStringLiteral(":/images/icon-error.png"), message);
}

void OverlayDialogBox::showQuestion(const QString &message)
{
    setContent(QStringLiteral(":/images/icon-question.png"), message);
}

void OverlayDialogBox::setId(int newId)
{
    id = newId;
}

// A direct call answers without closing the box: the timer hangs on the button's click.
void OverlayDialogBox::okClicked()
{
    if (answered)
        return;
    // Set first, so a slot that calls back in here gets no second answer out.
    answered = true;
    emit accepted();
    emit accepted(id);
}

void OverlayDialogBox::cancelClicked()
{
    if (answered)
        return;
    answered = true;
    emit rejected();
    emit rejected(id);
}

void OverlayDialogBox::setContent(const QString &iconPath, const QString &message)
{
    icon->setPixmap(QPixmap(iconPath));
    text->setText(Popup::plainText(message));
}
