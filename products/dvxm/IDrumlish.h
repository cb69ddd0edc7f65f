#pragma once

namespace comm { class Comm; }

namespace dvxm
{
// The key modulation tool as its window sees it.
class IDrumlish
{
public:
    // Transposes the remembered passage: to the dial's key, or by its interval. The flag tells
    // a press of "Transpose" (false) from the dial's automatic apply (true); both send alike.
    virtual void apply (bool fromDial) = 0;
    virtual void insertSignature() = 0;
    virtual void play() = 0;
    virtual comm::Comm* getComm() const = 0;

protected:
    ~IDrumlish() = default; // never deleted through this interface
};
} // namespace dvxm
