#pragma once

#include "standin/plugin-language/NativeObject.h"

namespace standin
{
// An object placed in a bar of the simulated staves: a note-rest, or a graphic imported with
// `Bar.AddGraphic`. A graphic keeps the text of its file as read at the import, its
// displacements (`Dx`, `Dy`), its scale and how far host commands have turned it. Both can be
// selected (`Select`, `Deselect`, `Selected`) and deleted (`Delete`).
class SimulatedPlacedObject : public NativeObject
{
public:
    SimulatedPlacedObject (const juce::String& type, const ScriptValue& parentBar, int position);

    bool isValid() const override { return ! deleted; }

    int position = 0;
    bool selected = false;
    bool deleted = false;

    // Graphics only.
    juce::String fileText;
    bool below = false;
    double dx = 0.0, dy = 0.0, scale = 1.0;
    int rotation = 0; // degrees clockwise, as the rotate commands left it
};
} // namespace standin
