/*
 * Turns the score's export status into a title and a detail line and paints them one above the
 * other. A change of status or current part in the score tree leads to update(), which builds both
 * texts anew and asks for a repaint; paint() only draws what is stored.
 */
#include "products/trv/StatusInfoWidget.h"

#include "engine/gfx/FontTable.h"
#include "products/trv/Constants.h"

#include <cmath>

namespace trv
{
StatusInfoWidget::StatusInfoWidget (ScoreState state) : scoreState (std::move (state)), listenedTree (scoreState.getTree())
{
    setInterceptsMouseClicks (false, false);
    update();
    // JUCE keeps listeners with the ValueTree object, not the shared node, so the object listened
    // to is a member that lives as long as the widget.
    listenedTree.addListener (this);
}

StatusInfoWidget::~StatusInfoWidget()
{
    listenedTree.removeListener (this);
}

void StatusInfoWidget::update()
{
    title = {};
    detail = {};
    switch (scoreState.getExportStatus())
    {
        case ExportStatus::Finished:
            title = "EXPORT FINISHED";
            break;
        case ExportStatus::InProgress:
            title = "EXPORTING";
            // The current index may match no part, as when a run starts at 0 and the first index
            // is 3; the detail then stays empty.
            if (const auto part = scoreState.findPartByIndex (scoreState.getCurrentPartIndex()))
                detail = "(" + juce::String (scoreState.getCurrentPartPositionWithinSelected()) + "/"
                         + juce::String (scoreState.getSelectedCount()) + ") " + part->getName();
            break;
        case ExportStatus::Failed:
            title = "EXPORT FAILED";
            detail = scoreState.getTree()[ScoreState::procedureMessage].toString();
            break;
        case ExportStatus::Pending:
            break;
    }
    // Every change is shown, a finished or cancelled run included: the text painted before
    // would otherwise stay on screen.
    repaint();
}

void StatusInfoWidget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Changes inside the part nodes arrive here too and are passed over. The failure message is
    // not watched either, so it has to be written before the status that shows it.
    if (tree == scoreState.getTree()
        && (property == ScoreState::procedureExportStatus || property == ScoreState::currentPartIndex))
        update();
}

void StatusInfoWidget::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (Constants::kOverlayColor));
    auto area = getLocalBounds();
    const auto titleFont = gfx::getFont (gfx::FontStyle::style26);
    // Taking the title's strip off the area leaves the rest to the detail: at 36 high, a title
    // font of 20 would leave 16.
    const auto titleStrip = area.removeFromTop (juce::jmin (area.getHeight(), (int) std::round (titleFont.getHeight())));
    if (title.isNotEmpty())
    {
        g.setFont (titleFont);
        g.drawText (title, titleStrip, juce::Justification::centredLeft, true);
    }
    if (detail.isNotEmpty())
    {
        gfx::setFont (g, gfx::FontStyle::style25);
        g.drawText (detail, area, juce::Justification::centredLeft, true);
    }
}
} // namespace trv
