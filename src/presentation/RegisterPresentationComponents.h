// Registers the presentation folder's component types (camera helpers, backgrounds, small
// behaviours) by their scene names.
#pragma once

namespace presentation {

void RegisterPresentationComponents();

}  // namespace presentation
