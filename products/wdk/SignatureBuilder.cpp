/*
 * Stacks the signature view above the chip toolbar with a 10 px gap, both at full width.
 */
#include "products/wdk/SignatureBuilder.h"

namespace wdk
{
SignatureBuilder::SignatureBuilder (Signature signature) : view (std::move (signature))
{
    addAndMakeVisible (view);
    addAndMakeVisible (toolbar);
}

void SignatureBuilder::resized()
{
    view.setBounds (0, 0, getWidth(), 140);
    toolbar.setBounds (0, 150, getWidth(), 80);
}
} // namespace wdk
