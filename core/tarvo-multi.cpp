/*
 * Opens the settings file, mirrors it into Singleton and then logs its keys, in that order.
 */
#include "core/tarvo-multi.h"

#include "core/settings-file.h"

#include <QSettings>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    settings = SettingsFile::open(this);
    setVariables();
    SettingsFile::logKeys(settings);
}

MainWindow::~MainWindow() = default;

void MainWindow::setVariables()
{
    SettingsFile::load(settings);
}
