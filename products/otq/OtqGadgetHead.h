#pragma once

#include "engine/gadget/GadgetHead.h"
#include "engine/gadget/GadgetKnob.h"
#include "products/otq/OtqState.h"

namespace otq
{
// The walking-bass window's head: three knobs that weigh the jump on the second beat, to the
// closest chord tone ("THIRD"), the fifth and the octave. The knobs read and write the tool's
// state tree, so a value set anywhere moves them.
class OtqGadgetHead : public GadgetHead
{
public:
    OtqGadgetHead (IGadget& window, OtqState state);

    void resized() override;
    void postPaint (juce::Graphics& g) override;

    GadgetKnob& getThirdKnob() { return third; }
    GadgetKnob& getFifthKnob() { return fifth; }
    GadgetKnob& getOctaveKnob() { return octave; }

private:
    GadgetKnob third, fifth, octave;
    OtqState state;
    IGadget& window;
};
} // namespace otq
