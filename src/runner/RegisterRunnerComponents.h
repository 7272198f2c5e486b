// Registers the runner folder's component types by their scene names.
#pragma once

namespace runner {

void RegisterRunnerComponents();

}  // namespace runner
