#pragma once

// Plans for the tests of the preview windows: removals of older versions, a few or many.

#include <cstdint>
#include <string>

#include "engine/PlannedAction.h"

namespace kelvex::testing {

inline PlannedAction Removal(std::string folder, std::string name, std::uint64_t size) {
    PlannedAction action;
    action.directory = std::move(folder);
    action.name = std::move(name);
    action.facts.size = size;
    return action;
}

// `folders` folders "f0", "f1", ... of `perFolder` files "part0.prt.1", ... of 1000 bytes.
inline Plan ManyRemovals(int folders, int perFolder) {
    Plan plan;
    plan.reserve(static_cast<std::size_t>(folders) * static_cast<std::size_t>(perFolder));
    for (int folder = 0; folder < folders; ++folder) {
        for (int file = 0; file < perFolder; ++file) {
            plan.push_back(Removal("f" + std::to_string(folder),
                                   "part" + std::to_string(file) + ".prt.1", 1000));
        }
    }
    return plan;
}

}  // namespace kelvex::testing
