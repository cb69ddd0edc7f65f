#pragma once

#include "support/TestEnvironment.h"

#include <juce_core/juce_core.h>

#include <initializer_list>

namespace crv::test
{
// A folder for this test process's MIDI fixtures, inside its temporary HOME.
inline juce::File getFixtureFolder()
{
    auto folder = quill::test::TestEnvironment::getHome().getChildFile ("midi-fixtures");
    folder.createDirectory();
    return folder;
}

// Turns a text table in midicsv's format into a Standard MIDI File with the csvmidi tool, an
// encoder that shares nothing with this program's own MIDI code. Lines may be indented.
// Returns a nonexistent file (and reports the failure) when csvmidi is missing or refuses the table.
inline juce::File csvToMidi (const juce::String& name, const juce::String& csv)
{
    const auto folder = getFixtureFolder();
    const auto csvFile = folder.getChildFile (name + ".csv");
    const auto midiFile = folder.getChildFile (name);
    midiFile.deleteFile();

    juce::StringArray lines;
    lines.addLines (csv);
    lines.trim();
    lines.removeEmptyStrings();
    csvFile.replaceWithText (lines.joinIntoString ("\n") + "\n");

    juce::ChildProcess csvmidi;

    if (! csvmidi.start (juce::StringArray { "csvmidi", csvFile.getFullPathName(), midiFile.getFullPathName() }))
    {
        ADD_FAILURE() << "csvmidi could not be started; tools/setup-debian.sh installs it";
        return {};
    }

    const auto output = csvmidi.readAllProcessOutput();

    if (! csvmidi.waitForProcessToFinish (10000) || csvmidi.getExitCode() != 0)
    {
        ADD_FAILURE() << "csvmidi refused " << name << ": " << output;
        midiFile.deleteFile();
    }

    return midiFile;
}

// A file holding exactly these bytes.
inline juce::File bytesToFile (const juce::String& name, std::initializer_list<juce::uint8> bytes)
{
    const auto file = getFixtureFolder().getChildFile (name);
    file.replaceWithData (bytes.begin(), bytes.size());
    return file;
}

// A file holding another file's bytes followed by extra ones.
inline juce::File withAppendedBytes (const juce::File& source, const juce::String& name, std::initializer_list<juce::uint8> extra)
{
    juce::MemoryBlock data;
    source.loadFileAsData (data);
    data.append (extra.begin(), extra.size());
    const auto file = getFixtureFolder().getChildFile (name);
    file.replaceWithData (data.getData(), data.getSize());
    return file;
}

// The lines midicsv gives for a MIDI file, another reader that shares nothing with this
// program's code; empty (and a reported failure) when it cannot read the file.
inline juce::StringArray midiToCsv (const juce::File& midiFile)
{
    juce::ChildProcess midicsv;

    if (! midicsv.start (juce::StringArray { "midicsv", midiFile.getFullPathName() }))
    {
        ADD_FAILURE() << "midicsv could not be started; tools/setup-debian.sh installs it";
        return {};
    }

    const auto output = midicsv.readAllProcessOutput();

    if (! midicsv.waitForProcessToFinish (10000) || midicsv.getExitCode() != 0)
    {
        ADD_FAILURE() << "midicsv refused " << midiFile.getFullPathName() << ": " << output;
        return {};
    }

    juce::StringArray lines;
    lines.addLines (output);
    lines.trim();
    lines.removeEmptyStrings();
    return lines;
}
} // namespace crv::test
