#pragma once

#include <QObject>

namespace Ui {
class MainWindow;
}

// Fits the watering plan page to the screen it is shown on: the zone and day
// lists keep a few rows, the plan list keeps room for a plan, and the log of
// previous waterings goes below the plans when the page is too narrow for it
// beside the editor, so that the page never scrolls sideways.
class WateringPageFit : public QObject
{
    Q_OBJECT

public:
    // Height of a zone and a day row, and of a log row.
    static constexpr int rowHeight = 30;
    static constexpr int logRowHeight = 40;

    WateringPageFit(Ui::MainWindow *ui, QObject *parent);

    bool logBesideEditor() const { return beside; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeLog();

    Ui::MainWindow *ui;
    bool beside = true;
};
