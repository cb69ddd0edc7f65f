#pragma once

#include "products/nox/editor/HeaderButton.h"
#include "products/nox/model/Score.h"
#include "products/nox/model/Staff.h"

namespace nox
{
class INoxara;
}

namespace nox::header
{
// "S": on while the staff's solo is. A press toggles the solo in the score model at once and
// sends "staffSolo" with the ids of all staves, so the score side can clear the others.
class BtnSolo : public HeaderButton, private juce::ValueTree::Listener
{
public:
    BtnSolo (Staff staff, Score score, INoxara& noxara);
    ~BtnSolo() override;

    void mouseDown (const juce::MouseEvent& event) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void syncState();

    Staff staff;
    Score score;
    INoxara& noxara;
};
} // namespace nox::header
