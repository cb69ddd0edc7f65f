#pragma once

namespace nox
{
// A page of the welcome window: reports the user's choice to its window.
class WizardPage
{
public:
    enum MessageType : int
    {
        continueWizard = 0,
        closeApplication = 1,
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onMessage (MessageType message) = 0;
    };

    explicit WizardPage (Listener& l) : listener (l) {}
    virtual ~WizardPage() = default;

protected:
    Listener& listener;
};
} // namespace nox
