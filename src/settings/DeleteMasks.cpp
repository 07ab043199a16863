#include "settings/DeleteMasks.h"

#include <array>
#include <span>
#include <string_view>

#include "settings/CustomMasks.h"

namespace kelvex {
namespace {

struct ExtensionMasks {
    std::string_view key;
    std::array<std::string_view, 2> masks;
    std::size_t count;  // of `masks`
};

// "txt" takes only names that go on after ".txt." (trail files, never a plain notes.txt);
// "out" only names that end in ".out".
constexpr std::array<ExtensionMasks, 10> kExtensionMasks{{
    {"bom", {"*.bom", "*.bom.*"}, 2},
    {"inf", {"*.inf", "*.inf.*"}, 2},
    {"txt", {"*.txt.*"}, 1},
    {"m_p", {"*.m_p", "*.m_p.*"}, 2},
    {"log", {"*.log", "*.log.*"}, 2},
    {"ptd", {"*.ptd", "*.ptd.*"}, 2},
    {"idx", {"*.idx", "*.idx.*"}, 2},
    {"pls", {"*.pls", "*.pls.*"}, 2},
    {"crc", {"*.crc", "*.crc.*"}, 2},
    {"out", {"*.out"}, 1},
}};

}  // namespace

std::vector<std::string> DeleteMasks(const CConfigFile& config) {
    std::vector<std::string> masks;
    for (const ExtensionMasks& extension : kExtensionMasks) {
        if (config.GetString("delete", extension.key) != "yes") continue;
        const auto fixed = std::span(extension.masks).first(extension.count);
        masks.insert(masks.end(), fixed.begin(), fixed.end());
    }
    const std::vector<std::string> custom = StoredCustomMasks(config);
    masks.insert(masks.end(), custom.begin(), custom.end());
    return masks;
}

}  // namespace kelvex
