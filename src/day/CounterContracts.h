#pragma once
// What the counter, press and result popups expect of their drawn symbols.
#include <string_view>
#include <vector>

#include "platform/clip/clip_contract.h"

std::vector<platform::ClipContract> counterContracts();
// The one of counterContracts() for this symbol.
platform::ClipContract counterContract(std::string_view symbol);
