#pragma once

#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/editor/lanekit/Tool.h"
#include "products/nox/editor/lanekit/ToolCanvas.h"
#include "products/nox/lanes/AuLaneHit.h"
#include "products/nox/lanes/AuTagElem.h"
#include "products/nox/model/Curve.h"
#include "products/nox/model/Staff.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace nox
{
class INoxara;
}

namespace nox::au
{
class AuLaneTool;

namespace nodePanel
{
class NodePanel;
}

// The automation curve of one staff for one controller (or pitch bend): nodes drawn as a
// filled line of jumps and ramps, joined to the nodes just outside the loaded bars, a value
// tag over the node nearest to the mouse, and the node panel opened from that tag. It maps
// values to pixel rows and back; its tool makes every edit.
class AuLane : public Lane, public ToolCanvas, private juce::ValueTree::Listener
{
public:
    static constexpr int balanceControl = 8;
    static constexpr int panControl = 10;

    // The controller as the score model numbers it (pitch bend -2); kept in its low 8 bits.
    AuLane (Staff staff, int controlNum, LaneContext context, INoxara& noxara);
    ~AuLane() override;

    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void beforePaint (juce::Graphics& g) override;

    void setCurveColor (juce::Colour colour);
    void setFrameColour (juce::Colour colour) { frameColour = colour; }
    juce::Colour getFrameColour() const { return frameColour; }
    juce::Colour getCurveColour() const { return curveColour; }
    void setTool (Tool* newTool) { tool = newTool; }
    void setAuLaneTool (AuLaneTool* newTool) { auLaneTool = newTool; }

    // Pitch bend on the extended scale of a NotePerformer score.
    bool isPitchBendNp() const;
    // 1023 on the extended pitch-bend scale, 127 otherwise.
    int getMaxValue() const;
    bool isBipolar() const;
    int getCentreValue() const;
    // The value at a pixel row; rows beyond the margins clamp to the scale's ends.
    int viewYToVal (int viewY) const;
    // The pixel row of a value (nodes and wings).
    float valToViewY (int value) const;
    AuLaneHit classifyHit (float x, float y) const;

    void drawCurve (juce::Graphics& g);
    void drawNode (juce::Graphics& g, float x, float y, Node::Type type, bool centred);
    void drawLeftWing (juce::Graphics& g, float x1, float y1, Node::Type type);
    void drawRightWing (juce::Graphics& g, float xl, float yl);
    void drawPassingPath (juce::Graphics& g);

    void findAndShowNearestTag (float x, float y);
    void showTag (const Node& node);
    void updateTag();
    bool hasTaggedNode() const { return taggedNode.isValid(); }
    std::optional<Node> getTaggedNode() const;
    AuTagElem& getTag() { return tag; }

    void showNodePanel();
    // Ends the panel: hidden and deaf at once, deleted on a later turn of the message loop,
    // as this may run inside one of the panel's own handlers.
    void removeNodePanel();
    void hideNodePanelForPreSubmit();
    bool isNodePanelVisible() const;
    nodePanel::NodePanel* getNodePanel() const { return nodePanel.get(); }

    // Removes every node strictly between the two places.
    void cleanNodesExcl (const Poser& from, const Poser& to);
    // Repaints what the curve draws from the drawn node before `from` to the drawn node after
    // `to` (the lane's edge where there is none): all that a change of the nodes from `from`
    // to `to` can alter, the lines joining the nodes beside them, their marks and the fill.
    void repaintCurveBetween (const Poser& from, const Poser& to);
    // A place after the score's last poser becomes the last poser.
    void constrainPoserToScore (Poser& poser) const;

    Staff& getStaff() { return staff; }
    Curve& getCurve() { return curve; }
    std::uint8_t getControlNum() const { return controlNum; }
    // The controller as the score model and the requests number it (pitch bend -2).
    int getSignedControlNum() const { return static_cast<std::int8_t> (controlNum); }
    INoxara& getNoxara() { return noxara; }

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void setTaggedNode (juce::ValueTree node);
    // Places the tag over the tagged node and repaints where it was and where it is.
    void placeTag();
    // The row of a wing node's value: rounded on the extended pitch-bend scale.
    float wingValToViewY (int value) const;
    float baseline() const;

    // A node where the lane draws it; none for a node whose bar is not loaded.
    struct PlacedNode
    {
        float x, y;
        int value;
        Node::Type type;
    };
    std::optional<PlacedNode> placeNode (int index) const;
    // The nearest drawn node before `index` but after `stop`, else `stop`; the first drawn node
    // from `index` on before `stop`, else `stop`.
    int placedNodeBefore (int index, int stop) const;
    int placedNodeFrom (int index, int stop) const;
    // The place `ticksBeyond` ticks from the tick under x; none outside the bars.
    std::optional<Poser> poserAtViewX (float x, int ticksBeyond) const;
    // The drawn nodes to visit for an area from `left` to `right`, found by halving: every node
    // before the first lies wholly left of it, every node after the second wholly right.
    std::pair<int, int> placedNodesAround (float left, float right, int first, int last) const;
    void fillCurve (juce::Graphics& g, juce::Rectangle<float> clip);
    // Starts the fill at the left wing node's point (from the baseline) and gives that point;
    // nothing without a left wing.
    std::optional<juce::Point<float>> startFillAtLeftWing();

    INoxara& noxara;
    Staff staff;
    juce::ValueTree keyEditorState;
    Curve curve;
    std::uint8_t controlNum;
    juce::Colour frameColour { juce::Colours::transparentBlack };
    float viewHeight = 200.0f;
    float margin = 6.0f;
    juce::Colour curveColour { 0xff666666 };
    // The outline of the fill under the curve, built while drawing it.
    std::vector<juce::Point<float>> fillPoints;
    std::unique_ptr<nodePanel::NodePanel> nodePanel;
    juce::ValueTree taggedNode;
    AuTagElem tag;
    Tool* tool = nullptr;
    AuLaneTool* auLaneTool = nullptr;
};
} // namespace nox::au
