#include "FuzzTarget.h"

#include "engine/state/TreeFiles.h"

// A state file: what parses must write and read back as the same tree.
QUILL_FUZZ_TARGET (stateFile)
{
    const auto tree = TreeFiles::parseTree (data, size);
    if (! tree.isValid())
        return;

    const auto text = tree.toXmlString().toStdString();
    const auto again = TreeFiles::parseTree (text.data(), text.size());
    quill::fuzz::require (again.isEquivalentTo (tree), "a tree read from a file reads back the same after it is written");
}
