#pragma once

#include <string>

namespace kelvex {

// How many earlier settings files are kept beside the settings file at most.
inline constexpr int kMaxOldSettingsFiles = 99;

// What became of a settings file that was set aside.
struct SetAside {
    enum class Outcome {
        NothingToKeep,  // no file there, or an empty one
        Kept,           // it now lies at `path`, whole, with its own mode
        NotKept,        // it could not be moved: it is where it was, as it was
    };
    Outcome outcome = Outcome::NothingToKeep;
    std::string path;  // where it was kept
};

// Moves the file at `path` out of the way by a rename within its folder, never replacing
// anything: to "<path>.old", or where that name is taken (by anything, a link too, which is
// neither followed nor changed) to "<path>.old.2", "<path>.old.3" … "<path>.old.99".
SetAside SetAsideAsOld(const std::string& path);

}  // namespace kelvex
