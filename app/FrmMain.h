#pragma once

#include <QMainWindow>

// The main window. Its content arrives with the map control and the panels.
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int InitialClientWidth = 1010;
    static constexpr int InitialClientHeight = 580;

    explicit TFrmMain(QWidget *parent = nullptr);
};
