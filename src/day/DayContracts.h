#pragma once
// What the day's classes expect of their drawn symbols.
#include <vector>

#include "platform/clip/clip_contract.h"

std::vector<platform::ClipContract> dayContracts();
