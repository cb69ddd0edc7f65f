#pragma once

#include "products/nox/core/INoxara.h"
#include "products/nox/model/Transport.h"

namespace quill::test
{
// The main tool as the score codecs see it, with a transport of its own.
class FakeNoxara : public nox::INoxara
{
public:
    nox::Transport& getTransport() override { return transport; }

    nox::Transport transport;
};
} // namespace quill::test
