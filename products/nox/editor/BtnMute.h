#pragma once

#include "products/nox/editor/HeaderButton.h"
#include "products/nox/model/Staff.h"

namespace nox
{
class INoxara;
}

namespace nox::header
{
// "M": on exactly while the staff is muted. A press mutes the staff, or un-mutes a muted one
// (a half-muted staff becomes muted), in the score model at once, and sends "staffMute".
class BtnMute : public HeaderButton, private juce::ValueTree::Listener
{
public:
    BtnMute (Staff staff, INoxara& noxara);
    ~BtnMute() override;

    void mouseDown (const juce::MouseEvent& event) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void syncState();

    Staff staff;
    INoxara& noxara;
};
} // namespace nox::header
