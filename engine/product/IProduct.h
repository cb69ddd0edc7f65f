/*
 * Joins a tool's names, folders and opening to the sending methods it inherits, so a holder of
 * this one interface can both describe the tool and send its requests.
 */
#pragma once

#include "engine/product/IProductActionSender.h"

// A tool as its windows see it.
class IProduct : public IProductActionSender
{
public:
    virtual juce::String getCode() const = 0;
    virtual juce::String getInternalName() const = 0;
    virtual juce::String getDisplayName() const = 0;
    virtual juce::File getPreferencesDir() = 0;
    virtual juce::File getOrCreatePreferencesDir() = 0;
    virtual juce::String getPlgFileContents() = 0;
    virtual void onOpenInterface (bool firstTime, juce::String payload) = 0;
};
