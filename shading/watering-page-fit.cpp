#include "shading/watering-page-fit.h"

#include "ui_main-window.h"
#include "widgets/list-rows.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTime>

namespace {

// Zone rows the list shows within its 80 pixels, and the day and log rows
// the lists show at least.
constexpr int zoneRows = 2;
constexpr int dayRows = 3;
constexpr int logRows = 3;
// Text lines of one plan row that the plan list keeps room for.
constexpr int planLines = 3;

// The style puts an arrow button on each side of the edit line but counts
// only one of them in the size hint: widen the box until its edit line holds
// widest (a line edit keeps 2 pixels on each side, and a cursor).
void keepTextShown(QAbstractSpinBox *box, const QString &widest)
{
    box->ensurePolished();
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.rect = QRect(QPoint(0, 0), box->sizeHint());
    option.buttonSymbols = box->buttonSymbols();
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp
        | QStyle::SC_SpinBoxDown;
    const QRect field = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, box);
    const int text = box->fontMetrics().horizontalAdvance(widest) + 6;
    box->setMinimumWidth(qMax(box->minimumWidth(), option.rect.width() + qMax(0, text - field.width())));
}

} // namespace

WateringPageFit::WateringPageFit(Ui::MainWindow *ui, QObject *parent)
    : QObject(parent)
    , ui(ui)
{
    ui->wp_zone->setMinimumHeight(ListRows::heightFor(ui->wp_zone, zoneRows, rowHeight));
    ui->wp_days->setMinimumHeight(ListRows::heightFor(ui->wp_days, dayRows, rowHeight));
    ui->wp_log->setMinimumHeight(ListRows::heightFor(ui->wp_log, logRows, logRowHeight));

    keepTextShown(ui->wp_durationTime, QString::number(ui->wp_durationTime->maximum()));
    keepTextShown(ui->wp_startTime, QTime(0, 0).toString(ui->wp_startTime->displayFormat()));

    // The plan rows' text is 18-point Helvetica (set by the page on each row);
    // a row and the list each have a layout margin above and below.
    const QFontMetrics planText(QFont(QStringLiteral("Helvetica"), 18));
    const int margin = ui->wp_scrollArea->style()->pixelMetric(QStyle::PM_LayoutTopMargin);
    ui->wp_scrollArea->setMinimumHeight(planLines * planText.lineSpacing() + 4 * margin
                                        + 2 * ui->wp_scrollArea->frameWidth());

    // A new screen size or new texts (another language) may move the log.
    ui->wp_pageScroll->installEventFilter(this);
    ui->wp_pageContents->installEventFilter(this);
}

bool WateringPageFit::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == ui->wp_pageScroll && event->type() == QEvent::Resize)
        || (watched == ui->wp_pageContents && event->type() == QEvent::LayoutRequest))
        placeLog();
    return QObject::eventFilter(watched, event);
}

// Beside the editor where both fit next to each other, leaving room for the
// page's vertical scroll bar; below the plan list, across the page, where not.
void WateringPageFit::placeLog()
{
    QGridLayout *grid = ui->gridLayout_15;
    const QMargins margins = grid->contentsMargins();
    const int needed = margins.left() + ui->wp_editGroup->minimumSizeHint().width() + grid->horizontalSpacing()
        + ui->wp_logGroup->minimumSizeHint().width() + margins.right();
    const int room = ui->wp_pageScroll->width() - 2 * ui->wp_pageScroll->frameWidth()
        - ui->wp_pageScroll->verticalScrollBar()->sizeHint().width();
    const bool fits = needed <= room;
    if (fits == beside)
        return;
    beside = fits;
    grid->removeWidget(ui->wp_editGroup);
    grid->removeWidget(ui->wp_logGroup);
    if (beside) {
        grid->addWidget(ui->wp_editGroup, 0, 0);
        grid->addWidget(ui->wp_logGroup, 0, 1);
    } else {
        grid->addWidget(ui->wp_editGroup, 0, 0, 1, 2);
        grid->addWidget(ui->wp_logGroup, 3, 0, 1, 2);
    }
}
