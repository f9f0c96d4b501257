#pragma once

#include "PositionFormat.h"

#include <QWidget>

class QComboBox;
class QLabel;
class TKxEdit;

// The settings dialog's choice of how positions are written: decimal degrees, degrees,
// minutes and seconds, UTM, MGRS, or a projected system by its EPSG code, whose name PROJ
// gives is shown beside the code.
class TPositionFormatChoice : public QWidget {
    Q_OBJECT
public:
    explicit TPositionFormatChoice(QWidget *parent = nullptr);

    void Show(const TPositionStyle &Style);
    TPositionStyle Style() const;
    // Why the choice cannot be saved (a code PROJ does not know, or of no projected
    // system); empty when it can.
    QString Refusal() const;

    QComboBox *CmbPositionFormat = nullptr;
    TKxEdit *EdtPositionEpsg = nullptr;
    QLabel *LblPositionSystem = nullptr;

private:
    void ChoiceChange();
};
