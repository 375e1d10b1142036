#pragma once

#include <QMainWindow>

class QSettings;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

public slots:
    void setVariables();

private:
    QSettings *settings = nullptr; // every write of the running program goes through it
};
