#pragma once

// Ids of the program's resources (kelvex.rc) besides its pictures, which keep the ids of
// their files in res/; the resource compiler reads this file too.
#define IDI_PROGRAM 240
