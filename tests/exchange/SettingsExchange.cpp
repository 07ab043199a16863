// A settings file carried between Linux and Windows must come back byte for byte. This program
// is the settings layer of one system, run by tests/windows/settings-exchange.sh beside the
// other system's:
//
//     settings_exchange write FILE     the file of a user who changed every setting
//     settings_exchange resave IN OUT  IN loaded, then saved as OUT
//
// The paths are plain ASCII (the Windows build reads them in the system's code page).
#include <cstdio>
#include <string>
#include <string_view>

#include "settings/CConfigFile.h"
#include "settings/SafetySettings.h"
#include "settings/SettingsStartup.h"

namespace {

using kelvex::CConfigFile;

bool Write(const std::string& path) {
    CConfigFile config = CConfigFile::AtPath(path);
    kelvex::ResetToDefaults(config);
    // A working directory with letters beyond ASCII and an ideograph, in mixed case.
    config.SetValue("general", "path",
                    "C:\\Gr\xC3\xB6\xC3\x9F"
                    "e \xE9\x83\xA8\xE5\x93\x81\\Work");
    config.SetValue("recursion", "enabled", "1");
    config.SetValue("purge", "versions", "1");
    config.SetValue("purge", "rename", "1");
    config.SetValue("purge", "rename_value", "7");
    config.SetValue("purge", "days", "0");
    for (const char* extension : {"bom", "txt", "log", "out"}) {
        config.SetValue("delete", extension, "yes");
    }
    config.SetValue("custom", "count", "2");
    config.SetValue("custom", "mask0", "*.tmp");
    config.SetValue("custom", "mask1",
                    "gr\xC3\xB6\xC3\x9F"
                    "e*.bak");
    config.SetValue(kelvex::kSafetySection, kelvex::kPreviewKey, "1");
    config.SetValue(kelvex::kSafetySection, kelvex::kTrashKey, "1");
    return config.Save();
}

bool Resave(const std::string& from, const std::string& to) {
    CConfigFile loaded = CConfigFile::AtPath(from);
    if (!loaded.Load()) return false;
    CConfigFile saved = CConfigFile::AtPath(to);
    saved = loaded;
    return saved.Save();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    bool done = false;
    if (command == "write" && argc == 3) {
        done = Write(argv[2]);
    } else if (command == "resave" && argc == 4) {
        done = Resave(argv[2], argv[3]);
    } else {
        std::fputs("usage: settings_exchange write FILE | resave IN OUT\n", stderr);
        return 2;
    }
    if (!done)
        std::fputs("settings_exchange: the settings file could not be read or written\n", stderr);
    return done ? 0 : 1;
}
