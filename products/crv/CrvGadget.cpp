#include "products/crv/CrvGadget.h"

#include "products/crv/Constants.h"

namespace crv
{
CrvGadget::CrvGadget (State stateToUse) : Gadget2 (GadgetState (stateToUse.getTree())), state (std::move (stateToUse))
{
    setGradient (Constants::kMainColor, Constants::kMainColorDark);
    setOverlayColor (Constants::kOverlayColor);
}

void CrvGadget::clearMidiClip()
{
    state.setExportChipContentVar ({});
    state.setImportChipContentVar ({});
    clipStatus = GadgetLed::Status::darkGrey;
}

void CrvGadget::setClipStatusLed (GadgetLed::Status status)
{
    clipStatus = status;
}

void CrvGadget::setExportClip (const juce::var&)
{
    clipStatus = GadgetLed::Status::custom;
}

void CrvGadget::setImportClip (const juce::var&)
{
    clipStatus = GadgetLed::Status::custom;
}

void CrvGadget::notifyImportFileLoaded (const juce::File&)
{
}

void CrvGadget::syncImportFileWatcher()
{
}
} // namespace crv
