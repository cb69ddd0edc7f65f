/*
 * Puts the embedded part template on disk and makes it the chosen template if there is none,
 * storing the state only after such a choice.
 */
#include "products/trv/FactoryTemplateMgr.h"

#include "engine/product/Product.h"

#include <EmbeddedResources.h>

namespace trv
{
juce::File FactoryTemplateMgr::getFactoryTemplateFile (Product& product)
{
    const auto folder = product.getPreferencesDir().getChildFile ("Templates");
    folder.createDirectory();
    return folder.getChildFile (fileName);
}

bool FactoryTemplateMgr::ensureInstalled (Product& product, State& state)
{
    const auto file = getFactoryTemplateFile (product);
    if (! file.existsAsFile())
    {
        file.getParentDirectory().createDirectory();
        if (! file.replaceWithData (embedded::resources::ZJQ_PARTS_TEMPLATE_sib,
                                    (size_t) embedded::resources::ZJQ_PARTS_TEMPLATE_sibSize))
            return false;
    }
    // A choice already made is kept, though the file above has been restored all the same.
    if (state.getPartTemplateFile().isNotEmpty())
        return false;
    state.setPartTemplateFile (file.getFullPathName());
    return true;
}

void FactoryTemplateMgr::ensureAndPersistIfNeeded (Product& product, State& state)
{
    // False covers both a failed write and an existing choice; neither altered the state.
    if (ensureInstalled (product, state))
        product.storeStateFile (state.getTree(), stateFileName);
}
} // namespace trv
