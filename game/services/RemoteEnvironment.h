#pragma once
// RemoteEnvironment: which environment of the first configuration service is asked.

namespace sf {

enum class RemoteEnvironment { Android = 0, Ios = 1, Developer = 2 };

}  // namespace sf
