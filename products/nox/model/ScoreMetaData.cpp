#include "products/nox/model/ScoreMetaData.h"

namespace nox
{
const juce::Identifier ScoreMetaData::SCORE_META_DATA ("SCORE_META_DATA");

ScoreMetaData::ScoreMetaData (juce::ValueTree t)
    : tree (std::move (t))
{
}
} // namespace nox
