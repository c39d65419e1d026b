#pragma once
// What the counter, press and result popups expect of their drawn symbols.
#include <vector>

#include "platform/clip/clip_contract.h"

std::vector<platform::ClipContract> counterContracts();
