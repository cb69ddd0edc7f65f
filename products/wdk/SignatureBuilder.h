#pragma once

#include "products/wdk/AccidentalToolbar.h"
#include "products/wdk/SignatureView.h"

namespace wdk
{
// The staff with the signature over the strip of chips; it carries the chips' drags, which
// never leave this window.
class SignatureBuilder : public juce::Component, public juce::DragAndDropContainer
{
public:
    explicit SignatureBuilder (Signature signature);

    void resized() override;

    SignatureView& getView() { return view; }
    AccidentalToolbar& getToolbar() { return toolbar; }

private:
    SignatureView view;
    AccidentalToolbar toolbar { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SignatureBuilder)
};
} // namespace wdk
