#pragma once

#include "products/trv/PartItemWidget.h"

#include <memory>
#include <vector>

namespace trv
{
// The parts of the score, one 25-px row each in list order. The rows are made anew whenever
// the list changes shape, so no row outlives its part.
class PartListWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    static constexpr int rowHeight = 25;

    PartListWidget (ScoreState scoreState, IProductActionSender& sender);
    ~PartListWidget() override;

    void buildPartItemWidgets();

    int getNumRows() const { return (int) rows.size(); }
    PartItemWidget& getRow (int index) { return *rows[(size_t) index]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { buildPartItemWidgets(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { buildPartItemWidgets(); }
    void valueTreeRedirected (juce::ValueTree&) override { buildPartItemWidgets(); }

    ScoreState scoreState;
    juce::ValueTree listenedTree;
    IProductActionSender& sender;
    std::vector<std::unique_ptr<PartItemWidget>> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PartListWidget)
};
} // namespace trv
