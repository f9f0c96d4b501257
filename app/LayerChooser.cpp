/*
 * Builds the layer chooser panel and its opener as widgets with fixed geometry. The chooser places
 * two bold headings, six radio buttons in one exclusive group and six checkboxes at hard-coded
 * offsets, and paints an orange panel with a strip below it. Box toggles become
 * OverlayChanged(index, checked) and group toggles become one BaseLayerChanged, and the choice is
 * read back through CheckedBase. The opener paints its own white box and icons, lets clicks pass
 * through its label and emits clicked on a left release inside itself.
 */
#include "LayerChooser.h"

#include "ResourcePictures.h"
#include "LayerCatalogue.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>

namespace {
constexpr int RowHeight = 19;
constexpr int Indent = 10;

QLabel *BoldLabel(const QString &text, QWidget *parent, int y)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // Labels span the panel less an indent on each side: 189 - 2 * 10 = 169 pixels.
    label->setGeometry(Indent, y, TLayerChooser::PanelWidth - 2 * Indent, RowHeight);
    return label;
}
} // namespace

TLayerChooser::TLayerChooser(QWidget *parent) : QWidget(parent)
{
    resize(PanelWidth, PanelHeight + StripHeight);
    LblBaseLayers = BoldLabel(tr("Base layers"), this, 4);
    BaseGroup = new QButtonGroup(this);
    // Five catalogue entries plus "Blank map"; each button's group id equals its index, so id 5
    // means no base layer. Rows sit at 22 + i * 19, the last at 117 and ending at 136, above the
    // second heading at 142.
    for (int i = 0; i < 6; ++i) {
        // The catalogue captions are marked with the context "TLayerChooser", which is this
        // class's tr context, so tr finds their translations.
        const QString caption = i < BaseLayerCount ? tr(BaseLayerCatalogue[static_cast<std::size_t>(i)].ChooserCaption)
                                                   : tr(NoBaseLayerCaption);
        auto *button = new QRadioButton(caption, this);
        button->setGeometry(Indent, 22 + i * RowHeight, PanelWidth - 2 * Indent, RowHeight);
        BaseGroup->addButton(button, i);
        BaseButtons[static_cast<std::size_t>(i)] = button;
    }
    LblAdditionalLayers = BoldLabel(tr("Additional layers"), this, 142);
    for (int i = 0; i < 6; ++i) {
        auto *box = new QCheckBox(tr(OverlayCatalogue[static_cast<std::size_t>(i)].ChooserCaption), this);
        box->setGeometry(Indent, 160 + i * RowHeight, PanelWidth - 2 * Indent, RowHeight);
        OverlayBoxes[static_cast<std::size_t>(i)] = box;
        // The index is captured by value so each box reports its own overlay's position in the
        // catalogue.
        connect(box, &QCheckBox::toggled, this, [this, i](bool checked) { emit OverlayChanged(i, checked); });
    }
    // An exclusive group unchecks the old button before checking the new one; one report
    // per choice is enough.
    connect(BaseGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            emit BaseLayerChanged();
    });
}

int TLayerChooser::CheckedBase() const
{
    // Equals the button's index in BaseButtons, and for 0 to 4 the catalogue index; -1 while no
    // button is checked.
    return BaseGroup->checkedId();
}

void TLayerChooser::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Only the panel body is filled here; the strip below is a separate path so its corner can be
    // rounded.
    p.fillRect(QRect(0, 0, PanelWidth, PanelHeight), QColor::fromRgba(Orange));
    // The strip under the panel ends in a rounded bottom-left corner.
    constexpr qreal radius = 10;
    QPainterPath strip;
    // The outline runs along the panel's bottom at y 252, down the right side to 281, left to x
    // 10, curves to (0, 271) and closes back up the left side.
    strip.moveTo(0, PanelHeight);
    strip.lineTo(PanelWidth, PanelHeight);
    strip.lineTo(PanelWidth, PanelHeight + StripHeight);
    strip.lineTo(radius, PanelHeight + StripHeight);
    strip.quadTo(0, PanelHeight + StripHeight, 0, PanelHeight + StripHeight - radius);
    strip.closeSubpath();
    p.fillPath(strip, QColor::fromRgba(Orange));
}

void TElidedLabel::paintEvent(QPaintEvent *)
{
    // A long caption ends in an ellipsis instead of being cut off mid-letter.
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, width()));
}

TLayerChooserOpener::TLayerChooserOpener(QWidget *parent) : QWidget(parent)
{
    resize(OpenerWidth, BoxHeight);
    setCursor(Qt::PointingHandCursor);
    LblLayers = new TElidedLabel(QStringLiteral("Openstreetmap"), this);
    // The label starts 4 pixels inside the white box, at x 19, and stops 16 pixels short of its
    // right edge, where the arrow is drawn: 137 - 4 - 16 = 117 wide.
    LblLayers->setGeometry(OpenerWidth - BoxWidth + 4, 0, BoxWidth - 4 - 16, BoxHeight);
    LblLayers->setStyleSheet(QStringLiteral("color: black;"));
    // Clicks on the label reach the opener.
    LblLayers->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLayerChooserOpener::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int boxLeft = OpenerWidth - BoxWidth;
    p.fillRect(QRect(boxLeft, 0, BoxWidth, BoxHeight), Qt::white);
    // Icons are centred vertically in the 22-pixel box: the 16-high layers icon at y 3, and the
    // 12-high arrow at y 5 and x 136.
    p.drawPixmap(0, (BoxHeight - 16) / 2, ResourcePicture(QStringLiteral("Layers")));
    p.drawPixmap(OpenerWidth - 16, (BoxHeight - 12) / 2, ResourcePicture(QStringLiteral("ChooserArrow")));
}

void TLayerChooserOpener::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts only while the pointer is still over the opener, so dragging off before
    // letting go does not open the chooser.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
