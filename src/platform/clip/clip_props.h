#pragma once
// A clip child's transform and flags, read from its description when the
// file loads.
#include "platform/clip/clip_spec.h"
#include "platform/clip/json_fields.h"

namespace platform {

// Checks every field a build uses (problems go to `f`'s report, so a symbol with one does not load) and
// reads them once.
ChildProps readProps(const json& c, const JsonFields& f);

}  // namespace platform
