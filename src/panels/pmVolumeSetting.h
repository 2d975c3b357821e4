#pragma once
// The volume step stored under "Volume": the one reader for the play
// control bar and the controller.

// The stored step clamped to 0..10; 8 when nothing is stored.
int pmGetVolumeSetting();
