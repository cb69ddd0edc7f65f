#include "products/bwy/Bellwyn.h"

#include "engine/state/PlgFileContents.h"
#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/Dialogs.h"
#include "engine/utils/VarInt.h"
#include "products/bwy/BwyStateLoader.h"

#include <EmbeddedScripts.h>

namespace bwy
{
ProductRegistrar<Bellwyn> Bellwyn::registrar_ { ProductRegistrar<Bellwyn>::defaultFactory };

Bellwyn::Bellwyn() = default;

Bellwyn::~Bellwyn()
{
    *alive = false;
    if (gadget != nullptr)
        gadget->removeFromDesktop();
    gadget.reset();
}

juce::String Bellwyn::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Bellwyn_plg, embedded::scripts::NOX_Bellwyn_plgSize }.get();
}

void Bellwyn::onOpenInterface (bool, juce::String)
{
    init();
}

void Bellwyn::init()
{
    BwyActions::Init request;
    request.setOnResponse ([this, weak = std::weak_ptr<bool> (alive)] (juce::var reply) {
        // The answer may come after the tool is gone.
        if (weak.lock() == nullptr)
            return;
        loadStateFromVar (reply);
        BwyState (state).setLayoutScript (buildLayoutScriptFromState (BwyState (state)));
        createAndShowGadget();
    });
    // No pages can come: the window opens on what it had, and says why.
    request.setOnFailure ([this, weak = std::weak_ptr<bool> (alive)] {
        if (weak.lock() == nullptr)
            return;
        createAndShowGadget();
        gfx::alert (WebSocketAction::failedReplyMessage, gadget.get());
    });
    sendAction (request, false);
}

void Bellwyn::loadStateFromVar (const juce::var& reply)
{
    if (reply.getDynamicObject() == nullptr || reply.isArray() || VarInt::read (reply["pageCount"]) == 0)
        return;
    BwyStateLoader::load (BwyState (state), reply);
}

void Bellwyn::createAndShowGadget()
{
    if (gadget != nullptr)
        // The host's answer may come while one of the old window's callbacks runs.
        gfx::deleteLater (std::move (gadget));

    gadget = std::make_unique<BwyGadget> (BwyState (state), *this);
    gadget->setName (getDisplayName());
    gadget->onClose = [this] { closeGadget(); };
    showGadget (gadget.get(), GadgetState (state));
}

void Bellwyn::closeGadget()
{
    if (gadget != nullptr)
        // The close button is still on the stack.
        gfx::deleteLater (std::move (gadget));
}

void Bellwyn::applyLayoutScript (juce::String script)
{
    BwyActions::ApplyLayoutScript request;
    request.buildAndSetArg (script);
    const auto error = request.getArg()["error"];
    if (! error.isVoid())
    {
        // Applying the pages before the faulty entry would change the score half way and
        // leave the user guessing why the rest did not follow.
        gfx::alert (error.toString(), gadget.get());
        return;
    }
    request.setOnFailure ([this, weak = std::weak_ptr<bool> (alive)] {
        if (weak.lock() != nullptr)
            gfx::alert (WebSocketAction::failedReplyMessage, gadget.get());
    });
    sendAction (request, false);
}

juce::String Bellwyn::buildLayoutScriptFromState (BwyState stateToWrite)
{
    juce::StringArray entries;
    const auto pages = stateToWrite.getPageList();
    for (int i = 0; i < pages.size(); ++i)
    {
        const auto page = pages.getPage (i);
        const auto lastBar = (juce::int64) page.getFirstBar() + page.getBarCount() - 1;
        entries.add (juce::String (lastBar) + "a" + juce::String (page.getSystemCount()));
    }
    return entries.joinIntoString (" - ");
}
} // namespace bwy
