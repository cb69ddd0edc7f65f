/*
 * Sends the input text to one of four metadata readers, each working on a fresh score. The score
 * and staff codecs also encode what they loaded, so values taken from odd input pass through the
 * writer too.
 */
#include "FuzzTarget.h"

#include "engine/utils/JsonText.h"
#include "products/nox/codecs/ScoreMetaDataCodec.h"
#include "products/nox/codecs/StaffMetaDataCodec.h"
#include "products/nox/codecs/TempoCurveLoader.h"

// The metadata texts the score keeps for the main tool and the tempo curve it sends: read,
// then written again.
QUILL_FUZZ_TARGET (metaData)
{
    using namespace nox::score::io;
    const auto input = quill::fuzz::splitMode (data, size, 4);
    const auto text = quill::fuzz::asText (input.data, input.size);
    nox::Score score { juce::ValueTree (nox::Score::SCORE) };

    switch (input.mode)
    {
        case 0:
            ScoreMetaDataCodec::load (juce::var (text), score);
            ScoreMetaDataCodec::encode (score);
            break;
        case 1:
        {
            nox::Staff staff { juce::ValueTree (nox::Staff::STAFF) };
            StaffMetaDataCodec::load (juce::var (text), staff);
            StaffMetaDataCodec::encode (staff);
            break;
        }
        case 2:
            TempoCurveLoader::loadCurveObject (JsonText::parse (text), score);
            break;
        // splitMode keeps the mode below 4, so this is mode 3.
        default:
            TempoCurveLoader::loadRestoreMarkPoints (JsonText::parse (text), score);
            break;
    }
}
