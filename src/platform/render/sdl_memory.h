#pragma once
// SDL's own allocations: a texture's pixels are a surface it allocates and
// clears. The large ones are mapped on their own at a huge-page boundary and
// backed by huge pages where the system offers them (a fresh screen-sized
// texture otherwise costs a page fault per 4 KiB, most of its upload); the
// rest go to SDL's original functions.
#include <cstddef>

namespace platform {

// Installs the allocation functions once per process; later calls do nothing. Safe at any time: a block
// the original functions made goes back to them.
void adviseSdlHugePages();
// While on, the large blocks freed (the textures of a scene that left) are kept, up to a cap, for the
// next ones made (the scene being made ready under the cover): written pages need no clearing by the
// system. Off unmaps them at once.
void recycleSdlBlocks(bool on);
std::size_t recycledSdlBytes();

}  // namespace platform
