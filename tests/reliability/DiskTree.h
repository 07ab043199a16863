#pragma once

#include <string>

#include "reliability/PurgeModel.h"

namespace kelvex::reliability {

// Creates the entries of `tree` below `root` (which must exist): files hold their content
// and carry their last-write time.
void WriteTree(const std::string& root, const ModelTree& tree);

// What lies below `root` now, without last-write times. Links are reported as files whose
// content is "->" and the link's target.
ModelTree ReadTree(const std::string& root);

// The same tree without last-write times, to compare with ReadTree.
ModelTree WithoutTimes(ModelTree tree);

// A readable listing of a tree, one entry a line.
std::string Describe(const ModelTree& tree);

}  // namespace kelvex::reliability
