#include "widgets/table-form.h"

#include "core/actor-list-model.h"

#include "ui_table-form.h"
#include "widgets/kinetic-scroll.h"
#include "widgets/popup-fader.h"
#include "widgets/popup-support.h"

#include <QCheckBox>
#include <QDebug>
#include <QHeaderView>
#include <QLabel>

TableForm::TableForm(QObject *parent, QWidget *windowParent)
    : QObject(parent)
    , ui(new Ui::TableForm)
    , window(new QWidget(windowParent, Qt::FramelessWindowHint | Qt::ToolTip))
    , fading(new PopupFader(window, this))
{
    window->setWindowModality(Qt::ApplicationModal);
    ui->setupUi(window);
    connect(ui->okButton, &QPushButton::clicked, this, &TableForm::okButtonClicked);
    connect(ui->cancelButton, &QPushButton::clicked, this, &TableForm::cancelButtonClicked);
    window->setAttribute(Qt::WA_NoSystemBackground);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowOpacity(0);
    connect(fading, &PopupFader::fadedOut, this, &TableForm::closeFinished);
    setStyles();
    setAnimation();

    ui->table->verticalHeader()->hide();
    ui->table->setColumnCount(3);
    ui->table->setColumnHidden(0, true);
    ui->table->setColumnWidth(1, 150);
    ui->table->horizontalHeader()->setStretchLastSection(true);
    // A press never scrolls the table: Qt brings a partly shown row into
    // view on a press (its cell widget takes the focus, or a timer after the
    // press), so the release would land beside the row and the tick be lost.
    ui->table->setAutoScroll(false);
    // More rows than the popup shows follow a finger, as a page does: the
    // rows' boxes and names take no drag of their own.
    ui->table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    KineticScroll::grabPage(ui->table);
    // A tap anywhere on a row ticks it, not only one on the small square;
    // a tap on the square ticks it through the box itself.
    connect(ui->table, &QTableWidget::cellClicked, this, [this](int row) {
        if (QCheckBox *b = box(row))
            b->click();
    });
}

// A popup left open when its owner goes would stay modal for ever.
TableForm::~TableForm()
{
    delete window;
    delete ui;
}

QTableWidget *TableForm::table() const
{
    return window ? ui->table : nullptr;
}

QCheckBox *TableForm::box(int row) const
{
    return window ? qobject_cast<QCheckBox *>(ui->table->cellWidget(row, 2)) : nullptr;
}

void TableForm::setContent(QMap<int, int> *newIds, const QMap<int, QString> &strings, int newType, int newSetAllId)
{
    if (!window)
        return;
    type = newType;
    setAllId = newSetAllId;
    switch (type) {
    case 1:
        ui->table->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("urządzenie")));
        ui->table->setHorizontalHeaderItem(2, new QTableWidgetItem(tr("logowanie")));
        break;
    case 2:
        ui->table->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Prawo dostępu")));
        ui->table->setHorizontalHeaderItem(2, new QTableWidgetItem(tr("autoryzacja")));
        break;
    default:
        qWarning() << "TableForm::setContent unknown type:" << type;
        break;
    }

    ids = newIds;
    ticks = ids ? *ids : QMap<int, int>();
    ui->table->setRowCount(ticks.size());
    const bool all = ticks.value(setAllId) != 0;
    int row = 0;
    for (auto it = ticks.cbegin(); it != ticks.cend(); ++it, ++row) {
        auto *keyItem = new QTableWidgetItem(QString());
        keyItem->setData(ActorListModel::IdRole, it.key());
        ui->table->setItem(row, 0, keyItem);

        auto *name = new QLabel(strings.value(it.key()));
        name->setTextFormat(Qt::PlainText);
        ui->table->setCellWidget(row, 1, name);

        auto *check = new QCheckBox;
        // A box with the focus would make the table bring its row into view.
        check->setFocusPolicy(Qt::NoFocus);
        check->setChecked(it.value() != 0 || all);
        connect(check, &QCheckBox::clicked, this, [this, row] { boxMapperSignal(row); });
        ui->table->setCellWidget(row, 2, check);
    }
}

void TableForm::calcPosition(QWidget *stop_item, int x_offset)
{
    if (!window)
        return;
    const QSize reference = stop_item ? stop_item->size() : QSize();
    const int w = reference.width() / 2;
    const int h = reference.height() / 2;
    ui->table->setColumnWidth(1, w / 2);
    Popup::place(window, Popup::centredOn(reference, x_offset, w, h));
}

void TableForm::start(bool show)
{
    if (show)
        fading->showFaded();
    else
        fading->hideFaded();
}

void TableForm::setStyles()
{
    window->setProperty("mainPage", true);
}

void TableForm::setAnimation()
{
    fading->setDurations(fadeInDuration, fadeOutDuration);
}

int TableForm::keyOfRow(int row) const
{
    const QTableWidgetItem *item = ui->table->item(row, 0);
    return item ? item->data(ActorListModel::IdRole).toInt() : 0;
}

int TableForm::selectAllRow() const
{
    for (int row = 0; row < ui->table->rowCount(); ++row) {
        if (keyOfRow(row) == setAllId)
            return row;
    }
    return -1;
}

// Called after the click has toggled the box of row idx.
void TableForm::boxMapperSignal(int idx)
{
    if (!window || !box(idx))
        return;
    const bool checked = box(idx)->isChecked();
    const int allRow = selectAllRow();
    if (idx == allRow) {
        for (int row = 0; row < ui->table->rowCount(); ++row) {
            if (QCheckBox *b = box(row))
                b->setChecked(checked);
        }
        for (auto it = ticks.begin(); it != ticks.end(); ++it)
            it.value() = checked ? 1 : 0;
        return;
    }
    ticks[keyOfRow(idx)] = checked ? 1 : 0;
    if (!checked && allRow >= 0) {
        ticks[setAllId] = 0;
        box(allRow)->setChecked(false);
    }
}

void TableForm::okButtonClicked()
{
    if (answered)
        return;
    answered = true;
    if (ids)
        *ids = ticks;
    emit okClicked();
    emit okClicked(id);
    start(false);
}

// The ticks are dropped: only OK writes them into the caller's map.
void TableForm::cancelButtonClicked()
{
    if (answered)
        return;
    answered = true;
    emit cancelClicked();
    start(false);
}

void TableForm::closeFinished()
{
    if (window)
        window->close();
}
