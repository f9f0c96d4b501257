#pragma once

#include <QWidget>

// A panel that the main window docks into its left panel, one at a time. The window tells
// it when it is shown there and when the left panel closes.
class TSidePanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void PanelShown() {}
    virtual void PanelClosed() {}
};
