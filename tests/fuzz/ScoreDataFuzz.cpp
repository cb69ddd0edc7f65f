#include "FuzzTarget.h"

#include "engine/utils/JsonText.h"
#include "products/nox/codecs/ScoreLoader.h"
#include "support/FakeNoxara.h"

// The main tool's score data reply, applied in full or as a refresh, then again on top.
QUILL_FUZZ_TARGET (scoreData)
{
    using nox::score::io::DecodeMode;
    const auto input = quill::fuzz::splitMode (data, size, 3);
    const auto reply = JsonText::parse (quill::fuzz::asText (input.data, input.size));

    nox::Score score { juce::ValueTree (nox::Score::SCORE) };
    quill::test::FakeNoxara noxara;
    nox::score::io::ScoreLoader loader (score, noxara.getTransport());

    if (input.mode == 2)
    {
        loader.loadHitPointsOnly (reply);
        return;
    }

    const auto mode = input.mode == 0 ? DecodeMode::full : DecodeMode::refresh;
    loader.load (reply, mode);
    loader.load (reply, mode);
}
