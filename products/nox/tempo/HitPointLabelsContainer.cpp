/*
 * Mirrors the score's hit-point list as labels on a lane. Tree callbacks create and remove the
 * labels, and a click closes all of them before opening its own. A new hit point travels through a
 * request: its reply is applied to the score, the callbacks rebuild the labels, and only then is
 * the new one looked up by id and opened. The container does nothing until initialize has run.
 */
#include "products/nox/tempo/HitPointLabelsContainer.h"

#include "engine/utils/JsonText.h"
#include "engine/utils/VarInt.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/core/ReplyAppliers.h"
#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/model/Score.h"
#include "products/nox/tempo/AddHitPoint.h"

#include <algorithm>

namespace nox
{
namespace
{
// The new hit point's index from the add reply, -1 when it has none.
int hitPointAddedIdOf (const juce::var& reply)
{
    const auto* object = reply.getDynamicObject();
    if (object == nullptr || ! object->hasProperty ("addedId"))
        return -1;

    return VarInt::read (object->getProperty ("addedId"));
}
} // namespace

HitPointLabelsContainer::HitPointLabelsContainer (Lane& l, Score& score, INoxara& nox)
    : hitPointList (score.getOrCreateHitPointList()), lane (l), noxara (nox)
{
}

HitPointLabelsContainer::~HitPointLabelsContainer()
{
    // The lane was given references to the labels, so it must let go of them before the vector
    // destroys them.
    for (auto& label : labels)
        lane.removeObject (*label);
}

// Call it once: a second call would make a second label for every hit point already in the list.
void HitPointLabelsContainer::initialize()
{
    hitPointList.addListener (this);
    loadInitialState();
}

void HitPointLabelsContainer::loadInitialState()
{
    for (const auto& child : hitPointList.tree)
        if (child.hasType (HitPoint::HITPOINT))
            addHitPointLabel (HitPoint (child));
}

HitPointLabelElem& HitPointLabelsContainer::addHitPointLabel (std::optional<HitPoint> hitPoint)
{
    // The lane serves twice, as the coordinate mapping and as the component to repaint. Each label
    // has its own allocation, so the reference held by the lane stays valid when the vector grows.
    auto& label = *labels.emplace_back (std::make_unique<HitPointLabelElem> (lane, noxara, lane));
    label.setHitPoint (std::move (hitPoint));
    label.onClick = [this] (HitPointLabelElem& clicked) { openOnly (clicked); };
    lane.addObject (label);
    return label;
}

void HitPointLabelsContainer::removeHitPointLabel (const HitPoint& hitPoint)
{
    const auto found = std::find_if (labels.begin(), labels.end(), [&] (const auto& label)
                                     { return label->getHitPoint() && label->getHitPoint()->tree == hitPoint.tree; });
    if (found == labels.end())
        return;

    // Must precede the erase, which destroys the label and with it closes its form.
    lane.removeObject (**found);
    labels.erase (found);
}

HitPointLabelElem* HitPointLabelsContainer::findLabelForHitPointId (int id) const
{
    // Pending labels are passed over before their id is read, since a missing id would read as 0
    // and match a search for 0.
    for (const auto& label : labels)
        if (label->getHitPoint() && ! label->isPending() && label->getHitPoint()->getId() == id)
            return label.get();

    return nullptr;
}

void HitPointLabelsContainer::closeAllLabels()
{
    for (auto& label : labels)
        label->close();
}

void HitPointLabelsContainer::openOnly (HitPointLabelElem& label)
{
    // Includes the clicked label, so a click on an open one replaces its form with a fresh one.
    closeAllLabels();
    label.open();
}

void HitPointLabelsContainer::addNewHitPoint (const Poser& poser)
{
    actions::AddHitPoint request;
    request.begin();
    request.addHitPoint (hitPointList, poser, newHitPointLabel);

    // The reply is applied even when the container is gone, so the handler reaches nox by its own
    // reference and the container only weakly.
    juce::WeakReference<HitPointLabelsContainer> container (this);
    auto& nox = noxara;
    request.setOnResponse ([container, &nox] (juce::var reply)
    {
        // Text is read once here, so the new point's index is found in either form.
        if (reply.isString())
        {
            juce::var parsed;
            // Text that does not parse ends here, with the list left as it was.
            if (JsonText::parse (reply.toString(), parsed).failed())
                return;
            reply = parsed;
        }

        const auto addedId = hitPointAddedIdOf (reply);
        // Must run before the lookup: it replaces the list, and the label carrying the new id is
        // created by the callbacks this sets off. With addedId 3, a label with id 3 can be found
        // only afterwards.
        actions::applyTempoActionHitPointsReply (reply, nox);

        if (container == nullptr || addedId < 0)
            return;

        if (auto* label = container->findLabelForHitPointId (addedId))
            container->openOnly (*label);
    });

    request.commit (noxara.getProductActionSender());
}

void HitPointLabelsContainer::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // A repaint is enough, because labels read their text and place from the shared tree each time
    // they paint.
    if (tree.hasType (HitPoint::HITPOINT))
        lane.repaint();
}

void HitPointLabelsContainer::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (! child.hasType (HitPoint::HITPOINT))
        return;

    addHitPointLabel (HitPoint (child));
    lane.repaint();
}

void HitPointLabelsContainer::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (! child.hasType (HitPoint::HITPOINT))
        return;

    removeHitPointLabel (HitPoint (child));
    lane.repaint();
}
} // namespace nox
