#pragma once

// Ids of the program's resources (kelvex.rc); the resource compiler reads this file too.
#define IDI_PROGRAM 240
#define IDB_SPLASH 154
