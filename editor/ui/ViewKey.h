#pragma once

// The editing view's keys as the window layer hands them to the view's input workers. The
// window layer maps its toolkit's key codes onto these (numeric-pad twins included) and keeps
// every other key to itself; the numbers are also the codes the view's held-key record uses.
enum class ViewKey : int { None = 0, Shift, PageUp, PageDown, Left, Right, Up, Down, W, S, A, D };

// Every key but None, in order: what the view lets go of when it loses the keyboard.
inline constexpr ViewKey kViewKeys[] = {ViewKey::Shift, ViewKey::PageUp, ViewKey::PageDown, ViewKey::Left,
                                        ViewKey::Right, ViewKey::Up,     ViewKey::Down,     ViewKey::W,
                                        ViewKey::S,     ViewKey::A,      ViewKey::D};
