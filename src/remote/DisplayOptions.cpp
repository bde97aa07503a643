/*
 * Builds the display group of the settings window and keeps two texts, the chosen window size and
 * colour depth, which store writes back. Each slider moves in steps of 10, and its position
 * divided by 10 picks a row of kSizes or kColours; size position 60 stands for full screen. apply
 * only moves the sliders, and the handlers reached through valueChanged snap the slider to a step,
 * derive the texts and set the labels and radio buttons.
 */
#include "remote/DisplayOptions.h"

#include "remote/SettingsLayout.h"
#include "ui/PlainText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

#include <array>

namespace cloud {

namespace {

// The size slider's top position, one step past the last row of kSizes, which means full screen.
constexpr int kSizeMaximum = 60;
constexpr int kStep = 10;

// Size slider positions 0, 10, ... 50; position 60 is full screen.
const std::array<const char *, 6> kSizes = {"800×600",   "1024×768", "1280×800",
                                            "1280×1024", "1440×900", "1680×1050"};

struct Colour
{
    const char *value;
    const char *label;
};
// Colour slider positions 0, 10, ... 40: the depths the remote desktop clients take (none
// takes 4 bits any more).
const std::array<Colour, 5> kColours = {{{"8", "监视器8位颜色"},
                                         {"15", "监视器15位颜色"},
                                         {"16", "监视器16位颜色"},
                                         {"24", "监视器24位真彩色"},
                                         {"32", "监视器32位真彩色"}}};

// Returns the slider position of the first matching row, as index times kStep (row 3 gives 30), or
// -1 when no row matches.
template <typename Table, typename Match> int positionOf(const Table &table, Match match)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (match(table[i]))
            return static_cast<int>(i) * kStep;
    }
    return -1;
}

int sizePosition(const std::string &size)
{
    return positionOf(kSizes, [&](const char *s) { return size == s; });
}

// A stored 4 bits, once offered, is shown as the 8 bits the connection uses for it.
int colourPosition(const std::string &colour)
{
    const std::string depth = colour == "4" ? "8" : colour;
    return positionOf(kColours, [&](const Colour &c) { return depth == c.value; });
}

// Keeps the slider on its steps when it is dragged; a snapped value comes back here.
bool snapToStep(QSlider *slider)
{
    // Rounds to the nearest step, halves up: 14 gives 10 and 15 gives 20.
    const int snapped = (slider->value() + kStep / 2) / kStep * kStep;
    if (snapped == slider->value())
        return false;
    // setValue emits valueChanged again, so the handler runs once more on the snapped value and
    // the caller stops here.
    slider->setValue(snapped);
    return true;
}

} // namespace

// The texts that store writes start as the first size and 32 bits, and stay so until a slider
// handler runs, as refresh makes one do.
DisplayOptions::DisplayOptions(QWidget *parent, std::string storedSize)
    : QObject(parent), m_storedSize(std::move(storedSize)), m_sizeValue(kSizes[0]),
      m_colourValue("32")
{
    m_group = new QGroupBox(QStringLiteral("显示选项"), parent);
    m_group->setObjectName(QStringLiteral("分组框1"));
    m_layout = SettingsLayout::compact(new QGridLayout(m_group));
    m_windowRadio = new QRadioButton(QStringLiteral("窗口模式"), m_group);
    m_windowRadio->setObjectName(QStringLiteral("单选框_窗口模式"));
    m_fullScreenRadio = new QRadioButton(QStringLiteral("全屏模式"), m_group);
    m_fullScreenRadio->setObjectName(QStringLiteral("单选框_全屏模式"));
    m_sizeLabel = PlainText::label(QString(), m_group);
    m_sizeLabel->setObjectName(QStringLiteral("标签_大小"));
    m_sizeSlider = makeSlider(QStringLiteral("滑块条_大小"), kSizeMaximum);
    m_colourLabel = PlainText::label(QString(), m_group);
    m_colourLabel->setObjectName(QStringLiteral("标签_颜色"));
    m_colourSlider =
        makeSlider(QStringLiteral("滑块条_颜色"), static_cast<int>(kColours.size() - 1) * kStep);
    m_layout->addWidget(m_windowRadio, 0, 0);
    m_layout->addWidget(m_fullScreenRadio, 0, 1);
    m_layout->addWidget(m_sizeLabel, 1, 0, 1, 2);
    m_layout->addWidget(m_sizeSlider, 2, 0, 1, 2);
    m_layout->addWidget(m_colourLabel, 3, 0, 1, 2);
    m_layout->addWidget(m_colourSlider, 4, 0, 1, 2);

    connect(m_sizeSlider, &QSlider::valueChanged, this, &DisplayOptions::sizeSliderMoved);
    connect(m_colourSlider, &QSlider::valueChanged, this, &DisplayOptions::colourSliderMoved);
    connect(m_windowRadio, &QRadioButton::clicked, this, &DisplayOptions::windowModeClicked);
    connect(m_fullScreenRadio, &QRadioButton::clicked, this, &DisplayOptions::fullScreenClicked);
}

