#pragma once

#include <string>
#include <string_view>

namespace kelvex {

// A path split into drive, directory, file name and extension, the way C runtimes split a
// path: `dir` runs up to and including the last '/' (or '\'), `ext` is the last component
// from its last dot on, `fname` lies between. Nothing is truncated.
class CPathParts {
public:
    void SetPath(std::string_view text);
    std::string GetExtension() const { return ext; }

    std::string path;
    std::string drive;
    std::string dir;
    std::string fname;
    std::string ext;
};

}  // namespace kelvex
