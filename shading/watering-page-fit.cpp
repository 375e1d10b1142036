#include "shading/watering-page-fit.h"

#include "ui_main-window.h"
#include "widgets/list-rows.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

namespace {

// Zone rows the list shows within its 80 pixels, and the day and log rows
// the lists show at least.
constexpr int zoneRows = 2;
constexpr int dayRows = 3;
constexpr int logRows = 3;
// Text lines of one plan row that the plan list keeps room for.
constexpr int planLines = 3;

} // namespace

WateringPageFit::WateringPageFit(Ui::MainWindow *ui, QObject *parent)
    : QObject(parent)
    , ui(ui)
{
    ui->wp_zone->setMinimumHeight(ListRows::heightFor(ui->wp_zone, zoneRows, rowHeight));
    ui->wp_days->setMinimumHeight(ListRows::heightFor(ui->wp_days, dayRows, rowHeight));
    ui->wp_log->setMinimumHeight(ListRows::heightFor(ui->wp_log, logRows, logRowHeight));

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