QSlider *DisplayOptions::makeSlider(const QString &name, int maximum)
{
    auto *slider = new QSlider(Qt::Horizontal, m_group);
    slider->setObjectName(name);
    slider->setRange(0, maximum);
    slider->setSingleStep(kStep);
    slider->setPageStep(kStep);
    slider->setTickInterval(kStep);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}

void DisplayOptions::apply(const RemoteDesktopSettings &values)
{
    // Only "1" and "0" choose a mode; any other text leaves both radios as they are. A window size
    // that is not offered leaves the slider where it is.
    if (values.windowMode == "1") {
        m_windowRadio->setChecked(true);
        const int position = sizePosition(values.windowSize);
        if (position >= 0)
            m_sizeSlider->setValue(position);
    } else if (values.windowMode == "0") {
        m_fullScreenRadio->setChecked(true);
        m_sizeSlider->setValue(kSizeMaximum);
    }
    if (const int position = colourPosition(values.colorDepth); position >= 0)
        m_colourSlider->setValue(position);
}

void DisplayOptions::keepSize(const std::string &size)
{
    if (sizePosition(size) >= 0)
        m_sizeValue = size;
}

void DisplayOptions::refresh()
{
    // The handlers are called directly because setValue emits no valueChanged when the value does
    // not change, so otherwise the labels could stay empty.
    colourSliderMoved();
    sizeSliderMoved();
}

void DisplayOptions::store(RemoteDesktopSettings &values) const
{
    values.windowMode = m_fullScreenRadio->isChecked() ? "0" : "1";
    // m_sizeValue keeps the last window size even in full screen, so that size is still stored
    // while the mode is stored as "0".
    values.windowSize = m_sizeValue;
    values.colorDepth = m_colourValue;
}

void DisplayOptions::sizeSliderMoved()
{
    if (snapToStep(m_sizeSlider))
        return;
    const int position = m_sizeSlider->value();
    // Position 60 has no row in kSizes, so it is handled before the lookup.
    if (position >= kSizeMaximum) {
        m_sizeLabel->setText(QStringLiteral("全屏模式"));
        m_fullScreenRadio->setChecked(true);
        return;
    }
    m_sizeValue = kSizes[static_cast<std::size_t>(position / kStep)];
    m_sizeLabel->setText(QStringLiteral("窗口模式") + QString::fromUtf8(m_sizeValue.c_str()));
    m_windowRadio->setChecked(true);
}

void DisplayOptions::colourSliderMoved()
{
    if (snapToStep(m_colourSlider))
        return;
    // The colour range ends at 40, so value / 10 stays within the five rows.
    const Colour &colour = kColours[static_cast<std::size_t>(m_colourSlider->value() / kStep)];
    m_colourValue = colour.value;
    m_colourLabel->setText(QString::fromUtf8(colour.label));
}

void DisplayOptions::windowModeClicked()
{
    const int position = sizePosition(m_storedSize);
    if (position >= 0)
        m_sizeSlider->setValue(position);
    // Runs even when the slider did not move, to set the label and radio for the current position.
    sizeSliderMoved();
    emit tip(QStringLiteral("远程窗口模式被开启"));
}

void DisplayOptions::fullScreenClicked()
{
    m_sizeSlider->setValue(kSizeMaximum);
    // Set here as well, since setValue reaches sizeSliderMoved only when the slider was not
    // already at 60.
    m_sizeLabel->setText(QStringLiteral("全屏模式"));
    emit tip(QStringLiteral("远程全屏模式被开启"));
}

} // namespace cloud
