#pragma once

#include <QLabel>
#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QRadioButton;

// The drop-down at the top right through which the base map and the overlays are chosen:
// an orange panel with the six base choices (one group) and the six overlay switches.
class TLayerChooser : public QWidget {
    Q_OBJECT
public:
    static constexpr int PanelWidth = 189;
    static constexpr int PanelHeight = 252;
    static constexpr int StripHeight = 29;
    static constexpr QRgb Orange = 0xFFFFA500;

    explicit TLayerChooser(QWidget *parent);

    // The catalogue's base layers in their order, then "Blank map".
    static constexpr int OsmButton = 0;
    static constexpr int BlankMapButton = 5; // after the five base layers
    std::array<QRadioButton *, 6> BaseButtons{};
    QRadioButton *RbtLayerOSM() const { return BaseButtons[OsmButton]; }
    QRadioButton *RbtLayerNone() const { return BaseButtons[BlankMapButton]; }
    std::array<QCheckBox *, 6> OverlayBoxes{};
    QButtonGroup *BaseGroup = nullptr;
    QLabel *LblBaseLayers = nullptr;
    QLabel *LblAdditionalLayers = nullptr;

    // The checked base button's index, or -1.
    int CheckedBase() const;

signals:
    void BaseLayerChanged();
    void OverlayChanged(int Index, bool Checked);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A one-line label whose text ends in "..." when it does not fit.
class TElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The opener in the top bar: a white box with the chosen base map's caption between a layers
// icon and a drop-down arrow; a click anywhere on it opens the chooser.
class TLayerChooserOpener : public QWidget {
    Q_OBJECT
public:
    static constexpr int BoxWidth = 137;
    static constexpr int BoxHeight = 22;
    static constexpr int OpenerWidth = 152; // from the layers icon to the box's right edge

    explicit TLayerChooserOpener(QWidget *parent);
    QLabel *LblLayers = nullptr;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
