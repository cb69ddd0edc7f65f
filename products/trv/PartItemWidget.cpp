/*
 * Shows one part of the score as a row and turns presses into state changes or requests. The
 * part's tree leads: the box writes the selected flag, the tree reports the change, and
 * syncFromState sets box, lamp and buttons from it. "SIB" sends an action to the host, while "PDF"
 * opens a file on this machine directly.
 */
#include "products/trv/PartItemWidget.h"

#include "engine/gfx/Shapes.h"
#include "engine/platform/Opener.h"

namespace trv
{
PartItemWidget::PartItemWidget (ScoreState::PartItem partItem, IProductActionSender& actionSender)
    : item (std::move (partItem)), listenedTree (item.getTree()), sender (actionSender)
{
    checkBox.onChange = [this] (ui::CheckBox::State wanted) { item.setSelected (wanted == ui::CheckBox::State::checked); };
    led.customColour = juce::Colour (0xff00dd37);
    led.setBlinking (false);
    sibButton.text = "SIB";
    sibButton.onClick = [this] { openPart(); };
    pdfButton.text = "PDF";
    pdfButton.onClick = [this] { openPdf(); };
    for (auto* child : std::initializer_list<juce::Component*> { &checkBox, &led, &sibButton, &pdfButton })
        addAndMakeVisible (child);
    syncFromState();
    // The destructor must remove the listener from this same handle, as ValueTree keeps listeners
    // per handle.
    listenedTree.addListener (this);
}

PartItemWidget::~PartItemWidget()
{
    listenedTree.removeListener (this);
}

namespace
{
// A path the host gave, as a file; relative or empty paths name nothing here.
juce::File partItemFileFromPath (const juce::String& path)
{
    // juce::File expects an absolute path and asserts in debug builds on a relative one, hence the
    // test first.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace

juce::File PartItemWidget::getSibFile() const
{
    return partItemFileFromPath (item.getSibFile());
}

juce::File PartItemWidget::getPdfFile() const
{
    const auto sib = getSibFile();
    // The host does not name the PDF; its path is derived, so "/Parts/Flute.sib" gives
    // "/Parts/Flute.pdf".
    return sib == juce::File() ? juce::File() : sib.withFileExtension ("pdf");
}

void PartItemWidget::syncFromState()
{
    switch (item.getExportStatus())
    {
        case ExportStatus::Pending: led.setStatus (GadgetLed::Status::darkGrey); break;
        case ExportStatus::InProgress: led.setStatus (GadgetLed::Status::yellow); break;
        // Shown in the custom colour set in the constructor.
        case ExportStatus::Finished: led.setStatus (GadgetLed::Status::custom); break;
        case ExportStatus::Failed: led.setStatus (GadgetLed::Status::red); break;
    }
    checkBox.setState (item.isSelected() ? ui::CheckBox::State::checked : ui::CheckBox::State::unchecked);
    // The disk is looked at only during a sync, so a file that appears or vanishes changes its
    // button at the next change of selection or export status, not by itself.
    const auto sib = getSibFile();
    sibButton.enabled = sib.existsAsFile();
    pdfButton.enabled = getPdfFile().existsAsFile();
    led.repaint();
    checkBox.repaint();
    sibButton.repaint();
    pdfButton.repaint();
    repaint();
}

void PartItemWidget::openPart()
{
    // The var made below takes a counted reference to this object and frees it, so there is no
    // delete here.
    auto* arg = new juce::DynamicObject();
    arg->setProperty ("partIndex", item.getPartIndex());
    arg->setProperty ("mode", "Sib");
    openPartAction.setArg (juce::var (arg));
    sender.sendAction (openPartAction, false);
}

void PartItemWidget::openPdf()
{
    const auto pdf = getPdfFile();
    // Checked again at the press, since the file may have gone since the last sync.
    if (pdf.existsAsFile())
        platform::Opener::open (pdf);
}

void PartItemWidget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Changes in nested children reach this listener too; comparing the trees lets through only
    // those of the part itself.
    if (tree == listenedTree
        && (property == ScoreState::PartItem::selected || property == ScoreState::PartItem::exportStatus))
        syncFromState();
}

juce::Rectangle<int> PartItemWidget::getNameBox() const
{
    // At width 300 the name runs from 45 to 295, under the buttons at 185 and 230. Those are child
    // components and take their own presses, so pressing one does not also work the box.
    return { 45, 5, juce::jmax (10, getWidth() - 40) - 10, juce::jmax (0, getHeight() - 10) };
}

void PartItemWidget::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    checkBox.setBounds (4, (h - 12) / 2, 12, 12);
    led.setBounds (20, (h - 20) / 2, 20, 20);
    sibButton.setBounds (w - 115, 5, 40, h - 10);
    pdfButton.setBounds (w - 70, 5, 40, h - 10);
}

void PartItemWidget::mouseDown (const juce::MouseEvent& event)
{
    if (getNameBox().contains (event.getPosition()))
        checkBox.simulateClick();
}

void PartItemWidget::paint (juce::Graphics& g)
{
    auto background = juce::Colour (item.isSelected() ? 0xffcccccc : 0xff666666);
    // With true, child components count as well, so the row stays bright while the mouse is over
    // one of its buttons.
    if (isMouseOver (true))
        background = background.brighter (0.4f);
    g.fillAll (background);
    g.setColour (juce::Colour (0x99ffffff));
    g.fillRoundedRectangle (2.0f, 2.0f, (float) getWidth() - 4.0f, 1.0f, 1.0f);
    g.setColour (juce::Colour (0xff333333));
    g.drawRect (getLocalBounds(), 1);
    g.drawText (item.getName(), getNameBox(), juce::Justification::centredLeft, true);
}
} // namespace trv
