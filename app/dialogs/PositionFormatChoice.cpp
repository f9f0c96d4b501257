/*
 * Offers a combo of position systems and, for the projected one only, an EPSG code edit with the
 * system's name beside it. Show fills the controls from a stored style, Style reads them back, and
 * Refusal checks a projected choice before it is saved. ChoiceChange runs on every change of the
 * combo or the code edit, showing or hiding the code row and refreshing the name.
 */
#include "PositionFormatChoice.h"

#include "CrsTransform.h"
#include "KxStyledWidgets.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace {

// In the order of TPositionSystem.
const char *const Choices[] = {
    QT_TRANSLATE_NOOP("TPositionFormatChoice", "Decimal degrees"),
    QT_TRANSLATE_NOOP("TPositionFormatChoice", "Deg. min. sec."),
    QT_TRANSLATE_NOOP("TPositionFormatChoice", "UTM"),
    QT_TRANSLATE_NOOP("TPositionFormatChoice", "MGRS"),
    QT_TRANSLATE_NOOP("TPositionFormatChoice", "EPSG code"),
};

} // namespace

TPositionFormatChoice::TPositionFormatChoice(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TKxLabel(tr("Positions"), this));
    CmbPositionFormat = new QComboBox(this);
    for (const char *choice : Choices)
        CmbPositionFormat->addItem(tr(choice));
    EdtPositionEpsg = new TKxEdit(this);
    EdtPositionEpsg->setFixedWidth(50);
    LblPositionSystem = new QLabel(this);
    LblPositionSystem->setTextFormat(Qt::PlainText);
    LblPositionSystem->setMinimumWidth(1);
    LblPositionSystem->setWordWrap(true); // long names take a second line
    layout->addWidget(CmbPositionFormat);
    layout->addWidget(EdtPositionEpsg);
    layout->addWidget(LblPositionSystem, 1);
    connect(CmbPositionFormat, &QComboBox::currentIndexChanged, this, &TPositionFormatChoice::ChoiceChange);
    connect(EdtPositionEpsg, &QLineEdit::textChanged, this, &TPositionFormatChoice::ChoiceChange);
    // The combo already selects index 0 on its first addItem, before the signals are connected, so
    // this call sets the first visibility of the code edit and name.
    ChoiceChange();
}

void TPositionFormatChoice::Show(const TPositionStyle &Style)
{
    EdtPositionEpsg->setText(Style.Epsg > 0 ? QString::number(Style.Epsg) : QString());
    // The index is the enum value, in the order of Choices; when the index stays the same
    // currentIndexChanged does not fire, so ChoiceChange is called once more.
    CmbPositionFormat->setCurrentIndex(static_cast<int>(Style.System));
    ChoiceChange();
}

TPositionStyle TPositionFormatChoice::Style() const
{
    // An empty combo answers -1, which the clamp turns into the first system.
    const auto system = static_cast<TPositionSystem>(std::max(0, CmbPositionFormat->currentIndex()));
    if (system != TPositionSystem::Projected)
        return {system, 0};
    // toInt gives 0 for text that is no number, such as "abc" or an empty edit.
    return {system, EdtPositionEpsg->text().trimmed().toInt()};
}

QString TPositionFormatChoice::Refusal() const
{
    const TPositionStyle style = Style();
    if (style.System != TPositionSystem::Projected)
        return {};
    bool projected = false;
    const QString name = EpsgSystemName(style.Epsg, &projected);
    if (name.isEmpty())
        return tr("EPSG code %1 names no coordinate system known here.").arg(EdtPositionEpsg->text().trimmed());
    if (!projected)
        return tr("EPSG code %1 names %2, which is not a projected system.").arg(style.Epsg).arg(name);
    return {};
}

void TPositionFormatChoice::ChoiceChange()
{
    const bool projected = Style().System == TPositionSystem::Projected;
    EdtPositionEpsg->setVisible(projected);
    LblPositionSystem->setVisible(projected);
    if (!projected)
        return;
    const QString name = EpsgSystemName(Style().Epsg);
    LblPositionSystem->setText(name.isEmpty() ? tr("Unknown code") : name);
    LblPositionSystem->setToolTip(LblPositionSystem->text());
}
