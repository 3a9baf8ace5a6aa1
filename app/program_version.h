#pragma once
// The program's version, from the project version the build was configured with.
#include <string>

#include "app/plinkqv_version.h"

namespace plinkqv {

inline constexpr int kVersionMajor = PLINKQV_VERSION_MAJOR;
inline constexpr int kVersionMinor = PLINKQV_VERSION_MINOR;
inline constexpr int kVersionRevision = PLINKQV_VERSION_PATCH;

// "Version " + major.minor.revision, plain decimal numbers.
inline std::string VersionLabelText() {
    return "Version " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision);
}

}  // namespace plinkqv
