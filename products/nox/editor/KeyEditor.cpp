#include "products/nox/editor/KeyEditor.h"

#include "products/nox/core/INoxara.h"
#include "products/nox/model/SelectionSvc.h"
#include "products/nox/lanes/AuMod.h"
#include "products/nox/model/LaneType.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffMetaData.h"

namespace nox
{
KeyEditor::KeyEditor (KeyEditorContext c, Transport& t, INoxara& n)
    : context (std::move (c)),
      noxara (n),
      tempoState (noxara.getNoxState().getOrCreateTempoState()),
      transport (t)
{
    setInterceptsMouseClicks (false, true);
    tempoTrayShown = readTempoTrayShown();
    tempoState.tree.addListener (this);
}

KeyEditor::~KeyEditor()
{
    tempoState.tree.removeListener (this);
}

void KeyEditor::restoreUiState()
{
    ++calls.restoreUiState;
    calls.order.add ("restoreUiState");
    activeAutomationLaneId = 0;
    velocityShown = false;

    auto firstStaff = context.score.getStaffList().getChildWithName (Staff::STAFF);
    if (! firstStaff.isValid())
        return;

    auto metaData = firstStaff.getOrCreateChildWithName (StaffMetaData::STAFF_META_DATA, nullptr);
    const auto lane = LaneType::fromString (metaData[StaffMetaData::showLane].toString());
    if (lane == LaneType (LaneType::velocity))
    {
        velocityShown = true;
    }
    else if (lane == LaneType (LaneType::automation))
    {
        // Configurations keep controllers in 8 bits, so pitch bend (-2) is 254 there.
        const auto control = static_cast<std::uint8_t> ((int) metaData.getProperty (StaffMetaData::automationLaneControl, 0));
        for (const auto& config : noxara.getAuMod().laneConfigs)
        {
            if (config.controlNum == control)
            {
                activeAutomationLaneId = config.laneId;
                break;
            }
        }
    }
}

void KeyEditor::centerContentVertically()
{
    ++calls.centerContentVertically;
    calls.order.add ("centerContentVertically");
}

void KeyEditor::scrollToActiveRegion()
{
    ++calls.scrollToActiveRegion;
    calls.order.add ("scrollToActiveRegion");
}

void KeyEditor::setTempoCurveLoadingOverlayVisible (bool visible)
{
    if (visible)
        ++calls.tempoCurveLoadingOverlayShown;
    tempoCurveLoadingOverlayVisible = visible;
}

void KeyEditor::showVelCon()
{
    velocityShown = true;
    activeAutomationLaneId = 0;
}

void KeyEditor::hideVelCon()
{
    velocityShown = false;
}

void KeyEditor::toggleAuCon (int laneId)
{
    activeAutomationLaneId = activeAutomationLaneId == laneId ? 0 : laneId;
    if (activeAutomationLaneId != 0)
        velocityShown = false;
}

void KeyEditor::unselectAllRollNotes()
{
    noxara.getSelectionSvc().clearAll();
}

bool KeyEditor::readTempoTrayShown() const
{
    return NoxTempoState::Show_fromString (tempoState.tree[NoxTempoState::show].toString())
           == NoxTempoState::Show::showTempo;
}

void KeyEditor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != tempoState.tree || property != NoxTempoState::show)
        return;

    tempoTrayShown = readTempoTrayShown();
    resized();
    repaint();
    if (tempoTrayShown)
        noxara.requestTempoCurveAfterTrayOpened();
}
} // namespace nox
