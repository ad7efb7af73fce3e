#pragma once

// The editing view's keys as the scene's key workers know them: 1 Shift, 2 Page Up, 3 Page
// Down, 4 Left, 5 Right, 6 Up, 7 Down, 8 W, 9 S, 10 A, 11 D; 0 for every other key.
int viewKeyCodeOf(int wxKeyCode);
