#pragma once

namespace kelvex::testing {

// The settings dialog's check box of each side-file extension, in template order: its id and
// its key in the section "delete". The same table drives the dialog logic and the Qt dialog.
struct SideFileBox {
    int id;
    const char* key;
};

inline constexpr SideFileBox kSideFileBoxes[] = {
    {1052, "bom"}, {1066, "inf"}, {1067, "txt"}, {1068, "m_p"}, {1073, "log"},
    {1072, "ptd"}, {1069, "idx"}, {1070, "pls"}, {1071, "crc"}, {1074, "out"}};

}  // namespace kelvex::testing
