/*
 * Builds a frameless popup with a table of tick boxes and reports which programs were ticked. The
 * constructor lays out the fixed parts and the header row; after that setProgramList fills the
 * table, calcPosition places the window and prepares the fades, and start(true) shows it. The
 * close button reads the ticks back from the grid, emits them and starts the fade-out, whose end
 * closes and so deletes the window.
 */
#include "programs/copy-to-sp-ids.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "heating/temp-prog-mgr.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const int headerHeight = 40;
const int rowHeight = 60;

QLabel *headerLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(headerHeight);
    return label;
}
} // namespace

CopyToSpIds::CopyToSpIds(QObject *editor, QWidget *parent)
    : QMainWindow(parent)
{
    Q_UNUSED(editor)
    setObjectName(QStringLiteral("CopyToSpIds"));
    resize(294, 600);
    setWindowTitle(tr("MainWindow"));
    central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto *layout = new QVBoxLayout(central);
    label = new QLabel(tr("Kopiuj program do innych:"), central);
    label->setMinimumSize(0, 30);
    label->setAlignment(Qt::AlignCenter);
    scrollArea = new QScrollArea(central);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    closeBtn = new QPushButton(tr("Zamknij"), central);
    closeBtn->setMinimumSize(0, 40);
    layout->addWidget(label);
    layout->addWidget(scrollArea);
    layout->addWidget(closeBtn);
    setCentralWidget(central);

    setWindowFlags(Qt::FramelessWindowHint | Qt::ToolTip);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    // Invisible at first, so that show() does not flash the popup before the fade-in.
    setWindowOpacity(0);
    connect(closeBtn, &QPushButton::clicked, this, &CopyToSpIds::closeButtonClicked);

    // Made without a parent: setWidget hands it to the scroll area, and its layout has to be in
    // place by then.
    content = new QWidget();
    grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    grid->setSizeConstraint(QLayout::SetMinAndMaxSize);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->addWidget(headerLabel(tr("Kopiuj do:")), 0, 0);
    grid->addWidget(headerLabel(tr("Nazwa programu")), 0, 1);
    scrollArea->setWidget(content);

    fadeIn = new QPropertyAnimation(this, "windowOpacity", this);
    fadeOut = new QPropertyAnimation(this, "windowOpacity", this);
    setStyles();
}

void CopyToSpIds::setStyles()
{
    // The table takes the page's dark ground, on which its labels are white.
    for (QWidget *widget : {central, scrollArea->viewport(), content})
        Helper::setStyleProperty(widget, QStringLiteral("mainPage"), true);
    // A sheet matches dynamic properties when it is applied, so it is set after them.
    central->setStyleSheet(Singleton::getInstance()->styleSheet);
}

// Adds a row for each program but sp_id itself, and none at all when sp_id is 0. Call it once per
// popup: a second call would start at row 1 again, on top of the first rows.
void CopyToSpIds::setProgramList(TempProgMgr *tempProgMgr, int sp_id)
{
    int row = 1;
    for (const TempProgDataStruct &program : qAsConst(tempProgMgr->progMap)) {
        if (sp_id == 0 || program.sp_id == sp_id)
            continue;
        auto *box = new QCheckBox(tr("Kopiuj do:"));
        box->setProperty("sp_id", program.sp_id);
        box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        box->setMinimumHeight(rowHeight);
        // A name from the controller is shown as it is, never as markup.
        auto *name = new QLabel(program.sp_name);
        name->setTextFormat(Qt::PlainText);
        name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        name->setMinimumHeight(rowHeight);
        grid->addWidget(box, row, 0);
        grid->addWidget(name, row, 1);
        ++row;
    }
    // Takes the spare height so that the rows stay at the top. It also forms the last grid row,
    // which closeButtonClicked leaves out.
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0, 1, 2);
}

// Centres the popup by stop_item's size, not its position. For a 1200 x 800 item and x_offset 100
// the width is 300 and x is 100 + 600 - 150 = 550; the height stops at three quarters of
// viewHeight.
void CopyToSpIds::calcPosition(QWidget *stop_item, int x_offset)
{
    const int width = stop_item->width();
    const int height = stop_item->height();
    const int w = width / 4;
    const int h = qMin(sizeHint().height(), Singleton::getInstance()->viewHeight * 3 / 4);
    setGeometry(x_offset + width / 2 - w / 2, height / 2 - h / 2, w, h);
    setAnimation();
}

void CopyToSpIds::setAnimation()
{
    fadeIn->setDuration(fadeInMs);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    fadeOut->setDuration(fadeOutMs);
    fadeOut->setStartValue(1.0);
    fadeOut->setEndValue(0.0);
    // Unique, because calcPosition may run again and each further connection would call
    // closeFinished once more.
    connect(fadeOut, &QPropertyAnimation::finished, this, &CopyToSpIds::closeFinished, Qt::UniqueConnection);
}

void CopyToSpIds::start(bool show)
{
    if (show) {
        QMainWindow::show();
        fadeIn->start();
    } else {
        fadeOut->start();
    }
}

void CopyToSpIds::closeFinished()
{
    close();
}

void CopyToSpIds::closeButtonClicked()
{
    // With three programs the rows are the header, 1 to 3 and the spacer: rowCount is 5 and n is
    // 4. Row 0 holds a label and fails the cast below. Before setProgramList n is 0 and nothing is
    // emitted; after it an empty list is emitted when no box is ticked.
    const int n = grid->rowCount() - 1;
    if (n != 0) {
        QList<int> spIds;
        for (int row = 0; row < n; ++row) {
            QLayoutItem *item = grid->itemAtPosition(row, 0);
            auto *box = item ? qobject_cast<QCheckBox *>(item->widget()) : nullptr;
            if (!box || !box->isChecked())
                continue;
            const int sp_id = box->property("sp_id").toInt();
            if (sp_id != 0)
                spIds.append(sp_id);
        }
        emit closeClicked(spIds);
    }
    start(false);
}
