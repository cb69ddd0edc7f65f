#pragma once

namespace otq
{
// The walking-bass tool as its window sees it: the main button runs the whole job and the
// close button asks the tool to take the window away.
class IOstrolin
{
public:
    virtual void fetchAndWrite() = 0;
    virtual void closeGadget() = 0;

protected:
    ~IOstrolin() = default; // never deleted through this interface
};
} // namespace otq
