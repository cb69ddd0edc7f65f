/*
 * Links six string selectors to the tuning in a shared state tree, in both directions. A pick
 * writes the whole tuning to the tree, and the tree's change notice then refreshes every selector
 * without firing their callbacks, which keeps the two directions from looping.
 */
#include "products/tzq/GuitarTuningWidget.h"

namespace tzq
{
GuitarTuningWidget::GuitarTuningWidget (State stateToShare) : state (std::move (stateToShare))
{
    for (size_t i = 0; i < selectors.size(); ++i)
    {
        const auto stringNumber = 6 - (int) i;
        selectors[i] = std::make_unique<StringTuningWidget> (stringNumber);
        selectors[i]->onPitchChanged = [this, stringNumber] (int pitch) {
            // The tuning is read afresh at each pick, so the other five strings keep their current
            // pitches.
            auto tuning = state.getGuitarTuning();
            tuning.setOpenStringMidiPitch (stringNumber, pitch);
            state.setGuitarTuning (tuning);
        };
        addAndMakeVisible (*selectors[i]);
    }
    syncFromState();
    // A listener belongs to the ValueTree handle it was added to, and getTree returns a temporary
    // one, so the handle is kept as a member for as long as the widget listens.
    listenedTree = state.getTree();
    listenedTree.addListener (this);
}

GuitarTuningWidget::~GuitarTuningWidget()
{
    listenedTree.removeListener (this);
}

void GuitarTuningWidget::syncFromState()
{
    const auto tuning = state.getGuitarTuning();
    for (size_t i = 0; i < selectors.size(); ++i)
        selectors[i]->setSelectedMidiPitch (tuning.getOpenStringMidiPitch (6 - (int) i));
}

void GuitarTuningWidget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == state.getTree() && property == State::guitarTuning)
        syncFromState();
}

void GuitarTuningWidget::resized()
{
    // The 40 is five gaps of 8 between six columns: a width of 400 gives columns of 60, starting
    // at 0, 68 and so on to 340.
    const auto c = (getWidth() - 40) / 6;
    for (size_t i = 0; i < selectors.size(); ++i)
        selectors[i]->setBounds ((int) i * (c + 8), 0, c, 56);
}

void GuitarTuningWidget::paint (juce::Graphics& g)
{
    paintNeck (g);
}

void GuitarTuningWidget::paintNeck (juce::Graphics& g)
{
    if (getHeight() < 97)
        return;

    const auto centreX = [] (const StringTuningWidget& w) { return w.getX() + w.getWidth() / 2; };
    g.setColour (juce::Colours::white);
    const auto firstX = centreX (*selectors.front());
    const auto lastX = centreX (*selectors.back());
    g.fillRect (firstX, 64, lastX + 1 - firstX, 4);
    for (const auto& selector : selectors)
    {
        const auto x = (float) centreX (*selector);
        g.drawLine (x, 68.0f, x, (float) (getHeight() - 32), 2.0f);
    }
}
} // namespace tzq
