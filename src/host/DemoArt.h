#pragma once
// Pictures of the engine demo, drawn in code and registered in the texture cache under
// "demo/ball.png", "demo/glow.png", "demo/button.png", "demo/button_down.png" and
// "demo/digits.png" (11 glyphs '0'..':' of 20 x 32), so the demo needs no files.
void RegisterDemoArt();

constexpr int kDemoDigitWidth = 20;
constexpr int kDemoDigitHeight = 32;
