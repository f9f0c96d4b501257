#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// A panel that the main window docks into its left panel, one at a time. The window tells
// it when it is shown there and when the left panel closes.
class TSidePanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void PanelShown() {}
    virtual void PanelClosed() {}
};

// The message bar's kinds: a notice (orange) while work goes on or when it ended well, an
// error (red) when it failed.
namespace MessageBarKind {
inline constexpr int Error = 0;
inline constexpr int Notice = 2;
} // namespace MessageBarKind

// What every side panel may ask of the main window; a panel that needs more extends it.
// The message bar's functions act on this panel's own message only: hiding it leaves the
// messages of other operations (a download, a route) on the bar.
struct TPanelWindowLink {
    std::function<void(const QString &Text, int Kind)> ShowMessageBar;
    std::function<void()> HideMessageBar;
    std::function<void(TSidePanel *Panel)> DockPanel;
};
