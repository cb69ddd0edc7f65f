#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace nox
{
// Takes the first track (a header or a lane: anything with getStaff()) of the staff id out of
// the list; none when no track has it. Tracks keep their order.
template <typename Track>
std::unique_ptr<Track> takeTrackOfStaff (std::vector<std::unique_ptr<Track>>& tracks, int staffId)
{
    const auto found = std::find_if (tracks.begin(), tracks.end(), [staffId] (const auto& track) {
        return track != nullptr && track->getStaff().getId() == staffId;
    });
    if (found == tracks.end())
        return nullptr;

    auto track = std::move (*found);
    tracks.erase (found);
    return track;
}
} // namespace nox
