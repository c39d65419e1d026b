#pragma once
// SDL's own allocations: a texture's pixels are a surface it allocates and
// clears. The large ones are mapped on their own, so that while a new scene
// is made ready the memory the left scene's textures free can be handed on to
// the new ones: a fresh screen-sized block costs the system clearing every
// page of it first, most of what making such a texture costs. The rest go to
// SDL's original functions.
#include <cstddef>

namespace platform {

// Installs the allocation functions once per process; later calls do nothing. Safe at any time: a block
// the original functions made goes back to them.
void installSdlBlockRecycling();
// While on, the large blocks freed (the textures of a scene that left) are kept, up to a cap, for the
// next ones made (the scene being made ready under the cover). Off unmaps them at once.
void recycleSdlBlocks(bool on);
std::size_t recycledSdlBytes();

}  // namespace platform
