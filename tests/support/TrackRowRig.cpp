/*
 * Builds a small score and lane configuration in the constructor, then makes single headers and
 * lanes over it on request. Staffs are looked up by id in the rig's score at each call. The parts
 * made are given the rig's own styles, camera and snap settings, so the rig should outlive them.
 */
#include "support/TrackRowRig.h"

#include "products/nox/lanes/AuMod.h"
#include "support/ScoreBuilder.h"

namespace quill::test
{
TrackRowRig::TrackRowRig()
{
    ScoreBuilder builder (noxara.getScore());
    builder.bars (1, 4, 4);
    builder.staff (1, "Violin");
    builder.staff (2, "Horn in F");
    builder.staff (3, "Field recording", nox::StaffType::audio);

    auto& configs = noxara.getAuMod().laneConfigs;
    // Whatever the fake tool had configured goes first, so the list holds just lanes 2 and 3; lane
    // 2, for example, gets control 11 and the label "L2".
    configs.clear();
    for (const auto& [id, control] : { std::pair<int, std::uint8_t> { 2, 11 }, { 3, nox::au::AuMod::pitchBend } })
    {
        nox::au::AuMod::AuLaneConfig config;
        config.laneId = id;
        config.controlNum = control;
        config.label = "L" + juce::String (id);
        configs.push_back (config);
    }
}

nox::Staff TrackRowRig::staff (int id)
{
    return nox::Staff (noxara.getScore().getStaff (id));
}

void TrackRowRig::setLane (int id, const char* showLane, std::optional<int> control)
{
    nox::StaffMetaData meta (staff (id).getOrCreateStaffMetaData());
    // Without a control, the value from an earlier call stays. Writing it before showLane lets a
    // listener on showLane find the new control in place.
    if (control.has_value())
        meta.tree.setProperty (nox::StaffMetaData::automationLaneControl, *control, nullptr);
    meta.tree.setProperty (nox::StaffMetaData::showLane, showLane, nullptr);
}

std::unique_ptr<nox::TrackHeader> TrackRowRig::header (int id, int width, int height)
{
    auto made = std::make_unique<nox::TrackHeader> (staff (id), noxara.getScore(), noxara, styles);
    made->setSize (width, height);
    return made;
}

std::unique_ptr<nox::TrackLane> TrackRowRig::lane (int id, int width, int height)
{
    auto made = std::make_unique<nox::TrackLane> (staff (id), noxara, nox::LaneContext (noxara.getScore(), camera, snap),
                                                  nullptr, styles);
    made->setSize (width, height);
    return made;
}
} // namespace quill::test
