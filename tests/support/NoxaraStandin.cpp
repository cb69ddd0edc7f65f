#include "support/NoxaraStandin.h"

#include "engine/state/EngineInstall.h"
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "support/FakeActionSender.h"

#include <gtest/gtest.h>

namespace quill::test
{
// The product manager and its fake sender serve only to write the script files and are gone on
// return; the files stay for the host to load.
void NoxaraStandin::installScripts()
{
    FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr products (sender, registry);
    products.installPlgFilesForProducts ({ "NOX" });
    engine::installEnginePlgFileBeside (KitPaths::getKitRoot().getChildFile ("App/Noxara.app"));
    KitPaths::getTempDirectory().createDirectory();
}

NoxaraStandin::NoxaraStandin()
{
    installScripts();
    host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot() });
    for (const auto& problem : host->loadPlugins())
        ADD_FAILURE() << problem.toString();
}

// A refused description is reported as a failure, and the host's current score is returned so that
// the reference stays valid.
standin::SimulatedScore& NoxaraStandin::open (const juce::String& description)
{
    juce::String error;
    auto score = host->openScoreText (description, error);
    EXPECT_NE (score, nullptr) << error;
    return score != nullptr ? *score : host->getScore();
}

standin::SimulatedScore& NoxaraStandin::openSample (const juce::String& fileName)
{
    return open (sample (fileName).loadFileAsString());
}

// Runs retrieveScore once on the opened score before the test's own calls. An answer that is no
// object fails the test, but the score is still returned.
standin::SimulatedScore& NoxaraStandin::openWorking (const juce::String& description)
{
    auto& score = open (description);
    EXPECT_TRUE (call ("retrieveScore", data ("")).isObject());
    return score;
}

// Passes the outcome on unjudged, so a test can look at an expected error; call() is the variant
// that demands success.
standin::CallOutcome NoxaraStandin::invoke (const juce::String& method, const juce::var& argument)
{
    return host->invoke (1, "NOX_Noxara", method, argument);
}

juce::var NoxaraStandin::call (const juce::String& method, const juce::var& argument)
{
    const auto outcome = invoke (method, argument);
    EXPECT_TRUE (outcome.succeeded()) << method << ": " << outcome.error.toString();
    // A result without this member gives a void value.
    return outcome.result["methodRes"];
}

juce::var NoxaraStandin::data (const juce::String& text)
{
    return object ({ { "dataStr", text } });
}

juce::var NoxaraStandin::object (std::initializer_list<std::pair<const char*, juce::var>> members)
{
    // The object is reference-counted and the returned value takes it over, so nothing has to
    // delete it.
    auto* o = new juce::DynamicObject();
    for (auto& [name, value] : members)
        o->setProperty (name, value);
    return juce::var (o);
}

juce::File NoxaraStandin::sample (const juce::String& fileName)
{
    // The root is fixed at compile time, so the test's working directory does not matter.
    return juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples").getChildFile (fileName);
}
// Each entry is the position, a space and the plain text: "arco" at 256 gives "256 arco". A bar
// that is not found gives an empty list.
juce::StringArray NoxaraStandin::texts (standin::SimulatedScore& score, int staff, int bar)
{
    juce::StringArray found;
    if (const auto* b = score.getModel().findBar (staff, bar))
        for (const auto& object : b->objects)
            if (object->kind == standin::ScoreModel::Kind::text)
                found.add (juce::String (object->position) + " " + standin::ScoreModel::plainText (object->text));
    return found;
}
// Bars count from 1, and each entry gets its bar in front, so the same text in bar 3 becomes
// "3:256 arco".
juce::StringArray NoxaraStandin::allTexts (standin::SimulatedScore& score, int staff)
{
    juce::StringArray all;
    for (int bar = 1; bar <= score.getModel().getBarCount(); ++bar)
        for (const auto& t : texts (score, staff, bar))
            all.add (juce::String (bar) + ":" + t);
    return all;
}
} // namespace quill::test
